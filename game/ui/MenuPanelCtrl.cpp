/*
 * Holds the side menu and the stack of actions behind the back button. Windows add and remove
 * their entries through the stack methods, and OnClickBackButton runs the newest entry after
 * dropping stale ones. Start fills the menu list from the configured ids, while ShowMenu slides
 * the panel and brings the sound switches in line with the sound controller. The remaining
 * handlers open windows, change the sound settings or serve as developer tools that edit the
 * stored progress. The stack and the panel's visibility are independent, so entries may be added
 * while the panel is still hidden.
 */
#include "ui/MenuPanelCtrl.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "config/__Config.h"
#include "core/AdController.h"
#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "core/SoundController.h"
#include "data/Items.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/timers.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "ui/CatalogueWindows.h"
#include "ui/CommonUIHelpers.h"
#include "ui/DataListComponentCtrl.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/MenuItemCtrl.h"
#include "ui/ResourcePanelCtrl.h"
#include "ui/OverlayMessageWindowCtrl.h"
#include "ui/SettingsWindowCtrl.h"
#include "ui/UIBindings.h"
#include "ui/UIController.h"
#include "ui/VillageWindowCtrl.h"
#include "ui/WindowController.h"

eng::Handle<MenuPanelCtrl> MenuPanelCtrl::instance;

namespace {
SceneController* Scene() { return SceneController::instance.Get(); }
// Points into the live store, so values read through it can change after any call that updates the
// store. It is null without a store, and callers test it first.
StoreData* Record() { return LocalStore::instance ? &LocalStore::instance->storeData : nullptr; }

// A village that is already closing counts as not open, so its quit entry is dropped without
// waiting for the window to vanish.
bool VillageOpen() {
    VillageWindowCtrl* v = VillageWindowCtrl::instance.Get();
    return v && v->IsActive() && !v->IsClosing();
}
} // namespace

// The stack is empty from construction; Awake may come only after windows
// pushed entries (the panel starts hidden), so it must not clear it.
void MenuPanelCtrl::Awake() {
    instance = this;
    RefreshDeveloperControls();
    // The handle is resolved when a switch changes, so a late event does not reach a destroyed
    // panel.
    eng::Handle<MenuPanelCtrl> self(this);
    if (eng::Toggle* music = MusicButton.Get())
        music->onValueChanged.Subscribe([self](bool) { if (auto* m = self.Get()) m->OnClickMusicButton(); }, Id());
    if (eng::Toggle* sfx = SFXButton.Get())
        sfx->onValueChanged.Subscribe([self](bool) { if (auto* m = self.Get()) m->OnClickSFXButton(); }, Id());
}

// Builds one list entry per configured id, in the order of `menuItemIds`. Only the id is handed
// over, since each entry looks up its own record. A missing list, no ids or an empty template name
// leaves the list untouched.
void MenuPanelCtrl::Start() {
    DataListComponentCtrl* list = DataList.Get();
    if (!list || menuItemIds.empty() || MenuItem.empty()) return;
    auto data = std::make_shared<DataListComponentOptions>();
    data->prefab = UITemplate(MenuItem);
    for (int id : menuItemIds) {
        auto entry = std::make_shared<UIBehaviourOptions>();
        entry->id = id;
        data->list.push_back(entry);
    }
    list->SetData(data);
}

void MenuPanelCtrl::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void MenuPanelCtrl::RefreshDeveloperControls() {
    // Set in both directions, so the result does not depend on how the objects were left in the
    // scene.
    const bool dev = __Config::IsNotProduction();
    for (const auto* h : {&ResetButton, &TestAdsPanel, &MoreCoinsButton, &LoginButton, &FinishUptoPanel})
        if (eng::GameObject* go = h->Get()) go->SetActive(dev);
}

// ---- back-button stack ----

void MenuPanelCtrl::AddToBackButtonStack(UIAction action) {
    PruneQuitEntry();
    if (action == ClosableWindowCtrl::QuitStackAction()) {
        // One quit entry at most, and always the last resort: the village is
        // the window beneath every other.
        std::erase(_backButtonActionStack, action);
        // The front is the place reached last. Adding the quit action to [A, B] gives [quit, A,
        // B], and back still runs B first. When the village is not open the action is dropped
        // instead of stored.
        if (VillageOpen()) _backButtonActionStack.insert(_backButtonActionStack.begin(), std::move(action));
        return;
    }
    // One entry per window: showing it again moves it to the top.
    std::erase(_backButtonActionStack, action);
    // Adding A to [A, B] gives [B, A]; without the erase above, A would have to be dismissed
    // twice.
    _backButtonActionStack.push_back(std::move(action));
}

void MenuPanelCtrl::RemoveFromBackButtonStack(const UIAction& action) { std::erase(_backButtonActionStack, action); }

// The quit entry is valid only while the village is open, so it is checked both when entries are
// added and when back is pressed.
void MenuPanelCtrl::PruneQuitEntry() {
    if (VillageOpen()) return;
    std::erase(_backButtonActionStack, ClosableWindowCtrl::QuitStackAction());
}

void MenuPanelCtrl::PruneClosedWindows() {
    // An entry of a window that is gone or no longer open (closed without
    // Close, destroyed with its parent) must not run in its place.
    std::erase_if(_backButtonActionStack, [](const UIAction& a) {
        // An unbound action has no target window to check, so it is kept.
        if (!a.IsBound()) return false;
        // The target is looked up afresh for each check, and the cast gives null for an object
        // that is not a closable window.
        auto* w = dynamic_cast<ClosableWindowCtrl*>(eng::ObjectDB::Lookup(a.target()));
        return !WindowController::IsOpen(w);
    });
}

bool MenuPanelCtrl::_OverlayMessageOpen() const { return CommonUI::IsOpen<OverlayMessageWindowCtrl>(); }

// Runs the newest valid entry. An open overlay message blocks back entirely, leaving the stack as
// it is. Pruning comes before the empty test, because it may remove the last entries.
void MenuPanelCtrl::OnClickBackButton() {
    if (_OverlayMessageOpen()) return;
    PruneQuitEntry();
    PruneClosedWindows();
    if (_backButtonActionStack.empty()) return;
    // A copy: the entry's own window removes entries while it runs.
    UIAction top = _backButtonActionStack.back();
    top.Invoke();
    // A window's own entry goes with the window and stays while its back
    // keeps it open (the HUD opening the pause window); any other entry (the
    // quit question, a window's step back inside itself) is used up.
    if (!(top.IsBound() && top.operation() == ClosableWindowCtrl::BackStackOperation)) RemoveFromBackButtonStack(top);
    // The action may have closed further windows without removing their entries, so the stack is
    // cleaned again for the next press.
    PruneClosedWindows();
}

// ---- menu ----

void MenuPanelCtrl::ShowMenu(bool isTrue, bool musicNeeded) {
    if (eng::Animator* animator = MenuAnimator.Get()) animator->SetTrigger(isTrue ? "show" : "hide");
    if (musicNeeded) UIBindings::PlayEffect(isTrue ? "open" : "close");
    SoundController* sound = SoundController::instance.Get();
    // The switches show the state; setting them is not a player's flip.
    if (eng::Toggle* music = MusicButton.Get()) music->SetIsOnWithoutNotify(sound && sound->isMusicOn);
    if (eng::Toggle* sfx = SFXButton.Get()) sfx->SetIsOnWithoutNotify(sound && sound->isSoundEffectsOn);
}

int MenuPanelCtrl::GetAllNotificationsCount() const { return 0; }

void MenuPanelCtrl::OnClickMenuBackButton() { ShowMenu(false, true); }

void MenuPanelCtrl::OnClickMapButton() {
    if (UIController* ui = UIController::instance.Get()) ui->ShowMapsWindow(false);
    ShowMenu(false, true);
}

void MenuPanelCtrl::OnClickShopButton() {
    if (_OverlayMessageOpen()) return;
    if (UIController* ui = UIController::instance.Get()) ui->ShowShopWindow();
}

void MenuPanelCtrl::OnClickCoinResourcePanel() {
    if (_OverlayMessageOpen()) return;
    // In development the panel adds coins in place of opening the shop: a balance of 250 becomes
    // 1250. UpdateCoin is given the new total, not the difference. If the scene controller or the
    // record is missing, nothing happens; the shop branch is not a fallback.
    if (__Config::IsDevelopment()) {
        if (SceneController* sc = Scene(); sc && Record()) sc->UpdateCoin(Record()->coinCount + 1000);
    } else if (UIController* ui = UIController::instance.Get()) {
        ui->ShowShopWindow();
    }
}

void MenuPanelCtrl::OnClickSettingsButton() {
    // The first test keeps a second tap from opening the settings again.
    if (CommonUI::IsOpen<SettingsWindowCtrl>() || _OverlayMessageOpen()) return;
    if (UIController* ui = UIController::instance.Get()) ui->ShowSettingsWindow();
}

void MenuPanelCtrl::OnClickExitButton() {
    // The garage is closed only if it is active, but the village is shown in either case.
    if (GarageWindowCtrl* garage = GarageWindowCtrl::instance.Get(); garage && garage->IsActive()) garage->Close();
    if (UIController* ui = UIController::instance.Get()) ui->ShowVillageWindow();
}

void MenuPanelCtrl::OnClickQuitButton() { eng::Engine::Quit(); }

void MenuPanelCtrl::OnClickMusicButton() {
    SoundController* sound = SoundController::instance.Get();
    eng::Toggle* toggle = MusicButton.Get();
    if (!sound || !toggle) return;
    // ShowMenu sets the switch without raising an event, so unlike a handler that needs a set-up
    // flag, this one can act on every call.
    sound->MusicOn(toggle->isOn());
    if (!sound->isMusicOn) CommonUI::Track("music_button_off");
}

void MenuPanelCtrl::OnClickSFXButton() {
    SoundController* sound = SoundController::instance.Get();
    eng::Toggle* toggle = SFXButton.Get();
    if (!sound || !toggle) return;
    sound->SoundEffectsOn(toggle->isOn());
    // Read back from the controller after the change, so the event is recorded only if the effects
    // really ended up off.
    if (!sound->isSoundEffectsOn) CommonUI::Track("sound_fx_off");
}

// ---- developer ----

void MenuPanelCtrl::OnClickResetButton() {
    // The store is reset before the windows close and the village is shown again, so the village
    // that opens a second later reads the new state.
    if (LocalStore::instance) LocalStore::instance->ResetLocalStore();
    if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->Close();
    if (VillageWindowCtrl* village = VillageWindowCtrl::instance.Get()) village->Close();
    // The UI controller is looked up when the timer fires, not captured now, because it may be
    // gone by then.
    eng::Timers::After(1.0f, [] {
        if (UIController* ui = UIController::instance.Get()) ui->ShowVillageWindow();
    });
    ShowMenu(false, true);
}

void MenuPanelCtrl::OnClickRewardAdButton() {
    if (AdController* ads = AdController::instance.Get()) ads->ShowRewardAd(nullptr);
}

void MenuPanelCtrl::OnClickInterstitialAdButton() {
    if (AdController* ads = AdController::instance.Get()) ads->ShowNonRewardAd();
}

void MenuPanelCtrl::OnClickMoreCoinsButton() {
    if (SceneController* sc = Scene(); sc && Record()) sc->UpdateCoin(Record()->coinCount + 10000000);
}

// Reads a win count from typed text, ignoring spaces and tabs at both ends and accepting a leading
// sign. Text that is not a number gives nullopt, so the caller can tell it from 0; numbers out of
// range are clamped. "-5" gives 0, "12x" and a lone "+" give nullopt.
std::optional<int> MenuPanelCtrl::ParseFinishUpto(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    std::string_view digits = text;
    bool negative = false;
    if (digits.front() == '+' || digits.front() == '-') {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // Up to nine digits the largest value is 999999999, which fits in a 32-bit int, so the
    // conversion below cannot overflow.
    if (digits.empty() || digits.size() > 9) {
        // Ten or more digits: still a number, only far out of range.
        if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        return negative ? 0 : FinishUptoMax;
    }
    int value = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character it cannot use and still reports success; without the
    // end test "12x" would pass as 12.
    if (ec != std::errc() || p != digits.data() + digits.size()) return std::nullopt;
    if (negative) value = -value;
    return std::clamp(value, 0, FinishUptoMax);
}

// Adds up the win-streak bonuses a mission can give if its words form one unbroken streak. The
// word count sets the highest stage, and all stages up to it are summed: stage 3 gives bonus 1 +
// bonus 2 + bonus 3, stage 0 gives 0. A missing catalogue or mission row also gives 0.
int MenuPanelCtrl::_GetAllRewardCoinFromMission(int mission) {
    if (!Items::instance) return 0;
    const auto* row = Items::instance->GetWordMissionData(mission);
    if (!row) return 0;
    const int stage = SceneController::GetWinStreakStageFromStreaks(int(row->words.size()));
    int sum = 0;
    for (int s = 1; s <= stage; ++s) sum += Items::instance->GetBonusFromWinStreak(s);
    return sum;
}

// Moves the win count to the typed number and grants what the missions passed on the way would
// have paid: streak bonuses, keys and a random crate reward for every ten missions. Every needed
// object is checked before the first change, so a missing one leaves the progress untouched.
void MenuPanelCtrl::OnClickFinishButton() {
    SceneController* sc = Scene();
    StoreData* record = Record();
    eng::InputField* field = FinishUptoInputField.Get();
    if (!sc || !record || !field) return;
    const std::optional<int> target = ParseFinishUpto(field->text());
    if (!target) {
        eng::Log::Info("Finish up to: not a number");
        return;
    }
    const int n = *target;
    // Copied before SetWins, because `record` points into the live store and the old count is
    // needed below.
    const int w = record->wins;
    sc->SetWins(n);
    // Covers just the missions newly passed: from w = 10 to n = 13 it visits 11, 12 and 13. If n
    // is not above w nothing is granted.
    for (int m = w + 1; m <= n; ++m) {
        sc->AddBonus(_GetAllRewardCoinFromMission(m));
        // `keyCount` is read again for each key, as UpdateKey takes a total and the previous round
        // may have raised it.
        if (SceneController::IsMissionGivesKeyReward(m)) sc->UpdateKey(record->keyCount + 1);
    }
    // From w = 10, n = 20 gives floor(0.9) = 0 crates and n = 21 gives floor(1.0) = 1. For n = w
    // the result is floor(-0.1) = -1, and the loop below does not run.
    const int c = int(std::floor(double(n - w - 1) / 10.0));
    eng::Log::Info(std::to_string(c));
    int bonus = 0;
    const int k = sc->GetCurrentKingdomIndex();
    for (int i = 0; i < c; ++i) {
        const int r = eng::Random::Global().Range(6000, 15000);
        // Each kingdom index adds 20 percent, and fractions are rounded up: k = 1 and r = 6001
        // give 1.2 * 6001 = 7201.2, so 7202.
        bonus += int(std::ceil((1.0 + 0.2 * k) * r));
    }
    eng::Log::Info("rewardFromCrates: " + std::to_string(bonus));
    sc->AddBonus(bonus);
    // Called once, after the mission bonuses and the crate reward have all been added.
    sc->ClaimBonus();
}

const eng::InvokeTable* MenuPanelCtrl::GetInvokeTable() const {
    // ShowMenu takes arguments, so these wrappers fix them and let the two directions be called by
    // name like the handlers without parameters.
    struct Ops {
        static void Open(MenuPanelCtrl* m) { m->ShowMenu(true, true); }
        static void CloseMenu(MenuPanelCtrl* m) { m->ShowMenu(false, true); }
    };
    static const eng::InvokeTable table = [] {
        eng::InvokeTable t = eng::MakeInvokeTable<MenuPanelCtrl>({
            {"OnClickBackButton", &MenuPanelCtrl::OnClickBackButton},
            {"OnClickMenuBackButton", &MenuPanelCtrl::OnClickMenuBackButton},
            {"OnClickMapButton", &MenuPanelCtrl::OnClickMapButton},
            {"OnClickShopButton", &MenuPanelCtrl::OnClickShopButton},
            {"OnClickCoinResourcePanel", &MenuPanelCtrl::OnClickCoinResourcePanel},
            {"OnClickQuitButton", &MenuPanelCtrl::OnClickQuitButton},
            {"OnClickSettingsButton", &MenuPanelCtrl::OnClickSettingsButton},
            {"OnClickExitButton", &MenuPanelCtrl::OnClickExitButton},
            {"OnClickResetButton", &MenuPanelCtrl::OnClickResetButton},
            {"OnClickRewardAdButton", &MenuPanelCtrl::OnClickRewardAdButton},
            {"OnClickInterstitialAdButton", &MenuPanelCtrl::OnClickInterstitialAdButton},
            {"OnClickMoreCoinsButton", &MenuPanelCtrl::OnClickMoreCoinsButton},
            {"OnClickFinishButton", &MenuPanelCtrl::OnClickFinishButton},
        });
        // The cast is unchecked: the component passed in must be a MenuPanelCtrl.
        t.methods["OpenMenu"] = [](eng::Component* c) { Ops::Open(static_cast<MenuPanelCtrl*>(c)); };
        t.methods["CloseMenu"] = [](eng::Component* c) { Ops::CloseMenu(static_cast<MenuPanelCtrl*>(c)); };
        return t;
    }();
    return &table;
}

const eng::FieldTable& MenuPanelCtrl::Fields() {
    // MenuItem is registered as a template, not a plain field; Start turns it into the prefab for
    // the list entries. The back-button stack is runtime state and is not registered.
    static const eng::FieldTable table = eng::FieldsOf<MenuPanelCtrl>()
        .Template("MenuItem", &MenuPanelCtrl::MenuItem)
        .Add("Design", &MenuPanelCtrl::Design)
        .Add("DataList", &MenuPanelCtrl::DataList)
        .Add("MenuAnimator", &MenuPanelCtrl::MenuAnimator)
        .Add("MusicButton", &MenuPanelCtrl::MusicButton)
        .Add("SFXButton", &MenuPanelCtrl::SFXButton)
        .Add("ResetButton", &MenuPanelCtrl::ResetButton)
        .Add("TestAdsPanel", &MenuPanelCtrl::TestAdsPanel)
        .Add("MoreCoinsButton", &MenuPanelCtrl::MoreCoinsButton)
        .Add("LoginButton", &MenuPanelCtrl::LoginButton)
        .Add("FinishUptoPanel", &MenuPanelCtrl::FinishUptoPanel)
        .Add("FinishUptoInputField", &MenuPanelCtrl::FinishUptoInputField)
        .Add("CoinResourcePanel", &MenuPanelCtrl::CoinResourcePanel)
        .Add("menuItemIds", &MenuPanelCtrl::menuItemIds);
    return table;
}

PARKHAVEN_COMPONENT(MenuPanelCtrl);
