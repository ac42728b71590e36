// The army screens: the unit stats panel with its entries and stat bars,
// the troops and truck windows, the deck window and deck tab, the booster
// page and the booster purchase window.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/play/BoosterPackItemCtrl.h"
#include "battle/play/BoosterPackPurchaseWindowCtrl.h"
#include "battle/play/ConfigurationItemComponentCtrl.h"
#include "battle/play/DeckWindowCtrl.h"
#include "battle/play/TroopsWindowCtrl.h"
#include "battle/play/TruckWindowCtrl.h"
#include "battle/play/UnitsStatsComponentCtrl.h"
#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "core/Utils.h"
#include "data/EconomyData.h"
#include "data/Items.h"
#include "data/SceneItemData.h"
#include "engine/core/invoke.h"
#include "engine/render/sprites.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/DataListComponentCtrl.h"
#include "ui/PopupComponentCtrl.h"
#include "ui/ColorPickerComponentCtrl.h"
#include "ui/ResourceItemCtrl.h"
#include "ui/TabComponentCtrl.h"
#include "ui/UIController.h"
#include "ui/WindowController.h"

namespace {
using Kind = UnitsStatsComponentCtrl::Type;
using Stat = ConfigurationItemComponentCtrl::Type;

// Both lookups give null when the catalogue is not loaded or the id has no record of that kind. A
// non-null result therefore also proves that Items::instance is set, and later code relies on this
// when it calls Items::instance without a check of its own.
const Data::SceneItemData* Item(int id) { return Items::instance ? Items::instance->GetSceneItemById(id) : nullptr; }
const Data::BoosterPackItemData* Pack(int id) { return Items::instance ? Items::instance->GetBoosterPackItem(id) : nullptr; }

// A handle that resolves to nothing is skipped, so callers can pass panels that a given layout
// leaves unassigned.
void Show(const eng::Handle<eng::GameObject>& h, bool shown) {
    if (eng::GameObject* go = h.Get()) go->SetActive(shown);
}


// The portrait of a unit or a booster pack.
std::shared_ptr<eng::Sprite> Portrait(int id) {
    // The unit record is tried first. A unit without a thumbnail name falls through to the pack
    // lookup under the same id, and if that fails too the result is null.
    if (const Data::SceneItemData* d = Item(id); d && d->renderData.thumbName) return eng::Sprites::Get(*d->renderData.thumbName);
    if (const Data::BoosterPackItemData* p = Pack(id)) return eng::Sprites::Get(p->spriteName);
    return nullptr;
}

// When no portrait is found the image keeps the sprite it had, so a reused image can still show
// the previous item.
void SetPortrait(eng::Image* img, int id) {
    if (!img) return;
    if (auto s = Portrait(id)) img->sprite = s;
}

// A missing catalogue or list gives an empty vector, so callers can loop over the result without a
// check.
std::vector<int> MarketIds(int listId) {
    const Data::MarketItemData* list = Items::instance ? Items::instance->GetMarketItem(listId) : nullptr;
    return list ? list->GetItems() : std::vector<int>{};
}

// The count doubles as the number of the top level: with 10 levels, level 10 is the last one. It
// is 0 without a catalogue.
int UnitLevelCount() { return Items::instance ? int(Items::instance->GetUnitLevels().size()) : 0; }

// Entries named by their item id ("Unit56"): one path per entry.
void NameEntries(DataListComponentCtrl& list, const std::string& prefix) {
    // The entry map is unset until the list has been given data, so naming has to follow SetData.
    if (!list.items) return;
    for (auto& [id, h] : *list.items)
        if (UIBehaviour* e = h.Get()) e->gameObject()->name = prefix + std::to_string(id);
}
} // namespace

// ================================================================ stat bar

std::string ConfigurationItemComponentCtrl::FormatValue(float value, Type statType) {
    // Range is shown in tenths as a whole number, rounded down: 2.57 becomes 25.7 and reads "25".
    // The other stats keep one decimal, so 12.34 reads "12.3".
    if (statType == Type::RANGE) return std::to_string(int(std::floor(value * 10.0f)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", double(value));
    return buf;
}

// The guard keeps a stat whose top value is zero from dividing by zero; its bar is then empty. The
// result may exceed 1, which _SetProgress clamps.
float ConfigurationItemComponentCtrl::Share(float value, float top) { return top > 0.0f ? value / top : 0.0f; }

void ConfigurationItemComponentCtrl::Awake() {
    // The width the bar has at this point counts as 100 percent. The fillers are sized from it
    // later, so it has to be read before SetData draws them.
    if (eng::RectTransform* bar = ProgressBar.Get()) _barFullWidth = bar->sizeDelta.x;
}

void ConfigurationItemComponentCtrl::_SetProgress(eng::RectTransform* filler, float value) {
    // The clamp keeps a filler inside its bar even when the share passes 1. With a full width of
    // 200, a share of 0.25 gives a filler 50 wide; the height is left alone.
    if (filler) filler->sizeDelta = glm::vec2(std::clamp(value, 0.0f, 1.0f) * _barFullWidth, filler->sizeDelta.y);
}

// Fills one stat row for an item: the value at its current level as text, and two fillers that
// measure the current and the next level against the value at the top level. The row hides itself
// when the item has no unit record or the stat is not above zero.
void ConfigurationItemComponentCtrl::SetData(int itemId, Type statType) {
    type = statType;
    // For a duration the type is stored and nothing else happens: text, fillers and active state
    // stay as they are.
    if (statType == Type::DURATION) return;
    const Data::SceneItemData* d = Item(itemId);
    if (!d) {
        gameObject()->SetActive(false);
        return;
    }
    _itemLevel = Items::instance->GetItemLevel(itemId);
    const int levels = UnitLevelCount();
    // The stat type is passed on as a plain int, so the order of the enum values has to agree with
    // what GetLevelItemValue expects.
    const float value = Utils::GetLevelItemValue(*d, _itemLevel, false, int(statType));
    // The full bar stands for the top level of this same item, not for the best unit in the game.
    // With 20 now, 22 at the next level and 40 at the top, the fillers take 0.5 and 0.55 of the
    // width.
    const float top = Utils::GetLevelItemValue(*d, levels, false, int(statType));
    // At the top level this asks for one level beyond the last. Whatever share comes back, the
    // clamp in _SetProgress keeps the filler within the bar.
    const float next = Utils::GetLevelItemValue(*d, _itemLevel + 1, false, int(statType));
    Utils::ChangeText(ValueText.Get(), FormatValue(value, statType));
    _SetProgress(ProgressFiller.Get(), Share(value, top));
    _SetProgress(ProgressFillerNextLevel.Get(), Share(next, top));
    // A hidden row does not come back by itself when the owner moves on to another unit, which is
    // why the stats panel activates the rows before it calls SetData.
    gameObject()->SetActive(value > 0.0f);
}

const eng::FieldTable& ConfigurationItemComponentCtrl::Fields() {
    using C = ConfigurationItemComponentCtrl;
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The strings are the names the members are registered under; renaming a member
    // does not change its string.
    static const eng::FieldTable table = eng::FieldsOf<C>()
                                             .Base<UIBehaviour>()
                                             .Add("ProgressBar", &C::ProgressBar)
                                             .Add("ProgressFiller", &C::ProgressFiller)
                                             .Add("ProgressFillerNextLevel", &C::ProgressFillerNextLevel)
                                             .Add("ValueText", &C::ValueText);
    return table;
}
PARKHAVEN_COMPONENT(ConfigurationItemComponentCtrl);

// ================================================================ stats panel

int UnitsStatsComponentCtrl::MarketListOf(Type kind) {
    // These market list ids are repeated as plain numbers in UnlockedBetween (159, 645) and in the
    // deck lists, so a change here has to be made there as well. A value outside the enum gives
    // -1, and LoadItemButtons stops if no list is found for it.
    switch (kind) {
    case Type::TROOP: return 159;
    case Type::TRUCK: return 260;
    case Type::BOOSTERS: return 451;
    case Type::AIR_UNITS: return 645;
    }
    return -1;
}

const char* UnitsStatsComponentCtrl::TitleOf(Type kind) {
    switch (kind) {
    case Type::TROOP: return "TROOPS";
    case Type::TRUCK: return "TRUCKS";
    case Type::BOOSTERS: return "BOOSTERS";
    case Type::AIR_UNITS: return "AIR UNITS";
    }
    return "";
}

// Clears what the layout may have left visible, so nothing stale shows before Init picks a list
// and a first entry.
void UnitsStatsComponentCtrl::Awake() {
    Show(UnlockedInfoPanel, false);
    Utils::ChangeText(DescriptionText.Get(), "");
    Show(ArmatureUI, false);
}

// Switches the panel to one kind of item. The type must be set and the old selection dropped
// before LoadItemButtons, because the first entry selects itself while the list is being filled.
// That selection already runs Refresh, which reads the type.
void UnitsStatsComponentCtrl::Init(Type kind) {
    type = kind;
    _armatureUIPrefabMap.clear();
    _selectedItem.Reset();
    LoadItemButtons();
    Show(ArmatureUI, kind == Type::TROOP);
    Utils::ChangeText(LeftContainerTitleLabel.Get(), TitleOf(kind));
}

// Builds one entry per id in the market list of the current type. The entries report back through
// SelectItem, so the panel's details are filled as a side effect of filling the list.
void UnitsStatsComponentCtrl::LoadItemButtons() {
    DataListComponentCtrl* list = DataList.Get();
    const int listId = MarketListOf(type);
    // The check comes before Clear, so when the market list is missing the entries already shown
    // stay in place.
    if (!list || !Items::instance || !Items::instance->GetMarketItem(listId)) return;
    const std::vector<int> ids = MarketIds(listId);
    auto options = std::make_shared<DataListComponentOptions>();
    options->prefab = UnitItemButton;
    for (size_t i = 0; i < ids.size(); ++i) {
        // Item 68 is left out here, in the deck lists and in UnlockedBetween; keep the three in
        // step.
        if (ids[i] == 68) continue;
        auto o = std::make_shared<UnitItemButtonOptions>();
        o->id = ids[i];
        o->type = type;
        // The entry made from index 0 is flagged, and its SetData then selects it, so the panel
        // opens with details without a click.
        o->selected = i == 0;
        options->list.push_back(o);
    }
    list->Clear();
    list->SetData(options);
    // Naming needs the finished entries, so it follows SetData. Item 56, for example, becomes
    // "Unit56".
    NameEntries(*list, "Unit");
}

// Moves the highlight from the old entry to the new one and redraws the details. It is reached
// from a click on an entry and from the SetData of the flagged entry.
void UnitsStatsComponentCtrl::SelectItem(UnitItemButtonCtrl* button) {
    // A second click on the selected entry does nothing, not even a redraw. The scene controller
    // is required because Refresh asks it about the cost without checking again.
    if (!SceneController::instance || !button || _selectedItem.Get() == button) return;
    if (UnitItemButtonCtrl* old = _selectedItem.Get()) old->SetSelected(false);
    // Stored before Refresh, which takes the item to show from this handle.
    _selectedItem = button;
    button->SetSelected(true);
    Refresh();
}

// Redraws the panel for the selected entry: entries first, then texts, price, stat rows and
// preview, and last the choice between the rank notice and the action button. It runs on a new
// selection and after a successful purchase, so it must give the right result when repeated for
// the same item.
void UnitsStatsComponentCtrl::Refresh() {
    UnitItemButtonCtrl* selected = _selectedItem.Get();
    if (!selected) return;
    // The active entries are refreshed first because this recomputes their isLocked, which is read
    // from the selected entry further down.
    if (DataListComponentCtrl* list = DataList.Get())
        for (UIBehaviour* b : list->GetItems())
            if (auto* e = dynamic_cast<UnitItemButtonCtrl*>(b); e && e->gameObject()->activeSelf()) e->Refresh();
    // Both panels are hidden up front, so the early returns for boosters and for a missing record
    // leave neither of them showing the previous item's state.
    Show(NeedPlayerRankPanel, false);
    Show(ActionButtonPanel, false);
    const int id = selected->itemId;
    if (type == Type::BOOSTERS) {
        // A pack has no unit record: its own name and text.
        if (const Data::BoosterPackItemData* p = Pack(id)) {
            Utils::ChangeText(UnitNameText.Get(), p->name);
            Utils::ChangeText(DescriptionText.Get(), p->description);
        }
        return;
    }
    const bool locked = selected->isLocked;
    const Data::SceneItemData* d = Item(id);
    if (!d) return;
    const int level = Items::instance->GetItemLevel(id);
    Utils::ChangeText(UnitNameText.Get(), d->name);
    Utils::ChangeText(DescriptionText.Get(), d->description);
    // An action is offered below the top level and when the unit has a price. With 10 levels, a
    // unit at level 9 can still be raised and one at level 10 cannot.
    const bool canHire = level < UnitLevelCount() && d->hireCost.has_value();
    if (canHire) {
        Utils::ChangeText(ActionLabel.Get(), "HIRE");
        if (eng::Image* bg = ActionButtonBG.Get()) bg->color = ActionButtonColorHire;
        if (ResourceItemCtrl* cost = CostItem.Get()) {
            auto o = std::make_shared<ResourceItemOptions>();
            o->id = d->hireCost->costType;
            o->count = d->hireCost->cost;
            // Whether the player can pay is handed to the cost display and does not hide the
            // button. Whether the purchase goes through is decided by HireTroop on the click.
            o->isAvailable = SceneController::instance->IsCostAvailable(d->hireCost->costType, d->hireCost->cost);
            cost->SetData(o);
        }
    }
    for (auto& [h, stat] : {std::pair{DamageItem, Stat::DAMAGE}, {RangeItem, Stat::RANGE}, {HealthItem, Stat::HEALTH},
                            {SpeedItem, Stat::SPEED}, {DurationItem, Stat::DURATION}})
        if (ConfigurationItemComponentCtrl* bar = h.Get()) {
            // Activated before SetData because that call may have hidden the row for the previous
            // unit, and may hide it again for this one.
            bar->gameObject()->SetActive(true);
            bar->SetData(id, stat);
        }
    if (type == Type::TRUCK) {
        // The truck preview belongs to the enclosing window, not to this panel. When the panel
        // sits elsewhere no parent is found and the step is skipped.
        if (TruckWindowCtrl* truck = GetComponentInParent<TruckWindowCtrl>()) truck->OnSelectTruck(id);
    } else if (type == Type::TROOP || type == Type::AIR_UNITS) {
        ShowArmatureUIPrefab(id);
    }
    Utils::ChangeText(UnitLevelText.Get(), std::to_string(level));
    // The rank texts are written for locked units alone; for the others the panel that holds them
    // is hidden just below.
    if (locked) {
        Utils::ChangeText(NeedPlayerRankInfoLabel.Get(), "Need Player Rank ");
        Utils::ChangeText(NeedPlayerRankInfoText.Get(), std::to_string(d->unlockRank));
    }
    Show(NeedPlayerRankPanel, locked);
    // At the top level the hire would take coins for nothing: no action.
    if (eng::GameObject* b = ActionButton.Get())
        if (auto* sel = b->GetComponent<eng::Selectable>()) sel->interactable = !locked;
    // The two panels exclude each other. A locked unit shows the rank notice, an unlocked one with
    // a further level and a price shows the button, and an unlocked one at the top level shows
    // neither.
    Show(ActionButtonPanel, !locked && canHire);
}

// Shows the animated figure of a unit and hides the one shown before. Figures are created on first
// use and kept by item id, so going back to a unit reuses its figure.
void UnitsStatsComponentCtrl::ShowArmatureUIPrefab(int itemId) {
    if (eng::GameObject* shown = _activedArmatureUIPrefab.Get()) shown->SetActive(false);
    // The still portrait is set whether or not a figure exists, so a unit without one is still
    // pictured.
    if (eng::Image* img = PreviewImage.Get()) SetPortrait(img, itemId);
    eng::GameObject* figure = nullptr;
    // The map holds handles, so an entry can outlive its figure. A handle that resolves to null is
    // treated like a missing entry, and a new figure replaces it.
    if (auto it = _armatureUIPrefabMap.find(itemId); it != _armatureUIPrefabMap.end()) figure = it->second.Get();
    if (!figure) {
        UIController* ui = UIController::instance.Get();
        eng::GameObject* holder = ArmatureUIPrefabPlaceHolder.Get();
        eng::GameObject* source = ui ? ui->GetArmatureUIPrefabById(itemId) : nullptr;
        // Without a source or a place to put it, the method ends with the old figure already
        // hidden and none shown in its place.
        if (!source || !holder) return;
        figure = Utils::CreateInstance(source, holder->transform(), true);
        if (!figure) return;
        // Puts the figure at the origin of its holder, whatever offset the source carried.
        figure->transform()->localPosition = glm::vec3(0.0f);
        _armatureUIPrefabMap[itemId] = figure;
    }
    figure->SetActive(true);
    _activedArmatureUIPrefab = figure;
}

// Boosters and units go through different calls on the scene controller. The panel is redrawn on
// success, since the level, price and bars have then moved on; after a refusal it stays as it was.
void UnitsStatsComponentCtrl::OnClickActionButton() {
    UnitItemButtonCtrl* selected = _selectedItem.Get();
    SceneController* sc = SceneController::instance.Get();
    if (!selected || !sc) return;
    const bool ok = type == Type::BOOSTERS ? sc->UpgradeBooster(selected->itemId) : sc->HireTroop(selected->itemId);
    if (ok) Refresh();
}

// Flips between troops and air units and rebuilds the list. For trucks and boosters the type is
// unchanged, so Init reloads the same list and returns the selection to its first entry.
void UnitsStatsComponentCtrl::_SwitchTroopType() {
    if (type == Type::TROOP) type = Type::AIR_UNITS;
    else if (type == Type::AIR_UNITS) type = Type::TROOP;
    Init(type);
}

const eng::InvokeTable* UnitsStatsComponentCtrl::GetInvokeTable() const {
    using U = UnitsStatsComponentCtrl;
    // Maps names to handlers so that they can be called by string. A handler that is renamed needs
    // its string checked too.
    static const auto table = eng::MakeInvokeTable<U>({{"OnClickActionButton", &U::OnClickActionButton},
                                                       {"OnClickRightButton", &U::OnClickRightButton},
                                                       {"OnClickLeftButton", &U::OnClickLeftButton}});
    return &table;
}

const eng::FieldTable& UnitsStatsComponentCtrl::Fields() {
    using U = UnitsStatsComponentCtrl;
    static const eng::FieldTable table = eng::FieldsOf<U>()
                                             .Base<UIBehaviour>()
                                             .Template("UnitItemButton", &U::UnitItemButton)
                                             .Add("DataList", &U::DataList)
                                             .Add("LeftContainerTitleLabel", &U::LeftContainerTitleLabel)
                                             .Add("UnitNameText", &U::UnitNameText)
                                             .Add("DescriptionText", &U::DescriptionText)
                                             .Add("UnitLevelText", &U::UnitLevelText)
                                             .Add("ActionButtonPanel", &U::ActionButtonPanel)
                                             .Add("ActionButton", &U::ActionButton)
                                             .Add("ActionLabel", &U::ActionLabel)
                                             .Add("ActionButtonBG", &U::ActionButtonBG)
                                             .Add("ActionButtonColorHire", &U::ActionButtonColorHire)
                                             .Add("CostItem", &U::CostItem)
                                             .Add("NeedPlayerRankPanel", &U::NeedPlayerRankPanel)
                                             .Add("NeedPlayerRankInfoLabel", &U::NeedPlayerRankInfoLabel)
                                             .Add("NeedPlayerRankInfoText", &U::NeedPlayerRankInfoText)
                                             .Add("UnlockedInfoPanel", &U::UnlockedInfoPanel)
                                             .Add("DamageItem", &U::DamageItem)
                                             .Add("RangeItem", &U::RangeItem)
                                             .Add("HealthItem", &U::HealthItem)
                                             .Add("SpeedItem", &U::SpeedItem)
                                             .Add("DurationItem", &U::DurationItem)
                                             .Add("ArmatureUI", &U::ArmatureUI)
                                             .Add("ArmatureUIPrefabPlaceHolder", &U::ArmatureUIPrefabPlaceHolder)
                                             .Add("PreviewImage", &U::PreviewImage);
    return table;
}
PARKHAVEN_COMPONENT(UnitsStatsComponentCtrl);

// ---- list entry ----
void UnitItemButtonCtrl::SetData(UIBehaviourOptionsPtr data) {
    UIBehaviour::SetData(data);
    auto o = OptionsAs<UnitItemButtonOptions>(data);
    if (!o) return;
    itemId = o->id;
    type = o->type;
    selected = o->selected;
    // Refresh works out isLocked and must run before the selection below, because the panel reads
    // that flag as soon as the entry is selected.
    Refresh();
    // The highlight is cleared first; a flagged entry gets it back through the panel's SelectItem,
    // which also takes it from the entry selected before.
    SetSelected(false);
    if (!_parent) _parent = GetComponentInParent<UnitsStatsComponentCtrl>();
    if (selected)
        if (UnitsStatsComponentCtrl* p = _parent.Get()) p->SelectItem(this);
}

// Tells units from booster packs by which lookup succeeds. Units have a level and a lock by item,
// packs have a lock of their own and no level, and an id with neither record counts as unlocked.
void UnitItemButtonCtrl::Refresh() {
    SetPortrait(Thumb.Get(), itemId);
    if (const Data::SceneItemData* d = Item(itemId)) {
        isLocked = Utils::IsItemLocked(itemId);
        Show(LevelPanel, true);
        Utils::ChangeText(LevelText.Get(), std::to_string(Items::instance->GetItemLevel(itemId)));
        (void)d;
    } else if (const Data::BoosterPackItemData* p = Pack(itemId)) {
        isLocked = !Utils::IsBoosterPackUnlocked(p->itemId);
        Show(LevelPanel, false);
    } else {
        isLocked = false;
        Show(LevelPanel, false);
    }
    Show(LockImage, isLocked);
}

void UnitItemButtonCtrl::SetSelected(bool isTrue) {
    if (eng::Image* bg = BG.Get()) bg->color = isTrue ? SelectedColor : eng::Color::White();
}

// The panel found in SetData is used when there is one; otherwise the parents are searched on the
// click.
void UnitItemButtonCtrl::OnClickThis() {
    if (UnitsStatsComponentCtrl* p = _parent ? _parent.Get() : GetComponentInParent<UnitsStatsComponentCtrl>()) p->SelectItem(this);
}

const eng::InvokeTable* UnitItemButtonCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<UnitItemButtonCtrl>({{"OnClickThis", &UnitItemButtonCtrl::OnClickThis}});
    return &table;
}

const eng::FieldTable& UnitItemButtonCtrl::Fields() {
    using U = UnitItemButtonCtrl;
    static const eng::FieldTable table = eng::FieldsOf<U>()
                                             .Base<UIBehaviour>()
                                             .Add("BG", &U::BG)
                                             .Add("Thumb", &U::Thumb)
                                             .Add("LockImage", &U::LockImage)
                                             .Add("LevelPanel", &U::LevelPanel)
                                             .Add("LevelText", &U::LevelText)
                                             .Add("SelectedColor", &U::SelectedColor);
    return table;
}
PARKHAVEN_COMPONENT(UnitItemButtonCtrl);

// ---- unlocked unit cell ----
void UnlockedUnitItemCtrl::SetData(UIBehaviourOptionsPtr data) {
    UIBehaviour::SetData(data);
    auto o = OptionsAs<UnlockedUnitItemOptions>(data);
    // The id comes from the first source that has one: itemId in the cell's own options, then
    // their general id, then the id of plain options. With itemId 0 and id 56, unit 56 is shown.
    const int id = o ? (o->itemId ? o->itemId : o->id) : (data ? data->id : 0);
    const Data::SceneItemData* d = Item(id);
    if (!d) return;
    SetPortrait(Thumb.Get(), id);
    Utils::ChangeText(NameText.Get(), d->name);
}

// Lists the units that a rise in rank opens. The lower rank is excluded and the upper one
// included: from 3 to 5 gives the units of ranks 4 and 5, and equal ranks give an empty list.
// Troops come before air units, in market order.
std::vector<int> UnlockedUnitItemCtrl::UnlockedBetween(int fromRank, int toRank) {
    std::vector<int> out;
    for (int listId : {159, 645})
        for (int id : MarketIds(listId))
            if (const Data::SceneItemData* d = Item(id); d && id != 68 && d->unlockRank > fromRank && d->unlockRank <= toRank)
                out.push_back(id);
    return out;
}

const eng::FieldTable& UnlockedUnitItemCtrl::Fields() {
    using U = UnlockedUnitItemCtrl;
    static const eng::FieldTable table =
        eng::FieldsOf<U>().Base<UIBehaviour>().Add("Thumb", &U::Thumb).Add("NameText", &U::NameText);
    return table;
}
PARKHAVEN_COMPONENT(UnlockedUnitItemCtrl);

// ================================================================ troops window

eng::Handle<TroopsWindowCtrl> TroopsWindowCtrl::instance;

void TroopsWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void TroopsWindowCtrl::OnDestroy() {
    // The handle is cleared only if it still points at this window. A newer window may have taken
    // it over, and must not lose it when the old one is destroyed.
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

void TroopsWindowCtrl::SetOptions(ClosableWindowOptionsPtr options) {
    ClosableWindowCtrl::SetOptions(std::move(options));
    Init();
}

// May run again on the same window, as each SetOptions leads here. The tab subscription is made
// once, guarded by its id being 0, and a filling routine that is still waiting is replaced, so the
// contents are not filled twice.
void TroopsWindowCtrl::Init() {
    instance = this;
    if (TabComponentCtrl* tabs = TabComponent.Get(); tabs && _tabSubscription == 0)
        _tabSubscription = tabs->onSelectTab.Subscribe([this](int) { OnSelectTab(); }, Id());
    if (!SceneController::instance) return;
    StopRoutine(_init);
    _init = StartRoutine(_InitRoutine());
}

eng::Routine TroopsWindowCtrl::_InitRoutine() {
    // The contents are filled a tenth of a second after Init. The handles are resolved after the
    // wait, so parts that went away in the meantime are skipped.
    co_await eng::WaitForSeconds{0.1f};
    if (DeckContentsCtrl* d = DeckContents.Get()) d->Init();
    if (UnitsStatsComponentCtrl* u = UnitsStatsComponent.Get()) u->Init(UnitsStatsComponentCtrl::Type::TROOP);
    // The first tab is opened last, once the deck and the stats panel have been filled.
    if (TabComponentCtrl* tabs = TabComponent.Get()) tabs->SelectTab(0);
}

void TroopsWindowCtrl::OnSelectTab() {
    // The tab index is cast straight to the enum, so the order of the Tab values must follow the
    // order of the tabs in the layout.
    if (TabComponentCtrl* tabs = TabComponent.Get()) selectedTab = Tab(tabs->selectedTabIndex);
}

const eng::FieldTable& TroopsWindowCtrl::Fields() {
    using T = TroopsWindowCtrl;
    static const eng::FieldTable table = eng::FieldsOf<T>()
                                             .Base<ClosableWindowCtrl>()
                                             .Add("TabComponent", &T::TabComponent)
                                             .Add("DeckContents", &T::DeckContents)
                                             .Add("UnitsStatsComponent", &T::UnitsStatsComponent)
                                             .Add("BoosterContents", &T::BoosterContents);
    return table;
}
PARKHAVEN_COMPONENT(TroopsWindowCtrl);

// ================================================================ truck window

eng::Handle<TruckWindowCtrl> TruckWindowCtrl::instance;

void TruckWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void TruckWindowCtrl::OnDestroy() {
    // As in the troops window, a newer instance that has taken the handle keeps it.
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

void TruckWindowCtrl::SetOptions(ClosableWindowOptionsPtr options) {
    ClosableWindowCtrl::SetOptions(std::move(options));
    Init();
}

void TruckWindowCtrl::Init() {
    instance = this;
    if (!SceneController::instance) return;
    // Stops a filling routine left from an earlier call, so repeated options lead to one fill.
    StopRoutine(_init);
    _init = StartRoutine(_InitRoutine());
}

eng::Routine TruckWindowCtrl::_InitRoutine() {
    co_await eng::WaitForSeconds{0.1f};
    // Filling the list selects its first truck, and the panel then calls OnSelectTruck on this
    // window, so the truck preview appears without a click.
    if (UnitsStatsComponentCtrl* u = UnitsStatsComponent.Get()) u->Init(UnitsStatsComponentCtrl::Type::TRUCK);
}

// Called by the stats panel from Refresh, so it runs for a new selection and again for the same
// truck after a successful hire. It has to be harmless when repeated.
void TruckWindowCtrl::OnSelectTruck(int truckId) {
    if (WindowController* wc = WindowController::instance.Get()) wc->ShowTruckContainer(true, truckId);
    selectedTruck = truckId;
}

void TruckWindowCtrl::OnClickSkinButton() {
    UIController* ui = UIController::instance.Get();
    eng::GameObject* anchor = SkinButton.Get();
    if (!ui || !anchor) return;
    auto popup = std::make_shared<PopupComponentOptions>();
    popup->direction = PopupComponentOptions::Direction::TOP;
    // The popup is anchored a quarter of a unit above the button and opens upwards from there.
    popup->position = anchor->transform()->position() + glm::vec3(0.0f, 0.25f, 0.0f);
    popup->title = "PAINT";
    popup->listOptions = std::make_shared<DataListComponentOptions>();
    popup->listOptions->prefab = ColorPicker;
    auto cell = std::make_shared<ColorPickerComponentOptions>();
    cell->id = 0;
    cell->skinColor = Data::SkinColor::DEFAULT;
    // The list gets a single cell, the colour picker itself, opened on the default colour.
    popup->listOptions->list.push_back(cell);
    ui->ShowPopup(popup);
}

void TruckWindowCtrl::OnSelectSkinColor(Data::SkinColor) {}

const eng::InvokeTable* TruckWindowCtrl::GetInvokeTable() const {
    using T = TruckWindowCtrl;
    // The table of the base window is passed as a fallback, so names handled by the base class can
    // still be found through this one.
    static const auto table = eng::MakeInvokeTable<T>({{"OnClickSkinButton", &T::OnClickSkinButton},
                                                       {"OnClickSelectButton", &T::OnClickSelectButton}},
                                                      &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& TruckWindowCtrl::Fields() {
    using T = TruckWindowCtrl;
    static const eng::FieldTable table = eng::FieldsOf<T>()
                                             .Base<ClosableWindowCtrl>()
                                             .Template("ColorPicker", &T::ColorPicker)
                                             .Add("SkinButton", &T::SkinButton)
                                             .Add("UnitsStatsComponent", &T::UnitsStatsComponent);
    return table;
}
PARKHAVEN_COMPONENT(TruckWindowCtrl);

// ================================================================ deck

void OrderListEntries(DataListComponentCtrl& list, const std::vector<int>& ids) {
    // Walks the ids backwards because each step moves an entry to the very front. For 5, 7, 9 it
    // moves 9, then 7, then 5, which leaves 5, 7, 9. Ids without an entry, such as the skipped
    // item 68 or a removed unit, are passed over.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
        if (UIBehaviour* entry = list.GetItem(*it)) entry->transform()->SetAsFirstSibling();
}

void DeckContentItemCtrl::SetData(UIBehaviourOptionsPtr data) {
    UIBehaviour::SetData(data);
    if (!data) return;
    itemId = data->id;
    // Plain options are accepted as well; the type then keeps its earlier value.
    if (auto o = OptionsAs<DeckContentItemOptions>(data)) type = o->type;
    SetPortrait(Thumb.Get(), itemId);
    if (const Data::SceneItemData* d = Item(itemId)) Utils::ChangeText(NameText.Get(), d->name);
    // Applies the stored state again, so giving an entry new data does not change whether it is
    // ticked.
    SetSelected(isSelected);
}

void DeckContentItemCtrl::SetSelected(bool isTrue) {
    isSelected = isTrue;
    Show(ToggleGraphic, isTrue);
}

const eng::FieldTable& DeckContentItemCtrl::Fields() {
    using D = DeckContentItemCtrl;
    static const eng::FieldTable table = eng::FieldsOf<D>()
                                             .Base<UIBehaviour>()
                                             .Add("ToggleGraphic", &D::ToggleGraphic)
                                             .Add("Thumb", &D::Thumb)
                                             .Add("NameText", &D::NameText);
    return table;
}
PARKHAVEN_COMPONENT(DeckContentItemCtrl);

eng::Handle<DeckWindowCtrl> DeckWindowCtrl::instance;

void DeckWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void DeckWindowCtrl::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

namespace {
// Fills a deck list from a market list; the two lists of the deck window and the deck tab share
// it. Naming and ordering act on existing entries, so both must follow SetData.
void RenderDeckList(DataListComponentCtrl* list, int listId, const std::string& prefab) {
    if (!list) return;
    const std::vector<int> ids = MarketIds(listId);
    auto options = std::make_shared<DataListComponentOptions>();
    options->prefab = prefab;
    for (int id : ids) {
        if (id == 68) continue;
        auto o = std::make_shared<DeckContentItemOptions>();
        o->id = id;
        o->type = DeckContentItemOptions::Type::DECK_ITEM;
        options->list.push_back(o);
    }
    list->Clear();
    list->SetData(options);
    NameEntries(*list, "Unit");
    OrderListEntries(*list, ids);
}
} // namespace

void DeckWindowCtrl::SetOptions(ClosableWindowOptionsPtr options) {
    instance = this;
    ClosableWindowCtrl::SetOptions(options);
    RenderUnitItems();
    RenderAirUnitItems();
    auto o = OptionsAs<DeckWindowOptions>(options);
    // Options of another kind, or none, give mission 0, and the title then reads "BATTLE 0".
    _selectedMission = o ? o->mission : 0;
    Utils::ChangeText(MissionText.Get(), "BATTLE " + std::to_string(_selectedMission));
}

void DeckWindowCtrl::RenderUnitItems() { RenderDeckList(TroopsDataList.Get(), 159, DeckContentItem); }
void DeckWindowCtrl::RenderAirUnitItems() { RenderDeckList(AirUnitsDataList.Get(), 645, DeckContentItem); }

void DeckWindowCtrl::OnClickBattleButton() {
    SceneController* sc = SceneController::instance.Get();
    // The payment is the last of the three conditions, so nothing is spent when the scene or the
    // catalogue is absent. If it is refused, the window stays open and no battle is loaded.
    if (!sc || !Items::instance || !sc->UseCost(257, Items::instance->missionCost)) return;
    Close();
    // Battle mission N, not driving level N (LoadCampaign).
    sc->LoadBattleCampaign(_selectedMission);
}

void DeckWindowCtrl::OnClickBackButton() {
    Close();
    if (UIController* ui = UIController::instance.Get()) ui->ShowMainMenuWindow();
}

const eng::InvokeTable* DeckWindowCtrl::GetInvokeTable() const {
    using D = DeckWindowCtrl;
    static const auto table =
        eng::MakeInvokeTable<D>({{"OnClickBattleButton", &D::OnClickBattleButton}}, &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& DeckWindowCtrl::Fields() {
    using D = DeckWindowCtrl;
    static const eng::FieldTable table = eng::FieldsOf<D>()
                                             .Base<ClosableWindowCtrl>()
                                             .Template("DeckContentItem", &D::DeckContentItem)
                                             .Add("TroopsDataList", &D::TroopsDataList)
                                             .Add("AirUnitsDataList", &D::AirUnitsDataList)
                                             .Add("MissionText", &D::MissionText);
    return table;
}
PARKHAVEN_COMPONENT(DeckWindowCtrl);

void DeckContentsCtrl::Init() {
    // The list is built the first time only, recognised by its entry map being unset. Later calls
    // just put the existing entries in order, so they do not rebuild a deck the player has
    // changed.
    if (DataListComponentCtrl* list = TroopsDataList.Get(); list && !list->items)
        RenderDeckList(list, 159, DeckContentItem);
    RenderTroops();
}

// Restores market order among the entries that are present; it neither adds nor removes any.
void DeckContentsCtrl::RenderTroops() {
    if (DataListComponentCtrl* list = TroopsDataList.Get()) OrderListEntries(*list, MarketIds(159));
}

void DeckContentsCtrl::OnClickRemoveUnitItem(int itemId) {
    if (DataListComponentCtrl* list = TroopsDataList.Get()) list->Remove(itemId);
    RenderTroops();
}

void DeckContentsCtrl::OnEnable() {
    if (UIController::instance) RenderTroops();
}

const eng::FieldTable& DeckContentsCtrl::Fields() {
    using D = DeckContentsCtrl;
    static const eng::FieldTable table =
        eng::FieldsOf<D>().Template("DeckContentItem", &D::DeckContentItem).Add("TroopsDataList", &D::TroopsDataList);
    return table;
}
PARKHAVEN_COMPONENT(DeckContentsCtrl);

// ================================================================ boosters

void BoosterContentsCtrl::OnEnable() {
    // If the interface is not up yet, isInited stays false and the next enable tries again. After
    // the first start, further enables do nothing.
    if (!UIController::instance || isInited) return;
    Init();
}

void BoosterContentsCtrl::Init() {
    // Set before the routine starts, because the routine waits first. Turning the page off and on
    // during that wait would otherwise start a second one.
    isInited = true;
    StartRoutine(_StartUp());
}

eng::Routine BoosterContentsCtrl::_StartUp() {
    co_await eng::WaitForSeconds{0.1f};
    ++_initCount;
    if (UnitsStatsComponentCtrl* u = BoostersStatsComponent.Get()) u->Init(UnitsStatsComponentCtrl::Type::BOOSTERS);
    // One button per pack, locked below its rank.
    for (BoosterPackItemButtonCtrl* b : gameObject()->GetComponentsInChildren<BoosterPackItemButtonCtrl>(true)) {
        // Init comes before the id is read, so the lookup uses the id the button has once it is
        // set up.
        b->Init();
        const Data::BoosterPackItemData* p = Pack(b->id);
        // A button whose id has no pack record is locked too, as there would be nothing to buy.
        b->SetLocked(!p || !Utils::IsBoosterPackUnlocked(b->id));
    }
}

const eng::FieldTable& BoosterContentsCtrl::Fields() {
    using B = BoosterContentsCtrl;
    static const eng::FieldTable table = eng::FieldsOf<B>().Add("BoostersStatsComponent", &B::BoostersStatsComponent);
    return table;
}
PARKHAVEN_COMPONENT(BoosterContentsCtrl);

eng::Handle<BoosterPackPurchaseWindowCtrl> BoosterPackPurchaseWindowCtrl::instance;

void BoosterPackPurchaseWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void BoosterPackPurchaseWindowCtrl::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

void BoosterPackPurchaseWindowCtrl::SetOptions(ClosableWindowOptionsPtr options) {
    instance = this;
    ClosableWindowCtrl::SetOptions(options);
    // The options are kept because the action to run on confirmation is taken from them in
    // OnClickUseButton.
    _options = OptionsAs<BoosterPackPurchaseWindowOptions>(options);
    const Data::BoosterPackItemData* p = _options ? Pack(_options->itemId) : nullptr;
    // For an unknown pack the window stays open with the texts, icon and price it already had.
    if (!p) return;
    if (eng::Image* icon = Icon.Get())
        if (auto s = eng::Sprites::Get(p->spriteName)) icon->sprite = s;
    Utils::ChangeText(NameText.Get(), p->name);
    Utils::ChangeText(DescriptionText.Get(), p->description);
    char buf[48];
    // The duration is rounded to the nearest whole second: 29.6 reads "30 s", and a half rounds
    // up, so 7.5 reads "8 s".
    std::snprintf(buf, sizeof buf, "%d s", int(std::lround(p->duration)));
    Utils::ChangeText(DurationText.Get(), buf);
    if (ResourceItemCtrl* price = PriceItem.Get()) {
        auto o = std::make_shared<ResourceItemOptions>();
        o->id = p->cost.costType;
        o->count = p->cost.cost;
        // Without a scene controller there is nobody to ask, so the price is marked as not
        // affordable.
        o->isAvailable = SceneController::instance && SceneController::instance->IsCostAvailable(p->cost.costType, p->cost.cost);
        price->SetData(o);
    }
}

void BoosterPackPurchaseWindowCtrl::OnClickUseButton() {
    // Once: the options' action is taken before it runs.
    std::function<void()> success = _options ? std::move(_options->OnSuccess) : nullptr;
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly. A
    // second click then finds no action and merely closes the window.
    if (_options) _options->OnSuccess = nullptr;
    Close();
    // Runs after Close from a local copy, so it does not depend on the window or its options still
    // being there, and it may open another window. This method takes no payment itself; that is
    // left to the action.
    if (success) success();
}

const eng::InvokeTable* BoosterPackPurchaseWindowCtrl::GetInvokeTable() const {
    using B = BoosterPackPurchaseWindowCtrl;
    static const auto table =
        eng::MakeInvokeTable<B>({{"OnClickUseButton", &B::OnClickUseButton}}, &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& BoosterPackPurchaseWindowCtrl::Fields() {
    using B = BoosterPackPurchaseWindowCtrl;
    static const eng::FieldTable table = eng::FieldsOf<B>()
                                             .Base<ClosableWindowCtrl>()
                                             .Add("Icon", &B::Icon)
                                             .Add("NameText", &B::NameText)
                                             .Add("DescriptionText", &B::DescriptionText)
                                             .Add("DurationText", &B::DurationText)
                                             .Add("PriceItem", &B::PriceItem);
    return table;
}
PARKHAVEN_COMPONENT(BoosterPackPurchaseWindowCtrl);
