#include "engine/core/random.h"

namespace eng {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(_gen);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // 24 bits of mantissa so both ends are reachable exactly.
    uint64_t bits = _gen() >> 40;
    float t = float(bits) / float((1u << 24) - 1);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

Random& Random::Global() {
    static Random r(20261226);
    return r;
}

} // namespace eng
