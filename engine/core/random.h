#pragma once
// Seeded random source. Integer ranges exclude the upper bound, real ranges
// include both ends (the game's content relies on both conventions).
#include <cstdint>
#include <random>

#include <glm/glm.hpp>

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 1) : _gen(seed) {}
    void Seed(uint64_t seed) { _gen.seed(seed); }
    // [minInclusive, maxExclusive); returns min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // [min, max] both included.
    float Range(float minInclusive, float maxInclusive);
    // [0, 1]
    float Value() { return Range(0.0f, 1.0f); }
    // A point inside the unit ball, uniform by volume (rejection sampling:
    // draws three reals until the point lies within radius 1).
    glm::vec3 InsideUnitSphere();

    // The game-wide source; seeded by --seed.
    static Random& Global();
    static void InitState(uint64_t seed) { Global().Seed(seed); }

private:
    std::mt19937_64 _gen;
};

} // namespace eng
