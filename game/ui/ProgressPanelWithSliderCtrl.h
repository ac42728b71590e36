#pragma once
// A slider that fills by itself: from 0 to 1 over totalTime seconds of game
// time, shown in steps of roundValue. It keeps growing; the slider holds at
// its own maximum.
#include "engine/templates/fields.h"

namespace eng {
class Slider;
}

class ProgressPanelWithSliderCtrl : public eng::Component {
public:
    eng::Handle<eng::Slider> Slider;
    float totalTime = 5.0f;      // seconds from 0 to 1
    float roundValue = 0.00853f; // step of the shown value; 0: no steps

    // roundValue x trunc(val / roundValue), or val when roundValue is 0.
    void SetProgress(float val);
    static float Stepped(float val, float roundValue);
    float currentValue() const { return _currentValue; }

    void Awake() override;
    void Update() override;

    static const eng::FieldTable& Fields();

private:
    float _currentValue = 0.0f;
};
