/*
 * Turns the frame's pointer states into UI events: enter and exit, down, up, click, drag, drop,
 * scroll and selection. In Phase::Update, Process rebuilds the UI pass and feeds each pointer to
 * ProcessPointer, which raycasts and then handles press, drag and release in that order. A record
 * per pointer id carries hover, press and drag state from one frame to the next. Targets are kept
 * there as handles and looked up again before use, because a handler may destroy objects.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_state.h"

namespace eng {

EventSystem& EventSystem::current() {
    static EventSystem es;
    return es;
}

void EventSystem::Run(Phase phase) {
    if (phase == Phase::Update) Process();
}

// Forgets all state silently: no exit, up, end-drag or deselect events are sent.
void EventSystem::Reset() {
    _pointers.clear();
    _selected.Reset();
    _hits.clear();
}

// Finds the record for this id or adds one, which is how a press in one frame is matched with its
// release in a later one.
EventSystem::Pointer& EventSystem::PointerFor(int id) {
    for (auto& p : _pointers)
        if (p.data.pointerId == id) return p;
    _pointers.emplace_back();
    _pointers.back().data.pointerId = id;
    return _pointers.back();
}

void EventSystem::RaycastAll(glm::vec2 screen, std::vector<RaycastResult>& out) const { UIPass::RaycastAll(screen, out); }

// Raycasts afresh at the pointer's present position instead of using stored hover state. Negative
// ids are read as pointer 0, and an id that is not currently listed gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (pointerId < 0) pointerId = 0;
    for (const PointerState& ps : InputState::Pointers()) {
        if (ps.id != pointerId) continue;
        std::vector<RaycastResult> hits;
        UIPass::RaycastAll(ps.position, hits);
        return !hits.empty();
    }
    return false;
}

void EventSystem::SetSelectedGameObject(GameObject* obj) {
    GameObject* old = _selected.Get();
    if (old == obj) return;
    // Stored before the callbacks, so a handler that reads the selection sees the new object, and
    // one that selects the same object again returns early. Null clears the selection.
    _selected = Handle<GameObject>(obj);
    if (old)
        for (auto& c : old->components())
            if (auto* h = dynamic_cast<IDeselectHandler*>(c.get()); h && c->isActiveAndEnabled()) h->OnDeselect();
    if (obj)
        for (auto& c : obj->components())
            if (auto* h = dynamic_cast<ISelectHandler*>(c.get()); h && c->isActiveAndEnabled()) h->OnSelect();
}

// Moves the hover from the old target to newEnter, notifying just the objects whose state changes.
// data.hovered holds the entered objects, ancestors included; a null newEnter leaves them all.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    std::erase_if(data.hovered, [](const Handle<GameObject>& h) { return !h; });
    GameObject* oldEnter = data.pointerEnter.Get();
    if (!newEnter) {
        // Works on a copy, so the hover list is already empty when the exit handlers run. They are
        // called in reverse order of entry.
        auto hovered = data.hovered;
        data.hovered.clear();
        for (auto it = hovered.rbegin(); it != hovered.rend(); ++it)
            if (GameObject* g = it->Get()) ExecuteEvents::Execute<IPointerExitHandler>(g, data, &IPointerExitHandler::OnPointerExit);
        data.pointerEnter.Reset();
        return;
    }
    if (oldEnter == newEnter && data.pointerEnter) return;
    // The nearest ancestor of the new target that is already entered.
    GameObject* common = nullptr;
    // Going from button A to button B in one panel, the panel is the common ancestor: A gets an
    // exit, B an enter and the panel nothing. Going from a child to its already entered parent,
    // the parent itself is the common one and gets no second enter.
    for (Transform* t = newEnter->transform(); t && !common; t = t->parent())
        for (auto& h : data.hovered)
            if (h.Get() == t->gameObject()) {
                common = t->gameObject();
                break;
            }
    // Exit from the old target up to (not including) the common ancestor.
    if (oldEnter) {
        for (Transform* t = oldEnter->transform(); t; t = t->parent()) {
            GameObject* g = t->gameObject();
            if (g == common) break;
            auto it = std::find_if(data.hovered.begin(), data.hovered.end(), [g](auto& h) { return h.Get() == g; });
            // An ancestor that was not entered gets no exit, which keeps the two events paired.
            if (it == data.hovered.end()) continue;
            data.hovered.erase(it);
            ExecuteEvents::Execute<IPointerExitHandler>(g, data, &IPointerExitHandler::OnPointerExit);
        }
    }
    // Set between the two passes: exit handlers still see the old target here, enter handlers the
    // new one.
    data.pointerEnter = Handle<GameObject>(newEnter);
    // Collected before the first enter callback, so a handler that reparents objects does not
    // alter the walk.
    std::vector<GameObject*> chain;
    for (Transform* t = newEnter->transform(); t; t = t->parent()) {
        if (t->gameObject() == common) break;
        chain.push_back(t->gameObject());
    }
    for (GameObject* g : chain) {
        if (std::none_of(data.hovered.begin(), data.hovered.end(), [g](auto& h) { return h.Get() == g; }))
            data.hovered.emplace_back(g);
        ExecuteEvents::Execute<IPointerEnterHandler>(g, data, &IPointerEnterHandler::OnPointerEnter);
    }
}

// Advances one pointer by one frame. The press, drag and release blocks run in sequence, so a tap
// that starts and ends within one frame still gets both its down and its up.
void EventSystem::ProcessPointer(Pointer& p, glm::vec2 pos, bool pressedNow, bool releasedNow, bool held, bool isMouse) {
    PointerEventData& d = p.data;
    // A pointer seen for the first time has no earlier position, so its delta is zero rather than
    // a jump.
    d.delta = p.active ? pos - d.position : glm::vec2(0.0f);
    d.position = pos;
    p.active = true;
    UIPass::RaycastAll(pos, _hits);
    GameObject* current = _hits.empty() ? nullptr : _hits.front().gameObject;
    d.pointerCurrentRaycast = _hits.empty() ? RaycastResult{} : _hits.front();

    if (pressedNow && !p.pressed) {
        d.eligibleForClick = true;
        d.delta = {0, 0};
        d.dragging = false;
        // Reset on every press, before OnInitializePotentialDrag, where a handler can clear it to
        // start dragging on the first movement.
        d.useDragThreshold = true;
        d.pressPosition = pos;
        d.pointerPressRaycast = d.pointerCurrentRaycast;
        // A touch has no hover before it is pressed, so this delivers its enter ahead of the down.
        HandleEnterExit(d, current);
        // Pressing elsewhere drops the selection (text fields lose focus).
        GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(current);
        if (selectable != _selected.Get()) SetSelectedGameObject(selectable);

        // Runs after the selection change, so a down handler that selects something else has the
        // last word.
        GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(current, d, &IPointerDownHandler::OnPointerDown);
        // With no down handler in the hierarchy, the click handler is remembered instead, so a
        // click-only element can still be clicked.
        if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        float now = Time::unscaledTime();
        if (pressed && pressed == d.pointerPress.Get() && now - d.clickTime < 0.3f) ++d.clickCount;
        else d.clickCount = 1;
        d.clickTime = now;
        d.pointerPress = Handle<GameObject>(pressed);
        d.rawPointerPress = Handle<GameObject>(current);
        // The drag handler may be another object than the pressed one, such as a scrolling list
        // around a button.
        GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
        d.pointerDrag = Handle<GameObject>(drag);
        if (drag)
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
        p.pressed = true;
    } else if (p.pressed || isMouse) {
        // Enter/exit keep flowing while a finger is held: a held pointer
        // sliding over an element tells it so.
        HandleEnterExit(d, current);
    }

    if (p.pressed) {
        if (GameObject* drag = d.pointerDrag.Get()) {
            // Measured from the press position, not per frame, so slow drags add up: with a
            // threshold of 10, two steps of 6 pixels in one direction start the drag on the
            // second.
            bool moved = glm::length(d.pressPosition - d.position) >= float(pixelDragThreshold);
            if (!d.dragging && d.IsPointerMoving() && (!d.useDragThreshold || moved)) {
                ExecuteEvents::Execute<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag);
                d.dragging = true;
            }
            if (d.dragging) {
                // Once a different object takes over the drag, the pressed one gets its up and
                // loses the click, so dragging a list by a button does not click it. If both are
                // the same object, the press stays.
                if (GameObject* press = d.pointerPress.Get(); press && press != drag) {
                    ExecuteEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
                    d.eligibleForClick = false;
                    d.pointerPress.Reset();
                    d.rawPointerPress.Reset();
                }
                if (d.IsPointerMoving()) ExecuteEvents::Execute<IDragHandler>(drag, d, &IDragHandler::OnDrag);
            }
        }
    }

    if ((releasedNow || !held) && p.pressed) {
        if (GameObject* press = d.pointerPress.Get())
            ExecuteEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
        // A click needs the click handler under the pointer at release to be the pressed object.
        // Sliding off a button before letting go gives it an up but no click.
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        GameObject* press = d.pointerPress.Get();
        if (press && press == clickHandler && d.eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(press, d, &IPointerClickHandler::OnPointerClick);
        // Drop comes before end-drag, while pointerDrag and dragging are still set, so the
        // receiver can read what is being dropped.
        if (d.pointerDrag && d.dragging)
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(current, d, &IDropHandler::OnDrop);
        d.eligibleForClick = false;
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
        if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
        d.dragging = false;
        d.pointerDrag.Reset();
        p.pressed = false;
        // A lifted finger no longer hovers, so it leaves everything; the mouse keeps its hover.
        if (!isMouse) HandleEnterExit(d, nullptr);
    }
}

void EventSystem::Process() {
    // Must precede the raycasts below, which query the UI pass.
    UIPass::Rebuild();
    const auto& states = InputState::Pointers();
    std::vector<int> seen;
    for (const PointerState& ps : states) {
        seen.push_back(ps.id);
        Pointer& p = PointerFor(ps.id);
        // A finger listed only in its release frame still gets its up/click.
        ProcessPointer(p, ps.position, ps.pressedThisFrame, ps.releasedThisFrame, ps.held || ps.releasedThisFrame, ps.isMouse);
        if (ps.isMouse) {
            glm::vec2 scroll = Input::mouseScrollDelta();
            if (scroll.x != 0 || scroll.y != 0) {
                p.data.scrollDelta = scroll;
                // Relies on the pointerEnter that ProcessPointer has just updated. The scroll
                // delta is set for this one call and then zeroed, so later events do not carry it.
                ExecuteEvents::ExecuteHierarchy<IScrollHandler>(p.data.pointerEnter.Get(), p.data, &IScrollHandler::OnScroll);
                p.data.scrollDelta = {0, 0};
            }
        }
    }
    // Fingers that vanished without a release (engine reset, lost focus).
    for (auto& p : _pointers) {
        if (std::find(seen.begin(), seen.end(), p.data.pointerId) != seen.end()) continue;
        // Acts out a release at the last known position, so a held press or drag is ended through
        // the normal path.
        if (p.pressed) ProcessPointer(p, p.data.position, false, true, false, false);
        HandleEnterExit(p.data, nullptr);
    }
    // Done after the loop, since erasing inside it would disturb the iteration. An id that returns
    // later starts with a new record.
    std::erase_if(_pointers, [&](const Pointer& p) { return std::find(seen.begin(), seen.end(), p.data.pointerId) == seen.end(); });
}

} // namespace eng
