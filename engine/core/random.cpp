/*
 * Every draw advances the same 64-bit Mersenne Twister state, so a result depends on the seed and
 * on the order of earlier calls.
 */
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

glm::vec3 Random::InsideUnitSphere() {
    // The ball fills about 52% of the cube, so roughly two tries are needed on average.
    for (;;) {
        const glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Random& Random::Global() {
    static Random r(20261226);
    return r;
}

} // namespace eng
