#pragma once
// Small helpers shared by the reward windows (quests, crates, daily rewards,
// spin wheel): the services they reach, showing and hiding by handle, and
// the one grant path of catalogue rewards.
#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "data/DataShared.h"
#include "engine/core/object.h"
#include "ui/UIController.h"

namespace rewardui {

inline UIController* UI() { return UIController::instance.Get(); }
inline SceneController* SC() { return SceneController::instance.Get(); }

template <class T>
void SetShown(const eng::Handle<T>& h, bool shown) {
    if constexpr (std::is_same_v<T, eng::GameObject>) {
        if (eng::GameObject* g = h.Get()) g->SetActive(shown);
    } else {
        if (T* c = h.Get()) c->gameObject()->SetActive(shown);
    }
}

// Queues a reward set for the reward-collection window, which credits it.
inline void Grant(const Data::IdCountMap& rewards) {
    SceneController* sc = SC();
    if (!sc || rewards.empty()) return;
    sc->AddToEarnedRewards(rewards);
    sc->CheckAndUpdateEarnedRewards();
}

// Re-runs the set-up of the village window or the HUD when one is open,
// as windows closing over them do.
void RefreshHubChrome();

} // namespace rewardui

namespace rewardui {
// Plays a sound effect when the sound service is up.
void Sound(const std::string& name, float volume = 1.0f);
} // namespace rewardui
