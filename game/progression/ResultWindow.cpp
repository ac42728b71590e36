// The result window of a driving level, a word level or a battle.
#include "core/AdController.h"
#include "core/CoreServices.h"
#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "core/Utils.h"
#include "data/Items.h"
#include "engine/render/render_fields.h"
#include "engine/anim/animator.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "progression/ProgressionRules.h"
#include "progression/ResultWindowCtrl.h"
#include "progression/ShopItemCtrl.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/MenuPanelCtrl.h"
#include "ui/ResourceItemCtrl.h"
#include "ui/ResourcePanelCtrl.h"
#include "ui/UIController.h"

// Fills the end-of-level window and runs its exits. SetOptions stores the outcome and Init derives
// the texts, total and visible buttons from SceneController's current level, so that level must
// still be loaded while the window is open. Next pays and then continues through a timer, while
// Restart, Skip and Home act at once. Every exit passes through _BeginExit, whose _leaving flag
// lets one of them through, and _Pay has its own _paid flag, so payment and leaving are guarded
// separately. An advert credits its coins immediately and raises the total and the advert count by
// the same amount, which keeps them out of Payout.
eng::Handle<ResultWindowCtrl> ResultWindowCtrl::instance;

namespace {
UIController* UI() { return UIController::instance.Get(); }
SceneController* SC() { return SceneController::instance.Get(); }
const char* lockedMessage = "Finish classic mode to unlock.";
constexpr int allVehiclesPackId = 682;
constexpr int randomCrateId = 694;

// The two overloads serve plain objects and components. Both ignore a missing target, so a layout
// may leave any of these parts unbound.
void SetShown(const eng::Handle<eng::GameObject>& obj, bool shown) {
    if (eng::GameObject* go = obj.Get()) go->SetActive(shown);
}
void SetShown(eng::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
// Balance changes here pass a new total to UpdateCoin rather than a difference, so this is read
// right before each change. Without a store it counts as 0.
int CoinCount() { return LocalStore::instance ? LocalStore::instance->storeData.coinCount : 0; }
int Mission() { return SC() ? SC()->currentMission : 0; }

// Id 148 is the coin resource, the same id that _Pay and the skip charge use.
void ShowCoins(ResourceItemCtrl* cell, int count, bool tween) {
    if (!cell) return;
    auto o = std::make_shared<ResourceItemOptions>();
    o->id = 148;
    o->count = count;
    o->isAvailable = true;
    o->tweenNeeded = tween;
    cell->SetData(o);
}
} // namespace

// Without a scene controller all three tests are false, so the window falls back to the plain
// driving-level branches with mission 0.
bool ResultWindowCtrl::_IsAdvance() const { return SC() && SC()->isAdvanceCampaign; }
bool ResultWindowCtrl::_IsWord() const { return SC() && SC()->currentLevelKind == LevelKind::WORD; }
bool ResultWindowCtrl::_IsBattle() const { return SC() && SC()->IsBattleLevel(); }

// Both campaigns share one mission number, with advanced levels starting at 51: mission 57 is
// shown as level 7, mission 7 also as 7.
int ResultWindowCtrl::shownLevel() const { return _IsAdvance() ? Mission() - 50 : Mission(); }

void ResultWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    instance = this;
    ClosableWindowCtrl::SetOptions(o);
    _options = OptionsAs<ResultWindowOptions>(o);
    // Must be set before Init, which reads it for nearly every part. Missing options, or options
    // of another type, count as a defeat.
    victory = _options && _options->victory;
    Init();
}

// Can run more than once on the same window, so it recomputes the amounts and visibility from
// scratch. It leaves _paid, _leaving and _rateAppWindowShowed alone; resetting those would allow a
// second payment, exit or prompt.
void ResultWindowCtrl::Init() {
    ++initCount;
    const bool v = victory;
    const int level = shownLevel();
    const int missionReward = Items::instance ? Items::instance->missionReward : 0;
    const int progress = _IsAdvance() ? ProgressionRules::AdvanceProgress() : ProgressionRules::ClassicProgress();
    SceneController* sc = SC();

    Utils::ChangeText(MissionText.Get(), "LEVEL : " + std::to_string(level));
    const bool battle = _IsBattle();
    // The battle test comes first so that no battle reaches the driving branch below and earns a
    // mission reward. Battles of other kinds keep the "LEVEL : n" title set above.
    if (battle) {
        // A battle pays its own rewards through the reward collection: no
        // driving reward, no collision bonus, no skip.
        if (sc && sc->currentLevelKind == LevelKind::CUSTOM_BATTLE) Utils::ChangeText(MissionText.Get(), "CUSTOM BATTLE");
        else if (sc && sc->currentLevelKind == LevelKind::BOSS) Utils::ChangeText(MissionText.Get(), "BOSS BATTLE");
        Utils::ChangeText(MissionRewardText.Get(), "0");
        noCollisionBonus = 0;
        _totalRewardsCount = 0;
        _paidByLevel = 0;
    } else if (_IsWord()) {
        // A word level has no collisions; its coins were granted by the win
        // itself (the level's reward), so the window shows them, paying none.
        const Data::WordMissionData* row = Items::instance ? Items::instance->GetWordMissionData(level) : nullptr;
        const int reward = v && row ? row->reward : 0;
        Utils::ChangeText(MissionRewardText.Get(), std::to_string(reward));
        noCollisionBonus = 0;
        _totalRewardsCount = reward;
        // Setting this equal to the total makes Payout zero: a reward of 40 shows 40 and pays 40 -
        // 0 - 40 = 0. A missing row shows 0.
        _paidByLevel = reward;
    } else {
        Utils::ChangeText(MissionRewardText.Get(), v ? std::to_string(missionReward) : "0");
        // No collision gives 100, one gives 50, two give 0. There is no floor here, so a third
        // gives -50 and lowers the total below the mission reward.
        noCollisionBonus = v && sc ? 100 - 50 * sc->GetCollisionCount() : 0;
        _totalRewardsCount = v ? noCollisionBonus + missionReward : 0;
        _paidByLevel = 0;
    }
    Utils::ChangeText(WithoutHitText.Get(), std::to_string(noCollisionBonus));
    // The advert's coins sit in both this count and the total. Both are rebuilt here, so a
    // repeated Init drops them from the display while Payout stays the same.
    _rewardByAdCount = 0;
    SetShown(AdRewardRow, false);
    ShowCoins(TotalRewardsResourceItem.Get(), _totalRewardsCount, v);
    if (v) CoreServices::PlaySoundEffect("win", false, 1.0f, 1.0f, true);
    SetShown(NextButton, v);
    SetShown(RestartButton, !v);
    // Offered only for the first unbeaten level: with progress 6, a defeat on level 7 shows it,
    // while a replay of level 5 does not. The last level of a mode has no next level to skip to.
    // OnClickSkipLevelButton repeats the progress test, so keep the two in step.
    SetShown(SkipLevelPanel, !v && !_IsWord() && !battle && level == progress + 1 && level < ProgressionRules::levelsPerMode);
    // The reward text's parent is the whole score row, so a battle hides the label together with
    // the number.
    if (eng::Text* reward = MissionRewardText.Get())
        if (eng::Transform* score = reward->transform()->parent()) score->gameObject()->SetActive(!battle);
    SetShown(LevelCompleteTextPanel, v);
    SetShown(LevelFailedTextPanel, !v);
    if (eng::Image* bg = BGPanel.Get()) bg->color = v ? PanelColorVictory : PanelColorFailed;
    const bool allVehicles = sc && sc->IsAchievementFinished(799);
    if (eng::Animator* a = AdsPanelAnimator.Get()) a->SetEnabled(!allVehicles);
    // Lets Next work again after a repeated Init. A further tap then starts the continuation
    // without paying twice, because _paid is kept.
    _nextButtonClicked = false;
    if (!v) {
        Utils::ChangeText(CurrentLevelText.Get(), std::to_string(level));
        Utils::ChangeText(NextLevelText.Get(), std::to_string(level + 1));
        ShowCoins(SkipResourceItem.Get(), Items::instance ? Items::instance->skipCost : 0, false);
    }
    // The pack card is filled only while the offer stands; once achievement 799 is finished, the
    // card, its button and its title are all hidden.
    if (!allVehicles)
        if (ShopItemCtrl* pack = UnlockAllBusesPack.Get()) {
            auto o = std::make_shared<ShopItemOptions>();
            o->id = allVehiclesPackId;
            pack->SetData(o);
        }
    SetShown(UnlockAllBusesPack.Get(), !allVehicles);
    SetShown(UnlockAllBusesButton, !allVehicles);
    SetShown(UnlockAllBusesTitle, !allVehicles);
}

void ResultWindowCtrl::_ShowTotal() { ShowCoins(TotalRewardsResourceItem.Get(), _totalRewardsCount, true); }

void ResultWindowCtrl::_Pay() {
    if (_paid) return;
    // Set before the amount is checked, so a call with nothing to pay also uses up the window's
    // one payment.
    _paid = true;
    const int payout = Payout();
    SceneController* sc = SC();
    if (!sc || payout <= 0) return;
    sc->UpdateCoin(CoinCount() + payout);
    // Display only: the coins are already in the balance, so a missing UI or menu panel costs the
    // player nothing.
    if (UIController* ui = UI()) {
        eng::GameObject* from = TotalRewardsResourceItem ? TotalRewardsResourceItem->gameObject() : nullptr;
        eng::GameObject* to = nullptr;
        if (MenuPanelCtrl* menu = MenuPanelCtrl::instance.Get())
            if (menu->CoinResourcePanel) to = menu->CoinResourcePanel->gameObject();
        ui->ShowResourceExpenditureWindow(148, nullptr, payout, from, to);
    }
}

// Returns true to the first caller only. Callers must stop on false, before they load, unload or
// close anything.
bool ResultWindowCtrl::_BeginExit() {
    if (_leaving) return false;
    _leaving = true;
    // A Next tapped less than half a second ago may still be waiting; without this it would fire
    // after another exit had been chosen.
    _continuation.Cancel();
    return true;
}

void ResultWindowCtrl::OnClickNextButton() {
    if (_leaving || !victory) return;
    // After a battle Next goes home.
    if (_IsBattle()) {
        OnClickHomeButton();
        return;
    }
    const int m = Mission();
    // Counts by mission number, not shown level: mission 52, shown as advanced level 2, also
    // prompts. The flag is kept on the window, so the following tap goes on to pay.
    if (m % 4 == 0 && !_rateAppWindowShowed && !LocalStore::GetDataBool("rated_app", false)) {
        if (UIController* ui = UI()) ui->ShowRateAppWindow();
        _rateAppWindowShowed = true;
        return;
    }
    // m - 49 is the next advanced level: at mission 53, shown as level 3, this asks whether level
    // 4 is open.
    const bool lockedNext = _IsAdvance() && !ProgressionRules::IsAdvanceLevelOpen(m - 49);
    if (!_nextButtonClicked) {
        _nextButtonClicked = true;
        _Pay();
        // The reward is paid but no timer starts and _leaving stays false, so the window remains
        // open and Home still works.
        if (lockedNext) {
            if (UIController* ui = UI()) ui->ShowMessageWindow(lockedMessage, 2.0f);
            return;
        }
        eng::Handle<ResultWindowCtrl> self(this);
        // The callback holds a handle instead of the raw pointer, so it does nothing if the window
        // is destroyed during the wait.
        _continuation = eng::Timers::After(0.5f, [self] {
            if (ResultWindowCtrl* w = self.Get()) w->_Continue();
        }, {.realTime = false, .owner = Id()});
        return;
    }
    // Reached by repeated taps. With an open next level nothing happens here, since the timer is
    // already running; with a locked one the message shows again.
    if (lockedNext)
        if (UIController* ui = UI()) ui->ShowMessageWindow(lockedMessage, 2.0f);
}

void ResultWindowCtrl::_Continue() {
    if (!_BeginExit()) return;
    const int m = Mission();
    SceneController* sc = SC();
    // Word levels end at their own count, while 50 and 100 close the classic and the advanced
    // range of the shared numbering.
    const bool lastLevel = _IsWord() ? m >= SceneController::WordMissionCount() : (m == 50 || m == 100);
    if (lastLevel) {
        if (sc) sc->UnloadMission();
        if (UIController* ui = UI()) {
            ui->ShowMainMenuWindow();
            ui->ShowModeFinishedWindow();
        }
        if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->Close();
    } else {
        _LoadNextMission();
    }
    Close();
}

void ResultWindowCtrl::_LoadNextMission() {
    SceneController* sc = SC();
    if (!sc) return;
    const int m = sc->currentMission;
    // Each loader counts in its own range: mission 57 loads advanced level 8, and mission 7 loads
    // classic level 8. The caller must have ruled out the last level, as nothing here checks for
    // it.
    if (_IsWord()) sc->LoadWordMission(m + 1);
    else if (_IsAdvance()) sc->LoadAdvanceCampaign(m - 50 + 1);
    else sc->LoadCampaign(m + 1);
    if (AdController* ads = AdController::instance.Get()) ads->ShowNonRewardAd();
}

void ResultWindowCtrl::OnClickRestartButton() {
    if (!_BeginExit()) return;
    // A defeat has a total of 0, and watching an advert does not change Payout, so this pays only
    // when a win's reward is still owed. If Next has already paid, _paid stops a second payment.
    if (Payout() > 0) _Pay();
    if (SceneController* sc = SC()) {
        const bool advance = sc->isAdvanceCampaign;
        const int m = sc->currentMission;
        // A word level or a battle replays through its own loader.
        if (_IsWord() || _IsBattle()) sc->RestartMission();
        else if (advance) sc->LoadAdvanceCampaign(m - 50);
        else sc->LoadCampaign(m);
    }
    Close();
}

void ResultWindowCtrl::OnClickSkipLevelButton() {
    if (_leaving || victory || _IsBattle()) return;
    SceneController* sc = SC();
    if (!sc || !Items::instance) return;
    const int level = shownLevel();
    const int progress = _IsAdvance() ? ProgressionRules::AdvanceProgress() : ProgressionRules::ClassicProgress();
    // Only the offered skip: the next unbeaten level below the last.
    if (level != progress + 1 || level >= ProgressionRules::levelsPerMode) return;
    // Charged before _BeginExit: when the player cannot afford it, the window stays usable. The
    // _leaving test at the top ensures that the exit after a successful charge is not refused.
    if (!sc->UseCost(148, Items::instance->skipCost)) return;
    if (!_BeginExit()) return;
    // The win is recorded before the next level loads, and in the numbering of its own mode:
    // advanced wins are counted from 1, not from 51.
    if (_IsAdvance()) sc->SetAdvanceWins(sc->currentMission - 50);
    else sc->SetWins(sc->currentMission);
    _LoadNextMission();
    Close();
}

void ResultWindowCtrl::OnClickHomeButton() {
    // Leaves without calling _Pay, so an unpaid total is dropped; coins already paid by Next stay,
    // and its pending continuation is cancelled.
    if (!_BeginExit()) return;
    if (SceneController* sc = SC()) sc->UnloadMission();
    if (UIController* ui = UI()) ui->ShowVillageWindow();
    if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->Close();
    Close();
}

void ResultWindowCtrl::OnClickWatchAdsButton() {
    AdController* ads = AdController::instance.Get();
    if (!ads || _leaving) return;
    eng::Handle<ResultWindowCtrl> self(this);
    // The reward is given in the callback, which may run after the player has left, so it uses the
    // controllers first and the window only if it still exists.
    ads->ShowRewardAd([self] {
        SceneController* sc = SC();
        const int reward = Items::instance ? Items::instance->moreCoinAdsReward : 0;
        if (sc) sc->UpdateCoin(CoinCount() + reward);
        // The window may be gone by now: the coins are credited all the same.
        ResultWindowCtrl* w = self.Get();
        if (!w) return;
        SetShown(w->WatchAdsButton, false);
        // Both counters rise together: a total of 150 with a 200-coin advert shows 350, and Payout
        // is still 350 - 200 = 150.
        w->_totalRewardsCount += reward;
        w->_rewardByAdCount += reward;
        Utils::ChangeText(w->AdRewardText.Get(), std::to_string(w->_rewardByAdCount));
        SetShown(w->AdRewardRow, true);
        w->_ShowTotal();
    });
}

void ResultWindowCtrl::OnClickClaimRandomCrateButton() {
    if (UIController* ui = UI()) ui->ShowCrateOpenWindow(randomCrateId, true);
}

void ResultWindowCtrl::Close() {
    ClosableWindowCtrl::Close();
    // The overlay is rebuilt after the window has closed, whichever exit was used.
    if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->InitUI();
}

void ResultWindowCtrl::OnDestroy() {
    _continuation.Cancel();
    // A newer result window may already have taken the slot in SetOptions; clearing it
    // unconditionally would lose that one.
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

const eng::InvokeTable* ResultWindowCtrl::GetInvokeTable() const {
    // Handlers are looked up by these strings, so renaming a method does not rename its key. The
    // base window's table is passed along to keep its own handlers reachable.
    static const auto table = eng::MakeInvokeTable<ResultWindowCtrl>(
        {{"OnClickNextButton", &ResultWindowCtrl::OnClickNextButton},
         {"OnClickRestartButton", &ResultWindowCtrl::OnClickRestartButton},
         {"OnClickSkipLevelButton", &ResultWindowCtrl::OnClickSkipLevelButton},
         {"OnClickWatchAdsButton", &ResultWindowCtrl::OnClickWatchAdsButton},
         {"OnClickClaimRandomCrateButton", &ResultWindowCtrl::OnClickClaimRandomCrateButton},
         {"OnClickHomeButton", &ResultWindowCtrl::OnClickHomeButton}},
        &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& ResultWindowCtrl::Fields() {
    // Built once, on first use. A new bound member needs an entry here as well as its declaration.
    static const eng::FieldTable table = eng::FieldsOf<ResultWindowCtrl>()
                                             .Base<ClosableWindowCtrl>()
                                             .Add("MissionText", &ResultWindowCtrl::MissionText)
                                             .Add("MissionRewardText", &ResultWindowCtrl::MissionRewardText)
                                             .Add("WithoutHitText", &ResultWindowCtrl::WithoutHitText)
                                             .Add("AdRewardRow", &ResultWindowCtrl::AdRewardRow)
                                             .Add("AdRewardText", &ResultWindowCtrl::AdRewardText)
                                             .Add("NextButton", &ResultWindowCtrl::NextButton)
                                             .Add("RestartButton", &ResultWindowCtrl::RestartButton)
                                             .Add("WatchAdsButton", &ResultWindowCtrl::WatchAdsButton)
                                             .Add("SkipLevelPanel", &ResultWindowCtrl::SkipLevelPanel)
                                             .Add("LevelCompleteTextPanel", &ResultWindowCtrl::LevelCompleteTextPanel)
                                             .Add("LevelFailedTextPanel", &ResultWindowCtrl::LevelFailedTextPanel)
                                             .Add("UnlockAllBusesPack", &ResultWindowCtrl::UnlockAllBusesPack)
                                             .Add("UnlockAllBusesButton", &ResultWindowCtrl::UnlockAllBusesButton)
                                             .Add("UnlockAllBusesTitle", &ResultWindowCtrl::UnlockAllBusesTitle)
                                             .Add("CurrentLevelText", &ResultWindowCtrl::CurrentLevelText)
                                             .Add("NextLevelText", &ResultWindowCtrl::NextLevelText)
                                             .Add("SkipResourceItem", &ResultWindowCtrl::SkipResourceItem)
                                             .Add("TotalRewardsResourceItem", &ResultWindowCtrl::TotalRewardsResourceItem)
                                             .Add("BGPanel", &ResultWindowCtrl::BGPanel)
                                             .Add("PanelColorVictory", &ResultWindowCtrl::PanelColorVictory)
                                             .Add("PanelColorFailed", &ResultWindowCtrl::PanelColorFailed)
                                             .Add("AdsPanelAnimator", &ResultWindowCtrl::AdsPanelAnimator);
    return table;
}
PARKHAVEN_COMPONENT(ResultWindowCtrl);
