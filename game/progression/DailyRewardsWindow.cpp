// The daily-rewards window, its day entries, closed crates, the timed gift
// and the seven-day tile.
#include <algorithm>
#include <cmath>

#include "core/QuestsController.h"
#include "data/ContentConfig.h"
#include "data/ContentStore.h"
#include "data/Items.h"
#include "engine/anim/animator.h"
#include "engine/core/datetime.h"
#include "engine/fx/particle_emitter.h"
#include "engine/render/render_fields.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "progression/DailyRewardsWindowCtrl.h"
#include "progression/RewardArt.h"
#include "progression/RewardUi.h"
#include "ui/CountDownTimerCtrl.h"
#include "ui/DataListComponentCtrl.h"
#include "ui/MenuPanelCtrl.h"
#include "ui/ResourcePanelCtrl.h"
#include "engine/render/sprites.h"
#include "ui/ResourceItemCtrl.h"
#include "ui/WindowOptions.h"
#include "core/AdController.h"
#include "config/__Config.h"

using namespace rewardui;

// Awake and SetOptions point this handle at the window, and OnDestroy clears it. Day entries,
// crates and the timed gift find the window through it when clicked, and Refresh reads its due and
// claimed flags through it, so each of them has to cope with an empty handle.
eng::Handle<DailyRewardsWindowCtrl> DailyRewardsWindowCtrl::instance;

namespace {
// Callers keep the returned pointer in _dailyRewardItemData without owning it, and must test it
// for null.
const Data::DailyRewardItemData* Reward(int id) { return Items::instance ? Items::instance->GetDailyRewardItem(id) : nullptr; }
int Coins() { return LocalStore::instance ? LocalStore::instance->storeData.coinCount : 0; }
// Makes a new options object per call, so no two cells filled from here share one.
std::shared_ptr<ResourceItemOptions> Cell(int id, int count) {
    auto o = std::make_shared<ResourceItemOptions>();
    o->id = id;
    o->count = count;
    return o;
}
} // namespace

// ---- the due rule ----

double DailyRewardsWindowCtrl::DayLength() {
    return ContentConfig::IsTestEnvironment() ? double(ContentConfig::secondsRegardingDayForTest) : 86400.0;
}

// Both the flag in SetOptions and the countdown come from SecondsUntilDue, so the two follow one
// rule at the exact day boundary.
bool DailyRewardsWindowCtrl::IsDayDue() { return SecondsUntilDue() <= 0; }

int DailyRewardsWindowCtrl::SecondsUntilDue() {
    // Without Items this answers 0, which IsDayDue reads as due; SetOptions and FinishDailyReward
    // therefore test Items themselves.
    if (!Items::instance) return 0;
    const eng::DateTime last = Items::instance->GetLastCollectedTimeOfDailyReward();
    const double since = (eng::DateTime::Now() - last).TotalSeconds();
    // "more than" a day: at exactly a day it is not due yet
    if (since > DayLength()) return 0;
    // Rounding up and the floor of 1 keep 0 reserved for "due". With a day of 86400 s, 3600 s
    // since the claim gives 82800, 86399.5 s gives 1, and exactly 86400 s would round to 0 but is
    // raised to 1.
    return std::max(1, int(std::ceil(DayLength() - since)));
}

int DailyRewardsWindowCtrl::NextDayIndex() {
    if (!Items::instance) return 0;
    const int days = int(Items::instance->GetAllDailyRewards().size());
    const int last = Items::instance->GetLastCollectedDailyRewardIndex();
    // With 7 days, a last index of -1 gives 0, 2 gives 3, and 6 wraps to 0. Values below -1 also
    // start at 0, and an empty list gives 0 because any last index from -1 up is then past the
    // end.
    return last >= days - 1 || last < -1 ? 0 : last + 1;
}

// ---- the window ----

void DailyRewardsWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

// Works as a full reset, since the same window object can be opened again: flags, crates, buttons
// and list are all set anew. The due flag and today's day are worked out first because the crates,
// the panels and the list entries depend on them.
void DailyRewardsWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    ClosableWindowCtrl::SetOptions(std::move(o));
    instance = this;
    _isClaimed = false;
    _picked = false;
    _rewardCount = 0;
    _dailyRewardItemData = nullptr;
    if (!Items::instance) return;
    _isDue = IsDayDue();
    _currentDailyRewardIndex = NextDayIndex();
    const auto& all = Items::instance->GetAllDailyRewards();
    if (all.empty()) return;
    // The stored progress is an index into the cycle, while records are looked up by id, so the
    // index is turned into an id first.
    _dailyRewardItemData = Reward(Items::instance->GetDailyRewardFromIndex(_currentDailyRewardIndex));
    if (_dailyRewardItemData)
        if (const int* c = _dailyRewardItemData->rewards.Find(148)) _rewardCount = *c;
    if (eng::Text* t = DayText.Get()) t->text = "Day " + std::to_string(_currentDailyRewardIndex + 1);
    if (ResourceItemCtrl* r = RewardsResourcePanel.Get()) {
        // The cell is filled now but only comes into view with the claim buttons once _Reveal
        // shows their container.
        r->SetData(Cell(148, _rewardCount));
        r->gameObject()->SetActive(_rewardCount > 0);
    }
    SetShown(ClaimButton, true);
    SetShown(RewardAdButton, true);
    if (ResourceItemCtrl* r = RewardAdResourcePanel.Get()) r->SetData(Cell(148, AdBonus));
    SetShown(ActionButtonContainer, false);
    // Not due: the crates stay shut and a countdown shows when the next day comes.
    for (auto& h : RandomCrates)
        if (RandomDailyRewardItemCtrl* c = h.Get()) {
            // The crate's own click latch doubles as the lock: on a day that is not due it starts
            // as already clicked, so OnClickThis returns at once.
            c->_isClicked = !_isDue;
            // An earlier pick hid the crates that were not chosen, and Open swapped the picture
            // and punched the scale; these lines undo that for the next opening.
            c->gameObject()->SetActive(true);
            c->transform()->localScale = glm::vec3(1.0f);
            if (eng::Image* p = c->Picture.Get())
                if (auto sp = RewardArt::Sprite("crate_booster_icon")) p->sprite = sp;
        }
    SetShown(NotDuePanel, !_isDue);
    // A due day passes 0 here. The full day length goes along as the total that the remaining
    // seconds are measured against.
    if (CountDownTimerCtrl* t = NextDayTimer.Get()) t->SetTime(SecondsUntilDue(), int(DayLength()));
    if (DataListComponentCtrl* list = DailyRewardCompletedList.Get()) {
        auto data = std::make_shared<DataListComponentOptions>();
        data->prefab = UITemplate(DailyRewardsCompletedItem);
        for (const auto& d : all) {
            auto e = std::make_shared<DailyRewardsCompletedItemOptions>();
            e->id = d.itemId;
            // Compared by item id, so the entry is today's only if it matches the record the
            // window will pay.
            e->isCollectable = _dailyRewardItemData && d.itemId == _dailyRewardItemData->itemId;
            data->list.push_back(e);
        }
        list->SetData(data);
        int i = 0;
        // Puts the entries in content order whatever order the list holds them in. The counter
        // moves on only for entries that exist, so a missing one leaves no gap.
        for (const auto& d : all)
            if (UIBehaviour* item = list->GetItem(d.itemId)) item->transform()->SetSiblingIndex(i++);
    }
    // Entries read _isDue and _isClaimed through the window, so they are brought up to date after
    // both have their new values.
    _RefreshEntries();
    if (DailyRewardItemCtrl* gift = GiftItem.Get()) gift->SetData(TimedGift);
    _InitDailyRewards();
}

// Items of another type in the list are skipped by the cast. Called on opening and again after a
// claim, when the finished marks and claim buttons change.
void DailyRewardsWindowCtrl::_RefreshEntries() {
    if (DataListComponentCtrl* list = DailyRewardCompletedList.Get())
        for (UIBehaviour* item : list->GetItems())
            if (auto* e = dynamic_cast<DailyRewardsCompletedItemCtrl*>(item)) e->Refresh();
}

void DailyRewardsWindowCtrl::OnClickRandomDailyRewardItem(RandomDailyRewardItemCtrl* crate) {
    // _isClicked guards a single crate, whereas _picked guards the whole window, so one opening
    // allows one pick.
    if (!crate || _picked || !_isDue) return;
    _picked = true;
    for (auto& h : RandomCrates)
        if (RandomDailyRewardItemCtrl* c = h.Get(); c && c != crate) c->gameObject()->SetActive(false);
    // The move lasts a second, during which the window or the crate may be destroyed; handles let
    // the callback notice that, where raw pointers would dangle.
    eng::Handle<DailyRewardsWindowCtrl> self(this);
    eng::Handle<RandomDailyRewardItemCtrl> picked(crate);
    eng::Tweens::LocalMove(crate->transform(), glm::vec3(0.0f), 1.0f).OnComplete([self, picked] {
        DailyRewardsWindowCtrl* w = self.Get();
        if (!w) return;
        // If only the crate is gone, the picture change is skipped but the reveal still runs, so
        // the player can still reach the claim buttons.
        if (RandomDailyRewardItemCtrl* c = picked.Get()) c->Open();
        Sound("crate_reward");
        if (eng::ParticleEmitter* p = w->CoinParticle1.Get()) p->Play();
        // Stops a reveal left over from an earlier pick, so that _reveal tracks the one running
        // routine.
        w->StopRoutine(w->_reveal);
        w->_reveal = w->StartRoutine(w->_Reveal());
    });
}

// The claim buttons appear about 2.5 s after the click: 1 s for the crate's move and 1.5 s here
// for the opening to be seen.
eng::Routine DailyRewardsWindowCtrl::_Reveal() {
    co_await eng::WaitForSeconds{1.5f};
    SetShown(RewardsResourcePanel, true);
    SetShown(ActionButtonContainer, true);
}

void DailyRewardsWindowCtrl::OnClickClaimButton() { FinishDailyReward(); }

void DailyRewardsWindowCtrl::OnClickRewardAdButton() {
    AdController* ads = AdController::instance.Get();
    // The same conditions FinishDailyReward checks are tested before the advert starts, so the
    // player does not watch one that cannot pay.
    if (!ads || _isClaimed || !_isDue) return;
    eng::Handle<DailyRewardsWindowCtrl> self(this);
    ads->ShowRewardAd([self] {
        // The advert ends later, by which time the window may be gone or the day claimed through
        // another button, so both are checked again.
        DailyRewardsWindowCtrl* w = self.Get();
        if (!w || w->_isClaimed) return; // after a claim the bonus is not paid
        // Added before the claim so that the day and the bonus are paid in one update: a day worth
        // 500 coins pays 500 + 3000 = 3500.
        w->_rewardCount += AdBonus;
        w->FinishDailyReward();
    });
}

// The claim button, the finished advert and today's list entry all end here, so the guards for
// paying once belong in this method rather than in the buttons.
void DailyRewardsWindowCtrl::FinishDailyReward() {
    if (_isClaimed || !_isDue || !Items::instance) return;
    // Set before anything is paid, so a second call during the payout stops at the guard. _isDue
    // stays true until the next SetOptions, which leaves this flag as the one that blocks a repeat
    // while the window is open.
    _isClaimed = true;
    SceneController* sc = SC();
    if (_rewardCount > 0 && sc) {
        // Passes the new total, not the gain: 1200 stored coins and a reward of 500 give 1700.
        sc->UpdateCoin(Coins() + _rewardCount);
        eng::GameObject* from = RewardsResourcePanel ? RewardsResourcePanel->gameObject() : nullptr;
        // Stays null when there is no menu or coin panel, and the window call below is still made.
        eng::GameObject* to = nullptr;
        if (MenuPanelCtrl* menu = MenuPanelCtrl::instance.Get())
            if (auto* panel = menu->CoinResourcePanel.Get()) to = panel->gameObject();
        if (UIController* ui = UI()) ui->ShowResourceExpenditureWindow(148, nullptr, _rewardCount, from, to);
    }
    if (_dailyRewardItemData && sc) {
        const auto& l = _dailyRewardItemData->linkedRewards;
        // The reward id 801 in the day's linked rewards is also the id of the achievement to
        // finish. The coin amount plays no part, so a day without coins can still finish it.
        if (std::find(l.begin(), l.end(), AllRims) != l.end()) sc->FinishAchievement(AllRims);
    }
    // Must come before _RefreshEntries, because each entry reads the last collected index again to
    // decide whether it is finished.
    Items::instance->SetDailyRewardCollected(_currentDailyRewardIndex);
    _RefreshEntries();
    Sound("coin_collection_2");
    SetShown(ClaimButton, false);
    SetShown(RewardAdButton, false);
}

// Separate from the day's claim: it looks at neither _isDue nor _isClaimed. Whether the gift's
// wait is over is decided by the caller, DailyRewardItemCtrl, through its _claimable flag.
void DailyRewardsWindowCtrl::ClaimDailyReward(int rewardId) {
    const Data::DailyRewardItemData* r = Reward(rewardId);
    if (!r || !Items::instance) return;
    Grant(r->rewards);
    // The collection time is stored before _InitDailyRewards reads the state back, and before the
    // gift's SetData works out its next wait from it.
    Items::instance->SetRewardCollected(rewardId, eng::DateTime::Now());
    _InitDailyRewards();
    if (QuestsController* q = QuestsController::instance.Get()) q->OnFinishUserAction(Data::QuestGoals::COOLLECT_DAILY_REWARDS, 1);
}

// Copies the reward state from Items into the window. GetStatusOfReward answers from these copies,
// so they need refreshing after each claim that changes them; without Items the former values
// stay.
void DailyRewardsWindowCtrl::_InitDailyRewards() {
    if (!Items::instance) return;
    dailyRewardReadyForCollect = Items::instance->GetDailyRewardReadyForCollect();
    collectedDailyRewards = Items::instance->GetCollectedDailyRewards();
    tomorrowsReward = Items::instance->GetTomorrowsReward();
}

int DailyRewardsWindowCtrl::GetStatusOfReward(int rewardId) const {
    // Collected is tested first, so an id that is both collected and ready counts as collected.
    // The results 0, 1 and 2 match the values of SevenDaysRewardItemCtrl::status.
    if (std::find(collectedDailyRewards.begin(), collectedDailyRewards.end(), rewardId) != collectedDailyRewards.end()) return 0;
    return rewardId == dailyRewardReadyForCollect ? 1 : 2;
}

// Scales only the last entry of the map and leaves the others as they are. With a multiplier of
// 0.5, a count of 100 in cycle 2 becomes 100 + 0.5 x 200 = 200; cycle 0 keeps 100. Fractions are
// cut off, not rounded.
Data::IdCountMap DailyRewardsWindowCtrl::GetConvertedReward(const Data::IdCountMap& map, int cycle) {
    // An empty map has no last entry to read, so it is returned before back() is called.
    if (map.empty()) return map;
    Data::IdCountMap out = map;
    const auto [id, count] = map.back();
    out.Set(id, int(float(count) + __Config::dailyRewardCycleMultiplier * float(count * cycle)));
    return out;
}

void DailyRewardsWindowCtrl::Close() {
    ClosableWindowCtrl::Close();
    RefreshHubChrome();
}

void DailyRewardsWindowCtrl::OnDestroy() {
    // A newer window may already have taken the handle in its Awake; clearing it without this test
    // would cut that window off from its entries and crates.
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

const eng::InvokeTable* DailyRewardsWindowCtrl::GetInvokeTable() const {
    // Built once, on the first call, and chained to the base window's table so that the handlers
    // listed there stay reachable. The names are plain strings, so renaming a method does not
    // change them.
    static const auto table = eng::MakeInvokeTable<DailyRewardsWindowCtrl>(
        {{"OnClickClaimButton", &DailyRewardsWindowCtrl::OnClickClaimButton},
         {"OnClickRewardAdButton", &DailyRewardsWindowCtrl::OnClickRewardAdButton}},
        &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& DailyRewardsWindowCtrl::Fields() {
    // Base brings in the fields of the closable window. The list entry is a path string and goes
    // in through Template, while the handles use Add.
    static const eng::FieldTable table = eng::FieldsOf<DailyRewardsWindowCtrl>()
                                             .Base<ClosableWindowCtrl>()
                                             .Template("DailyRewardsCompletedItem", &DailyRewardsWindowCtrl::DailyRewardsCompletedItem)
                                             .Add("DailyRewardCompletedList", &DailyRewardsWindowCtrl::DailyRewardCompletedList)
                                             .Add("RandomCrates", &DailyRewardsWindowCtrl::RandomCrates)
                                             .Add("CoinParticle1", &DailyRewardsWindowCtrl::CoinParticle1)
                                             .Add("ClaimButton", &DailyRewardsWindowCtrl::ClaimButton)
                                             .Add("RewardAdButton", &DailyRewardsWindowCtrl::RewardAdButton)
                                             .Add("RewardsResourcePanel", &DailyRewardsWindowCtrl::RewardsResourcePanel)
                                             .Add("RewardAdResourcePanel", &DailyRewardsWindowCtrl::RewardAdResourcePanel)
                                             .Add("DayText", &DailyRewardsWindowCtrl::DayText)
                                             .Add("ActionButtonContainer", &DailyRewardsWindowCtrl::ActionButtonContainer)
                                             .Add("NotDuePanel", &DailyRewardsWindowCtrl::NotDuePanel)
                                             .Add("NextDayTimer", &DailyRewardsWindowCtrl::NextDayTimer)
                                             .Add("GiftItem", &DailyRewardsWindowCtrl::GiftItem);
    return table;
}

// ---- one day of the list ----

void DailyRewardsCompletedItemCtrl::SetData(UIBehaviourOptionsPtr data) {
    if (!data) return;
    // Options of another type leave _isCollectable as it was; the id below is still used.
    if (auto o = OptionsAs<DailyRewardsCompletedItemOptions>(data)) _isCollectable = o->isCollectable;
    _dailyRewardItemData = Reward(data->id);
    if (!_dailyRewardItemData) return;
    if (eng::Text* t = NameText.Get()) t->text = "Day " + _dailyRewardItemData->name;
    // An entry shows either its description or its reward cell: a day with a description hides the
    // cell, and one without hides the text.
    const bool described = !_dailyRewardItemData->description.empty();
    if (eng::Text* t = DescriptionText.Get()) {
        t->text = _dailyRewardItemData->description;
        t->gameObject()->SetActive(described);
    }
    SetShown(RewardsResourceItem, !described);
    Refresh();
}

void DailyRewardsCompletedItemCtrl::Refresh() {
    if (!_dailyRewardItemData || !Items::instance) return;
    const int days = int(Items::instance->GetAllDailyRewards().size());
    const int stored = Items::instance->GetLastCollectedDailyRewardIndex();
    // Once the final day is collected the cycle starts over, as in NextDayIndex. With 7 days, a
    // stored 2 marks indexes 0 to 2 as finished, while a stored 6 becomes -1 and marks none.
    const int last = stored < days - 1 ? stored : -1;
    const bool finished = last >= Items::instance->GetIndexFromDailyReward(_dailyRewardItemData->itemId);
    SetCompleted(finished);
    if (const int* c = _dailyRewardItemData->rewards.Find(148))
        if (ResourceItemCtrl* r = RewardsResourceItem.Get()) r->SetData(Cell(148, *c));
    if (eng::Image* i = Thumb.Get())
        if (auto s = RewardArt::Sprite(_dailyRewardItemData->spriteName)) i->sprite = s;
    // Only today's entry can be claimed, and only while the day is due and unpaid.
    DailyRewardsWindowCtrl* w = DailyRewardsWindowCtrl::instance.Get();
    // Without an open window the button is hidden, since there would be nothing to carry out the
    // claim.
    SetShown(ClaimButton, _isCollectable && w && w->_isDue && !w->_isClaimed);
}

void DailyRewardsCompletedItemCtrl::SetCompleted(bool completed) { SetShown(FinishedPanel, completed); }

void DailyRewardsCompletedItemCtrl::OnClickClaimButton() {
    // The entry pays nothing itself; the window's guards decide, so this click and the window's
    // own claim button cannot both pay.
    if (DailyRewardsWindowCtrl* w = DailyRewardsWindowCtrl::instance.Get()) w->FinishDailyReward();
    SetShown(ClaimButton, false);
}

const eng::InvokeTable* DailyRewardsCompletedItemCtrl::GetInvokeTable() const {
    static const auto table =
        eng::MakeInvokeTable<DailyRewardsCompletedItemCtrl>({{"OnClickClaimButton", &DailyRewardsCompletedItemCtrl::OnClickClaimButton}});
    return &table;
}

const eng::FieldTable& DailyRewardsCompletedItemCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<DailyRewardsCompletedItemCtrl>()
                                             .Base<UIBehaviour>()
                                             .Add("NameText", &DailyRewardsCompletedItemCtrl::NameText)
                                             .Add("DescriptionText", &DailyRewardsCompletedItemCtrl::DescriptionText)
                                             .Add("FinishedPanel", &DailyRewardsCompletedItemCtrl::FinishedPanel)
                                             .Add("RewardsResourceItem", &DailyRewardsCompletedItemCtrl::RewardsResourceItem)
                                             .Add("ClaimButton", &DailyRewardsCompletedItemCtrl::ClaimButton)
                                             .Add("Thumb", &DailyRewardsCompletedItemCtrl::Thumb);
    return table;
}

// ---- closed crates ----

void RandomDailyRewardItemCtrl::OnClickThis() {
    // Stays set after a click until SetOptions prepares the crates again.
    if (_isClicked) return;
    _isClicked = true;
    if (DailyRewardsWindowCtrl* w = DailyRewardsWindowCtrl::instance.Get()) w->OnClickRandomDailyRewardItem(this);
}

// Called by the window once the crate has reached the centre. The animator and the picture are
// independent, so a crate with only one of them still opens visibly.
void RandomDailyRewardItemCtrl::Open() {
    if (eng::Animator* a = Animator.Get()) a->SetTrigger("open");
    if (eng::Image* p = Picture.Get()) {
        if (auto s = RewardArt::Sprite("crate_open_2")) p->sprite = s;
        eng::Tweens::PunchScale(p->transform(), glm::vec3(0.25f), 0.5f);
    }
}

const eng::InvokeTable* RandomDailyRewardItemCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<RandomDailyRewardItemCtrl>({{"OnClickThis", &RandomDailyRewardItemCtrl::OnClickThis}});
    return &table;
}

const eng::FieldTable& RandomDailyRewardItemCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<RandomDailyRewardItemCtrl>()
                                             .Base<UIBehaviour>()
                                             .Add("Animator", &RandomDailyRewardItemCtrl::Animator)
                                             .Add("Picture", &RandomDailyRewardItemCtrl::Picture);
    return table;
}

// ---- the timed gift ----

double DailyRewardItemCtrl::NeverCollectedOffsetSeconds(int t, bool) {
    // For a wait of 7200 s this gives 2 hours, 0 minutes and 10 s, so the offset is -7200 + 10 =
    // -7190. SetData then counts 7190 s as already waited and leaves 10 s.
    const int hours = t / 3600, minutes = (t % 3600) / 60, seconds = (t % 3600) % 60 + 10;
    return -3600.0 * hours + 60.0 * minutes + double(seconds);
}

void DailyRewardItemCtrl::SetData(int id) {
    _rewardId = id;
    _claimable = false;
    SetShown(ClaimButton, false);
    // A wait still running from an earlier call would otherwise show the claim button and set
    // _claimable in the middle of the new wait.
    StopRoutine(_wait);
    _dailyRewardItemData = Reward(id);
    if (!_dailyRewardItemData || !Items::instance) return;
    if (DataListComponentCtrl* list = RewardsPanel.Get(); list && !_dailyRewardItemData->rewards.empty()) {
        list->Clear();
        auto data = std::make_shared<DataListComponentOptions>();
        data->prefab = UITemplate(ResourceItem);
        for (const auto& [rid, count] : _dailyRewardItemData->rewards) data->list.push_back(Cell(rid, count));
        list->SetData(data);
    }
    if (eng::Image* i = Thumb.Get())
        if (auto sp = RewardArt::Sprite(_dailyRewardItemData->spriteName)) i->sprite = sp;
    const int t = _dailyRewardItemData->time;
    const eng::DateTime now = eng::DateTime::Now();
    const bool stored = ContentStore::HasKey("daily_reward_" + std::to_string(id));
    eng::DateTime last = now.AddSeconds(NeverCollectedOffsetSeconds(t));
    if (stored)
        if (auto s = Items::instance->GetLastCollectedTimeOfReward(id)) last = *s;
    // Compared in whole seconds, so a stored minimum date that differs by a fraction of a second
    // is still recognised.
    if (last.Ticks() / eng::TimeSpan::TicksPerSecond == eng::DateTime::MinValue().Ticks() / eng::TimeSpan::TicksPerSecond) {
        // Never collected (old saves mark it so): the wait starts now; the
        // gift waits as if nothing were stored.
        const eng::DateTime start = id == DailyRewardsWindowCtrl::TimedGift ? now.AddSeconds(NeverCollectedOffsetSeconds(t)) : now;
        Items::instance->SetRewardCollected(id, start);
        // Runs the method again from the top with the time just stored. That time is near now, so
        // the second pass gets beyond this check instead of repeating it.
        SetData(id);
        return;
    }
    // Goes negative when the wait ended long ago: a 7200 s wait collected 9000 s ago gives -1800.
    // The timer is given 0 in that case, and _Wait skips its pause.
    _timeRemaining = t - int((now - last).TotalSeconds());
    if (CountDownTimerCtrl* timer = Timer.Get()) {
        timer->gameObject()->SetActive(true);
        timer->SetTime(std::max(0, _timeRemaining), t);
    }
    _wait = StartRoutine(_Wait(_timeRemaining));
}

// Zero or negative seconds go straight to the claimable state, so a gift whose wait ended while
// the game was closed needs no case of its own.
eng::Routine DailyRewardItemCtrl::_Wait(int seconds) {
    if (seconds > 0) co_await eng::WaitForSeconds{float(seconds)};
    SetShown(Timer, false);
    SetShown(ClaimButton, true);
    _claimable = true;
}

void DailyRewardItemCtrl::OnClickClaimButton() {
    // One pay per wait: the button hides and the next wait starts.
    if (!_claimable) return;
    // Cleared before the claim, so a second click cannot grant the gift again before the next wait
    // has run out.
    _claimable = false;
    SetShown(ClaimButton, false);
    if (DailyRewardsWindowCtrl* w = DailyRewardsWindowCtrl::instance.Get()) w->ClaimDailyReward(_rewardId);
    // Reads the collection time that ClaimDailyReward has just stored, so the countdown starts
    // again at the full wait. Called before the claim, it would find the old time and offer the
    // gift again.
    SetData(_rewardId);
}

const eng::InvokeTable* DailyRewardItemCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<DailyRewardItemCtrl>({{"OnClickClaimButton", &DailyRewardItemCtrl::OnClickClaimButton}});
    return &table;
}

const eng::FieldTable& DailyRewardItemCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<DailyRewardItemCtrl>()
                                             .Base<UIBehaviour>()
                                             .Template("ResourceItem", &DailyRewardItemCtrl::ResourceItem)
                                             .Add("RewardsPanel", &DailyRewardItemCtrl::RewardsPanel)
                                             .Add("Timer", &DailyRewardItemCtrl::Timer)
                                             .Add("ClaimButton", &DailyRewardItemCtrl::ClaimButton)
                                             .Add("Thumb", &DailyRewardItemCtrl::Thumb);
    return table;
}

// ---- seven-day tile ----

std::string SevenDaysRewardItemCtrl::DayLabel(const std::string& name, int index, int cycle) {
    if (cycle == 0) {
        try {
            return std::to_string(std::stoi(name));
        } catch (...) {
            return name;
        }
    }
    return std::to_string(index + 7 * cycle + 4);
}

void SevenDaysRewardItemCtrl::SetData(UIBehaviourOptionsPtr data) {
    auto o = OptionsAs<SevenDaysRewardItemOptions>(data);
    if (!o || !Items::instance) return;
    rewardId = o->id;
    index = o->index;
    cycle = o->cycle;
    // May be null. The background and tick depend only on the options, so they are set before the
    // null check further down, and the rest is skipped.
    const Data::DailyRewardItemData* r = Reward(rewardId);
    const int last = int(Items::instance->GetSevenDaysRewards().size()) - 1;
    if (eng::Image* bg = BG.Get()) {
        // The first tile points right, the last one left and those between both ways. Index 0 is
        // tested first, so a single tile gets the right arrow.
        const std::string& s = index == 0 ? RewardPanelArrowRight : index == last ? RewardPanelArrowLeft : RewardPanelArrowBoth;
        if (auto sp = eng::Sprites::Get(s)) bg->sprite = sp;
        bg->color = o->status == status::COLLECTED ? FinishedColor : o->status == status::AVAILABLE ? eng::Color::White() : ActiveColor;
    }
    SetShown(TickMark, o->status == status::COLLECTED);
    if (!r) return;
    if (eng::Text* t = DayText.Get()) t->text = DayLabel(r->name, index, cycle);
    // Gifts take precedence: rewards are shown only for a day that has no gifts.
    const Data::IdCountMap& src = !r->gifts.empty() ? r->gifts : r->rewards;
    if (ResourceItemCtrl* cell = ResourceItem.Get()) {
        if (!src.empty()) {
            const auto converted = DailyRewardsWindowCtrl::GetConvertedReward(src, cycle);
            // The cell has room for one entry and shows the last, which is the one
            // GetConvertedReward scales by cycle.
            cell->SetData(Cell(converted.back().first, converted.back().second));
        }
        // A collected tile hides its reward, leaving the tick mark to show its state; a day with
        // neither gifts nor rewards hides the cell too.
        cell->gameObject()->SetActive(!src.empty() && o->status != status::COLLECTED);
    }
    SetShown(LinkedRewardPanel, !r->linkedRewards.empty());
    // The emptiness test must come first, because front() on an empty list is undefined. For a
    // different first id the label keeps the text it had.
    if (!r->linkedRewards.empty() && r->linkedRewards.front() == 545)
        if (eng::Text* t = LinkedRewardText.Get())
            if (const auto* item = Items::instance->GetSceneItemById(411)) t->text = item->name;
}

const eng::FieldTable& SevenDaysRewardItemCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SevenDaysRewardItemCtrl>()
                                             .Base<UIBehaviour>()
                                             .Add("BG", &SevenDaysRewardItemCtrl::BG)
                                             .Add("DayText", &SevenDaysRewardItemCtrl::DayText)
                                             .Add("ResourceItem", &SevenDaysRewardItemCtrl::ResourceItem)
                                             .Add("LinkedRewardPanel", &SevenDaysRewardItemCtrl::LinkedRewardPanel)
                                             .Add("LinkedRewardText", &SevenDaysRewardItemCtrl::LinkedRewardText)
                                             .Add("TickMark", &SevenDaysRewardItemCtrl::TickMark)
                                             .Sprite("RewardPanelArrowRight", &SevenDaysRewardItemCtrl::RewardPanelArrowRight)
                                             .Sprite("RewardPanelArrowLeft", &SevenDaysRewardItemCtrl::RewardPanelArrowLeft)
                                             .Sprite("RewardPanelArrowBoth", &SevenDaysRewardItemCtrl::RewardPanelArrowBoth)
                                             .Add("ActiveColor", &SevenDaysRewardItemCtrl::ActiveColor)
                                             .Add("FinishedColor", &SevenDaysRewardItemCtrl::FinishedColor);
    return table;
}

PARKHAVEN_COMPONENT(DailyRewardsWindowCtrl);
PARKHAVEN_COMPONENT(DailyRewardsCompletedItemCtrl);
PARKHAVEN_COMPONENT(RandomDailyRewardItemCtrl);
PARKHAVEN_COMPONENT(DailyRewardItemCtrl);
PARKHAVEN_COMPONENT(SevenDaysRewardItemCtrl);
