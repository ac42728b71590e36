/*
 * Advances a value by frame time and shows it on a slider in whole steps. Awake starts it at zero,
 * Update adds the frame's share of totalTime, and SetProgress rounds only what the slider
 * receives.
 */
#include "ui/ProgressPanelWithSliderCtrl.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/slider.h"

float ProgressPanelWithSliderCtrl::Stepped(float val, float step) {
    // Guards the division. Truncation goes towards zero: 0.02 with a step of 0.00853 is 2.34
    // steps, shown as 2 steps, 0.01706.
    if (step == 0.0f) return val;
    return step * std::trunc(val / step);
}

void ProgressPanelWithSliderCtrl::Awake() {
    _currentValue = 0.0f;
    SetProgress(0.0f);
}

void ProgressPanelWithSliderCtrl::Update() {
    if (totalTime <= 0.0f) return;
    // The sum stays unrounded because a frame can add less than one step: 0.02 s out of 5 s adds
    // 0.004, below 0.00853, and rounding the stored sum would hold it at 0.
    _currentValue += (1.0f / totalTime) * eng::Time::deltaTime();
    SetProgress(_currentValue);
}

void ProgressPanelWithSliderCtrl::SetProgress(float val) {
    if (eng::Slider* slider = Slider.Get()) slider->SetValue(Stepped(val, roundValue));
}

const eng::FieldTable& ProgressPanelWithSliderCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ProgressPanelWithSliderCtrl>()
        .Add("Slider", &ProgressPanelWithSliderCtrl::Slider)
        .Add("totalTime", &ProgressPanelWithSliderCtrl::totalTime).Range(0, 3600)
        .Add("roundValue", &ProgressPanelWithSliderCtrl::roundValue).Range(0, 1);
    return table;
}

PARKHAVEN_COMPONENT(ProgressPanelWithSliderCtrl);
