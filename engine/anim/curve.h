#pragma once
// An authored curve (e.g. a spin's easing from configuration): keys with
// Hermite tangents, evaluated at any time. Before the first key the first
// value holds, after the last the last; no keys evaluate to 0. Keys are kept
// in time order. In templates:
//   {"keys": [{"time": 0, "value": 0, "outTangent": 2}, {"time": 1, "value": 1}]}
#include <vector>

#include "engine/templates/fields.h"

namespace eng {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;  // slope arriving at the key (value per unit time)
    float outTangent = 0.0f; // slope leaving it
    static const FieldTable& Fields();
};

struct AnimationCurve {
    std::vector<CurveKey> keys;

    float Evaluate(float time) const;
    // Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: an ease-in-out S shape.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    static const FieldTable& Fields();
};

} // namespace eng
