// SceneController: costs, earned rewards and gifts, achievements and unlocks,
// kingdom and location rules, upgrades, deal rotation and the energy refill.
#include <algorithm>
#include <cmath>

#include "core/CoreServices.h"
#include "core/LocalStore.h"
#include "core/RemoteConfig.h"
#include "core/SceneController.h"
#include "data/Items.h"
#include "engine/core/datetime.h"
#include "engine/core/log.h"
#include "progression/CollectRewardsWindowCtrl.h"

#include <climits>
#include <cstdlib>
#include "engine/prefs/prefs.h"
#include "progression/MissionsWindowCtrl.h"
#include "progression/QuestsWindowCtrl.h"
#include "progression/RemoveAdsWindowCtrl.h"
#include "ui/VillageWindowCtrl.h"
#include "progression/ResultWindowCtrl.h"
#include "progression/SpinWheelWindowCtrl.h"
#include "ui/UIController.h"

namespace {
// Resource ids as they appear in cost and reward data. Courage and rage live in this controller's
// own fields; the other six are counters in the stored record.
constexpr int kCoins = 148, kCourage = 151, kRage = 152, kEnergy = 257, kCash = 272, kKeys = 678, kFood = 792,
              kTokens = 793;
// Both the reader and the writer of the production start go through this one key; its value is a
// UTC time as text.
constexpr const char* kFuelStartKey = "fuel_production_start_time";

// Dereferences the store without a test, so the store must exist before a caller gets here. The
// result is a reference, so values read through it after an update are the new ones.
StoreData& Record() { return LocalStore::instance->storeData; }
// May be null, so each caller tests it and goes on without the window.
UIController* UI() { return UIController::instance.Get(); }
} // namespace

// ---- costs ----
bool SceneController::IsCostAvailable(int costType, int cost) const {
    // Refused before the balances are looked at, since any balance of zero or more would pass the
    // test against a negative cost.
    if (cost < 0) return false;
    const StoreData& s = Record();
    switch (costType) {
    case kCoins: return s.coinCount >= cost;
    case kCourage: return _currentCouragePoints >= cost;
    case kRage: return _currentRagePoints >= cost;
    case kEnergy: return s.energyCount >= cost;
    case kCash: return s.cashCount >= cost;
    case kKeys: return s.keyCount >= cost;
    case kFood: return s.foodCount >= cost;
    case kTokens: return s.tokenCount >= cost;
    default: return false;
    }
}

// Tests the balance once, then pays through the counter's own update method so that its change
// event is raised. The reaction to a short balance differs by resource: coins and keys open the
// shop, cash and energy show a message, and courage, rage, food and tokens fail silently. A cost
// of 0 passes for a known type and still runs the whole payment branch.
bool SceneController::UseCost(int costType, int cost) {
    // A negative price would pay the player; no content asks for one.
    if (cost < 0) return false;
    StoreData& s = Record();
    const bool enough = IsCostAvailable(costType, cost);
    switch (costType) {
    case kCoins:
        if (!enough) {
            if (UIController* ui = UI()) ui->ShowShopWindow();
            return false;
        }
        UpdateCoin(s.coinCount - cost);
        return true;
    case kCourage:
        if (!enough) return false;
        SetCurrentCouragePoints(_currentCouragePoints - cost);
        // Only courage is totalled as battle spending; rage is not counted.
        totalExpense += cost;
        return true;
    case kRage:
        if (!enough) return false;
        SetCurrentRagePoints(_currentRagePoints - cost);
        return true;
    case kEnergy:
        if (!enough) {
            if (UIController* ui = UI()) {
                ui->ShowMessageWindow("No Energy!", 2.0f);
                ui->ShowOutOfEnergyWindow();
            }
            return false;
        }
        UpdateEnergy(s.energyCount - cost);
        // Must follow the deduction: the refill does nothing while the count is at the cap. With a
        // cap of 5, paying 1 from 5 leaves 4 and starts production, while paying 1 from 7 leaves 6
        // and starts none.
        StartRefillFuel();
        if (UIController* ui = UI()) ui->ShowResourceExpenditureWindow(kEnergy, nullptr, -1, nullptr, nullptr);
        return true;
    case kCash:
        if (!enough) {
            if (UIController* ui = UI()) ui->ShowMessageWindow("No Cash!", 2.0f);
            return false;
        }
        UpdateCash(s.cashCount - cost);
        return true;
    case kKeys:
        if (!enough) {
            if (UIController* ui = UI()) ui->ShowShopWindow();
            return false;
        }
        UpdateKey(s.keyCount - cost);
        return true;
    case kFood:
        if (!enough) return false;
        UpdateFood(s.foodCount - cost);
        return true;
    case kTokens:
        if (!enough) return false;
        UpdateToken(s.tokenCount - cost);
        return true;
    default: return false;
    }
}

// ---- earned rewards ----
namespace {
// Sums counts per id instead of replacing them: 100 of id 148 already waiting plus 50 more gives
// 150. Ids not yet waiting start from 0.
void AddInto(SceneController::RewardMap& into, const SceneController::RewardMap& from) {
    for (const auto& [id, count] : from) into.Set(id, into.Get(id, 0) + count);
}
} // namespace

// Only queues the rewards; the balances stay as they are until they are collected. Call
// CheckAndUpdateEarnedRewards afterwards to open the window. A null map is ignored.
void SceneController::AddToEarnedRewards(const RewardMap* rewards) {
    if (!rewards) return;
    // A window still collecting credits its batch first, so nothing is lost.
    if (CollectRewardsWindowCtrl* w = CollectRewardsWindowCtrl::instance.Get()) w->StopImmediate();
    AddInto(earnedRewards, *rewards);
}

// Gifts wait in their own map, and unlike rewards they don't interrupt a window that is already
// collecting.
void SceneController::AddToEarnedGifts(const RewardMap* gifts) {
    if (!gifts) return;
    AddInto(earnedGifts, *gifts);
}


// Opens one window for both maps. Without a UI the entries simply stay queued for a later call.
void SceneController::CheckAndUpdateEarnedRewards() {
    if (earnedRewards.empty() && earnedGifts.empty()) return;
    if (UIController* ui = UI()) ui->ShowCollectRewardsWindow();
}

// ---- achievements and unlocks ----
void SceneController::FinishAchievement(int id) {
    // Maps an id to its effect. The unlock cases change stored state, whereas 789 and 798 act on a
    // window and have no effect when that window doesn't exist.
    switch (id) {
    case 306: RemovePopupAds(); break;
    case 307: UnlockAllColors(); break;
    case 789:
        if (QuestBoostWindowCtrl* w = QuestBoostWindowCtrl::instance.Get()) w->OnFinishPurchase();
        break;
    case 798:
        // Only the golden wheel on screen turns; a kept, hidden window never spins.
        if (SpinWheelWindowCtrl* w = SpinWheelWindowCtrl::instance.Get();
            w && w->IsActive() && w->spinWheelId() == SpinWheelWindowCtrl::GoldenWheel)
            w->TurnWheel();
        break;
    case 799: UnlockAllVehicles(); break;
    case 800: UnlockAllDecals(); break;
    case 801: UnlockAllRims(); break;
    case 832: UnlockAllSteers(); break;
    case 833: UnlockAllStickers(); break;
    default: break;
    }
}

bool SceneController::IsAchievementFinished(int id) const {
    switch (id) {
    case 306: return Record().popAdsRemoved;
    // 345 and 402 have no flag of their own: they count as finished once their location is open,
    // whether by rank or by its stored flag.
    case 345: return IsLocationUnlocked(448);
    case 402: return IsLocationUnlocked(449);
    case 799: return Record().allVehiclesUnlocked;
    default: return false;
    }
}

namespace {
// Sets the flag in the live record and writes a separate key beside it. Callers then raise
// OnUnlocksChanged, so subscribers already see the flag set, and save the whole record last.
void Unlock(bool StoreData::*flag, const char* key, const char* logText) {
    Record().*flag = true;
    LocalStore::SetData(key, 1);
    eng::Log::Info(logText);
}
} // namespace

void SceneController::RemovePopupAds() {
    Unlock(&StoreData::popAdsRemoved, "popupads_removed", "popup ads removed!");
    if (RemoveAdsWindowCtrl* w = RemoveAdsWindowCtrl::instance.Get()) w->Close();
    // The village's No-ads button goes at once: a second purchase would charge for nothing.
    if (VillageWindowCtrl* village = VillageWindowCtrl::instance.Get())
        if (eng::GameObject* button = village->NoAdsButton.Get()) button->SetActive(false);
    OnUnlocksChanged.Raise();
    LocalStore::instance->SaveStoreData();
}

void SceneController::UnlockAllColors() {
    Unlock(&StoreData::allColorsUnlocked, "colors_unlocked", "all_colors_unlocked");
    OnUnlocksChanged.Raise();
    LocalStore::instance->SaveStoreData();
}

void SceneController::UnlockAllVehicles() {
    Unlock(&StoreData::allVehiclesUnlocked, "vehicles_unlocked", "all_vehicles_unlocked");
    OnUnlocksChanged.Raise();
    // An existing result window is set up again after the flag is set, so that it can take the
    // unlock into account.
    if (ResultWindowCtrl* w = ResultWindowCtrl::instance.Get()) w->Init();
    LocalStore::instance->SaveStoreData();
}

void SceneController::UnlockAllRims() {
    Unlock(&StoreData::allRimsUnlocked, "rims_unlocked", "all_rims_unlocked");
    OnUnlocksChanged.Raise();
    LocalStore::instance->SaveStoreData();
}

void SceneController::UnlockAllDecals() {
    Unlock(&StoreData::allStickersUnlocked, "decals_unlocked", "all_decals_unlocked");
    OnUnlocksChanged.Raise();
    LocalStore::instance->SaveStoreData();
}

void SceneController::UnlockAllStickers() {
    Unlock(&StoreData::allStickersUnlocked, "stickers_unlocked", "all_stickers_unlocked");
    OnUnlocksChanged.Raise();
    LocalStore::instance->SaveStoreData();
}

void SceneController::UnlockAllSteers() {
    Unlock(&StoreData::allSteersUnlocked, "steers_unlocked", "all_steers_unlocked");
    OnUnlocksChanged.Raise();
    LocalStore::instance->SaveStoreData();
}

// ---- kingdom and locations ----
int SceneController::GetCurrentKingdomIndex() const { return Record().xp / 10; }

// Each 10 experience opens one more entry of market item 680, in list order. With 25 experience
// the index is 2, so the first three entries are open; an index past the end opens the whole list.
bool SceneController::IsKingdomUnlocked(int kingdomId) const {
    const int index = GetCurrentKingdomIndex();
    if (index < 0 || !Items::instance) return false;
    const Data::MarketItemData* kingdoms = Items::instance->GetMarketItem(680);
    if (!kingdoms) return false;
    const std::vector<int> list = kingdoms->GetItems();
    for (int i = 0; i <= index && i < int(list.size()); ++i)
        if (list[size_t(i)] == kingdomId) return true;
    return false;
}

bool SceneController::IsLocationUnlocked(int locationId) const {
    const Data::LocationItemData* loc = Items::instance ? Items::instance->GetLocationItem(locationId) : nullptr;
    if (!loc) return false;
    // A required rank of 0 means open to everyone. The stored flag matters only for players still
    // below the rank.
    if (loc->unlockRank == 0 || Record().currentRank >= loc->unlockRank) return true;
    return LocalStore::GetDataBool(loc->eventName + "_unlocked", false);
}

// Writes only the stored flag. Passing false therefore doesn't close a location that the player's
// rank already opens.
void SceneController::UnlockLocation(int locationId, bool isTrue) {
    const Data::LocationItemData* loc = Items::instance ? Items::instance->GetLocationItem(locationId) : nullptr;
    if (!loc) return;
    LocalStore::SetData(loc->eventName + "_unlocked", isTrue);
    if (MissionsWindowCtrl* w = MissionsWindowCtrl::instance.Get()) w->RenderPage();
}

// ---- upgrades and hiring ----
bool SceneController::UpgradeItem(int itemId) {
    if (!Items::instance) return false;
    const int level = Items::instance->GetItemLevel(itemId);
    // The number of level rows is the top level: with 10 rows, level 9 can still go to 10, and
    // level 10 is refused.
    if (level >= int(Items::instance->GetUnitLevels().size())) return false;
    const Data::UnitLevelItemData* next = Items::instance->GetUnitLevelItem(level + 1);
    if (!next) return false;
    // Payment comes after every other test, so a refused upgrade costs nothing, and a failed
    // payment leaves the level as it was.
    if (!UseCost(next->cost.costType, next->cost.cost)) return false;
    Items::instance->SetItemLevel(itemId, level + 1);
    AddToEarnedRewards(next->rewards);
    CheckAndUpdateEarnedRewards();
    CoreServices::Track("units_upgrade");
    CoreServices::PlaySoundEffect("upgrade", false, 1.0f, 1.0f, false);
    return true;
}

bool SceneController::UpgradeBooster(int) { return false; }

// Raises the same item level as UpgradeItem, but takes price and rewards from the item itself
// rather than from the next level's row. Items without a hire cost can't be hired.
bool SceneController::HireTroop(int itemId) {
    const Data::SceneItemData* item = Items::instance ? Items::instance->GetSceneItemById(itemId) : nullptr;
    if (!item || !item->hireCost) return false;
    // At the top level a hire would take coins for nothing.
    const int level = Items::instance->GetItemLevel(itemId);
    if (level >= int(Items::instance->GetUnitLevels().size())) return false;
    if (!UseCost(item->hireCost->costType, item->hireCost->cost)) return false;
    Items::instance->SetItemLevel(itemId, level + 1);
    AddToEarnedRewards(item->hireRewards);
    CheckAndUpdateEarnedRewards();
    return true;
}

// Grows by 1500 a step: 0 gives 1500 and 3 gives 6000.
int SceneController::GetUpgradeCost(int xp) { return 1500 * (xp + 1); }

void SceneController::GetEnergyFromUpgrade() {
    // Captures nothing and looks the controller up when it runs, because the window may call it
    // later, when this controller could be gone. The balance is read at that moment too.
    auto grant = [] {
        if (SceneController* sc = SceneController::instance.Get()) sc->UpdateEnergy(Record().energyCount + 5);
    };
    if (UIController* ui = UI()) ui->ShowResourceExpenditureWindow(kEnergy, grant, 5, nullptr, nullptr);
    else grant();
}

// True for 4, 8, 12 and so on, and also for 0.
bool SceneController::IsMissionGivesKeyReward(int mission) { return mission % 4 == 0; }

// ---- deal rotation ----
int SceneController::GetCurrentDealIndex() {
    // Not a plain getter: it may advance the rotation, restart a deal's timer, and it stores the
    // index it returns. An empty or absent deal list gives 0 and stores nothing.
    const Data::MarketItemData* market = Items::instance ? Items::instance->GetMarketItem(308) : nullptr;
    const std::vector<int> deals = market ? market->GetItems() : std::vector<int>{};
    if (deals.empty()) return 0;
    MarkedTimer& timer = LocalStore::instance->markedTimer;
    auto timerKey = [](const Data::ShopItemData* shop) { return "timer_" + (shop ? shop->id : std::string()); };

    int i = LocalStore::GetDataInt("last_showed_deal_index", 0);
    // A stored index can outlive a change of the deal list, so one out of range falls back to the
    // first deal.
    if (i < 0 || i >= int(deals.size())) i = 0;
    const Data::ShopItemData* shown = Items::instance->GetShopItem(deals[size_t(i)]);
    // A deal whose shop item isn't found gets an offer time of 0, so the test below passes at once
    // and the rotation moves on.
    const float offerTime = shown ? shown->offerTime : 0.0f;
    const float elapsed = timer.GetElapsedTime(timerKey(shown));
    if (elapsed >= offerTime) {
        // Wraps after the last deal: with three deals, index 2 is followed by 0. The next deal's
        // timer is restarted so its offer runs for the full time.
        const int next = i + 1 < int(deals.size()) ? i + 1 : 0;
        timer.ResetTimer(timerKey(Items::instance->GetShopItem(deals[size_t(next)])));
        LocalStore::SetData("last_showed_deal_index", next);
        return next;
    }
    // Exactly 0 is read as a timer that hasn't started, which falls through to the restart below;
    // any other value leaves the running offer alone.
    if (elapsed != 0.0f) {
        LocalStore::SetData("last_showed_deal_index", i);
        return i;
    }
    timer.ResetTimer(timerKey(shown));
    LocalStore::SetData("last_showed_deal_index", i);
    return i;
}

// ---- energy refill ----
int SceneController::FuelPeriodSeconds() const {
    const float period = RemoteConfig::instance ? RemoteConfig::instance->GetEnergyProductionTime() : 0.0f;
    // Whole seconds, at least one: a zero period would refill without end.
    if (!std::isfinite(period) || period < 1.0f) return 1;
    // Capped before the cast, since converting a float beyond the int range is undefined.
    // Fractions are dropped: 299.9 becomes 299.
    return period > 1e9f ? 1000000000 : int(period);
}

// Without a remote configuration the cap is 0, so a balance of 0 or more counts as full and no
// refill runs.
int SceneController::FuelMaxCount() const { return RemoteConfig::instance ? RemoteConfig::instance->GetEnergyMaxCount() : 0; }

int SceneController::GetFuelProductionTime() {
    const std::string text = LocalStore::GetDataString(kFuelStartKey, "");
    if (text.empty()) {
        // With no start stored, production counts as having run long enough to fill an empty
        // balance: a period of 300 and a cap of 5 give 1500 seconds. The matching start is stored,
        // so the next call measures from it.
        const int full = FuelPeriodSeconds() * FuelMaxCount();
        StartFuelProduction(full);
        return full;
    }
    std::optional<eng::DateTime> start = eng::DateTime::Parse(text, eng::DateTimeKind::Utc);
    if (!start) return 0;
    const double seconds = (eng::DateTime::UtcNow() - *start).TotalSeconds();
    if (seconds < 0.0) {
        // The clock went back: count from now rather than waiting for it to catch up.
        StartFuelProduction(0);
        return 0;
    }
    // Clamped to a value that fits an int, for a start that lies decades back.
    return seconds > 2e9 ? 2000000000 : int(seconds);
}

void SceneController::StartFuelProduction(int elapsedTime) { StoreFuelProductionStart(elapsedTime); }

void SceneController::StoreFuelProductionStart(int elapsedTime, bool onlyWhenAbsent) {
    if (onlyWhenAbsent && !LocalStore::GetDataString(kFuelStartKey, "").empty()) return;
    // Moves the start into the past: 150 elapsed seconds store the time 150 seconds ago, so a
    // later reading begins at 150.
    const eng::DateTime start = eng::DateTime::UtcNow().AddSeconds(-double(elapsedTime));
    LocalStore::SetData(kFuelStartKey, start.ToString());
}

void SceneController::StartRefillFuel() {
    // A pending timer means a unit is already in production; restarting here would throw away its
    // progress at every spend.
    if (fuelRefilling) return;
    if (Record().energyCount >= FuelMaxCount()) return;
    // The stored start may date from long before the balance was full. Without this reset,
    // CheckFuel would credit all that time and return the energy just spent.
    StartFuelProduction(0);
    CheckFuel();
    OnChangeEnergyCountEvent.Raise();
}

void SceneController::CheckFuel() {
    // Clearing the flag and cancelling first keeps at most one timer, whether this runs from the
    // timer itself or from a direct call.
    fuelRefilling = false;
    _fuelTimer.Cancel();
    const int maxCount = FuelMaxCount();
    StoreData& s = Record();
    if (s.energyCount >= maxCount) return;
    const int p = FuelPeriodSeconds();
    const int t = GetFuelProductionTime();
    // Whole units earned so far. With a period of 300 and 750 seconds gone, that is 2 units with
    // 150 seconds left over.
    const int units = t / p;
    if (units >= 1) {
        // Added in 64 bits so a long absence can't overflow, then limited to the cap: 3 energy
        // plus 9 units with a cap of 5 gives 5.
        const long long sum = (long long)s.energyCount + units;
        UpdateEnergy(int(std::clamp<long long>(sum, 0, maxCount)));
        // Keeps the leftover seconds as progress towards the next unit, 150 in the example above.
        // At the cap the start isn't rewritten; StartRefillFuel resets it at the next spend.
        if (s.energyCount < maxCount) StartFuelProduction(t % p);
    }
    // Time left until the next unit, always from 1 to the period: 300 * 2 + 300 - 750 = 150. A
    // timer that fires a little early finds no whole unit and just waits out the rest.
    const long long wait = (long long)p * units + p - t;
    if (wait >= 1 && s.energyCount < maxCount) {
        fuelRefilling = true;
        eng::TimerOptions options;
        // The callback captures this object, so the timer is registered with this component as its
        // owner.
        options.owner = Id();
        _fuelTimer = eng::Timers::After(float(wait), [this] { CheckFuel(); }, options);
    }
    OnRefreshMainMenu.Raise();
    OnChangeEnergyCountEvent.Raise();
}

// Unlike StartRefillFuel, this leaves the stored start alone, which is how time spent outside the
// game gets credited. The store is tested first because Record() needs it.
void SceneController::ResumeFuelRefill() {
    if (!LocalStore::instance || fuelRefilling) return;
    if (Record().energyCount >= FuelMaxCount()) return;
    CheckFuel();
}
