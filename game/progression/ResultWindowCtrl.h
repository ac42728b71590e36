#pragma once
// The result window of a driving level, opened by the level's end through
// UIController::ShowResultWindow(victory); a fresh window per level end.
//
// Shown level L = currentMission - 50 on an advanced level, else the mission.
// A win shows the level reward (Items::missionReward) plus the no-collision
// bonus 100 - 50 x collisions; the total is paid in coins once, when the
// player leaves by Next (after a win) or Restart (after a defeat), less the
// coins an advert already credited. Home pays nothing; Skip (after a defeat
// of the next unbeaten level below 50) charges Items::skipCost once and
// records the level as won.
//
// Guarantees kept whatever the order of taps:
//   - the total is paid at most once per window, even when Init runs again
//     (after the all-vehicles pack is bought here) or Next is tapped twice;
//   - the first exit wins: Home, Restart or Skip cancel the 0.5 s
//     continuation that Next started, and any exit makes the others no-ops;
//   - Next on every 4th stage first opens the rate prompt once (unless the
//     player has rated), paying nothing; the next Next pays.
// After stage 50 or 100 (the last word level) the continuation unloads the
// level, opens the home screen and the mode-finished window. After a word
// level Next starts the next word level; the window shows no no-collision
// bonus and pays nothing itself (the win granted the level's coins). Advanced levels past 3 continue only
// under ProgressionRules::IsAdvanceLevelOpen, else "Finish classic mode to
// unlock." (the coins are paid).
// After a battle (its own rewards go through the reward collection) the
// window shows no driving reward, collision bonus or skip and pays nothing;
// Next goes home, Restart replays the battle through its loader.
#include "engine/core/timers.h"
#include "engine/render/color.h"
#include "engine/ui/text.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/WindowOptions.h"

namespace eng {
class Animator;
class Image;
class Text;
} // namespace eng
class ResourceItemCtrl;
class ShopItemCtrl;

class ResultWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<ResultWindowCtrl> instance;

    eng::Handle<eng::Text> MissionText;
    eng::Handle<eng::Text> MissionRewardText;
    eng::Handle<eng::Text> WithoutHitText;
    // The advert's coins as a row of their own, shown once watched.
    eng::Handle<eng::GameObject> AdRewardRow;
    eng::Handle<eng::Text> AdRewardText;
    eng::Handle<eng::GameObject> NextButton;
    eng::Handle<eng::GameObject> RestartButton;
    eng::Handle<eng::GameObject> WatchAdsButton;
    eng::Handle<eng::GameObject> SkipLevelPanel;
    eng::Handle<eng::GameObject> LevelCompleteTextPanel;
    eng::Handle<eng::GameObject> LevelFailedTextPanel;
    eng::Handle<ShopItemCtrl> UnlockAllBusesPack;
    eng::Handle<eng::GameObject> UnlockAllBusesButton;
    eng::Handle<eng::GameObject> UnlockAllBusesTitle;
    eng::Handle<eng::Text> CurrentLevelText;
    eng::Handle<eng::Text> NextLevelText;
    eng::Handle<ResourceItemCtrl> SkipResourceItem;
    eng::Handle<ResourceItemCtrl> TotalRewardsResourceItem;
    eng::Handle<eng::Image> BGPanel;
    eng::Color PanelColorVictory = eng::Color::White();
    eng::Color PanelColorFailed = eng::Color::White();
    eng::Handle<eng::Animator> AdsPanelAnimator;

    // From the options: the level was won (false before SetOptions).
    bool victory = false;
    // The no-collision bonus shown (0 on a defeat).
    int noCollisionBonus = 0;
    int _totalRewardsCount = 0;
    int _rewardByAdCount = 0;
    bool _nextButtonClicked = false;
    bool _rateAppWindowShowed = false;
    int initCount = 0;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    // Fills the window from the current level state; run again after all
    // vehicles are unlocked.
    virtual void Init();
    void Close() override;
    void OnClickHomeButton() override;

    void OnClickNextButton();
    void OnClickRestartButton();
    void OnClickSkipLevelButton();
    void OnClickWatchAdsButton();
    void OnClickClaimRandomCrateButton();
    void _LoadNextMission();

    // Coins still to pay on leaving: total less what the advert credited
    // and what the level's win already granted (a word level's reward).
    int Payout() const { return _totalRewardsCount - _rewardByAdCount - _paidByLevel; }
    bool paid() const { return _paid; }
    bool leaving() const { return _leaving; }
    bool continuationPending() const { return _continuation.IsPending(); }
    int shownLevel() const;

    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    void _Pay();
    void _Continue();
    bool _BeginExit();
    bool _IsAdvance() const;
    bool _IsWord() const;
    bool _IsBattle() const;
    int _paidByLevel = 0;
    void _ShowTotal();

    std::shared_ptr<ResultWindowOptions> _options;
    bool _paid = false;
    bool _leaving = false;
    eng::TimerHandle _continuation;
};
