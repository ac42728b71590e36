#pragma once
// The reward-collection window: the one path by which granted resources reach
// the player's profile. When it receives its options it becomes `instance`
// and, 0.5 s of real time later, applies the scene controller's earned
// rewards (StopImmediate) by itself.
#include "engine/core/timers.h"
#include "ui/ClosableWindowCtrl.h"

class CollectRewardsWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<CollectRewardsWindowCtrl> instance;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    // Applies the pending collection at once: each earned reward of a stored
    // counter (148, 155, 257, 272, 678, 792, 793) is added through the scene
    // controller's update operation, other ids are skipped; the earned rewards
    // are cleared; the new-rank window opens when the rank rose; the earned
    // gifts are dropped without being applied; the window closes. Runs at
    // most once per showing.
    void StopImmediate();

    void OnDestroy() override;

private:
    eng::TimerHandle _collectTimer;
    bool _collected = false;
};
