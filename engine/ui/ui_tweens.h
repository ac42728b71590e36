#pragma once
// Tweens for UI elements on top of the generic tween runner. Each tween's
// target is the element's component, so it dies with it. Ease, delay, loops,
// real-time updates and callbacks are set on the returned Tween as usual.
#include <glm/glm.hpp>

#include "engine/render/color.h"
#include "engine/tween/tween.h"

namespace eng {

class RectTransform;
class Graphic;
class Image;
class CanvasGroup;

class UITweens {
public:
    static Tween AnchorPos(RectTransform* rt, glm::vec2 to, float duration);
    static Tween SizeDelta(RectTransform* rt, glm::vec2 to, float duration);
    static Tween Fade(Graphic* g, float alpha, float duration);  // colour alpha
    static Tween Fade(CanvasGroup* g, float alpha, float duration);
    static Tween ColorTo(Graphic* g, Color to, float duration);
    static Tween FillAmount(Image* img, float to, float duration); // clamped to 0..1
};

} // namespace eng
