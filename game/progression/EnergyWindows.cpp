// Energy and advert windows.
#include "engine/ui/text.h"
#include "progression/EnergyWindows.h"

#include "core/AdController.h"
#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "progression/ShopItemCtrl.h"
#include "progression/SpinWheelWindowCtrl.h"
#include "progression/ResultWindowCtrl.h"
#include "ui/CatalogueWindows.h"
#include "ui/CommonUIHelpers.h"
#include "ui/CountDownTimerCtrl.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/ResourcePanelCtrl.h"
#include "ui/UIController.h"
#include "ui/VillageWindowCtrl.h"
#include "ui/WindowController.h"

// Offers energy for watching adverts, and also holds a timed advert placeholder and a
// watch-and-earn card. A watch handler gives AdController a callback and returns; reward and
// closing happen when that callback runs, and it reaches the window through a handle because the
// window may be gone by then. Energy changes go through AddEnergy, which works on the stored count
// of that moment. In the placeholder, one _finished flag ties the timer and both buttons to a
// single ending.
eng::Handle<OutOfEnergyWindowCtrl> OutOfEnergyWindowCtrl::instance;
eng::Handle<FuelRewardAdWindowCtrl> FuelRewardAdWindowCtrl::instance;
eng::Handle<AdWindowCtrl> AdWindowCtrl::instance;
eng::Handle<WatchAndEarnWindowCtrl> WatchAndEarnWindowCtrl::instance;

namespace {
template <class W>
void Forget(W* w) {
    // Clears the handle only while it still names this window. If a second window of the same type
    // has woken and taken the handle, destroying the first leaves it alone.
    if (W::instance.Get() == w) W::instance.Reset();
}
// Energy is read when the reward lands, not when the advert started.
void AddEnergy(int n) {
    SceneController* sc = SceneController::instance.Get();
    // If the count was 4 when the advert began and 3 when the reward lands, a reward of 1 stores
    // 4, not 5. Without a scene controller or a store, nothing is added.
    if (sc && LocalStore::instance) sc->UpdateEnergy(LocalStore::instance->storeData.energyCount + n);
}
} // namespace

// ---------------------------------------------------------------- out of energy

void OutOfEnergyWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void OutOfEnergyWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    ClosableWindowCtrl::SetOptions(std::move(o));
    CountDownTimerCtrl* timer = Timer.Get();
    WindowController* wc = WindowController::instance.Get();
    // The countdown source is reached step by step: window controller, its DiamondResourcePanel
    // object, the ResourcePanelCtrl on it, then that panel's Timer. A gap anywhere makes source
    // null, and this window's timer is left as it was.
    eng::GameObject* counter = wc ? wc->DiamondResourcePanel.Get() : nullptr;
    ResourcePanelCtrl* panel = counter ? counter->GetComponent<ResourcePanelCtrl>() : nullptr;
    CountDownTimerCtrl* source = panel ? panel->Timer.Get() : nullptr;
    // Copies the remaining time once, at opening; this code does not link the two timers
    // afterwards.
    if (timer && source) timer->SetTime(source->GetRemainingTime());
}

void OutOfEnergyWindowCtrl::OnClickWatchButton() {
    AdController* ads = AdController::instance.Get();
    if (!ads) return;
    // The advert outlasts this call, so the callback holds a handle instead of this; a window
    // destroyed meanwhile is simply not closed.
    eng::Handle<OutOfEnergyWindowCtrl> self(this);
    ads->ShowRewardAd([self] {
        // AddEnergy is passed on as a callback, so the count does not change on this line. That
        // inner lambda captures nothing, so it stays valid after the window closes just below.
        if (UIController* ui = UIController::instance.Get())
            ui->ShowResourceExpenditureWindow(energyResourceId, [] { AddEnergy(1); }, 1, nullptr, nullptr);
        if (OutOfEnergyWindowCtrl* w = self.Get()) w->Close();
    });
}

void OutOfEnergyWindowCtrl::OnClickBuyButton() {
    // Closing first means the re-init of the open windows in Close runs before the shop is
    // requested.
    Close();
    if (UIController* ui = UIController::instance.Get()) ui->ShowShopWindow();
}

void OutOfEnergyWindowCtrl::Close() {
    ClosableWindowCtrl::Close();
    // Runs after the base Close and names the window types to re-init. A new screen that must be
    // refreshed when this window closes has to be added to this list.
    CommonUI::ReinitOpen<VillageWindowCtrl, GameOverlayWindowCtrl, CrateCollectionWindowCtrl, ResultWindowCtrl>();
}

void OutOfEnergyWindowCtrl::OnDestroy() {
    Forget(this);
    ClosableWindowCtrl::OnDestroy();
}

const eng::InvokeTable* OutOfEnergyWindowCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<OutOfEnergyWindowCtrl>(
        {{"OnClickWatchButton", &OutOfEnergyWindowCtrl::OnClickWatchButton},
         {"OnClickBuyButton", &OutOfEnergyWindowCtrl::OnClickBuyButton}},
        &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& OutOfEnergyWindowCtrl::Fields() {
    static const eng::FieldTable table =
        eng::FieldsOf<OutOfEnergyWindowCtrl>().Base<ClosableWindowCtrl>().Add("Timer", &OutOfEnergyWindowCtrl::Timer);
    return table;
}
PARKHAVEN_COMPONENT(OutOfEnergyWindowCtrl);

// ---------------------------------------------------------------- fuel advert

void FuelRewardAdWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void FuelRewardAdWindowCtrl::OnClickWatchButton() {
    AdController* ads = AdController::instance.Get();
    if (!ads) return;
    eng::Handle<FuelRewardAdWindowCtrl> self(this);
    ads->ShowRewardAd([self] {
        // Adds the energy directly, with no flying icon: a stored count of 2 becomes 8. This comes
        // before the handle check, so the reward is paid even if the window has gone.
        AddEnergy(rewardEnergy);
        if (FuelRewardAdWindowCtrl* w = self.Get()) w->Close();
    });
}

void FuelRewardAdWindowCtrl::OnDestroy() {
    Forget(this);
    ClosableWindowCtrl::OnDestroy();
}

const eng::InvokeTable* FuelRewardAdWindowCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<FuelRewardAdWindowCtrl>(
        {{"OnClickWatchButton", &FuelRewardAdWindowCtrl::OnClickWatchButton}}, &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& FuelRewardAdWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<FuelRewardAdWindowCtrl>()
                                             .Base<ClosableWindowCtrl>()
                                             .Add("RewardCountText", &FuelRewardAdWindowCtrl::RewardCountText);
    return table;
}
PARKHAVEN_COMPONENT(FuelRewardAdWindowCtrl);

// ---------------------------------------------------------------- advert placeholder

void AdWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void AdWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    // Passes a copy rather than moving o, because the next line still reads it.
    ClosableWindowCtrl::SetOptions(o);
    _options = OptionsAs<AdWindowOptions>(o);
    // Cleared before the routine starts, so a window given options a second time can finish again.
    _finished = false;
    StartRoutine(_FinishAfter(1.0f));
}

eng::Routine AdWindowCtrl::_FinishAfter(float seconds) {
    // The timer ends in the same handler as the button. If the button came first, _finished is
    // already set and this late call returns at once.
    co_await eng::WaitForSeconds{seconds};
    OnClickFinishButton();
}

void AdWindowCtrl::OnClickFinishButton() {
    if (_finished) return;
    // Set before the callback runs, so a callback that leads back into this method cannot start a
    // second round.
    _finished = true;
    // The callback may open another window or close this one: keep only a handle.
    eng::Handle<AdWindowCtrl> self(this);
    if (_options && _options->callback) {
        // The local copy keeps the callable alive while it runs, even if the callback destroys
        // this window and releases _options with it.
        WindowCallback callback = _options->callback;
        callback();
    }
    if (AdWindowCtrl* w = self.Get()) w->Close();
}

void AdWindowCtrl::OnClickCloseButton() {
    if (_finished || !_options || !_options->callback) return;
    // Marks the advert as finished without running the callback; the pending routine then finds
    // the flag set and cannot run it either.
    _finished = true;
    Close();
}

void AdWindowCtrl::OnDestroy() {
    Forget(this);
    ClosableWindowCtrl::OnDestroy();
}

const eng::InvokeTable* AdWindowCtrl::GetInvokeTable() const {
    static const auto table =
        eng::MakeInvokeTable<AdWindowCtrl>({{"OnClickFinishButton", &AdWindowCtrl::OnClickFinishButton},
                                            {"OnClickCloseButton", &AdWindowCtrl::OnClickCloseButton}},
                                           &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& AdWindowCtrl::Fields() {
    static const eng::FieldTable table =
        eng::FieldsOf<AdWindowCtrl>().Base<ClosableWindowCtrl>().Add("FinishButton", &AdWindowCtrl::FinishButton);
    return table;
}
PARKHAVEN_COMPONENT(AdWindowCtrl);

// ---------------------------------------------------------------- watch and earn

void WatchAndEarnWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void WatchAndEarnWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    ClosableWindowCtrl::SetOptions(std::move(o));
    // With no card bound, the window still opens, just without product data.
    if (ShopItemCtrl* card = ShopItem.Get()) {
        auto e = std::make_shared<UIBehaviourOptions>();
        e->id = watchAndEarnProductId;
        card->SetData(e);
    }
}

void WatchAndEarnWindowCtrl::Close() {
    ClosableWindowCtrl::Close();
    // Includes the spin wheel, which the out-of-energy list lacks, and leaves out the result
    // window found there.
    CommonUI::ReinitOpen<VillageWindowCtrl, GameOverlayWindowCtrl, CrateCollectionWindowCtrl, SpinWheelWindowCtrl>();
}

void WatchAndEarnWindowCtrl::OnDestroy() {
    Forget(this);
    ClosableWindowCtrl::OnDestroy();
}

const eng::FieldTable& WatchAndEarnWindowCtrl::Fields() {
    // The string is the name under which the member is registered, so renaming the member alone
    // does not change it.
    static const eng::FieldTable table =
        eng::FieldsOf<WatchAndEarnWindowCtrl>().Base<ClosableWindowCtrl>().Add("ShopItem", &WatchAndEarnWindowCtrl::ShopItem);
    return table;
}
PARKHAVEN_COMPONENT(WatchAndEarnWindowCtrl);
