#pragma once
// The live counter of one player resource, in the shared chrome (coin, XP,
// bonus, key and energy counters), the menu panel, the HUD and the classic
// main menu.
//
// Start (first activation): without a scene controller or UI root the
// counter stays as its template shows it and joins nothing. Otherwise it
// redraws (Refresh) and joins its resource's change event; every raise
// redraws it, also while the object is inactive. Destruction leaves the
// event. Ids: 148 coins, 151 courage, 152 rage, 155 experience, 257 energy,
// 272 cash, 677 bonus, 678 keys, 792 food, 793 tokens; any other id shows
// nothing and joins nothing.
//
// Coins count to the new amount over 1 s and play "coin_collection_2",
// except the very first count after start (silent). Experience reads
// "xp/next" of the current kingdom ("50/50" once every kingdom is done).
// Energy shows the stored amount, or the unlimited label from 30000 up, and
// a countdown (real time) to the next unit while a refill is pending.
//
// Fills (courage, rage, energy) divide by the record's maximum; a missing
// record or a maximum of 0 gives an empty fill. A refill period of 0 hides
// the countdown instead of dividing by it.
//
// `fuelResourceInstance` is the energy counter that started last; it is
// cleared only when that counter itself is destroyed.
#include <cstdint>

#include "engine/core/event.h"
#include "engine/core/invoke.h"
#include "engine/templates/fields.h"
#include "engine/tween/tween.h"

namespace eng {
class Text;
}
class ProgressPanelCtrl;
class CountDownTimerCtrl;

class ResourcePanelCtrl : public eng::Component {
public:
    static constexpr int UnlimitedEnergy = 30000;
    static eng::Handle<ResourcePanelCtrl> fuelResourceInstance;

    int32_t resourceItemId = 0;
    eng::Handle<eng::Text> CountText;
    eng::Handle<ProgressPanelCtrl> Progress;     // optional fill bar
    eng::Handle<CountDownTimerCtrl> Timer;       // optional energy countdown
    eng::Handle<eng::GameObject> FilledImage;    // optional: shown while the amount is above 0
    eng::Handle<eng::GameObject> UnlimitedLabel; // optional: energy 30000 and more
    bool _isLoaded = false;

    // Redraws from the record or the scene controller.
    void Refresh();
    void _SetCount(int count, bool tweenNeeded);
    // Short bounce (0.5 s): an icon landed on this counter.
    void PunchScale();
    // Long bounce with a shake (2 s).
    void PunchScaleAndRotation();

    void OnClickCoinResourcePanel();
    void OnClickCashResourcePanel();
    void OnClickFuelResourcePanel();
    void OnClickCourageResourcePanel();
    void OnClickRageResourcePanel();
    void _ShowShopWindow();

    // The experience text for `xp` with `kingdoms` kingdoms ("23/30", "50/50").
    static std::string ExperienceText(int xp, int kingdoms);
    // Seconds left until the next energy unit: period x (elapsed / period + 1)
    // - elapsed; -1 when the period is not positive.
    static int SecondsToNextUnit(float period, int elapsed);
    // count / max as a float, 0 for a max of 0 or below.
    static float Fill(int count, int max);

    bool joined() const { return _subscription != 0; }

    void Start() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    eng::Event<>* _Event() const;
    void _RefreshEnergy();

    uint64_t _subscription = 0;
    eng::Handle<eng::Component> _eventOwner; // the scene controller joined
    eng::Tween _countTween;
};
