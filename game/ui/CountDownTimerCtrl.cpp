/*
 * Counts down whole seconds from a stored start time. SetTime records the start and arms the
 * timer; each Update derives what is left from the clock, not from summed frame times, and
 * refreshes the label and the optional bar. At zero the timer disarms itself and runs the finish
 * callback once per SetTime.
 */
#include "ui/CountDownTimerCtrl.h"

#include <cmath>
#include <cstdio>

#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "ui/ProgressPanelCtrl.h"

namespace {
std::string TwoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}
} // namespace

std::string CountDownTimerCtrl::FormatTime(int secs, bool labelFormat, bool showSeconds) {
    if (secs < 0) secs = 0;
    const int hours = secs / 3600;
    const int minutes = (secs % 3600) / 60;
    const int seconds = secs % 60;
    if (labelFormat) {
        // Under a minute the label form drops hours and minutes: 59 gives "59s", while 3725 gives
        // "1h 2m", or "1h 2m 5s" with showSeconds.
        if (secs < 60) return std::to_string(secs) + "s";
        std::string s = std::to_string(hours) + "h " + std::to_string(minutes) + "m";
        if (showSeconds) s += " " + std::to_string(seconds) + "s";
        return s;
    }
    // The clock form shows hours only from 3600 up: 125 gives "02:05" and 3725 gives "01:02:05".
    if (secs >= 3600) return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

void CountDownTimerCtrl::Awake() {
    if (eng::Text* label = TimerText.Get()) label->text.clear();
    if (ProgressPanelCtrl* bar = ProgressBar.Get()) bar->SetProgress(0.0f, false);
}

void CountDownTimerCtrl::SetTime(int counter, int totalTime) {
    _counter = counter;
    _totalTime = totalTime;
    _startTime = eng::Time::realtimeSinceStartup();
    _timerStarted = true;
}

int CountDownTimerCtrl::GetRemainingTime() const {
    const double elapsed = eng::Time::realtimeSinceStartup() - _startTime;
    // Only full elapsed seconds are subtracted: a counter of 10 after 2.9 s leaves 8. The result
    // goes negative once the time has passed, so callers clamp it.
    return _counter - static_cast<int>(std::trunc(elapsed));
}

void CountDownTimerCtrl::Stop() { _timerStarted = false; }

void CountDownTimerCtrl::Update() {
    if (!_timerStarted) return;
    const int remaining = GetRemainingTime();
    const int secs = remaining > 0 ? remaining : 0;
    if (remaining <= 0) {
        // Disarmed before the callback runs, so that a SetTime made inside it stays in force.
        _timerStarted = false;
        // The owner may stop, restart or destroy us from the callback.
        if (OnFinishCallback) {
            // The copy keeps the running function alive if the callback replaces OnFinishCallback.
            auto callback = OnFinishCallback;
            callback();
        }
    }
    if (eng::Text* label = TimerText.Get()) label->text = FormatTime(secs, labelFormat, showSeconds);
    if (enableProgressBar && _totalTime > 0)
        if (ProgressPanelCtrl* bar = ProgressBar.Get()) {
            // The bar fills as time runs out: 45 s left of 60 gives 0.25. A counter larger than
            // the total gives a negative value, and the bar is left as it was.
            const float value = float(_totalTime - secs) / float(_totalTime);
            if (value >= 0.0f) bar->SetProgress(value, false);
        }
}

const eng::FieldTable& CountDownTimerCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<CountDownTimerCtrl>()
        .Add("TimerText", &CountDownTimerCtrl::TimerText)
        .Add("ProgressBar", &CountDownTimerCtrl::ProgressBar)
        .Add("enableProgressBar", &CountDownTimerCtrl::enableProgressBar)
        .Add("labelFormat", &CountDownTimerCtrl::labelFormat)
        .Add("showSeconds", &CountDownTimerCtrl::showSeconds);
    return table;
}

PARKHAVEN_COMPONENT(CountDownTimerCtrl);
