#pragma once
// What a list or a window is built from: a template resource path
// ("UI/Parts/TabItem") or a live object to copy (an inactive child of a
// window kept as the pattern for its cells). Either may be empty.
#include <string>

#include "engine/core/object.h"

struct UITemplate {
    std::string path;
    eng::Handle<eng::GameObject> original;

    UITemplate() = default;
    UITemplate(std::string resourcePath) : path(std::move(resourcePath)) {}
    UITemplate(const char* resourcePath) : path(resourcePath ? resourcePath : "") {}
    UITemplate(const eng::GameObject* live) : original(live) {}

    bool IsSet() const { return !path.empty() || original.IsAlive(); }
    // A new active instance under `parent`, keeping the template's local
    // layout; nullptr (logged by the template loader) when it cannot be built.
    eng::GameObject* Instantiate(eng::Transform* parent) const;
};
