#pragma once
// Interactive elements. A Selectable follows the pointer (normal,
// highlighted, pressed, disabled) and shows the state on its target graphic
// by colour tint or sprite swap. It is interactable when `interactable` is
// set and every canvas group above allows interaction.
//
// Button: onClick is raised on a click (press and release over the button,
// without a drag taken by something else). onClick is a plain member: code
// may move it away and install a fresh event to take the listeners over.
#include <memory>

#include "engine/core/event.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace eng {

class FieldTable;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f; // real seconds
    static const FieldTable& Fields();
};

struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
    static const FieldTable& Fields();
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    Handle<Graphic> targetGraphic; // default: the Graphic on this object
    // Scale of the target while pressed (1: no change); the press look of
    // the game's buttons uses 0.95.
    float pressedScale = 1.0f;

    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return _pointerInside; }
    bool isPointerDown() const { return _pointerDown; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    static const FieldTable& Fields();

protected:
    void ApplyState(bool instant);

private:
    bool _pointerInside = false, _pointerDown = false;
    bool _hasState = false;
    SelectionState _shown = SelectionState::Normal;
    std::shared_ptr<Sprite> _baseSprite;
    bool _baseSpriteKnown = false;
    glm::vec3 _baseScale{1.0f};
    bool _scaled = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // A click from code: raises onClick when active and interactable.
    void Press();
    static const FieldTable& Fields();
};

} // namespace eng
