#pragma once
// The reward-collection window: the one path by which granted resources reach
// the player's profile. A grant adds to SceneController::earnedRewards (and
// earnedGifts) and calls CheckAndUpdateEarnedRewards, which opens this
// window; 0.5 s of real time after it receives its options (also while the
// game is paused) it credits and closes.
//
// A collection (StopImmediate, or the timer):
//   - credits each earned reward of a stored counter, in map order, as
//     stored value + amount through the scene controller's update operation
//     (148 coins, 155 experience, 257 energy, 272 cash, 678 keys, 792 food,
//     793 tokens); other ids are skipped; the map is emptied;
//   - keeps earned booster-pack gifts (106, 107, 108) in the booster
//     inventory (BoosterInventory below) and drops other gift ids; the gift
//     map is emptied;
//   - opens the new-rank window when StoreData::currentRank rose;
//   - closes this window when it still exists.
// Each window collects at most once: StopImmediate cancels its timer, and a
// timer that fires after its window was destroyed still collects (so nothing
// granted is ever stranded), because every collection empties the maps it
// credits: no amount is credited twice. A win collects at once, in the
// store write that records it (a kill must never leave a win without its
// rewards); its window then only shows them.
#include "engine/core/timers.h"
#include "ui/ClosableWindowCtrl.h"

class CollectRewardsWindowCtrl : public ClosableWindowCtrl {
public:
    // The window that received options last; absent once destroyed.
    static eng::Handle<CollectRewardsWindowCtrl> instance;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    // Empty: the top bar keeps the look of the window underneath.
    void InitUI() override;
    // Collects now (see above); a second call does nothing.
    void StopImmediate();
    // One collection of whatever waits, with or without a window.
    static void Collect();

    bool collected() const { return _collected; }
    eng::TimerHandle collectTimer() const { return _collectTimer; }

    void OnDestroy() override;
    static const eng::FieldTable& Fields();

private:
    eng::TimerHandle _collectTimer;
    bool _collected = false;
};

// Booster packs kept by the player: integer preference "booster_pack_"
// followed by the pack id, beside the profile record.
namespace BoosterInventory {
bool IsBoosterPack(int itemId); // 106, 107, 108
int Count(int boosterId);
void Add(int boosterId, int count);
} // namespace BoosterInventory
