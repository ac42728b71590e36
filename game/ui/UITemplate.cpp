/*
 * Builds an instance from a template, preferring a live original over a resource path.
 */
#include "ui/UITemplate.h"

#include "core/Utils.h"

eng::GameObject* UITemplate::Instantiate(eng::Transform* parent) const {
    if (const eng::GameObject* live = original.Get()) return Utils::CreateInstance(live, parent, true);
    if (!path.empty()) return Utils::CreateInstance(path, parent, true);
    return nullptr;
}
