#pragma once
// The daily-rewards window: one day of the cycle (every "DAILY_REWARDS"
// record in content order) per claim, picked from closed crates and paid in
// coins (3000 more through a rewarded advert), a list of the cycle's days,
// and the timed gift (197) with its own wait.
//
// A day pays only when it is due: more than a day (86400 s; 20 s in the test
// environments) since "daily_reward_collected_time", the same rule the
// village uses to open the window by itself. Opened earlier it shows the
// days and a countdown, its crates stay shut and nothing pays.
#include <string>
#include <vector>

#include "data/DataShared.h"
#include "engine/render/color.h"
#include "engine/core/routine.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/UIBehaviour.h"

namespace Data {
struct DailyRewardItemData;
}
namespace eng {
class Animator;
class Image;
class ParticleEmitter;
class Text;
} // namespace eng
class CountDownTimerCtrl;
class DataListComponentCtrl;
class DailyRewardItemCtrl;
class RandomDailyRewardItemCtrl;
class ResourceItemCtrl;

class DailyRewardsWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<DailyRewardsWindowCtrl> instance;
    static constexpr int AdBonus = 3000;
    static constexpr int AllRims = 801;
    static constexpr int TimedGift = 197;

    std::string DailyRewardsCompletedItem = "UI/Parts/DailyRewardsCompletedItem";
    eng::Handle<DataListComponentCtrl> DailyRewardCompletedList;
    std::vector<eng::Handle<RandomDailyRewardItemCtrl>> RandomCrates;
    eng::Handle<eng::ParticleEmitter> CoinParticle1;
    eng::Handle<eng::GameObject> ClaimButton;
    eng::Handle<eng::GameObject> RewardAdButton;
    eng::Handle<ResourceItemCtrl> RewardsResourcePanel;
    eng::Handle<ResourceItemCtrl> RewardAdResourcePanel;
    eng::Handle<eng::Text> DayText;
    eng::Handle<eng::GameObject> ActionButtonContainer;
    eng::Handle<eng::GameObject> NotDuePanel;      // shown with the countdown while no day is due
    eng::Handle<CountDownTimerCtrl> NextDayTimer; // counts to the next due day
    eng::Handle<DailyRewardItemCtrl> GiftItem;    // the timed gift 197 (optional)

    int _currentDailyRewardIndex = 0;
    const Data::DailyRewardItemData* _dailyRewardItemData = nullptr;
    int _rewardCount = 0;
    bool _isClaimed = false;
    bool _isDue = false;
    std::vector<int> collectedDailyRewards;
    int dailyRewardReadyForCollect = -1;
    int tomorrowsReward = -1;
    int cycle = 0;

    // Seconds since the last claim after which the next day is due.
    static double DayLength();
    // The next day is due now (the village's opening rule).
    static bool IsDayDue();
    // Seconds until the next day is due (0 when due).
    static int SecondsUntilDue();
    // The day the window offers: last + 1, back to 0 after the final day.
    static int NextDayIndex();

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void OnClickRandomDailyRewardItem(RandomDailyRewardItemCtrl* crate);
    void OnClickClaimButton();
    void OnClickRewardAdButton();
    // The claim: pays the day once, and only when it is due.
    void FinishDailyReward();
    void Close() override;

    // The timed gift's claim: grants its rewards, stores the time, reports
    // one daily-reward action to the quests.
    void ClaimDailyReward(int rewardId);
    void _InitDailyRewards();
    int GetStatusOfReward(int rewardId) const;
    static Data::IdCountMap GetConvertedReward(const Data::IdCountMap& map, int cycle);

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    void _RefreshEntries();
    eng::Routine _Reveal();
    eng::RoutineHandle _reveal;
    bool _picked = false;
};

struct DailyRewardsCompletedItemOptions : UIBehaviourOptions {
    bool isCollectable = false; // the entry is today's
};

class DailyRewardsCompletedItemCtrl : public UIBehaviour {
public:
    eng::Handle<eng::Text> NameText;
    eng::Handle<eng::Text> DescriptionText;
    eng::Handle<eng::GameObject> FinishedPanel;
    eng::Handle<ResourceItemCtrl> RewardsResourceItem;
    eng::Handle<eng::GameObject> ClaimButton;
    eng::Handle<eng::Image> Thumb;
    const Data::DailyRewardItemData* _dailyRewardItemData = nullptr;
    bool _isCollectable = false;

    void SetData(UIBehaviourOptionsPtr data) override;
    void Refresh();
    void SetCompleted(bool completed);
    void OnClickClaimButton();

    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};

class RandomDailyRewardItemCtrl : public UIBehaviour {
public:
    eng::Handle<eng::Animator> Animator; // optional, trigger "open"
    eng::Handle<eng::Image> Picture;     // the crate picture; swaps to the open crate
    bool _isClicked = false;

    void OnClickThis();
    void Open();

    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};

// A timed reward (the gift 197): its claim button shows once its wait has
// passed; a claim hides it and starts the next wait.
class DailyRewardItemCtrl : public UIBehaviour {
public:
    std::string ResourceItem = "UI/Parts/ResourceItem";
    eng::Handle<DataListComponentCtrl> RewardsPanel;
    eng::Handle<CountDownTimerCtrl> Timer;
    eng::Handle<eng::GameObject> ClaimButton;
    eng::Handle<eng::Image> Thumb; // optional: the reward's picture
    const Data::DailyRewardItemData* _dailyRewardItemData = nullptr;
    int _timeRemaining = 0;
    int _rewardId = 0;
    bool _claimable = false; // the wait is over and the claim not yet made

    void SetData(int rewardId);
    void OnClickClaimButton();
    // The stand-in collection time of a reward never collected: now minus
    // the wait's hours, plus its minutes, plus its seconds and 10 s.
    static double NeverCollectedOffsetSeconds(int waitSeconds, bool negateHoursOnly = true);

    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    eng::Routine _Wait(int seconds);
    eng::RoutineHandle _wait;
};

class SevenDaysRewardItemCtrl : public UIBehaviour {
public:
    enum class status { COLLECTED = 0, AVAILABLE = 1, NOT_AVAILABLE = 2 };

    eng::Handle<eng::Image> BG;
    eng::Handle<eng::Text> DayText;
    eng::Handle<ResourceItemCtrl> ResourceItem;
    eng::Handle<eng::GameObject> LinkedRewardPanel;
    eng::Handle<eng::Text> LinkedRewardText;
    eng::Handle<eng::GameObject> TickMark;
    std::string RewardPanelArrowRight, RewardPanelArrowLeft, RewardPanelArrowBoth;
    eng::Color ActiveColor = eng::Color::White();
    eng::Color FinishedColor = eng::Color::White();
    int rewardId = 0, index = 0, cycle = 0;

    void SetData(UIBehaviourOptionsPtr data) override;
    // The day a tile reads: the name with cycle 0, else index + 7 x cycle + 4.
    static std::string DayLabel(const std::string& name, int index, int cycle);

    static const eng::FieldTable& Fields();
};

struct SevenDaysRewardItemOptions : UIBehaviourOptions {
    int index = 0;
    SevenDaysRewardItemCtrl::status status = SevenDaysRewardItemCtrl::status::NOT_AVAILABLE;
    int cycle = 0;
};
