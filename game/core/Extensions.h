#pragma once
// Object-tree search and list shuffling shared by every subsystem.
#include <optional>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/random.h"

namespace eng {
class Transform;
}

class Extensions {
public:
    // The first object named `aName` below `aParent`: a direct child wins over
    // any deeper object; otherwise each child is searched the same way, in
    // sibling order, and the first hit is returned. Inactive objects count.
    // nullptr when no descendant has the name (or aParent is null).
    static eng::Transform* FindDeepChild(const eng::Transform* aParent, std::string_view aName);

    // In-place Fisher-Yates from the back: pick k in [0, n), swap k and n-1,
    // shrink n, down to n = 2. With a seed the order is reproducible; without
    // one the game-wide random source is used.
    template <class T>
    static void Shuffle(std::vector<T>& list, std::optional<int> seed = std::nullopt) {
        if (seed) {
            eng::Random rng{static_cast<uint64_t>(static_cast<uint32_t>(*seed))};
            ShuffleWith(list, rng);
        } else {
            ShuffleWith(list, eng::Random::Global());
        }
    }

private:
    template <class T>
    static void ShuffleWith(std::vector<T>& list, eng::Random& rng) {
        int n = int(list.size());
        while (n > 1) {
            int k = rng.Range(0, n);
            --n;
            std::swap(list[size_t(k)], list[size_t(n)]);
        }
    }
};
