/*
 * Evaluates keyed curves by cubic Hermite interpolation and describes them to the template reader.
 * Evaluate finds the two keys around a time by binary search, so it depends on the time order.
 * Keys read through the field table are checked for that order; keys filled in from code are not.
 */
#include "engine/anim/curve.h"

#include <algorithm>

namespace eng {

const FieldTable& CurveKey::Fields() {
    static const FieldTable t = FieldsOf<CurveKey>()
                                    .Add("time", &CurveKey::time)
                                    .Add("value", &CurveKey::value)
                                    .Add("inTangent", &CurveKey::inTangent)
                                    .Add("outTangent", &CurveKey::outTangent);
    return t;
}

const FieldTable& AnimationCurve::Fields() {
    static const FieldTable t = [] {
        FieldTable base = FieldsOf<AnimationCurve>().Add("keys", &AnimationCurve::keys);
        std::vector<Field> fields = base.fields();
        // Evaluation walks the keys in order; refuse data that is not.
        auto read = fields[0].read;
        // Wraps the field's own reader: that fills keys first, then the order check runs on the
        // result. Equal times pass and make a step in the curve.
        fields[0].read = [read](const Field& self, void* obj, const Json& v, FieldContext& ctx) {
            if (!read(self, obj, v, ctx)) return false;
            auto& keys = static_cast<AnimationCurve*>(obj)->keys;
            for (size_t i = 1; i < keys.size(); ++i)
                if (keys[i].time < keys[i - 1].time) {
                    ctx.Fail("keys must be in time order (key " + std::to_string(i) + ")");
                    return false;
                }
            return true;
        };
        return FieldTable(std::move(fields));
    }();
    return t;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // With ordered keys the returns above leave a time strictly inside the range, so the search
    // cannot give begin or end and it - 1 exists.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& b = *it;
    const CurveKey& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    float u = (time - a.time) / dt;
    float u2 = u * u, u3 = u2 * u;
    // Tangents are per unit of time while u runs from 0 to 1, hence the factor dt. EaseInOut(0, 0,
    // 2, 10) at 0.5 has u = 0.25 and h01 = 0.15625, which gives 1.5625.
    float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{{{t0, v0, slope, slope}, {t1, v1, slope, slope}}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{{{t0, v0, 0, 0}, {t1, v1, 0, 0}}};
}

} // namespace eng
