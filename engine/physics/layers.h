#pragma once
// Object layers (GameObject::layer, 0..31) by name, and masks for queries.
// Layer 0 is "Default"; the game names the others at start-up
// (LayerMask::SetName(8, "RaycastCollider")). Main thread only.
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

class LayerMask {
public:
    static constexpr int kCount = 32;
    static constexpr int kAll = ~0;

    // Names a layer; an empty name clears it. Out-of-range indexes are ignored.
    static void SetName(int layer, std::string_view name);
    // The layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Bit mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static bool Contains(int mask, int layer) { return layer >= 0 && layer < kCount && (mask & (1 << layer)) != 0; }
};

} // namespace eng
