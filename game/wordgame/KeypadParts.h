#pragma once
// The letter wheel's parts: one letter button, one connecting line and one
// letter of the typed-word preview. They live under KeypadComponentCtrl
// (see there for the drawing rules) and are made from its templates.
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/templates/fields.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "ui/UIBehaviour.h"

namespace eng {
class Text;
class RectTransform;
} // namespace eng
class KeypadComponentCtrl;

// One letter on the wheel, named "Key_" + letter ("Key_o2" for a second o).
// Pointer events reach it through its InteractableRegion child (its hit
// area; halved while a word is drawn, so the pointer must come near a
// letter's centre to take it).
class KeypadButtonCtrl : public eng::Component, public eng::IPointerDownHandler, public eng::IPointerEnterHandler,
                         public eng::IPointerUpHandler {
public:
    eng::Handle<eng::Text> Text;
    eng::Handle<eng::GameObject> InteractableRegion;
    eng::Handle<eng::GameObject> SelectedImage;
    std::string letter;
    bool isDrawStarted = false;

    void SetData(const std::string& letter);
    void SetSelected(bool isTrue);
    void ChangeInteractableRegionSize(bool more);
    // Pointer pressed on it / entered it / released on it.
    void OnDraw();
    void OnPointerEnter();
    void OnFinishDrawing();

    void OnPointerDown(eng::PointerEventData&) override { OnDraw(); }
    void OnPointerEnter(eng::PointerEventData&) override { OnPointerEnter(); }
    void OnPointerUp(eng::PointerEventData&) override { OnFinishDrawing(); }

    eng::RectTransform* rect() const;
    static const eng::FieldTable& Fields();

private:
    KeypadComponentCtrl* _Wheel() const;
};

// A line from one letter to the next, or to the pointer while it has no end
// letter. Its pivot is its bottom edge; its height runs along its up axis.
class KeypadLineCtrl : public eng::Component {
public:
    eng::Handle<eng::RectTransform> parent;
    eng::Handle<eng::RectTransform> rectTransform;
    eng::Handle<KeypadButtonCtrl> _startButton;
    eng::Handle<KeypadButtonCtrl> _endButton;

    void SetData(eng::RectTransform* parent, KeypadButtonCtrl* startButton);
    void SetEndButton(KeypadButtonCtrl* endButton);
    // Follows the pointer (each frame while it has no end and is held).
    void UpdateComponents();
    // Points the line from its start to `local` (the parent's coordinates).
    void PointTo(glm::vec2 local);

    void Awake() override;
    void Update() override;
    static const eng::FieldTable& Fields();
};

struct InstantLetterItemOptions : UIBehaviourOptions {
    std::string letter;
};

// One letter of the preview above the wheel; `id` is its index in the word.
class InstantLetterItemCtrl : public UIBehaviour {
public:
    eng::Handle<eng::GameObject> Container;
    eng::Handle<eng::Text> Text;

    void SetData(UIBehaviourOptionsPtr data) override;
    // Flies the letter to a grid cell (world position) and grows it.
    void TweenMoveToPosition(glm::vec3 position);
    void StopFlight();
    const std::string& letter() const { return _letter; }

    void OnDestroy() override;
    static const eng::FieldTable& Fields();

private:
    std::string _letter;
    eng::Tween _move, _grow;
};
