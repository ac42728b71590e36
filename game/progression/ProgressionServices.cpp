// The progression services the core and the window framework reach: the
// tutorial state, the reward-collection, quest-boost and spin-wheel windows,
// the level map, the result window and the shop entry points.
#include <algorithm>

#include "config/__Config.h"
#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "data/Items.h"
#include "progression/CollectRewardsWindowCtrl.h"
#include "progression/MissionsWindowCtrl.h"
#include "progression/ModeSelectionWindowCtrl.h"
#include "progression/QuestBoostWindowCtrl.h"
#include "progression/RemoveAdsWindowCtrl.h"
#include "progression/ResultWindowCtrl.h"
#include "progression/ShopWindowCtrl.h"
#include "progression/SpinWheelWindowCtrl.h"
#include "progression/TutorialController.h"
#include "ui/OverlayMessageWindowCtrl.h"
#include "ui/UIController.h"
#include "ui/WindowOptions.h"

eng::Handle<TutorialController> TutorialController::instance;
eng::Handle<CollectRewardsWindowCtrl> CollectRewardsWindowCtrl::instance;
eng::Handle<QuestBoostWindowCtrl> QuestBoostWindowCtrl::instance;
eng::Handle<SpinWheelWindowCtrl> SpinWheelWindowCtrl::instance;
eng::Handle<MissionsWindowCtrl> MissionsWindowCtrl::instance;
eng::Handle<ResultWindowCtrl> ResultWindowCtrl::instance;
eng::Handle<RemoveAdsWindowCtrl> RemoveAdsWindowCtrl::instance;
eng::Handle<ModeSelectionWindowCtrl> ModeSelectionWindowCtrl::instance;
eng::Handle<ShopWindowCtrl> ShopWindowCtrl::instance;

namespace {
template <class T>
void Forget(eng::Handle<T>& instance, T* self) {
    if (instance.Get() == self) instance.Reset();
}
} // namespace

// ---- tutorial state ----
void TutorialController::Awake() { instance = this; }
void TutorialController::OnDestroy() { Forget(instance, this); }

bool TutorialController::IsTutorialPlayed(int tutorialId) const {
    if (__Config::IsDevelopment()) return true;
    return LocalStore::GetDataInt("tutorial_" + std::to_string(tutorialId), 0) == 1;
}

void TutorialController::MarkTutorialAsPlayed(int tutorialId) {
    LocalStore::SetData("tutorial_" + std::to_string(tutorialId), 1);
}
PARKHAVEN_COMPONENT(TutorialController);

// ---- reward collection ----
void CollectRewardsWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    ClosableWindowCtrl::SetOptions(std::move(o));
    instance = this;
    _collected = false;
    _collectTimer.Cancel();
    eng::Handle<CollectRewardsWindowCtrl> self(this);
    eng::TimerOptions timerOptions;
    timerOptions.realTime = true;
    timerOptions.owner = Id();
    _collectTimer = eng::Timers::After(0.5f, [self] {
        if (CollectRewardsWindowCtrl* w = self.Get()) w->StopImmediate();
    }, timerOptions);
}

void CollectRewardsWindowCtrl::StopImmediate() {
    if (_collected) return;
    _collected = true;
    _collectTimer.Cancel();
    SceneController* sc = SceneController::instance.Get();
    LocalStore* store = LocalStore::instance;
    if (sc && store) {
        StoreData& s = store->storeData;
        const int rankBefore = s.currentRank;
        // Taken out first: an update's listener may grant again.
        SceneController::RewardMap rewards = sc->earnedRewards;
        sc->earnedRewards.Clear();
        for (const auto& [id, count] : rewards) {
            switch (id) {
            case 148: sc->UpdateCoin(s.coinCount + count); break;
            case 155: sc->UpdateXP(s.xp + count); break;
            case 257: sc->UpdateEnergy(s.energyCount + count); break;
            case 272: sc->UpdateCash(s.cashCount + count); break;
            case 678: sc->UpdateKey(s.keyCount + count); break;
            case 792: sc->UpdateFood(s.foodCount + count); break;
            case 793: sc->UpdateToken(s.tokenCount + count); break;
            default: break;
            }
        }
        if (s.currentRank > rankBefore)
            if (UIController* ui = UIController::instance.Get()) ui->ShowNewRankWindow(s.currentRank);
        sc->earnedGifts.Clear();
    }
    Close();
}

void CollectRewardsWindowCtrl::OnDestroy() {
    _collectTimer.Cancel();
    Forget(instance, this);
    ClosableWindowCtrl::OnDestroy();
}

// ---- quest boost ----
void QuestBoostWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    if (auto q = OptionsAs<QuestBoostWindowOptions>(o)) _questItem = q->questItem;
    ClosableWindowCtrl::SetOptions(std::move(o));
    instance = this;
}

void QuestBoostWindowCtrl::OnFinishPurchase() {
    if (!_questItem || _questItem->reward.empty()) return;
    const auto [resourceId, count] = _questItem->reward.back();
    const int questId = _questItem->itemId;
    const int coins = coinReward;
    eng::Handle<QuestBoostWindowCtrl> self(this);
    auto grant = [self, resourceId, count, questId, coins] {
        SceneController* sc = SceneController::instance.Get();
        if (!sc) return;
        SceneController::RewardMap rewards;
        if (resourceId == 148) {
            rewards.Set(148, 2 * count + coins);
        } else {
            rewards.Set(resourceId, 2 * count);
            if (coins != 0) rewards.Set(148, coins);
        }
        sc->AddToEarnedRewards(rewards);
        sc->CheckAndUpdateEarnedRewards();
        if (LocalStore::instance) LocalStore::instance->SetQuestAsClaimed(questId);
        if (QuestBoostWindowCtrl* w = self.Get()) w->Close();
    };
    if (UIController* ui = UIController::instance.Get())
        ui->ShowResourceExpenditureWindow(resourceId, grant, std::clamp(count, 0, 10), nullptr, nullptr);
    else
        grant();
}

void QuestBoostWindowCtrl::OnDestroy() {
    Forget(instance, this);
    ClosableWindowCtrl::OnDestroy();
}

// ---- spin wheel ----
const eng::FieldTable& SpinWheelWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SpinWheelWindowCtrl>()
                                             .Base<ClosableWindowCtrl>()
                                             .Add("SpinButton", &SpinWheelWindowCtrl::SpinButton)
                                             .Add("ShopItem", &SpinWheelWindowCtrl::ShopItem)
                                             .Add("spinDuration", &SpinWheelWindowCtrl::spinDuration)
                                             .Range(0, 60);
    return table;
}
PARKHAVEN_COMPONENT(SpinWheelWindowCtrl);

void SpinWheelWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    ClosableWindowCtrl::SetOptions(std::move(o));
    instance = this;
}

void SpinWheelWindowCtrl::TurnWheel() {
    ++turnCount;
    isTurning = true;
    if (auto* b = SpinButton.Get()) b->SetActive(false);
    if (auto* s = ShopItem.Get()) s->SetActive(false);
    eng::TimerOptions timerOptions;
    timerOptions.owner = Id();
    _overlayTimer = eng::Timers::After(1.0f, [] {
        if (OverlayMessageWindowCtrl* o = OverlayMessageWindowCtrl::instance.Get(); o && o->IsActive()) o->Close();
    }, timerOptions);
    eng::Handle<SpinWheelWindowCtrl> self(this);
    _stopTimer = eng::Timers::After(spinDuration, [self] {
        if (SpinWheelWindowCtrl* w = self.Get()) w->OnWheelStopped();
    }, timerOptions);
}

void SpinWheelWindowCtrl::OnWheelStopped() {
    isTurning = false;
    if (auto* b = SpinButton.Get()) b->SetActive(true);
}

void SpinWheelWindowCtrl::Close() {
    if (isTurning) return;
    ClosableWindowCtrl::Close();
}

void SpinWheelWindowCtrl::OnDestroy() {
    _overlayTimer.Cancel();
    _stopTimer.Cancel();
    Forget(instance, this);
    ClosableWindowCtrl::OnDestroy();
}

// ---- level map ----
void MissionsWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    if (auto m = OptionsAs<MissionsWindowOptions>(o)) selectedMissionType = m->missionType;
    ClosableWindowCtrl::SetOptions(std::move(o));
    instance = this;
    RenderPage();
}

void MissionsWindowCtrl::RenderPage() { ++renderCount; }

void MissionsWindowCtrl::OnDestroy() {
    Forget(instance, this);
    ClosableWindowCtrl::OnDestroy();
}

// ---- result window ----
void ResultWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    if (auto r = OptionsAs<ResultWindowOptions>(o)) victory = r->victory;
    ClosableWindowCtrl::SetOptions(std::move(o));
    instance = this;
    const SceneController* sc = SceneController::instance.Get();
    noCollisionBonus = victory && sc ? 100 - 50 * sc->_collisionCount : 0;
    Init();
}

void ResultWindowCtrl::Init() {
    ++initCount;
    const SceneController* sc = SceneController::instance.Get();
    showUnlockAllVehiclesOffer = !(sc && sc->IsAchievementFinished(799));
}

void ResultWindowCtrl::OnDestroy() {
    Forget(instance, this);
    ClosableWindowCtrl::OnDestroy();
}

// ---- entry points that only register ----
void RemoveAdsWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}
void RemoveAdsWindowCtrl::OnDestroy() {
    Forget(instance, this);
    ClosableWindowCtrl::OnDestroy();
}

void ShopWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}
void ShopWindowCtrl::OnDestroy() {
    Forget(instance, this);
    ClosableWindowCtrl::OnDestroy();
}

void ModeSelectionWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}
void ModeSelectionWindowCtrl::OnDestroy() {
    Forget(instance, this);
    ClosableWindowCtrl::OnDestroy();
}

bool ModeSelectionWindowCtrl::IsAdvanceModeUnlocked() {
    return LocalStore::instance && LocalStore::instance->storeData.wins >= advanceUnlockWins;
}

void ModeSelectionWindowCtrl::OnClickStarterButton() {
    if (SceneController* sc = SceneController::instance.Get()) sc->currentMissionType = Data::MissionType::STARTER;
}

bool ModeSelectionWindowCtrl::OnClickAdvanceButton() {
    if (!IsAdvanceModeUnlocked()) return false;
    if (SceneController* sc = SceneController::instance.Get()) sc->currentMissionType = Data::MissionType::ADVANCE_PARKING;
    return true;
}

PARKHAVEN_COMPONENT(CollectRewardsWindowCtrl);
PARKHAVEN_COMPONENT(QuestBoostWindowCtrl);
PARKHAVEN_COMPONENT(MissionsWindowCtrl);
PARKHAVEN_COMPONENT(ResultWindowCtrl);
PARKHAVEN_COMPONENT(RemoveAdsWindowCtrl);
PARKHAVEN_COMPONENT(ShopWindowCtrl);
PARKHAVEN_COMPONENT(ModeSelectionWindowCtrl);
