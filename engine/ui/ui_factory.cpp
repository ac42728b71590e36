/*
 * Builds small object trees for common controls. The builders create elements through NewElement
 * or CreateImage, add the control component and point its handles at the graphics just made.
 * Texts, icons and check marks have raycastTarget switched off so that pointer hits go to the
 * control's background; the toggle label is the exception. Where a control sets an initial value,
 * its handles are assigned first, so that the value can reach the child graphics.
 */
#include "engine/ui/ui_factory.h"

#include "engine/render/sprites.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace eng::ui {

namespace {
// The object from CreateUIObject must already carry a RectTransform, since the result is used
// without a check.
RectTransform* NewElement(Transform* parent, std::string_view name, glm::vec2 size) {
    GameObject* go = CreateUIObject(name, parent);
    auto* rt = go->GetComponent<RectTransform>();
    rt->sizeDelta = size;
    return rt;
}
} // namespace

Canvas* CreateCanvas(std::string_view name, int sortingOrder, glm::vec2 reference, float match) {
    GameObject* go = CreateUIObject(name, nullptr);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->referenceResolution = reference;
    scaler->matchWidthOrHeight = match;
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    // Runs last so that the scaler and its reference resolution are already in place when the root
    // rectangle is computed.
    c->UpdateRootRect();
    return c;
}

// With both anchors at one point the anchor span is zero, so sizeDelta is the element's actual
// size.
void Place(RectTransform* rt, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
}

// The size is the parent's size plus sizeDelta, and the centre moves by half the difference of
// opposite insets. Insets {16, 10, 16, 6} give sizeDelta {-32, -16} and position {0, 2}: in a 260
// x 96 parent the element is 228 x 80 and sits 2 units above the centre.
void Stretch(RectTransform* rt, glm::vec4 in) {
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {-(in.x + in.z), -(in.y + in.w)};
    rt->anchoredPosition = {(in.x - in.z) * 0.5f, (in.y - in.w) * 0.5f};
}

Image* CreateImage(Transform* parent, std::string_view name, std::string_view sprite, glm::vec2 size, Color color, bool sliced) {
    RectTransform* rt = NewElement(parent, name, size);
    auto* img = rt->gameObject()->AddComponent<Image>();
    // An empty name means no sprite, and skips the lookup.
    img->sprite = sprite.empty() ? nullptr : Sprites::Get(sprite);
    img->color = color;
    if (sliced) img->type = ImageType::Sliced;
    return img;
}

Image* CreatePanel(Transform* parent, std::string_view name, glm::vec2 size, std::string_view sprite) {
    return CreateImage(parent, name, sprite, size, Color::White(), true);
}

Text* CreateText(Transform* parent, std::string_view name, std::string_view text, int fontSize, glm::vec2 size, Color color,
                 TextAnchor alignment, bool bold, bool shadow) {
    RectTransform* rt = NewElement(parent, name, size);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = std::string(text);
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    t->fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    // Otherwise the label, drawn above its control, would be the first thing a pointer hits.
    t->raycastTarget = false;
    if (shadow) {
        auto* s = rt->gameObject()->AddComponent<Shadow>();
        s->effectColor = Color(0.05f, 0.1f, 0.2f, 0.45f);
        s->effectDistance = {0.0f, -2.0f};
    }
    return t;
}

Button* CreateButton(Transform* parent, std::string_view name, std::string_view label, std::string_view sprite, glm::vec2 size,
                     int fontSize) {
    Image* bg = CreateImage(parent, name, sprite, size, Color::White(), true);
    GameObject* go = bg->gameObject();
    auto* b = go->AddComponent<Button>();
    b->targetGraphic = Handle<Graphic>(bg);
    b->pressedScale = 0.95f;
    Text* t = CreateText(go->transform(), "Label", label, fontSize, size, Color::White());
    // Replaces the fixed size passed to CreateText, so the label follows the button when it is
    // resized.
    Stretch(t->GetComponent<RectTransform>(), {16, 10, 16, 6});
    return b;
}

Button* CreateIconButton(Transform* parent, std::string_view name, std::string_view icon, std::string_view background, float size) {
    Image* bg = CreateImage(parent, name, background, {size, size});
    auto* b = bg->gameObject()->AddComponent<Button>();
    b->targetGraphic = Handle<Graphic>(bg);
    b->pressedScale = 0.92f;
    // For size 96 the icon is about 59.5 units wide, and the line below raises it by about 1.9.
    Image* ic = CreateImage(bg->transform(), "Icon", icon, {size * 0.62f, size * 0.62f});
    ic->raycastTarget = false;
    ic->GetComponent<RectTransform>()->anchoredPosition = {0, size * 0.02f};
    return b;
}

// The box is a square as high as the control, and the label starts 12 units after it. For 300 x 64
// the box takes 0 to 64 and the label 76 to 300, with font size 32. The width must exceed the
// height plus 12, or the label has no room.
Toggle* CreateToggle(Transform* parent, std::string_view name, std::string_view label, bool isOn, glm::vec2 size) {
    RectTransform* rt = NewElement(parent, name, size);
    GameObject* go = rt->gameObject();
    Image* box = CreateImage(go->transform(), "Background", "checkbox_bg", {size.y, size.y});
    Place(box->GetComponent<RectTransform>(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {size.y, size.y});
    Image* check = CreateImage(box->transform(), "Checkmark", "checkmark", {size.y * 0.9f, size.y * 0.9f});
    check->raycastTarget = false;
    Text* t = CreateText(go->transform(), "Label", label, int(size.y * 0.5f), {size.x - size.y - 12, size.y},
                         Color::Hex(0x2a3954), TextAnchor::MiddleLeft, true, false);
    t->raycastTarget = true; // tapping the label flips the toggle too
    Place(t->GetComponent<RectTransform>(), {0, 0.5f}, {0, 0.5f}, {size.y + 12, 0}, {size.x - size.y - 12, size.y});
    auto* tg = go->AddComponent<Toggle>();
    tg->targetGraphic = Handle<Graphic>(box);
    tg->graphic = Handle<Graphic>(check);
    // Needs `graphic` to be assigned already: a new toggle starts on, so passing false changes the
    // value and fades the check mark out.
    tg->SetIsOnWithoutNotify(isOn);
    return tg;
}

Slider* CreateSlider(Transform* parent, std::string_view name, glm::vec2 size, Color fill) {
    RectTransform* rt = NewElement(parent, name, size);
    GameObject* go = rt->gameObject();
    Image* bg = CreateImage(go->transform(), "Background", "progress_bg", size, Color::White(), true);
    Stretch(bg->GetComponent<RectTransform>());
    RectTransform* area = NewElement(go->transform(), "Fill Area", size);
    Stretch(area);
    Image* f = CreateImage(area->transform(), "Fill", "progress_fill", size, fill, true);
    f->raycastTarget = false;
    RectTransform* frt = f->GetComponent<RectTransform>();
    frt->anchorMin = {0, 0};
    frt->anchorMax = {0.5f, 1};
    // With a zero sizeDelta the anchors alone set the fill's size: from 0 to 0.5 it covers 180 of
    // 360 units.
    frt->sizeDelta = {0, 0};
    RectTransform* handleArea = NewElement(go->transform(), "Handle Slide Area", size);
    // Insets both ends by half the height: a 360 x 40 slider gets a slide area from 20 to 340.
    Stretch(handleArea, {size.y * 0.5f, 0, size.y * 0.5f, 0});
    Image* h = CreateImage(handleArea->transform(), "Handle", "slider_handle", {size.y * 1.5f, size.y * 1.5f});
    RectTransform* hrt = h->GetComponent<RectTransform>();
    // sizeDelta adds to the anchor span. On a 40-unit track the y part is 20, which makes a
    // 60-unit square handle once its anchors span the track's height.
    hrt->sizeDelta = {size.y * 1.5f, size.y * 0.5f};
    auto* s = go->AddComponent<Slider>();
    s->fillRect = Handle<RectTransform>(frt);
    s->handleRect = Handle<RectTransform>(hrt);
    s->targetGraphic = Handle<Graphic>(h);
    s->SetValueWithoutNotify(0.5f);
    return s;
}

InputField* CreateInputField(Transform* parent, std::string_view name, std::string_view placeholder, glm::vec2 size) {
    Image* bg = CreateImage(parent, name, "input_field", size, Color::White(), true);
    GameObject* go = bg->gameObject();
    // Truncated to a whole size: a height of 76 gives 31.92, so 31.
    int fs = int(size.y * 0.42f);
    Text* ph = CreateText(go->transform(), "Placeholder", placeholder, fs, size, Color::Hex(0x9aa6b4), TextAnchor::MiddleLeft,
                          false, false);
    Stretch(ph->GetComponent<RectTransform>(), {22, 6, 22, 6});
    Text* t = CreateText(go->transform(), "Text", "", fs, size, Color::Hex(0x2a3954), TextAnchor::MiddleLeft, false, false);
    // Same insets, font size and alignment as the placeholder, so typed text begins where the hint
    // did.
    Stretch(t->GetComponent<RectTransform>(), {22, 6, 22, 6});
    // Long input runs on in one line instead of wrapping inside the field.
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    auto* f = go->AddComponent<InputField>();
    f->targetGraphic = Handle<Graphic>(bg);
    f->textComponent = Handle<Text>(t);
    f->placeholder = Handle<Graphic>(ph);
    return f;
}

ScrollRect* CreateScrollView(Transform* parent, std::string_view name, glm::vec2 size, bool vertical, float spacing) {
    Image* bg = CreateImage(parent, name, "panel_inner", size, Color::White(), true);
    GameObject* go = bg->gameObject();
    RectTransform* view = NewElement(go->transform(), "Viewport", size);
    Stretch(view, {12, 12, 12, 12});
    // The mask sits on the inset viewport, so it clips the content but not the panel behind it.
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = NewElement(view->transform(), "Content", size);
    // The content spans the viewport's width and hangs from its top edge. With the pivot at the
    // top, extra height grows downwards and the first item stays in place. The zero height is just
    // a start value, since the fitter sets it from the layout group. The horizontal branch does
    // the same from the left edge.
    if (vertical) {
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 0};
        auto* g = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        g->spacing = spacing;
        g->padding = {8, 8, 8, 8};
        g->childControlWidth = true;
        g->childForceExpandHeight = false;
        auto* f = content->gameObject()->AddComponent<ContentSizeFitter>();
        f->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    } else {
        content->anchorMin = {0, 0};
        content->anchorMax = {0, 1};
        content->pivot = {0, 0.5f};
        content->sizeDelta = {0, 0};
        auto* g = content->gameObject()->AddComponent<HorizontalLayoutGroup>();
        g->spacing = spacing;
        g->padding = {8, 8, 8, 8};
        g->childControlHeight = true;
        g->childForceExpandWidth = false;
        auto* f = content->gameObject()->AddComponent<ContentSizeFitter>();
        f->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    }
    auto* s = go->AddComponent<ScrollRect>();
    s->content = Handle<RectTransform>(content);
    s->viewport = Handle<RectTransform>(view);
    s->horizontal = !vertical;
    s->vertical = vertical;
    return s;
}

} // namespace eng::ui
