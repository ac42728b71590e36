/*
 * Finds a descendant by name, checking direct children before going deeper. Below that it is
 * depth-first: a match far down under the first child beats a grandchild under the second.
 */
#include "core/Extensions.h"

#include "engine/core/object.h"

eng::Transform* Extensions::FindDeepChild(const eng::Transform* aParent, std::string_view aName) {
    if (!aParent) return nullptr;
    for (eng::Transform* child : aParent->children())
        if (child->gameObject()->name == aName) return child;
    for (eng::Transform* child : aParent->children())
        if (eng::Transform* found = FindDeepChild(child, aName)) return found;
    return nullptr;
}
