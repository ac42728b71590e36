#pragma once
// Base of the data record of every list entry and component. Records are
// handed around as shared pointers: a list keeps its entries, an element may
// keep the record it was last given.
#include <cstdint>
#include <memory>

struct UIBehaviourOptions {
    virtual ~UIBehaviourOptions() = default;
    // Identity of the entry; a data list keeps one element per id.
    int32_t id = 0;
};

using UIBehaviourOptionsPtr = std::shared_ptr<UIBehaviourOptions>;

template <class T>
std::shared_ptr<T> OptionsAs(const std::shared_ptr<UIBehaviourOptions>& data) {
    return std::dynamic_pointer_cast<T>(data);
}
