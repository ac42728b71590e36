// The custom battle window and its unit toggles.
#include <algorithm>

#include "battle/play/CustomBattleWindowCtrl.h"
#include "config/__Config.h"
#include "core/SceneController.h"
#include "core/Utils.h"
#include "data/EconomyData.h"
#include "data/Items.h"
#include "data/SceneItemData.h"
#include "engine/core/invoke.h"
#include "engine/render/sprites.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui/UIController.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {
// Turns the window's toggles and text fields into the choices of one custom battle and passes them
// on when Play is pressed. Awake subscribes the handlers; each SetOptions then resets the controls
// silently, rebuilds the unit buttons while _building is set, and calls the handlers by hand so
// the stored choices match the controls. A unit button holds no selection of its own: it reports a
// change to the window above it, which reads all buttons again a tenth of a second later.
// OnClickPlay completes a read that is still waiting before it uses the lists.
std::vector<int> MarketIds(int listId) {
    const Data::MarketItemData* list = Items::instance ? Items::instance->GetMarketItem(listId) : nullptr;
    return list ? list->GetItems() : std::vector<int>{};
}
// An unset handle reads as off, so a layout may leave a toggle out.
bool On(const eng::Handle<eng::Toggle>& t) { return t && t->isOn(); }
// Silent on purpose: no change handler runs, which is why SetOptions calls the handlers itself
// after a reset.
void SetOn(const eng::Handle<eng::Toggle>& t, bool on) {
    if (eng::Toggle* toggle = t.Get()) toggle->SetIsOnWithoutNotify(on);
}
} // namespace

// ---- unit toggle ----
void CustomBattleWindowItemButtonCtrl::Awake() {
    // A toggle wired in the template wins; otherwise the one on the same object is taken.
    if (!Toggle) Toggle = GetComponent<eng::Toggle>();
    if (eng::Toggle* t = Toggle.Get()) {
        // The callback keeps a handle instead of `this`, so a change that arrives after the button
        // is gone finds null and does nothing.
        eng::Handle<CustomBattleWindowItemButtonCtrl> self(this);
        t->onValueChanged.Subscribe(
            [self](bool) {
                if (CustomBattleWindowItemButtonCtrl* c = self.Get()) c->OnChangeToggle();
            },
            Id());
    }
}

void CustomBattleWindowItemButtonCtrl::SetData(int id) {
    // The id must be stored before Init, which looks up the item and the unit kind by it.
    itemId = id;
    Init();
}

void CustomBattleWindowItemButtonCtrl::Init() {
    // With an unknown id the method stops here, leaving portrait, name and isAirUnit as they were.
    _itemData = Items::instance ? Items::instance->GetSceneItemById(itemId) : nullptr;
    if (!_itemData) return;
    if (eng::Image* t = Thumb.Get(); t && _itemData->renderData.thumbName)
        if (auto s = eng::Sprites::Get(*_itemData->renderData.thumbName)) t->sprite = s;
    Utils::ChangeText(NameText.Get(), _itemData->name);
    const std::vector<int> troops = MarketIds(159);
    // Air means "not in list 159", not "in list 645". An id found in neither list therefore counts
    // as an air unit, and so does any id while list 159 cannot be read.
    isAirUnit = std::find(troops.begin(), troops.end(), itemId) == troops.end();
}

bool CustomBattleWindowItemButtonCtrl::isOn() const { return Toggle && Toggle->isOn(); }

void CustomBattleWindowItemButtonCtrl::OnChangeToggle() {
    // The window is found by walking up the hierarchy, so the button has to sit somewhere below
    // it; elsewhere the change is dropped.
    if (CustomBattleWindowCtrl* w = GetComponentInParent<CustomBattleWindowCtrl>()) w->OnChangeItemButtonToggle();
}

const eng::FieldTable& CustomBattleWindowItemButtonCtrl::Fields() {
    using C = CustomBattleWindowItemButtonCtrl;
    static const eng::FieldTable table = eng::FieldsOf<C>()
                                             .Base<UIBehaviour>()
                                             .Add("Thumb", &C::Thumb)
                                             .Add("NameText", &C::NameText)
                                             .Add("Toggle", &C::Toggle);
    return table;
}
PARKHAVEN_COMPONENT(CustomBattleWindowItemButtonCtrl);

// ---- the window ----
eng::Handle<CustomBattleWindowCtrl> CustomBattleWindowCtrl::instance;

// Characters other than digits are skipped, not treated as an end: "-3" reads 3, and "1a2" reads
// 12 and is clamped to 5.
int CustomBattleWindowCtrl::ReadTrenchCount(const std::string& text) {
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') continue;
        // Capping at each step keeps a long run of digits from overflowing. "99999" goes 9, 99,
        // 999, 1000, 1000 and ends as 5 after the clamp.
        value = std::min<long>(value * 10 + (c - '0'), 1000);
    }
    return int(std::clamp<long>(value, 0, maxTrenches));
}

void CustomBattleWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
    // The toggles of a group share one handler that looks at the whole group, so it does not
    // matter which of them reported the change.
    for (auto* t : {&EasyToggle, &MediumToggle, &HardToggle}) _BindToggle(t->Get(), &CustomBattleWindowCtrl::OnChangeDifficultyToggle);
    for (auto* t : {&ShortMapToggle, &MediumMapToggle, &LongMapToggle})
        _BindToggle(t->Get(), &CustomBattleWindowCtrl::OnChangeMapLengthToggle);
    for (auto* t : {&AggressiveToggle, &DefensiveToggle, &BalancedToggle})
        _BindToggle(t->Get(), &CustomBattleWindowCtrl::OnChangeAISettingToggle);
    for (auto* t : {&BG1, &BG2, &BG3, &BG4, &BG5}) _BindToggle(t->Get(), &CustomBattleWindowCtrl::OnChangeBGSelectionToggle);
    if (eng::InputField* f = TrenchesInputField.Get()) {
        f->contentType = eng::InputField::ContentType::IntegerNumber;
        eng::Handle<CustomBattleWindowCtrl> self(this);
        f->onValueChanged.Subscribe(
            [self](const std::string&) {
                if (CustomBattleWindowCtrl* w = self.Get()) w->OnValueChengedTrenchesInputField();
            },
            Id());
    }
    if (eng::InputField* f = CodeInputField.Get()) f->characterLimit = int(maxCodeLength);
}

void CustomBattleWindowCtrl::OnDestroy() {
    // A read still waiting has no use once the window goes.
    _selectionTimer.Cancel();
    // The shared handle is cleared just when it still points here; a window that has registered
    // itself since keeps its place.
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

void CustomBattleWindowCtrl::_BindToggle(eng::Toggle* toggle, void (CustomBattleWindowCtrl::*handler)()) {
    if (!toggle) return;
    eng::Handle<CustomBattleWindowCtrl> self(this);
    toggle->onValueChanged.Subscribe(
        [self, handler](bool) {
            // _building is tested when the change arrives, not when the toggle is bound, so
            // changes made while SetOptions rebuilds the window reach no handler.
            if (CustomBattleWindowCtrl* w = self.Get(); w && !w->_building) (w->*handler)();
        },
        Id());
}

void CustomBattleWindowCtrl::SetOptions(ClosableWindowOptionsPtr options) {
    instance = this;
    ClosableWindowCtrl::SetOptions(std::move(options));
    // Held from the first reset until both panels are filled. It silences the bound toggles as
    // well as OnChangeItemButtonToggle, which would otherwise start a timed read of half-built
    // panels.
    _building = true;
    // Each opening starts from the defaults; the groups switch the others off.
    SetOn(MediumToggle, true);
    SetOn(LongMapToggle, true);
    SetOn(BalancedToggle, true);
    SetOn(BG1, true);
    for (auto* t : {&EasyToggle, &HardToggle, &ShortMapToggle, &MediumMapToggle, &AggressiveToggle, &DefensiveToggle,
                    &BG2, &BG3, &BG4, &BG5, &RainToggle})
        SetOn(*t, false);
    if (eng::InputField* f = TrenchesInputField.Get()) f->SetTextWithoutNotify("2");
    if (eng::InputField* f = CodeInputField.Get()) f->SetTextWithoutNotify("");
    LoadItemButtons();
    LoadAirUnitsItemButtons();
    _building = false;
    // The silent resets above changed the controls but not the fields. These calls copy them over:
    // mapLength, for one, starts as MEDIUM in the class and becomes LONG here.
    OnChangeDifficultyToggle();
    OnChangeMapLengthToggle();
    OnChangeAISettingToggle();
    OnChangeBGSelectionToggle();
    // Read at once instead of through the timer, so the lists are ready even if Play is the first
    // thing pressed.
    _FillSelections();
    if (eng::GameObject* l = CodeLabel.Get()) l->SetActive(codeEditAvailable);
    // Hiding the field is matched in OnClickPlay, which sends an empty code when editing is not
    // available.
    if (eng::InputField* f = CodeInputField.Get()) f->gameObject()->SetActive(codeEditAvailable);
}

namespace {
// Returns handles in the order of `ids`, leaving out the ids for which no button could be made. A
// missing panel gives an empty list.
std::vector<eng::Handle<CustomBattleWindowItemButtonCtrl>> FillPanel(eng::GameObject* panel, const std::string& prefab,
                                                                     const std::vector<int>& ids) {
    std::vector<eng::Handle<CustomBattleWindowItemButtonCtrl>> out;
    if (!panel) return out;
    // The window can be opened again, and without this the buttons of the last opening would stay
    // beside the new ones.
    Utils::ClearAllChildren(panel->transform());
    bool first = true;
    for (int id : ids) {
        eng::GameObject* go = Utils::CreateInstance(prefab, panel->transform(), true);
        CustomBattleWindowItemButtonCtrl* b = go ? go->GetComponent<CustomBattleWindowItemButtonCtrl>() : nullptr;
        if (!b) continue;
        go->name = "Unit" + std::to_string(id);
        // The first button actually made starts selected. If the first id yields no button,
        // `first` is still true and the second id gets the selection.
        if (eng::Toggle* t = b->Toggle.Get()) t->SetIsOnWithoutNotify(first);
        first = false;
        b->SetData(id);
        out.emplace_back(b);
    }
    return out;
}
} // namespace

void CustomBattleWindowCtrl::LoadItemButtons() {
    std::vector<int> ids;
    // Items 66 and 76 are not offered even when the list names them. Init tests against the
    // unfiltered list, so this filter has no effect on isAirUnit.
    for (int id : MarketIds(159))
        if (id != 66 && id != 76) ids.push_back(id);
    _itemButtons = FillPanel(UnitsAvailablePanel.Get(), ItemButton, ids);
}

void CustomBattleWindowCtrl::LoadAirUnitsItemButtons() {
    _airUnitsItemButtons = FillPanel(AirUnitsAvailablePanel.Get(), ItemButton, MarketIds(645));
}

void CustomBattleWindowCtrl::OnChangeDifficultyToggle() {
    // The first toggle found on decides. With none on, as may happen while a group is switching
    // over, the last value stays.
    if (On(EasyToggle)) difficulty = Data::Difficulty::EASY;
    else if (On(MediumToggle)) difficulty = Data::Difficulty::MEDIUM;
    else if (On(HardToggle)) difficulty = Data::Difficulty::HARD;
}

void CustomBattleWindowCtrl::OnChangeMapLengthToggle() {
    if (On(ShortMapToggle)) mapLength = Data::MapLength::SHORT;
    else if (On(MediumMapToggle)) mapLength = Data::MapLength::MEDIUM;
    else if (On(LongMapToggle)) mapLength = Data::MapLength::LONG;
}

void CustomBattleWindowCtrl::OnChangeAISettingToggle() {
    // GROUPED_AGGRESSIVE, the field's initial value, has no toggle; with the toggles in place the
    // reset in SetOptions replaces it with BALANCED.
    if (On(AggressiveToggle)) aiSetting = Data::AISetting::AGGRESSIVE;
    else if (On(DefensiveToggle)) aiSetting = Data::AISetting::DEFENSIVE;
    else if (On(BalancedToggle)) aiSetting = Data::AISetting::BALANCED;
}

void CustomBattleWindowCtrl::OnChangeBGSelectionToggle() {
    // The position in this array makes the background's name: index 2, BG3, gives "BG_3".
    // Reordering it changes what each toggle selects.
    const eng::Handle<eng::Toggle>* bgs[] = {&BG1, &BG2, &BG3, &BG4, &BG5};
    for (int i = 0; i < 5; ++i)
        if (On(*bgs[i])) {
            selectedBG = "BG_" + std::to_string(i + 1);
            return;
        }
}

void CustomBattleWindowCtrl::OnValueChengedTrenchesInputField() {
    eng::InputField* f = TrenchesInputField.Get();
    if (!f) return;
    const std::string text = f->text();
    if (text.empty()) return; // reads as 0 without rewriting the field
    // Normalises as well as clamps: "12" becomes "5" and "03" becomes "3", while "4" is left
    // alone. The silent write keeps this handler from being called by its own correction.
    const std::string clamped = std::to_string(ReadTrenchCount(text));
    if (clamped != text) f->SetTextWithoutNotify(clamped);
}

void CustomBattleWindowCtrl::_FillSelections() {
    // Both lists are rebuilt from nothing, so they follow panel order and not the order of
    // tapping, and cannot hold a unit twice through repeated calls.
    _selectedUnits.clear();
    _selectedAirUnits.clear();
    for (auto& h : _itemButtons)
        if (CustomBattleWindowItemButtonCtrl* b = h.Get(); b && b->isOn()) _selectedUnits.push_back(b->itemId);
    for (auto& h : _airUnitsItemButtons)
        if (CustomBattleWindowItemButtonCtrl* b = h.Get(); b && b->isOn()) _selectedAirUnits.push_back(b->itemId);
}

void CustomBattleWindowCtrl::OnChangeItemButtonToggle() {
    if (_building) return;
    _selectedUnits.clear();
    _selectedAirUnits.clear();
    // Restarting the timer gathers quick taps into one read, 0.1 s after the last of them. Until
    // then both lists are empty, so code that needs them earlier has to call _FillSelections
    // itself, as OnClickPlay does.
    _selectionTimer.Cancel();
    eng::Handle<CustomBattleWindowCtrl> self(this);
    eng::TimerOptions options;
    options.owner = Id();
    _selectionTimer = eng::Timers::After(
        0.1f,
        [self] {
            if (CustomBattleWindowCtrl* w = self.Get()) w->_FillSelections();
        },
        options);
}

void CustomBattleWindowCtrl::OnClickPlay() {
    // Without newWorldOrder the press has no effect and the window stays open.
    if (!__Config::newWorldOrder) return;
    SceneController* sc = SceneController::instance.Get();
    if (!sc) return;
    // A toggle switched just now has not been read yet.
    if (_selectionTimer.IsPending()) {
        _selectionTimer.Cancel();
        // Left out, this would start the battle with the two lists that the last tap emptied.
        _FillSelections();
    }
    // A missing field counts as 2, the opening default, but a field that the player emptied counts
    // as 0.
    const int trenches = ReadTrenchCount(TrenchesInputField ? TrenchesInputField->text() : std::string("2"));
    std::string code = codeEditAvailable && CodeInputField ? CodeInputField->text() : std::string();
    if (code.size() > maxCodeLength) code.resize(maxCodeLength);
    // What the controls hold is read before Close; after it just the window's own fields are used.
    const bool rain = On(RainToggle);
    Close();
    sc->LoadCustomCampaign(difficulty, mapLength, aiSetting, trenches, _selectedUnits, _selectedAirUnits,
                           SceneController::MoraleFor(difficulty), selectedBG, code);
    // Rain is not an argument of the load call. It is started afterwards on the stage the
    // controller then holds, and skipped if there is none.
    if (rain)
        if (StageItemBaseCtrl* s = sc->stage.Get()) s->StartRain();
}

void CustomBattleWindowCtrl::OnClickBackButton() {
    Close();
    if (UIController* ui = UIController::instance.Get()) ui->ShowMainMenuWindow();
}

const eng::InvokeTable* CustomBattleWindowCtrl::GetInvokeTable() const {
    using C = CustomBattleWindowCtrl;
    static const auto table = eng::MakeInvokeTable<C>({{"OnClickPlay", &C::OnClickPlay},
                                                       {"OnClickBackButton", &C::OnClickBackButton}},
                                                      &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& CustomBattleWindowCtrl::Fields() {
    using C = CustomBattleWindowCtrl;
    // ItemButton is a template path and goes in through Template; the other entries are registered
    // with Add.
    static const eng::FieldTable table = eng::FieldsOf<C>()
                                             .Base<ClosableWindowCtrl>()
                                             .Template("ItemButton", &C::ItemButton)
                                             .Add("codeEditAvailable", &C::codeEditAvailable)
                                             .Add("EasyToggle", &C::EasyToggle)
                                             .Add("MediumToggle", &C::MediumToggle)
                                             .Add("HardToggle", &C::HardToggle)
                                             .Add("ShortMapToggle", &C::ShortMapToggle)
                                             .Add("MediumMapToggle", &C::MediumMapToggle)
                                             .Add("LongMapToggle", &C::LongMapToggle)
                                             .Add("AggressiveToggle", &C::AggressiveToggle)
                                             .Add("DefensiveToggle", &C::DefensiveToggle)
                                             .Add("BalancedToggle", &C::BalancedToggle)
                                             .Add("BG1", &C::BG1)
                                             .Add("BG2", &C::BG2)
                                             .Add("BG3", &C::BG3)
                                             .Add("BG4", &C::BG4)
                                             .Add("BG5", &C::BG5)
                                             .Add("RainToggle", &C::RainToggle)
                                             .Add("TrenchesInputField", &C::TrenchesInputField)
                                             .Add("CodeLabel", &C::CodeLabel)
                                             .Add("CodeInputField", &C::CodeInputField)
                                             .Add("UnitsAvailablePanel", &C::UnitsAvailablePanel)
                                             .Add("AirUnitsAvailablePanel", &C::AirUnitsAvailablePanel);
    return table;
}
PARKHAVEN_COMPONENT(CustomBattleWindowCtrl);
