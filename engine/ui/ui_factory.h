#pragma once
// Ready-made controls in the game's look, built from the built-in sprites
// (sprite_names.h). Each returns the new control; its object is a child of
// `parent` with a RectTransform centred in the parent unless placed with
// Place(). Labels use DejaVu Sans Bold with a soft shadow.
#include <glm/glm.hpp>

#include <string>
#include <string_view>

#include "engine/render/color.h"
#include "engine/render/text_layout.h"

namespace eng {

class GameObject;
class Transform;
class RectTransform;
class Canvas;
class Image;
class Text;
class Button;
class Toggle;
class Slider;
class InputField;
class ScrollRect;

namespace ui {

// A screen-space canvas with a scaler (reference 1500 x 750, match width).
Canvas* CreateCanvas(std::string_view name, int sortingOrder = 0, glm::vec2 reference = {1500, 750}, float match = 0.0f);

// Positions an element: anchors (both at `anchor`), pivot, position, size.
void Place(RectTransform* rt, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
// Stretches to the parent with insets (left, bottom, right, top).
void Stretch(RectTransform* rt, glm::vec4 insets = glm::vec4(0.0f));

Image* CreateImage(Transform* parent, std::string_view name, std::string_view sprite, glm::vec2 size,
                   Color color = Color::White(), bool sliced = false);
Image* CreatePanel(Transform* parent, std::string_view name, glm::vec2 size, std::string_view sprite = "panel_white");
Text* CreateText(Transform* parent, std::string_view name, std::string_view text, int fontSize, glm::vec2 size,
                 Color color = Color::White(), TextAnchor alignment = TextAnchor::MiddleCenter, bool bold = true,
                 bool shadow = true);
// A pill button ("button_<colour>") with a label and the press look.
Button* CreateButton(Transform* parent, std::string_view name, std::string_view label, std::string_view sprite = "button_green",
                     glm::vec2 size = {260, 96}, int fontSize = 34);
// A round icon button: background "circle_<colour>" with an icon sprite.
Button* CreateIconButton(Transform* parent, std::string_view name, std::string_view icon, std::string_view background = "circle_blue",
                         float size = 96);
Toggle* CreateToggle(Transform* parent, std::string_view name, std::string_view label, bool isOn, glm::vec2 size = {300, 64});
Slider* CreateSlider(Transform* parent, std::string_view name, glm::vec2 size = {360, 40}, Color fill = Color::Hex(0x5cc93b));
InputField* CreateInputField(Transform* parent, std::string_view name, std::string_view placeholder, glm::vec2 size = {420, 76});
// A vertical (or horizontal) scroll view: Viewport (RectMask2D) > Content
// (layout group + content size fitter). Add items under scroll->content.
ScrollRect* CreateScrollView(Transform* parent, std::string_view name, glm::vec2 size, bool vertical = true, float spacing = 12);

} // namespace ui
} // namespace eng
