#pragma once
// UI pointer events. The event system runs once per frame (Phase::Update,
// after component Update): it refreshes the canvas layout, hit-tests every
// pointer (the mouse as pointer 0, fingers from 1) topmost first and sends:
//
//   OnPointerEnter / OnPointerExit   as the topmost hit changes, to the hit
//                                    object and its ancestors; also while a
//                                    pointer is held, so elements learn that
//                                    a held finger slid onto them
//   OnPointerDown                    on press, to the first handler from the
//                                    hit object upwards
//   OnInitializePotentialDrag        on press, to the drag handler
//   OnBeginDrag / OnDrag / OnEndDrag once the pointer has moved
//                                    pixelDragThreshold pixels from the press
//   OnPointerUp                      on release, to the object that got Down
//   OnPointerClick                   on release over the same click handler,
//                                    unless a drag by another object began
//   OnDrop                           on release, to the drop handler under it
//   OnScroll                         mouse wheel, to the handler under it
//
// Handlers are components implementing the interfaces below; a component
// receives events only while it is active and enabled. Every call is made
// with the event's screen positions (pixels, origin bottom-left).
// Canvas groups with blocksRaycasts off are invisible to hits.
#include <glm/glm.hpp>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_pass.h"

namespace eng {

class GameObject;

struct PointerEventData {
    enum class InputButton { Left, Right, Middle };
    int pointerId = 0;
    InputButton button = InputButton::Left;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 scrollDelta{0.0f};
    Handle<GameObject> pointerEnter;      // topmost hit's object (hover target)
    Handle<GameObject> pointerPress;      // object that received Down (or the click handler)
    Handle<GameObject> rawPointerPress;   // what was hit on press
    Handle<GameObject> pointerDrag;       // object receiving drag events
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;
    std::vector<Handle<GameObject>> hovered; // objects currently entered

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
struct IInitializePotentialDragHandler { virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData& e) = 0; };
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
struct IDropHandler { virtual ~IDropHandler() = default; virtual void OnDrop(PointerEventData& e) = 0; };
struct IScrollHandler { virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData& e) = 0; };
// Selection (text fields): sent when the selected object changes.
struct ISelectHandler { virtual ~ISelectHandler() = default; virtual void OnSelect() = 0; };
struct IDeselectHandler { virtual ~IDeselectHandler() = default; virtual void OnDeselect() = 0; };

class EventSystem : public System {
public:
    static EventSystem& current();

    int pixelDragThreshold = 10;
    bool sendNavigationEvents = false;

    void Run(Phase phase) override;
    // One processing step (Run calls it); tests may call it directly.
    void Process();

    // True when the pointer (mouse: -1 or 0; fingers: their fingerId) is over
    // a UI graphic that takes hits.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    void RaycastAll(glm::vec2 screen, std::vector<RaycastResult>& out) const;

    GameObject* currentSelectedGameObject() const { return _selected.Get(); }
    void SetSelectedGameObject(GameObject* obj);

    // Drops all pointer state (scene changes, tests).
    void Reset();

private:
    struct Pointer {
        PointerEventData data;
        bool active = false;
        bool pressed = false;
    };
    Pointer& PointerFor(int id);
    void ProcessPointer(Pointer& p, glm::vec2 pos, bool pressedNow, bool releasedNow, bool held, bool isMouse);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);

    std::vector<Pointer> _pointers;
    Handle<GameObject> _selected;
    std::vector<RaycastResult> _hits;
};

// Event dispatch helpers. Execute sends to the components of one object;
// ExecuteHierarchy walks up from `target` to the first object with a handler
// and returns it (nullptr: nobody took it).
class ExecuteEvents {
public:
    template <class H>
    static bool Execute(GameObject* target, PointerEventData& data, void (H::*fn)(PointerEventData&));
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* target, PointerEventData& data, void (H::*fn)(PointerEventData&));
    template <class H>
    static GameObject* GetEventHandler(GameObject* target);
    template <class H>
    static bool CanHandle(GameObject* target);
};

} // namespace eng

#include "engine/ui/event_system_impl.h"
