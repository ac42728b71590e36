#pragma once
// Easing functions on normalised time: each maps 0 to 0 and 1 to 1. Back and
// elastic overshoot in between; bounce stays within [0, 1].
#include <string_view>

namespace eng {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    InElastic, OutElastic, InOutElastic,
};

// t is clamped to [0, 1].
float EaseValue(Ease ease, float t);
// "OutQuad" -> Ease::OutQuad; false for an unknown name (templates use names).
bool EaseFromName(std::string_view name, Ease& out);
const char* EaseName(Ease ease);

} // namespace eng
