/*
 * Runs the village hub: browsing and buying vehicles, opening the other windows, and building up
 * the kingdom. SetOptions prepares the whole view on opening, and Close settles or cancels
 * whatever is still running. Kingdom progress is a single stored number, xp, with ten upgrades to
 * a kingdom, so the kingdom, its level and the next price are all derived from it. A purchase
 * saves the new xp at once, while timers play out the building, the particle and the tutorial
 * afterwards. Those timers hold handles, because the window may be gone when they fire.
 */
#include "ui/VillageWindowCtrl.h"
#include "progression/DailyRewardsWindowCtrl.h"

#include "ui/MenuPanelCtrl.h"

#include <cctype>

#include "config/__Config.h"
#include "core/AdController.h"
#include "core/AnalyticsController.h"
#include "core/LocalStore.h"
#include "core/QuestsController.h"
#include "core/SceneController.h"
#include "core/SoundController.h"
#include "core/Utils.h"
#include "data/Items.h"
#include "engine/core/datetime.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "progression/ShopItemCtrl.h"
#include "progression/TutorialController.h"
#include "ui/DefaultButtonCtrl.h"
#include "ui/UIController.h"
#include "vehicle/KingdomComponentCtrl.h"
#include "vehicle/PinchableZoomComponent.h"

eng::Handle<VillageWindowCtrl> VillageWindowCtrl::instance;

namespace {
// The item id charged through UseCost, for vehicles and houses alike.
constexpr int kCoins = 148;
constexpr int kUpgradeTutorial = 693;

// Points into the live store rather than at a copy, so each call sees current values. It is null
// while no LocalStore exists, which callers have to check.
StoreData* Record() { return LocalStore::instance ? &LocalStore::instance->storeData : nullptr; }
int Xp() { return Record() ? Record()->xp : 0; }
UIController* UI() { return UIController::instance.Get(); }
SceneController* SC() { return SceneController::instance.Get(); }

void Play(const std::string& name, float volume = 1.0f) {
    if (SoundController* s = SoundController::instance.Get()) s->PlaySoundEffect(name, false, volume);
}

// The order of this list is the order of the kingdoms: xp divided by ten is a position in it.
// Missing data gives an empty list, which the upgrade methods treat as nothing left to build.
std::vector<int> KingdomIds() {
    if (!Items::instance) return {};
    const Data::MarketItemData* list = Items::instance->GetMarketItem(680);
    return list ? list->GetItems() : std::vector<int>{};
}

// Reports 0 without a SceneController, which turns the carousel buttons into no-ops.
int VehicleCount() {
    SceneController* sc = SC();
    return sc ? int(sc->Vehicles.size()) : 0;
}

// "Prefabs/Vehicles/VehicleCityHatch" -> "City Hatch".
std::string DisplayName(const std::string& path) {
    // Without a slash find_last_of returns npos, and npos + 1 wraps to 0, so the whole string is
    // kept.
    std::string name = path.substr(path.find_last_of('/') + 1);
    // The length test keeps a prefab called just "Vehicle" from ending up with an empty name.
    if (name.rfind("Vehicle", 0) == 0 && name.size() > 7) name = name.substr(7);
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        // The cast is needed because isupper is undefined for negative char values. Each capital
        // after the first character gets a space, so an abbreviation such as "VIP" would become "V
        // I P".
        if (i > 0 && std::isupper(static_cast<unsigned char>(name[i]))) out += ' ';
        out += name[i];
    }
    return out;
}

std::string Thousands(int value) {
    std::string digits = std::to_string(value < 0 ? -value : value), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the number of digits still to come is a multiple of three. For
        // 15000 that is at i = 2, with three digits left, giving "15,000".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

void SetText(const eng::Handle<eng::Text>& label, const std::string& text) {
    if (eng::Text* t = label.Get()) Utils::ChangeText(t, text);
}

void SetShown(const eng::Handle<eng::GameObject>& h, bool shown) {
    if (eng::GameObject* go = h.Get()) go->SetActive(shown);
}
} // namespace

// Index 2 costs 15000; index 0 and anything outside 1 to 5 costs 0. The bounds in the condition
// mirror the size of the table, so a new vehicle price needs both changed.
int VillageWindowCtrl::VehiclePrice(int vehicleIndex) {
    static const int prices[] = {0, 5000, 15000, 30000, 60000, 90000};
    return vehicleIndex >= 1 && vehicleIndex <= 5 ? prices[vehicleIndex] : 0;
}

void VillageWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
    // This one duration drives the build timer, the kingdom animation, the particle and the last
    // tutorial step, which keeps them in step with each other.
    upgradeTime = __Config::IsDevelopment() ? 1.0f : 4.0f;
}

// Only cancels the timers; completing a pending build is the job of Close.
void VillageWindowCtrl::OnDestroy() {
    _dailyTimer.Cancel();
    _upgradeTimer.Cancel();
    _particleTimer.Cancel();
    _tutorialTimer.Cancel();
    ClosableWindowCtrl::OnDestroy();
    // The handle is cleared only if it still points here, so that a newer hub that has registered
    // itself in the meantime is not unregistered.
    if (instance.Get() == this) instance.Reset();
}

// ---- opening ----
void VillageWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    // The hub's chrome shows the coins and the energy; bonus and keys stay hidden.
    if (o) {
        o->showCoinResourcePanel = true;
        o->showDiamondResourcePanel = true;
    }
    // The panel flags must be set before this call, since the base class receives the options
    // here. After the move, o must not be used again.
    ClosableWindowCtrl::SetOptions(std::move(o));
    if (AdController* ads = AdController::instance.Get()) ads->ShowBannerAds();
    SetShown(FreeCoinAdsButton, true);
    _selectedVehicleIndex = LocalStore::GetDataInt("vehicle_index", 0);
    // The stored index may no longer fit the vehicle list: with 4 vehicles a stored 5 falls back
    // to 0. The same happens when no vehicles are known yet.
    if (_selectedVehicleIndex < 0 || _selectedVehicleIndex >= VehicleCount()) _selectedVehicleIndex = 0;
    if (SceneController* sc = SC()) sc->ActivateMainMenuScene();
    if (SoundController* s = SoundController::instance.Get()) {
        s->StopAllSounds();
        s->PlayMenuBGMIfNotExists();
    }
    InitDailyRewards();
    RefreshLock();
    if (eng::GameObject* card = RemoveAdsShopItem.Get())
        if (ShopItemCtrl* shop = card->GetComponent<ShopItemCtrl>()) {
            auto data = std::make_shared<ShopItemOptions>();
            data->id = 825;
            shop->SetData(data);
        }
    const StoreData* r = Record();
    // The button appears from the second win on and goes away once popAdsRemoved is set. Without a
    // stored record it stays hidden.
    SetShown(NoAdsButton, r && r->wins >= 2 && !r->popAdsRemoved);
    // The opening sequence does not name a moment for the kingdom view: it is
    // created (or refreshed) here so the hub always shows its kingdom.
    InitKingdom();
    // Has to follow InitKingdom, because closing the panel also hides the upgrade preview on the
    // kingdom view that was just created.
    ShowUpgradePanel(false);
    RefreshUpgradePanel();
    HideUpgradeParticle();
    // Before the first win, in production only, the player is led to the play button and the other
    // buttons are disabled. OnClickPlayButton lifts both again.
    if (r && r->wins <= 0 && __Config::env == Data::ENVIRONMENT::PRODUCTION) {
        if (UIController* ui = UI()) ui->ShowTutorialArrow(PlayButton ? PlayButton->gameObject() : nullptr, 0.0f);
        DefaultButtonCtrl::SetDisableAllButtonExcept(PlayButton.Get());
    }
}

void VillageWindowCtrl::Close() {
    // A building upgrade completes now rather than being lost with the window.
    if (_upgradeTimer.IsPending()) {
        // Cancelling first makes sure the timer cannot run _FinishUpgrade a second time. The xp
        // was saved at purchase; what is still owed here is the sound and the energy.
        _upgradeTimer.Cancel();
        _FinishUpgrade();
    }
    _dailyTimer.Cancel();
    _particleTimer.Cancel();
    _tutorialTimer.Cancel();
    // Otherwise the countdown would go on and point the tutorial arrow at a button of a closed
    // window.
    StopRoutine(_poppingOut);
    ClosableWindowCtrl::Close();
}

// ---- carousel, lock and purchase ----
void VillageWindowCtrl::OnClickLeftButton() {
    const int n = VehicleCount();
    if (n <= 0) return;
    // Steps back with wrap-around: with 4 vehicles, index 0 goes to 3.
    _Select(_selectedVehicleIndex - 1 < 0 ? n - 1 : _selectedVehicleIndex - 1);
}

void VillageWindowCtrl::OnClickRightButton() {
    const int n = VehicleCount();
    if (n <= 0) return;
    // Steps forward with wrap-around: with 4 vehicles, index 3 goes to 0.
    _Select(_selectedVehicleIndex + 1 >= n ? 0 : _selectedVehicleIndex + 1);
}

void VillageWindowCtrl::_Select(int index) {
    _selectedVehicleIndex = index;
    // Locked vehicles can be looked at but are not stored, so the next opening returns to the last
    // unlocked choice.
    if (Utils::IsVehicleUnlocked(index)) LocalStore::SetData("vehicle_index", index);
    if (SceneController* sc = SC()) sc->LoadMainMenuScene();
    RefreshLock();
}

// Brings the price, the lock and the labels in line with the selected index. It has to be called
// after each change of selection or unlock state; index 3 gives a cost of 30000, shown as
// "30,000".
void VillageWindowCtrl::RefreshLock() {
    cost = VehiclePrice(_selectedVehicleIndex);
    const bool locked = !Utils::IsVehicleUnlocked(_selectedVehicleIndex);
    SetShown(LockIcon, locked);
    SetShown(UnlockButton, locked);
    SetText(UnlockPriceText, Thousands(cost));
    _RefreshLabels();
}

void VillageWindowCtrl::_RefreshLabels() {
    SceneController* sc = SC();
    const int n = VehicleCount();
    if (sc && _selectedVehicleIndex >= 0 && _selectedVehicleIndex < n)
        SetText(VehicleNameText, DisplayName(sc->Vehicles[size_t(_selectedVehicleIndex)]));
    // The position is shown counting from one, so index 0 of 4 reads "1 / 4". Without vehicles the
    // label is emptied, while the name label keeps its old text.
    SetText(VehicleCountText, n > 0 ? std::to_string(_selectedVehicleIndex + 1) + " / " + std::to_string(n) : "");
}

void VillageWindowCtrl::OnClickUnlockButton() {
    SceneController* sc = SC();
    if (!sc) return;
    cost = VehiclePrice(_selectedVehicleIndex);
    // The debit, the unlock and the choice land together (a kill between
    // them would keep the coins and lose the vehicle).
    eng::Prefs::Batch together;
    // On a failed payment the method returns before anything is unlocked or stored.
    if (!sc->UseCost(kCoins, cost)) {
        // UseCost has already opened the shop; asking again does not open a second one.
        if (UIController* ui = UI()) ui->ShowShopWindow();
        return;
    }
    Utils::UnlockVehicle(_selectedVehicleIndex);
    // _Select did not store this index while the vehicle was locked, so it has to be stored now.
    LocalStore::SetData("vehicle_index", _selectedVehicleIndex);
    RefreshLock();
}

// ---- play and the side buttons ----
void VillageWindowCtrl::OnClickPlayButton() {
    // The arrow and the button filter are removed before the lock is checked. Otherwise a player
    // whose selected vehicle is locked would get the notice and still have the other buttons
    // disabled.
    if (UIController* ui = UI()) ui->HideTutorialArrow();
    DefaultButtonCtrl::EnableAllButtons();
    UIController* ui = UI();
    if (!ui) return;
    if (Utils::IsVehicleUnlocked(_selectedVehicleIndex)) ui->ShowModeSelectionWindow();
    else ui->ShowMessageWindow("Vehicle locked!", 1.0f);
}

// A locked vehicle keeps the hub open with a notice. Otherwise the hub is closed before the garage
// is requested, which also completes a building upgrade in progress.
void VillageWindowCtrl::OnClickGarageButton() {
    UIController* ui = UI();
    if (!Utils::IsVehicleUnlocked(_selectedVehicleIndex)) {
        if (ui) ui->ShowMessageWindow("VEHICLE LOCKED!", 1.0f);
        return;
    }
    Close();
    if (ui) ui->ShowGarageWindow();
}

void VillageWindowCtrl::OnClickDrivingSchoolButton() {
    if (UIController* ui = UI()) ui->ShowDrivingSchoolWindow();
}
void VillageWindowCtrl::OnClickShopButton() {
    if (UIController* ui = UI()) ui->ShowShopWindow();
}
void VillageWindowCtrl::OnClickSpinWheelButton() {
    if (UIController* ui = UI()) ui->ShowSpinWheelWindow(794);
}
void VillageWindowCtrl::OnClickQuestButton() {
    if (UIController* ui = UI()) ui->ShowQuestsWindow();
}
void VillageWindowCtrl::OnClickLootButton() {
    if (UIController* ui = UI()) ui->ShowCrateCollectionWindow();
}
void VillageWindowCtrl::OnClickRateUsButton() {
    if (UIController* ui = UI()) ui->ShowRateAppWindow();
}
void VillageWindowCtrl::OnClickRemoveAdsButton() {
    if (UIController* ui = UI()) ui->ShowRemoveAdsWindow();
}
// This button and the next one open the same deal window and differ only in the index they pass.
void VillageWindowCtrl::OnClickPremiumButton() {
    if (UIController* ui = UI()) ui->ShowDealWindow(0);
}
void VillageWindowCtrl::OnClickOpportunityButton() {
    if (UIController* ui = UI()) ui->ShowDealWindow(1);
}
void VillageWindowCtrl::OnClickMoreButton() {
    if (UIController* ui = UI()) ui->ShowClassicMainMenuWindow();
}
void VillageWindowCtrl::OnClickDailyRewardsButton() {
    if (UIController* ui = UI()) ui->ShowDailyRewardsWindow();
}
void VillageWindowCtrl::OnClickPetsButton() {
    if (UIController* ui = UI()) ui->ShowPetsWindow();
}
void VillageWindowCtrl::OnClickSettingsButton() {
    if (UIController* ui = UI()) ui->ShowSettingsWindow();
}
void VillageWindowCtrl::OnClickMapButton() {
    if (UIController* ui = UI()) ui->ShowMapsWindow(false);
}

// The reward does not depend on the hub: the callback adds the coins even if the window has gone,
// and uses the handle only for the button. With 200 coins at the end of the advert and a reward of
// 50, the new total is 250.
void VillageWindowCtrl::OnClickFreeCoinAdsButton() {
    AdController* ads = AdController::instance.Get();
    if (!ads) return;
    eng::Handle<VillageWindowCtrl> self(this);
    ads->ShowRewardAd([self] {
        // Coins as they are when the advert ends.
        if (SceneController* sc = SC(); sc && Record() && Items::instance)
            sc->UpdateCoin(Record()->coinCount + Items::instance->moreCoinAdsReward);
        // The button is hidden after the reward and comes back when SetOptions runs at the next
        // opening.
        if (VillageWindowCtrl* v = self.Get()) SetShown(v->FreeCoinAdsButton, false);
    });
}

// ---- daily reminder ----
void VillageWindowCtrl::InitDailyRewards() {
    // Drops an earlier reminder so that opening the hub again does not leave two of them running.
    _dailyTimer.Cancel();
    const StoreData* r = Record();
    if (!r || r->wins < 5) return;
    // Whether a reward is due is asked when the timer fires, not when it is set. Close cancels the
    // timer, so leaving the hub within the second suppresses the reminder.
    _dailyTimer = eng::Timers::After(1.0f, [] {
        if (!Items::instance) return;
        if (DailyRewardsWindowCtrl::IsDayDue())
            if (UIController* ui = UI()) ui->ShowDailyRewardsWindow();
    }, {.realTime = false, .owner = Id()});
}

// ---- kingdom ----
KingdomComponentCtrl* VillageWindowCtrl::kingdomComponent() const { return _kingdomComponent.Get(); }

// Matches the name against the last path segment exactly, so "A/B/C" is found as "C" but not as
// "B/C". The first match wins, and an empty string means there is none.
std::string VillageWindowCtrl::GetKingdomComponentPrefab(const std::string& name) const {
    for (const std::string& path : KingdomComponentPrefabs)
        if (path.substr(path.find_last_of('/') + 1) == name) return path;
    return {};
}

void VillageWindowCtrl::InitKingdom() {
    const std::vector<int> ids = KingdomIds();
    if (ids.empty() || !Items::instance) return;
    // Ten xp make one kingdom: 23 gives index 2, the third in the list.
    int index = Xp() / 10;
    // Once all kingdoms are complete the index would run past the end. With 3 kingdoms, 30 xp
    // gives 3, which is pulled back to 2 so the last one stays on view.
    if (index >= int(ids.size())) index = int(ids.size()) - 1;
    const Data::KingdomItemData* record = Items::instance->GetKingdomItem(ids[size_t(index)]);
    if (!record) return;
    if (KingdomComponentCtrl* view = _kingdomComponent.Get()) {
        // The same kingdom is only refreshed, with a duration of 0. A different one is destroyed,
        // and its handle is reset so that the block below builds the replacement in the same call.
        if (view->itemId == record->itemId) view->Refresh(0.0f);
        else {
            eng::GameObject::Destroy(view->gameObject());
            _kingdomComponent.Reset();
        }
    }
    if (!_kingdomComponent) {
        const std::string path = GetKingdomComponentPrefab(record->prefabName);
        eng::GameObject* panel = KingdomComponentPanel.Get();
        eng::GameObject* go = path.empty() || !panel ? nullptr : Utils::CreateInstance(path, panel->transform(), true);
        KingdomComponentCtrl* view = go ? go->GetComponent<KingdomComponentCtrl>() : nullptr;
        // An instance without the expected component is removed again. The handle stays empty, so
        // the next call of InitKingdom makes another attempt.
        if (!view) {
            eng::Log::Warning("No kingdom template for " + record->prefabName);
            if (go) eng::GameObject::Destroy(go);
        } else {
            _kingdomComponent = view;
            auto data = std::make_shared<KingdomComponentOptions>();
            data->id = record->itemId;
            view->SetData(data);
        }
    }
    SetText(KingdomNameText, record->name);
    // Unlike the clamped index, this test uses the real xp. With 3 kingdoms, 30 xp reads
    // "Complete", while 23 xp reads "Level 3 / 10".
    const bool complete = Xp() >= 10 * int(ids.size());
    SetText(KingdomLevelText, complete ? "Complete" : "Level " + std::to_string(Xp() % 10) + " / 10");
}

// Repeats the kingdom part of SetOptions without touching the vehicles, sounds or adverts.
void VillageWindowCtrl::Refresh() {
    InitKingdom();
    ShowUpgradePanel(false);
    RefreshUpgradePanel();
    HideUpgradeParticle();
}

void VillageWindowCtrl::ShowUpgradePanel(bool isTrue) {
    // The panel and the bottom container take turns: one is shown exactly when the other is
    // hidden.
    SetShown(UpgradePanel, isTrue);
    SetShown(BottomContainer, !isTrue);
    // The open build panel is the top of the hub: the back key closes it
    // before it would ask to quit.
    if (MenuPanelCtrl* menu = MenuPanelCtrl::instance.Get()) {
        eng::Handle<VillageWindowCtrl> self(this);
        // A fresh action is built on each call, for adding and for removing. Two lambdas cannot be
        // compared, so the target and the method name have to stay the same in both cases.
        UIAction closePanel = UIAction::Bind(this, "OnClickUpgradePanelCloseButton", [self] {
            if (VillageWindowCtrl* v = self.Get()) v->OnClickUpgradePanelCloseButton();
        });
        if (isTrue) menu->AddToBackButtonStack(std::move(closePanel));
        else menu->RemoveFromBackButtonStack(closePanel);
    }
    if (KingdomComponentCtrl* view = _kingdomComponent.Get()) {
        if (isTrue) view->ShowNextUpgradePreview();
        else view->HideNextUpgradePreview();
    }
}

void VillageWindowCtrl::RefreshUpgradePanel() {
    // With nothing left to build the label is left alone. Otherwise it shows the price of the next
    // upgrade, number xp + 1; a missing price shows as 0 here, but OnClickUpgradePanel refuses to
    // sell it.
    if (Xp() / 10 >= int(KingdomIds().size()) || !Items::instance) return;
    SetText(UpgradeCostText, Thousands(Items::instance->GetHouseUpgradeCost(Xp() + 1).value_or(0)));
}

void VillageWindowCtrl::OnClickUpgradeButton() {
    if (Xp() / 10 >= int(KingdomIds().size())) return;
    if (IsUpgradeBuilding()) return;
    ShowUpgradePanel(true);
    // The tutorial continues only at 0 or 1 xp, so a player who is further along just gets the
    // panel.
    if (!_TutorialPlayed() && Xp() <= 1) PlayTutorialUpgradeStep2();
}

void VillageWindowCtrl::OnClickUpgradePanelCloseButton() { ShowUpgradePanel(false); }

void VillageWindowCtrl::OnClickUpgradePanel() {
    SceneController* sc = SC();
    const std::vector<int> ids = KingdomIds();
    const int xp = Xp();
    // Refused while one is building, and once every kingdom is complete.
    if (!sc || !Items::instance || IsUpgradeBuilding() || xp / 10 >= int(ids.size())) return;
    // Taken before the purchase. At 23 xp the level is 3 in the kingdom at index 2, and the house
    // being bought is upgrade 24, which is level 4.
    const int level = xp % 10;
    const Data::KingdomItemData* kingdom = Items::instance->GetKingdomItem(ids[size_t(xp / 10)]);
    const std::optional<int> price = Items::instance->GetHouseUpgradeCost(xp + 1);
    // A missing price refuses the purchase instead of treating the house as free.
    if (!price) {
        eng::Log::Warning("No house upgrade price for upgrade " + std::to_string(xp + 1));
        return;
    }
    bool bought = false;
    {
        eng::Prefs::Batch together; // the debit and the house land together
        bought = sc->UseCost(kCoins, *price);
        // The new total is built from the xp read at the top of the method, and only a paid
        // upgrade raises it.
        if (bought) sc->UpdateXP(xp + 1);
    }
    if (bought) {
        // Comes after the xp change so that the label already shows the price of the following
        // house.
        RefreshUpgradePanel();
        ShowUpgradePanel(false);
        if (QuestsController* q = QuestsController::instance.Get())
            q->OnFinishUserAction(Data::QuestGoals::BUILD_UPGRADES, 1);
        if (KingdomComponentCtrl* view = _kingdomComponent.Get()) {
            Play("hammering_and_sawing", 0.6f);
            eng::Handle<VillageWindowCtrl> self(this);
            _upgradeTimer = eng::Timers::After(upgradeTime, [self] {
                if (VillageWindowCtrl* v = self.Get()) v->_FinishUpgrade();
            }, {.realTime = false, .owner = Id()});
            view->Refresh(upgradeTime);
            // The panel was closed above, which brought the bottom container back; this hides it
            // again until the particle ends. The position is that of the house just bought, hence
            // level + 1.
            ShowUpgradeParticle(view->GetLevelItemPosition(level + 1));
        }
        if (AnalyticsController* a = AnalyticsController::instance.Get(); a && kingdom)
            a->Track("upgrade_" + kingdom->analyticsEventName.value_or("") + "_" + std::to_string(level + 1));
        // A remainder of 0 means the kingdom has just been filled: going from 29 to 30 shows
        // "Level 10 / 10" and not "Level 0 / 10". The next kingdom appears only when InitKingdom
        // runs again.
        SetText(KingdomLevelText, "Level " + std::to_string((xp + 1) % 10 == 0 ? 10 : (xp + 1) % 10) + " / 10");
    }
    if (!_TutorialPlayed()) {
        if (UIController* ui = UI()) ui->HideTutorialArrow();
        if (!bought) {
            // The shop the failed purchase opened must react: no filter, no step 3.
            DefaultButtonCtrl::EnableAllButtons();
            return;
        }
        eng::Handle<VillageWindowCtrl> self(this);
        _tutorialTimer.Cancel();
        // The last step waits as long as the building takes, so the arrow does not move to the
        // play button before the house is done.
        _tutorialTimer = eng::Timers::After(upgradeTime, [self] {
            if (VillageWindowCtrl* v = self.Get()) v->PlayTutorialUpgradeStep3();
        }, {.realTime = false, .owner = Id()});
    }
}

// Reached from the build timer, or from Close when the window goes first. The upgrade itself is
// already saved, so this adds only the sound and the energy.
void VillageWindowCtrl::_FinishUpgrade() {
    Play("upgrade_complete", 1.0f);
    if (SceneController* sc = SC()) sc->GetEnergyFromUpgrade();
}

void VillageWindowCtrl::ShowUpgradeParticle(glm::vec3 pos) {
    SetShown(BottomContainer, false);
    if (eng::GameObject* p = UpgradeParticle.Get()) {
        p->transform()->SetPosition(pos);
        p->SetActive(true);
        // A tween left over from an earlier upgrade has to be stopped before the scale is reset,
        // or it would overwrite the starting value of 0.2.
        eng::Tweens::Kill(p->transform());
        p->transform()->localScale = glm::vec3(0.2f);
        eng::Tweens::Scale(p->transform(), 1.0f, 0.5f).SetEase(eng::Ease::OutBack);
    }
    // Starts the display time afresh, so an older timer cannot hide the new particle early.
    _particleTimer.Cancel();
    eng::Handle<VillageWindowCtrl> self(this);
    _particleTimer = eng::Timers::After(upgradeTime, [self] {
        if (VillageWindowCtrl* v = self.Get()) v->HideUpgradeParticle();
    }, {.realTime = false, .owner = Id()});
}

void VillageWindowCtrl::HideUpgradeParticle() {
    SetShown(UpgradeParticle, false);
    // The bottom container returns only if the upgrade panel is not open, since that panel needs
    // it hidden.
    if (!UpgradePanel || !UpgradePanel->activeSelf()) SetShown(BottomContainer, true);
}

// ---- tutorial 693 ----
bool VillageWindowCtrl::_TutorialPlayed() const {
    TutorialController* t = TutorialController::instance.Get();
    // Without a TutorialController the tutorial counts as played, so the hub behaves normally and
    // no buttons get disabled.
    return !t || t->IsTutorialPlayed(kUpgradeTutorial);
}

void VillageWindowCtrl::PlayTutorialUpgrade() {
    eng::Log::Info("PlayTutorialUpgrade");
    // The filter is set before the animation starts, so other buttons are already disabled while
    // the kingdom is being shown.
    if (eng::GameObject* b = UpgradeButton.Get()) DefaultButtonCtrl::SetDisableAllButtonExcept(b->GetComponent<DefaultButtonCtrl>());
    PlayKingdomPoppingOutTween();
}

void VillageWindowCtrl::PlayKingdomPoppingOutTween() {
    // Shows the finished kingdom first, which _PoppingOut then takes apart level by level. Only
    // the view changes; the stored xp does not.
    if (KingdomComponentCtrl* view = _kingdomComponent.Get()) view->SetLevel(10);
    if (PinchableZoomComponent* zoom = ZoomComponent.Get()) zoom->KingdomPoppingOutTween();
    StopRoutine(_poppingOut);
    _poppingOut = StartRoutine(_PoppingOut());
}

eng::Routine VillageWindowCtrl::_PoppingOut() {
    co_await eng::WaitForSeconds{3.0f};
    // Counts from 9 down to 0, ten steps of 0.1 seconds after the 3 second pause, so step 1
    // follows after about 4 seconds. The view is looked up again after each wait because it may
    // have been replaced meanwhile.
    for (int level = 9; level >= 0; --level) {
        co_await eng::WaitForSeconds{0.1f};
        if (KingdomComponentCtrl* view = _kingdomComponent.Get()) view->SetLevel(level);
        Play("close");
    }
    PlayTutorialUpgradeStep1();
}

// Adds only the arrow; the filter from PlayTutorialUpgrade still leaves just the upgrade button
// usable.
void VillageWindowCtrl::PlayTutorialUpgradeStep1() {
    if (UIController* ui = UI()) ui->ShowTutorialArrow(UpgradeButton.Get(), 90.0f);
}

void VillageWindowCtrl::PlayTutorialUpgradeStep2() {
    if (UIController* ui = UI()) ui->ShowTutorialArrow(UpgradePanel.Get(), 0.0f);
    // The filter must move on to the panel button, as the earlier one allowed only the button that
    // opened the panel.
    DefaultButtonCtrl::SetDisableAllButtonExcept(UpgradePanelButton.Get());
}

void VillageWindowCtrl::PlayTutorialUpgradeStep3() {
    if (UIController* ui = UI()) {
        ui->HideTutorialArrow();
        ui->ShowTutorialArrow(PlayButton ? PlayButton->gameObject() : nullptr, 180.0f);
    }
    DefaultButtonCtrl::SetDisableAllButtonExcept(PlayButton.Get());
    // This is the only place here that marks the tutorial as played. Close cancels the timer
    // leading here, so leaving the hub earlier keeps the tutorial open.
    if (TutorialController* t = TutorialController::instance.Get()) t->MarkTutorialAsPlayed(kUpgradeTutorial);
}

// ---- tables ----
const eng::InvokeTable* VillageWindowCtrl::GetInvokeTable() const {
    // Handlers are found by these strings, so a renamed method must keep its string or whoever
    // calls it by name no longer finds it. The table is static, which keeps the returned pointer
    // valid after the call.
    static const auto table = eng::MakeInvokeTable<VillageWindowCtrl>(
        {
            {"OnClickLeftButton", &VillageWindowCtrl::OnClickLeftButton},
            {"OnClickRightButton", &VillageWindowCtrl::OnClickRightButton},
            {"OnClickUnlockButton", &VillageWindowCtrl::OnClickUnlockButton},
            {"OnClickPlayButton", &VillageWindowCtrl::OnClickPlayButton},
            {"OnClickGarageButton", &VillageWindowCtrl::OnClickGarageButton},
            {"OnClickDrivingSchoolButton", &VillageWindowCtrl::OnClickDrivingSchoolButton},
            {"OnClickDrivingSchoolWindow", &VillageWindowCtrl::OnClickDrivingSchoolWindow},
            {"OnClickUpgradeButton", &VillageWindowCtrl::OnClickUpgradeButton},
            {"OnClickUpgradePanel", &VillageWindowCtrl::OnClickUpgradePanel},
            {"OnClickUpgradePanelCloseButton", &VillageWindowCtrl::OnClickUpgradePanelCloseButton},
            {"OnClickFreeCoinAdsButton", &VillageWindowCtrl::OnClickFreeCoinAdsButton},
            {"OnClickShopButton", &VillageWindowCtrl::OnClickShopButton},
            {"OnClickSpinWheelButton", &VillageWindowCtrl::OnClickSpinWheelButton},
            {"OnClickQuestButton", &VillageWindowCtrl::OnClickQuestButton},
            {"OnClickLootButton", &VillageWindowCtrl::OnClickLootButton},
            {"OnClickRateUsButton", &VillageWindowCtrl::OnClickRateUsButton},
            {"OnClickRemoveAdsButton", &VillageWindowCtrl::OnClickRemoveAdsButton},
            {"OnClickPremiumButton", &VillageWindowCtrl::OnClickPremiumButton},
            {"OnClickOpportunityButton", &VillageWindowCtrl::OnClickOpportunityButton},
            {"OnClickMoreButton", &VillageWindowCtrl::OnClickMoreButton},
            {"OnClickDailyRewardsButton", &VillageWindowCtrl::OnClickDailyRewardsButton},
            {"OnClickPetsButton", &VillageWindowCtrl::OnClickPetsButton},
            {"OnClickSettingsButton", &VillageWindowCtrl::OnClickSettingsButton},
            {"OnClickMapButton", &VillageWindowCtrl::OnClickMapButton},
            {"PlayTutorialUpgrade", &VillageWindowCtrl::PlayTutorialUpgrade},
        },
        &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& VillageWindowCtrl::Fields() {
    // Pairs each field name with its member and starts from the fields of the base window. The
    // strings have to match the names used in the window's data.
    static const eng::FieldTable table = eng::FieldsOf<VillageWindowCtrl>()
        .Base<ClosableWindowCtrl>()
        .Template("KingdomComponentPrefabs", &VillageWindowCtrl::KingdomComponentPrefabs)
        .Add("BottomContainer", &VillageWindowCtrl::BottomContainer)
        .Add("UpgradePanel", &VillageWindowCtrl::UpgradePanel)
        .Add("UpgradePanelButton", &VillageWindowCtrl::UpgradePanelButton)
        .Add("FreeCoinAdsButton", &VillageWindowCtrl::FreeCoinAdsButton)
        .Add("KingdomComponentPanel", &VillageWindowCtrl::KingdomComponentPanel)
        .Add("UpgradeParticle", &VillageWindowCtrl::UpgradeParticle)
        .Add("UpgradeButton", &VillageWindowCtrl::UpgradeButton)
        .Add("PlayButton", &VillageWindowCtrl::PlayButton)
        .Add("NoAdsButton", &VillageWindowCtrl::NoAdsButton)
        .Add("RemoveAdsShopItem", &VillageWindowCtrl::RemoveAdsShopItem)
        .Add("SpinWheelButton", &VillageWindowCtrl::SpinWheelButton)
        .Add("QuestButton", &VillageWindowCtrl::QuestButton)
        .Add("LockIcon", &VillageWindowCtrl::LockIcon)
        .Add("UnlockButton", &VillageWindowCtrl::UnlockButton)
        .Add("UpgradeCostText", &VillageWindowCtrl::UpgradeCostText)
        .Add("UnlockPriceText", &VillageWindowCtrl::UnlockPriceText)
        .Add("VehicleNameText", &VillageWindowCtrl::VehicleNameText)
        .Add("VehicleCountText", &VillageWindowCtrl::VehicleCountText)
        .Add("KingdomNameText", &VillageWindowCtrl::KingdomNameText)
        .Add("KingdomLevelText", &VillageWindowCtrl::KingdomLevelText)
        .Add("ZoomComponent", &VillageWindowCtrl::ZoomComponent);
    return table;
}

PARKHAVEN_COMPONENT(VillageWindowCtrl);
