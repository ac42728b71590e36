#pragma once
// A countdown label in whole seconds of real time: it keeps running while
// the game is paused or slowed. Writes the remaining time every frame in the
// clock form ("01:02:05", "02:05") or the unit form ("1h 2m", "42s"),
// optionally fills a progress bar over the whole period, and calls its owner
// once when the time is up (the label shows "0s" / "00:00" that frame).
#include <functional>
#include <string>

#include "engine/templates/fields.h"

namespace eng {
class Text;
}
class ProgressPanelCtrl;

class CountDownTimerCtrl : public eng::Component {
public:
    eng::Handle<eng::Text> TimerText;
    eng::Handle<ProgressPanelCtrl> ProgressBar; // optional
    bool enableProgressBar = false;
    // false: clock form with colons; true: form with unit letters.
    bool labelFormat = false;
    // Unit form: seconds also when a minute or more remains.
    bool showSeconds = false;
    // Invoked once when the time is up; set by the owner.
    std::function<void()> OnFinishCallback;

    // Starts a countdown of `counter` seconds from now; `totalTime` is the
    // whole period the bar shows (0: the bar is left alone). A call during a
    // run restarts it.
    void SetTime(int counter, int totalTime);
    void SetTime(int counter) { SetTime(counter, 0); }
    // counter minus the whole seconds since SetTime; may be negative, also
    // after the countdown ended.
    int GetRemainingTime() const;
    // Stops without calling back; the label keeps its text.
    void Stop();
    bool isRunning() const { return _timerStarted; }

    // The label text for `secs` (at least 0) seconds.
    static std::string FormatTime(int secs, bool labelFormat, bool showSeconds);

    void Awake() override;
    void Update() override;

    static const eng::FieldTable& Fields();

private:
    bool _timerStarted = false;
    double _startTime = 0.0; // real seconds since start-up
    int _counter = 0;
    int _totalTime = 0;
};
