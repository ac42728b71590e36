/*
 * Delivers a pointer event to the components that implement a handler interface H, found by
 * dynamic_cast. GetEventHandler climbs from the target to the nearest object that passes
 * CanHandle, and ExecuteHierarchy runs Execute on that object alone. Inactive objects and disabled
 * components are passed over.
 */
#pragma once
// Template bodies of ExecuteEvents (included by event_system.h).
#include "engine/core/object.h"

namespace eng {

template <class H>
bool ExecuteEvents::CanHandle(GameObject* target) {
    if (!target || !target->activeInHierarchy()) return false;
    for (auto& c : target->components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

template <class H>
bool ExecuteEvents::Execute(GameObject* target, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
    if (!target || !target->activeInHierarchy()) return false;
    // Snapshot by handle: a handler may destroy or add components.
    std::vector<Handle<Component>> handlers;
    for (auto& c : target->components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
    // Each handle is resolved again and the enabled state rechecked, since an earlier handler in
    // this loop may have destroyed or disabled a later one.
    for (auto& h : handlers)
        if (Component* c = h.Get(); c && c->isActiveAndEnabled()) (dynamic_cast<H*>(c)->*fn)(data);
    // True if handlers were found, even when some were gone before their turn.
    return !handlers.empty();
}

template <class H>
GameObject* ExecuteEvents::GetEventHandler(GameObject* target) {
    for (Transform* t = target ? target->transform() : nullptr; t; t = t->parent())
        if (CanHandle<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

template <class H>
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* target, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
    GameObject* handler = GetEventHandler<H>(target);
    if (handler) Execute<H>(handler, data, fn);
    return handler;
}

} // namespace eng
