/*
 * Turns pointer events and interactability into one visual state and shows it on a target graphic
 * by tint, sprite or scale. The pointer handlers only set flags; currentSelectionState derives the
 * state from them, and ApplyState redraws when it differs from the one last shown. LateUpdate runs
 * the same check each frame, which catches changes that come without a pointer event. Button adds
 * a click event behind the same interactability test.
 */
#include "engine/ui/selectable.h"

#include "engine/render/render_fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace eng {

// The element's own flag is tested first, so the groups are resolved only when it is set.
bool Selectable::IsInteractable() const { return interactable && ResolveGroups(gameObject()).interactable; }

// The order of the tests is the priority. Pressed comes before the pointer-inside test, so a held
// element still looks pressed after the pointer slides off it.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown) return SelectionState::Pressed;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Awake() {
    // A target assigned beforehand is kept.
    if (!targetGraphic) targetGraphic = Handle<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    // Forgetting the shown state forces a redraw: OnDisable has reset the tint, yet _shown may
    // still equal the new state.
    _hasState = false;
    ApplyState(true);
}

void Selectable::OnDisable() {
    // A release or exit that does not arrive while disabled would otherwise leave the element
    // pressed or highlighted when it is enabled again.
    _pointerDown = _pointerInside = false;
    if (Graphic* g = targetGraphic.Get()) {
        g->CrossFadeColor(Color::White(), 0.0f);
        if (_scaled) {
            // The scale goes back now, so the next press does not take the shrunken scale as its
            // base.
            g->transform()->localScale = _baseScale;
            _scaled = false;
        }
    }
}

// Changes to interactable or to a canvas group send no pointer event, so they are picked up here.
void Selectable::LateUpdate() { ApplyState(false); }

void Selectable::ApplyState(bool instant) {
    SelectionState s = currentSelectionState();
    // Makes the per-frame call cheap. It also means that edits to the colours or sprites show only
    // at the next state change or enable.
    if (_hasState && s == _shown) return;
    bool first = !_hasState;
    _hasState = true;
    _shown = s;
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (transition == Transition::ColorTint) {
        Color c = colors.normalColor;
        switch (s) {
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
        default: break;
        }
        // The first showing after an enable has no earlier state to fade from, so it takes no
        // time.
        g->CrossFadeColor(c * colors.colorMultiplier, instant || first ? 0.0f : colors.fadeDuration);
    } else if (transition == Transition::SpriteSwap) {
        if (auto* img = dynamic_cast<Image*>(g)) {
            // The normal sprite is captured once, before the first swap. A sprite set on the image
            // later from outside is replaced by this one at the next state change.
            if (!_baseSpriteKnown) {
                _baseSprite = img->sprite;
                _baseSpriteKnown = true;
            }
            // A state without a sprite of its own falls back to the base sprite.
            std::shared_ptr<Sprite> sp = _baseSprite;
            if (s == SelectionState::Highlighted && spriteState.highlightedSprite) sp = spriteState.highlightedSprite;
            if (s == SelectionState::Pressed && spriteState.pressedSprite) sp = spriteState.pressedSprite;
            if (s == SelectionState::Disabled && spriteState.disabledSprite) sp = spriteState.disabledSprite;
            img->sprite = sp;
        }
    }
    if (pressedScale != 1.0f) {
        Transform* t = g->transform();
        bool want = s == SelectionState::Pressed;
        // _scaled lets the base be captured once per press and restored once. With a base of 2 and
        // a pressedScale of 0.95 the target goes to 1.9 and then back to exactly 2, without
        // rounding drift.
        if (want && !_scaled) {
            _baseScale = t->localScale;
            t->localScale = _baseScale * pressedScale;
            _scaled = true;
        } else if (!want && _scaled) {
            t->localScale = _baseScale;
            _scaled = false;
        }
    }
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Set even when not interactable; the state then still resolves to Disabled.
    _pointerDown = true;
    ApplyState(false);
}
void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Falls back to Highlighted when the pointer is still inside, otherwise to Normal.
    _pointerDown = false;
    ApplyState(false);
}
void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    ApplyState(false);
}
void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    ApplyState(false);
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Press();
}

// Shared by real clicks and calls from code. It leaves the pointer flags alone, so a press from
// code shows no pressed look.
void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Raise();
}

// ---- fields ----

const FieldTable& ColorBlock::Fields() {
    static const FieldTable table = FieldsOf<ColorBlock>()
                                        .Add("normalColor", &ColorBlock::normalColor)
                                        .Add("highlightedColor", &ColorBlock::highlightedColor)
                                        .Add("pressedColor", &ColorBlock::pressedColor)
                                        .Add("selectedColor", &ColorBlock::selectedColor)
                                        .Add("disabledColor", &ColorBlock::disabledColor)
                                        .Add("colorMultiplier", &ColorBlock::colorMultiplier).Range(1, 5)
                                        .Add("fadeDuration", &ColorBlock::fadeDuration).Range(0, 10);
    return table;
}

const FieldTable& SpriteState::Fields() {
    static const FieldTable table = FieldsOf<SpriteState>()
                                        .Add("highlightedSprite", &SpriteState::highlightedSprite)
                                        .Add("pressedSprite", &SpriteState::pressedSprite)
                                        .Add("selectedSprite", &SpriteState::selectedSprite)
                                        .Add("disabledSprite", &SpriteState::disabledSprite);
    return table;
}

// The pointer flags and the captured base sprite and scale are runtime state and stay out of the
// table.
const FieldTable& Selectable::Fields() {
    static const FieldTable table =
        FieldsOf<Selectable>()
            .Add("interactable", &Selectable::interactable)
            .Enum("transition", &Selectable::transition,
                  {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}, {"SpriteSwap", Transition::SpriteSwap},
                   {"Animation", Transition::Animation}})
            .Add("colors", &Selectable::colors)
            .Add("spriteState", &Selectable::spriteState)
            .Add("targetGraphic", &Selectable::targetGraphic)
            .Add("pressedScale", &Selectable::pressedScale).Range(0.5, 1.5);
    return table;
}

const FieldTable& Button::Fields() {
    // Button brings in the Selectable fields and adds none; onClick is not listed.
    static const FieldTable table = FieldsOf<Button>().Base<Selectable>();
    return table;
}

PARKHAVEN_COMPONENT(Selectable);
PARKHAVEN_COMPONENT(Button);

} // namespace eng
