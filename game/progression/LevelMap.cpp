// Mode selection and the level map.
#include <algorithm>

#include "config/__Config.h"
#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "core/SoundController.h"
#include "core/Utils.h"
#include "data/Items.h"
#include "engine/render/render_fields.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "progression/MissionsWindowCtrl.h"
#include "progression/ModeSelectionWindowCtrl.h"
#include "progression/ProgressionRules.h"
#include "ui/DataListComponentCtrl.h"
#include "ui/DefaultButtonCtrl.h"
#include "ui/TabComponentCtrl.h"
#include "ui/UIController.h"

// Lets the player choose a mode and then a level, and starts that level. Mode selection opens the
// map with a mission type; the map builds rows of ten buttons, and each button colours itself from
// ProgressionRules. While refreshing, the button of the next level reports itself to the enclosing
// map, so the map opens with that level selected and scrolled to it. Play reads this selection and
// hands the level to SceneController. Until the first classic win, an arrow leads through both
// windows and blocks the other buttons, so a handler that moves on must first end that guidance.
eng::Handle<ModeSelectionWindowCtrl> ModeSelectionWindowCtrl::instance;
eng::Handle<MissionsWindowCtrl> MissionsWindowCtrl::instance;

namespace {
UIController* UI() { return UIController::instance.Get(); }
SceneController* SC() { return SceneController::instance.Get(); }

const char* lockedMessage = "Finish classic mode to unlock.";

// The guidance of a fresh player: arrow on the one button, every other blocked.
bool FirstTimeGuidance() {
    // Progress of 0 or less means no classic level is won yet. Outside the production environment
    // the guidance stays off, so no buttons are blocked there.
    return ProgressionRules::ClassicProgress() <= 0 && __Config::env == Data::ENVIRONMENT::PRODUCTION;
}

void GuideTo(DefaultButtonCtrl* button) {
    // Without a target nothing is blocked: the player would have no button left that leads on.
    if (!button) return;
    if (UIController* ui = UI()) ui->ShowTutorialArrow(button->gameObject(), 0.0f);
    DefaultButtonCtrl::SetDisableAllButtonExcept(button);
}

// Undoes both halves of GuideTo. The click handlers call it without asking whether guidance was
// running.
void EndGuidance() {
    if (UIController* ui = UI()) ui->HideTutorialArrow();
    DefaultButtonCtrl::EnableAllButtons();
}

void SetShown(const eng::Handle<eng::GameObject>& obj, bool shown) {
    if (eng::GameObject* go = obj.Get()) go->SetActive(shown);
}

// Objects under construction are not yet active, so walk the parents by hand.
MissionsWindowCtrl* EnclosingMap(const eng::Component* c) {
    // The search starts at the component's own object and goes up to the root, returning null when
    // no map is found. Buttons use this and not MissionsWindowCtrl::instance, so they talk to the
    // map they sit in even if the static handle points to another one.
    for (eng::Transform* t = c->transform(); t; t = t->parent())
        if (MissionsWindowCtrl* m = t->gameObject()->GetComponent<MissionsWindowCtrl>()) return m;
    return nullptr;
}
} // namespace

// ---------------------------------------------------------------- mode selection

void ModeSelectionWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void ModeSelectionWindowCtrl::OnDestroy() {
    // Cleared only by its present owner, so a window destroyed late does not erase the handle of
    // its successor.
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

void ModeSelectionWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    ClosableWindowCtrl::SetOptions(std::move(o));
    _SetOptions();
}

void ModeSelectionWindowCtrl::_SetOptions() {
    // The lock is worked out at each opening and kept for the click handler, so the lock picture
    // and the button's behaviour agree while the window is open.
    _isAdvanceParkingLocked = !ProgressionRules::IsAdvanceModeUnlocked();
    SetShown(AdvanceParkingLockContainer, _isAdvanceParkingLocked);
    if (FirstTimeGuidance()) GuideTo(StarterModeButton.Get());
}

void ModeSelectionWindowCtrl::OnClickStarterModeButton() {
    // Must come before the map opens. The map's _SetOptions may start guidance again for its play
    // button, and ending it afterwards could wipe out that new arrow.
    EndGuidance();
    Close();
    if (UIController* ui = UI()) ui->ShowMissionsWindow(Data::MissionType::STARTER);
    // Records the chosen mode; MissionLoadingWindowCtrl::Init later reads it to pick the boss or
    // the mission look.
    if (SceneController* sc = SC()) sc->currentMissionType = Data::MissionType::STARTER;
}

void ModeSelectionWindowCtrl::OnClickAdvanceParkingModeButton() {
    // The button stays pressable while locked, so that the press can explain what is needed.
    if (_isAdvanceParkingLocked) {
        if (UIController* ui = UI()) ui->ShowMessageWindow(lockedMessage, 2.0f);
        return;
    }
    Close();
    if (UIController* ui = UI()) ui->ShowMissionsWindow(Data::MissionType::ADVANCE_PARKING);
    if (SceneController* sc = SC()) sc->currentMissionType = Data::MissionType::ADVANCE_PARKING;
}

const eng::InvokeTable* ModeSelectionWindowCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<ModeSelectionWindowCtrl>(
        {{"OnClickStarterModeButton", &ModeSelectionWindowCtrl::OnClickStarterModeButton},
         {"OnClickAdvanceParkingModeButton", &ModeSelectionWindowCtrl::OnClickAdvanceParkingModeButton}},
        &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& ModeSelectionWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ModeSelectionWindowCtrl>()
                                             .Base<ClosableWindowCtrl>()
                                             .Add("AdvanceParkingLockContainer", &ModeSelectionWindowCtrl::AdvanceParkingLockContainer)
                                             .Add("StarterModeButton", &ModeSelectionWindowCtrl::StarterModeButton);
    return table;
}
PARKHAVEN_COMPONENT(ModeSelectionWindowCtrl);

// ---------------------------------------------------------------- level map

void MissionsWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    ClosableWindowCtrl::SetOptions(o);
    auto m = OptionsAs<MissionsWindowOptions>(o);
    _SetOptions(m.get());
}

// Prepares the map for one mode; null options mean STARTER. _missionType must be set before Init,
// which builds the rows from it.
void MissionsWindowCtrl::_SetOptions(const MissionsWindowOptions* o) {
    _missionType = o ? o->missionType : Data::MissionType::STARTER;
    // Subscribes only once per window. Filling a reused window again would otherwise add a second
    // listener, and each tab change would render the page twice.
    if (TabComponentCtrl* tabs = TabComponent.Get(); tabs && !_tabSubscription) {
        eng::Handle<MissionsWindowCtrl> self(this);
        _tabSubscription = tabs->onSelectTab.Subscribe([self](int) {
            if (MissionsWindowCtrl* w = self.Get()) w->OnSelectTab();
        }, Id());
    }
    Init();
    // Guidance comes after Init, once the page has been drawn.
    if (FirstTimeGuidance()) GuideTo(PlayButton.Get());
}

void MissionsWindowCtrl::Init() {
    // Without item data nothing is drawn and the window does not publish itself as the current
    // map.
    if (!Items::instance) return;
    instance = this;
    RenderPage();
    if (SoundController* s = SoundController::instance.Get()) s->PlayMenuBGMIfNotExists();
    // The finish button, which marks levels as won without playing them, is shown in development
    // only.
    SetShown(FinishButton, __Config::IsDevelopment());
}

// The list is emptied before the tab is looked at, so a tab without levels starts blank.
// selectedMissionType, set by the tabs, decides between the level rows and the "coming soon"
// label, while _missionType, set by the options, decides whose progress the rows show.
void MissionsWindowCtrl::RenderPage() {
    ++renderCount;
    if (DataListComponentCtrl* list = DataList.Get()) list->Clear();
    switch (selectedMissionType) {
    case Data::MissionType::STARTER: RenderCampaign(); break;
    case Data::MissionType::ADVANCE_PARKING: RenderBosses(); break;
    case Data::MissionType::CHALLENGES: RenderChallenges(); break;
    default: break;
    }
}

void MissionsWindowCtrl::RenderCampaign() { _RenderLevels(); }
void MissionsWindowCtrl::RenderBosses() { _RenderLevels(); }

void MissionsWindowCtrl::_RenderLevels() {
    SetShown(ComingSoonLabel, false);
    SetShown(BottomContainer, true);
    DataListComponentCtrl* list = DataList.Get();
    if (!list) return;
    // Whole rows only: 50 missions give 5 rows, and 57 also give 5, because the division drops the
    // remainder. 50 is assumed when the item data is missing.
    const int rows = std::max(0, (Items::instance ? Items::instance->missionsCount : 50) / 10);
    auto data = std::make_shared<DataListComponentOptions>();
    data->prefab = UITemplate(CampaignSetItem);
    for (int i = 0; i < rows; ++i) {
        auto row = std::make_shared<CampaignSetItemOptions>();
        row->id = i;
        row->missionType = _missionType;
        data->list.push_back(row);
    }
    list->SetData(data);
    // Placed after SetData because a row, when filled, refreshes its buttons, and the button of
    // the next level then selects itself. Only after that does selectedItem name the level to
    // scroll to.
    FocusToItem(selectedItem.Get());
    list->transform()->localScale = glm::vec3(1.0f);
    // Sets the child order explicitly, since the layout group places the rows by sibling order and
    // not by id.
    for (int i = 0; i < rows; ++i)
        if (UIBehaviour* row = list->GetItem(i)) row->transform()->SetSiblingIndex(i);
    if (eng::HorizontalLayoutGroup* layout = list->gameObject()->GetComponent<eng::HorizontalLayoutGroup>())
        layout->padding.left = 0;
}

void MissionsWindowCtrl::RenderChallenges() {
    // The mirror image of _RenderLevels, which sets both objects the other way round; either one
    // must set both, because the player can switch between tabs.
    SetShown(ComingSoonLabel, true);
    SetShown(BottomContainer, false);
}

void MissionsWindowCtrl::OnSelectTab() {
    if (TabComponentCtrl* tabs = TabComponent.Get())
        selectedMissionType = static_cast<Data::MissionType>(tabs->selectedTabIndex);
    RenderPage();
}

void MissionsWindowCtrl::FocusToItem(CampaignItemCtrl* item) {
    if (!item) {
        eng::Log::Error("null");
        return;
    }
    // A newer request replaces a pending one. Two routines would each set the list position, and
    // the older target might win.
    StopRoutine(_focusRoutine);
    _focusRoutine = StartRoutine(_FocusToItem(eng::Handle<CampaignItemCtrl>(item)));
}

// Scrolls the list so that the button lands at a fixed place in the view. The objects are looked
// up after the wait, since the page may have been rebuilt in between; if one is missing, the
// position stays as it is.
eng::Routine MissionsWindowCtrl::_FocusToItem(eng::Handle<CampaignItemCtrl> item) {
    co_await eng::WaitForSeconds{0.1f};
    eng::ScrollRect* scroll = ScrollView.Get();
    DataListComponentCtrl* list = DataList.Get();
    CampaignItemCtrl* button = item.Get();
    if (!scroll || !list || !button) co_return;
    // Movement left over from a swipe would carry the list away from the position set below.
    scroll->StopMovement();
    auto* listRect = list->gameObject()->GetComponent<eng::RectTransform>();
    auto* buttonRect = button->gameObject()->GetComponent<eng::RectTransform>();
    if (!listRect || !buttonRect) co_return;
    // Both rectangles are brought up to date before positions are read, as the rows have only just
    // been laid out.
    listRect->Refresh();
    buttonRect->Refresh();
    eng::Transform* view = scroll->transform();
    const glm::vec3 l = view->InverseTransformPoint(list->transform()->position());
    const glm::vec3 b = view->InverseTransformPoint(button->transform()->position());
    // Both points are in the view's own space, and the button moves along with the list, so their
    // difference does not depend on the current scroll. With the list at 100 and the button at
    // 900, the result is -800 + 384 = -416; a button further right pushes the list further left.
    listRect->anchoredPosition.x = (l - b).x + 384.0f;
}

// The one place where the selection changes, used by taps and by CampaignItemCtrl::Refresh alike.
// Choosing the selected button again does nothing. The previous button is reset first, so that no
// two stay enlarged. Locked levels can be selected too; the play button turns them away.
void MissionsWindowCtrl::OnClickMissionItem(CampaignItemCtrl* item) {
    if (!item || item == selectedItem.Get()) return;
    if (CampaignItemCtrl* previous = selectedItem.Get()) previous->SetSelected(false);
    item->SetSelected(true);
    selectedItem = item;
    LoadMissionDetails();
}

void MissionsWindowCtrl::LoadMissionDetails() {
    CampaignItemCtrl* item = selectedItem.Get();
    // When the item data has no record for the level, the old label and rewards remain, though the
    // selection has already moved.
    if (!item || !Items::instance || !Items::instance->GetMissionItem(item->mission)) return;
    Utils::ChangeText(MissionText.Get(), "LEVEL " + std::to_string(item->mission));
    if (eng::GameObject* panel = RewardsPanel.Get()) Utils::ClearAllChildren(panel->transform());
}

// Starts the selected level if progress allows it. Guidance ends even when no level can be
// started, so the player is not left with blocked buttons.
void MissionsWindowCtrl::OnClickPlayButton() {
    EndGuidance();
    CampaignItemCtrl* item = selectedItem.Get();
    SceneController* sc = SC();
    if (!item || !sc) return;
    const int level = item->mission;
    // Open are the levels already won and the one after them: with progress 4, levels 1 to 5 start
    // and 6 is ignored without a message.
    if (level < 1 || level > ProgressionRules::Progress(_missionType) + 1) return;
    if (_missionType == Data::MissionType::ADVANCE_PARKING) {
        // An advanced level has to pass this second test besides the progress of its own mode, and
        // here the player is told why it is refused.
        if (!ProgressionRules::IsAdvanceLevelOpen(level)) {
            if (UIController* ui = UI()) ui->ShowMessageWindow(lockedMessage, 2.0f);
            return;
        }
        sc->LoadAdvanceCampaign(level);
    } else {
        sc->LoadCampaign(level);
    }
}

// Marks all levels up to the selected one as won and grants the reward of each newly won level.
// Other mission types are refused, since only these two have a counter here.
void MissionsWindowCtrl::OnClickFinishButton() {
    SceneController* sc = SC();
    CampaignItemCtrl* item = selectedItem.Get();
    if (!sc || !item || !LocalStore::instance) return;
    if (_missionType != Data::MissionType::STARTER && _missionType != Data::MissionType::ADVANCE_PARKING) return;
    StoreData& s = LocalStore::instance->storeData;
    // A reference into the store, so the assignment further down changes the saved data itself and
    // not a copy.
    int& progress = _missionType == Data::MissionType::STARTER ? s.wins : s.advanceWins;
    const int target = std::clamp(item->mission, 1, ProgressionRules::levelsPerMode);
    // Levels won before are not paid again, and progress cannot go backwards.
    if (progress >= target) return;
    // Starts at the first level not yet won. With progress 3 and level 6 selected it runs for 4, 5
    // and 6, adding the same reward three times. A negative counter is treated as 0.
    for (int level = std::max(progress, 0) + 1; level <= target; ++level) {
        SceneController::RewardMap coins;
        coins.Set(148, 600);
        sc->AddToEarnedRewards(coins);
    }
    progress = target;
    // Progress is saved before the collected rewards are processed, so the new counter is already
    // stored by then.
    LocalStore::instance->SaveStoreData();
    sc->CheckAndUpdateEarnedRewards();
    // Copied before Close, so that opening the map again does not depend on a member of a window
    // that is closing. The new map then shows the changed progress.
    const Data::MissionType mode = _missionType;
    Close();
    if (UIController* ui = UI()) ui->ShowMissionsWindow(mode);
}

void MissionsWindowCtrl::BackButtonStack() {
    Close();
    if (UIController* ui = UI()) ui->ShowModeSelectionWindow();
}

void MissionsWindowCtrl::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

const eng::InvokeTable* MissionsWindowCtrl::GetInvokeTable() const {
    // The strings are the names under which the handlers are called, and the base window's table
    // is linked behind them. Renaming a handler therefore leaves its registered name as it was.
    static const auto table = eng::MakeInvokeTable<MissionsWindowCtrl>(
        {{"OnClickPlayButton", &MissionsWindowCtrl::OnClickPlayButton},
         {"OnClickFinishButton", &MissionsWindowCtrl::OnClickFinishButton},
         {"OnSelectTab", &MissionsWindowCtrl::OnSelectTab},
         {"OnClickRightButton", &MissionsWindowCtrl::OnClickRightButton},
         {"OnClickLeftButton", &MissionsWindowCtrl::OnClickLeftButton},
         {"BackButtonStack", &MissionsWindowCtrl::BackButtonStack}},
        &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& MissionsWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<MissionsWindowCtrl>()
                                             .Base<ClosableWindowCtrl>()
                                             .Template("CampaignSetItem", &MissionsWindowCtrl::CampaignSetItem)
                                             .Add("DataList", &MissionsWindowCtrl::DataList)
                                             .Add("ScrollView", &MissionsWindowCtrl::ScrollView)
                                             .Add("ComingSoonLabel", &MissionsWindowCtrl::ComingSoonLabel)
                                             .Add("BottomContainer", &MissionsWindowCtrl::BottomContainer)
                                             .Add("RewardsPanel", &MissionsWindowCtrl::RewardsPanel)
                                             .Add("FinishButton", &MissionsWindowCtrl::FinishButton)
                                             .Add("MissionText", &MissionsWindowCtrl::MissionText)
                                             .Add("TabComponent", &MissionsWindowCtrl::TabComponent)
                                             .Add("PlayButton", &MissionsWindowCtrl::PlayButton);
    return table;
}
PARKHAVEN_COMPONENT(MissionsWindowCtrl);

// ---------------------------------------------------------------- rows and buttons

void CampaignSetItemCtrl::SetData(UIBehaviourOptionsPtr data) {
    UIBehaviour::SetData(data);
    auto o = OptionsAs<CampaignSetItemOptions>(data);
    if (!o) return;
    _row = o->id;
    _missionType = o->missionType;
    for (size_t i = 0; i < campaignItems.size(); ++i) {
        CampaignItemCtrl* button = campaignItems[i].Get();
        // An empty slot is skipped but keeps its number, so the buttons after it are not shifted.
        if (!button) continue;
        auto b = std::make_shared<CampaignItemOptions>();
        // Rows count from 0 and levels from 1: row 2 holds 21 (2 * 10 + 0 + 1) to 30 (2 * 10 + 9 +
        // 1). More than ten buttons in a row would repeat numbers of the next one.
        b->id = _row * 10 + int(i) + 1;
        b->missionType = _missionType;
        button->SetData(b);
    }
    Refresh();
}

void CampaignSetItemCtrl::Refresh() {
    for (auto& h : campaignItems)
        if (CampaignItemCtrl* button = h.Get()) button->Refresh();
}

const eng::FieldTable& CampaignSetItemCtrl::Fields() {
    static const eng::FieldTable table =
        eng::FieldsOf<CampaignSetItemCtrl>().Base<UIBehaviour>().Add("campaignItems", &CampaignSetItemCtrl::campaignItems);
    return table;
}
PARKHAVEN_COMPONENT(CampaignSetItemCtrl);

// Only stores the values and writes the number; colours and selection wait for Refresh.
void CampaignItemCtrl::SetData(UIBehaviourOptionsPtr data) {
    UIBehaviour::SetData(data);
    auto o = OptionsAs<CampaignItemOptions>(data);
    if (!o) return;
    mission = o->id;
    missionType = o->missionType;
    Utils::ChangeText(MissionText.Get(), std::to_string(mission));
}

// Derives the whole look from the stored progress. With progress 4, levels 1 to 4 are won, 5 is
// open and becomes the selection, and 6 onwards are locked. Since the next level selects itself
// here, refreshing the buttons again takes the selection back from a level the player had tapped.
void CampaignItemCtrl::Refresh() {
    const int p = ProgressionRules::Progress(missionType);
    SetActive(mission <= p + 1);
    MissionsWindowCtrl* map = EnclosingMap(this);
    // Restores the mark from the map's selection, which is the authority; the flag on the button
    // only follows it.
    SetSelected(map && map->selectedItem.Get() == this);
    const bool drivingMode =
        missionType == Data::MissionType::STARTER || missionType == Data::MissionType::ADVANCE_PARKING;
    // Once all levels are won there is no button for p + 1, so the last level takes the selection
    // instead and the play button still has a target.
    const bool next = mission == p + 1 || (p == ProgressionRules::levelsPerMode && mission == p);
    if (drivingMode && next && map) map->OnClickMissionItem(this);
}

// Three states come from two facts: locked gets NormalColor, won gets CompletedColor, and open but
// not yet won gets SelectedColor, which despite its name has nothing to do with the selection.
void CampaignItemCtrl::SetActive(bool isTrue) {
    isActive = isTrue;
    const int p = ProgressionRules::Progress(missionType);
    const bool won = mission <= p;
    if (eng::Image* top = TopPanelImage.Get()) top->color = !isTrue ? NormalColor : (won ? CompletedColor : SelectedColor);
    if (eng::Image* path = Path.Get()) {
        path->color = won ? CompletedColor : eng::Color(0.5f, 0.5f, 0.5f, 1.0f);
        // The sprite is replaced only for won levels and is not put back here, so an unwon path
        // keeps the sprite it already has. If the lookup finds none, the colour alone marks the
        // win.
        if (won)
            if (UIController* ui = UI())
                if (auto sprite = ui->GetSpriteByName(FinishedPath)) path->sprite = sprite;
    }
    // Only the first level not yet won gets the effect; when all are won, the last level is
    // selected without it.
    SetShown(ShockwaveUIFX, mission == p + 1);
}

void CampaignItemCtrl::SetSelected(bool isTrue) {
    isSelected = isTrue;
    // Sets an absolute scale instead of multiplying, so repeated calls do not make the image grow
    // further.
    if (eng::Image* top = TopPanelImage.Get()) top->transform()->localScale = glm::vec3(isTrue ? 1.5f : 1.0f);
    SetShown(IndicatorArrow, isTrue);
}

void CampaignItemCtrl::OnClickThis() {
    if (MissionsWindowCtrl* map = EnclosingMap(this)) map->OnClickMissionItem(this);
}

const eng::InvokeTable* CampaignItemCtrl::GetInvokeTable() const {
    // No base table is linked here, so OnClickThis is the only name this table offers.
    static const auto table = eng::MakeInvokeTable<CampaignItemCtrl>({{"OnClickThis", &CampaignItemCtrl::OnClickThis}});
    return &table;
}

const eng::FieldTable& CampaignItemCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<CampaignItemCtrl>()
                                             .Base<UIBehaviour>()
                                             .Add("Container", &CampaignItemCtrl::Container)
                                             .Add("IndicatorArrow", &CampaignItemCtrl::IndicatorArrow)
                                             .Add("TopPanelImage", &CampaignItemCtrl::TopPanelImage)
                                             .Add("Path", &CampaignItemCtrl::Path)
                                             .Add("ShockwaveUIFX", &CampaignItemCtrl::ShockwaveUIFX)
                                             .Add("MissionText", &CampaignItemCtrl::MissionText)
                                             .Add("NormalColor", &CampaignItemCtrl::NormalColor)
                                             .Add("SelectedColor", &CampaignItemCtrl::SelectedColor)
                                             .Add("CompletedColor", &CampaignItemCtrl::CompletedColor)
                                             .Sprite("FinishedPath", &CampaignItemCtrl::FinishedPath);
    return table;
}
PARKHAVEN_COMPONENT(CampaignItemCtrl);
