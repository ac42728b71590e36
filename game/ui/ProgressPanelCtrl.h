#pragma once
// A bar whose filler rectangle grows in width with a value from 0 to 1,
// with an optional percentage label.
#include <string>

#include "engine/templates/fields.h"
#include "engine/tween/tween.h"

namespace eng {
class RectTransform;
class Text;
} // namespace eng

class ProgressPanelCtrl : public eng::Component {
public:
    eng::Handle<eng::RectTransform> ProgressFiller;
    eng::Handle<eng::Text> Text;
    eng::Handle<eng::Text> PercentageText; // optional
    float fillerFullWidth = 225.0f;        // filler width at value 1, canvas units

    // Clamps `val` to 0..1 and sets the filler width to val x fillerFullWidth,
    // over 1 s of game time with `animation`; the percentage label shows the
    // whole percent (0.456 reads "45%").
    void SetProgress(float val, bool animation);
    void SetText(const std::string& text);

    // "45%" for 0.456; the value is clamped first.
    static std::string PercentText(float val);

    static const eng::FieldTable& Fields();

private:
    eng::Tween _sizeTween;
};
