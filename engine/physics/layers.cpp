/*
 * Keeps one table of 32 layer names, built on first use with index 0 filled in, and turns names
 * into indexes or bit masks by searching it.
 */
#include "engine/physics/layers.h"

#include <array>

namespace eng {
namespace {
std::array<std::string, LayerMask::kCount>& Names() {
    static std::array<std::string, LayerMask::kCount> names = [] {
        std::array<std::string, LayerMask::kCount> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}
} // namespace

void LayerMask::SetName(int layer, std::string_view name) {
    if (layer < 0 || layer >= kCount) return;
    Names()[size_t(layer)] = std::string(name);
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    // With duplicate names the lowest index wins.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (Names()[size_t(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[size_t(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
    return mask;
}

} // namespace eng
