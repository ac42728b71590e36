// GameOverlayWindowCtrl, battle half: the unit bar and the mask button, the
// morale bars, the trench buttons over their trenches, the drop marker, the
// aiming modes, the booster cells, the boss scope and bar, the timeout
// overlay and the units' speech bubbles. Every tap goes to the scene
// controller; nothing here decides a rule.
#include <algorithm>
#include <cmath>

#include "battle/play/BossHealthComponentCtrl.h"
#include "battle/play/BoosterPackItemCtrl.h"
#include "battle/play/CameraController.h"
#include "battle/play/DialogueComponentCtrl.h"
#include "battle/play/ItemButtonCtrl.h"
#include "battle/play/SceneItemPooler.h"
#include "battle/play/TrenchActionButtonCtrl.h"
#include "battle/play/WaypointsHelperCtrl.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "config/__Config.h"
#include "core/SceneController.h"
#include "core/Utils.h"
#include "data/Items.h"
#include "data/SceneItemData.h"
#include "engine/core/timers.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "multiplayer/MultiplayerController.h"
#include "progression/TutorialController.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/ProgressPanelCtrl.h"
#include "ui/UIController.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {
// Builds the battle part of the HUD from the scene controller's state and keeps it in step until
// the battle is torn down. OnMissionLoaded first clears what an earlier battle left, then binds
// the boss bar, fills the unit bar and the booster cells, and subscribes to the stage's dialogue
// event; TearDownBattle releases the subscription and empties the bar. Between the two, refresh
// methods copy state into the widgets and click methods send item ids or trench indices back.
// World-anchored parts, the drop marker and the trench buttons, are projected again in
// _BattleUpdate, since the camera can move under them.
SceneController* SC() { return SceneController::instance.Get(); }

// An unset handle is ignored, so callers can switch parts that a layout does not have.
void Show(const eng::Handle<eng::GameObject>& h, bool shown) {
    if (eng::GameObject* go = h.Get()) go->SetActive(shown);
}

// A bar of value / total; a total of 0 or less shows an empty bar.
void SetBar(ProgressPanelCtrl* bar, float value, float total) {
    if (bar) bar->SetProgress(total > 0.0f ? value / total : 0.0f, false);
}

// Null while there is no camera controller, so the result has to be tested before use.
eng::Camera* BattleCamera() {
    CameraController* cam = CameraController::instance.Get();
    return cam ? cam->mainCamera() : nullptr;
}

// World point to a local point of `rt` through the battle camera.
bool WorldToLocal(const eng::RectTransform* rt, const glm::vec3& world, glm::vec2& local) {
    eng::Camera* camera = BattleCamera();
    // This early return leaves `local` untouched, which lets a caller load it with a fallback
    // first, as PositionTrenchActionButtons does.
    if (!rt || !camera) return false;
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    return eng::RectTransform::ScreenPointToLocalPointInRectangle(rt, glm::vec2(screen), nullptr, local);
}
} // namespace

// ---- set-up and tear-down ----
void GameOverlayWindowCtrl::OnMissionLoaded() {
    SceneController* sc = SC();
    // For levels other than battles the HUD is left exactly as it is.
    if (!sc || !sc->IsBattleLevel()) return;
    // The cached HUD kept the driving controls on screen: a battle has none.
    _ShowDrivingParts(false);
    Show(WordBoard, false);
    Show(CoinResourcePanel, false);
    if (eng::Text* t = CurrentLevelText.Get()) t->gameObject()->SetActive(false);
    Show(BattleBoard, true);
    ShowBattleControls(true);

    // Trench buttons of the last battle go.
    for (auto& [index, h] : _trenchActionButtons)
        if (TrenchActionButtonCtrl* t = h.Get()) eng::GameObject::Destroy(t->gameObject());
    // The map has to be emptied along with the objects: ShowTrenchActionButton returns early for
    // an index it finds here, so a stale entry would keep the new battle from getting its button.
    _trenchActionButtons.clear();
    if (eng::GameObject* c = TrenchActionButtonsContainer.Get()) c->SetActive(true);
    // Speech bubbles are created under this container; those of the last battle go with its other
    // children.
    if (eng::GameObject* m = MiddleContainer ? MiddleContainer->gameObject() : nullptr)
        Utils::ClearAllChildren(m->transform());
    // Used as a plain reset: it shows the unit bar and hides the range circle and the drop marker,
    // whether or not the aiming mode was on.
    OnExitArtilleryMode();
    if (TargetItem) TargetItem->gameObject()->SetActive(false);
    Show(TimeoutCatastropheOverlay, false);
    // A countdown left from the last battle would otherwise hide a scope shown early in this one.
    bossScopeTimer.Cancel();
    Show(BossScope, false);
    if (BossHealthComponentCtrl* b = BossHealthComponent.Get()) {
        // Forgetting the boss sends the next RefreshBossHealth down its binding branch, which
        // shows the panel again. With the old binding kept, the same unit returning as boss would
        // just refresh a hidden panel.
        b->bossItem.Reset();
        b->gameObject()->SetActive(false);
    }
    // The stage places its boss before this set-up runs: bind the bar to it
    // now rather than at the boss's first wound.
    if (SceneItemPooler* enemies = sc->enemyUnitsPooler.Get())
        for (auto& h : enemies->pooledItems)
            if (SceneItemBaseCtrl* u = h.Get(); u && u->isBoss && u->IsLive()) {
                RefreshBossHealth(u);
                // There is one panel, so the first live boss in pool order gets it.
                break;
            }
    Show(CourageResourcePanel, true);
    // A match shows who plays which side: this player on the left, the other
    // (a peer or the simulated player) on the right.
    const MultiplayerController* mp = MultiplayerController::instance.Get();
    // Outside a match the tag is hidden and emptied. In a match without data for that side it is
    // shown, but blank.
    auto tag = [&](const eng::Handle<eng::Text>& t, const std::optional<Data::UserData>& who) {
        if (!t) return;
        t->gameObject()->SetActive(sc->isOnMultiplayerMode);
        t->text = sc->isOnMultiplayerMode && who ? who->nickname : "";
    };
    tag(UserNameTag, mp ? mp->player : std::nullopt);
    tag(EnemyNameTag, mp ? mp->opponent : std::nullopt);

    // A filter kept from an earlier tutorial would switch off buttons of the new bar at the next
    // refresh.
    _buttonFilterOn = false;
    _buttonFilter.Reset();
    // The player's morale at this moment becomes the full length of both bars, so it must be taken
    // before RefreshMorale. Starting at 150, a side that is down to 75 shows half a bar.
    totalMorale = sc->moraleUser;
    BuildItemButtons();
    LoadBoosterPackButtons();
    RefreshMorale();
    // Changes nothing until the mission has started, so it has to be called again after that.
    RefreshItemButtons();

    // An id of 0 stands for "not subscribed". The test keeps a second set-up without a tear-down
    // from subscribing twice, which would put two bubbles over a unit for one event.
    if (StageItemBaseCtrl* s = sc->stage.Get(); s && _dialogueSubscription == 0) {
        eng::Handle<GameOverlayWindowCtrl> self(this);
        _dialogueSubscription = s->OnUnitDialogue.Subscribe(
            [self](SceneItemBaseCtrl* unit) {
                if (GameOverlayWindowCtrl* h = self.Get()) h->ShowDialogue(unit);
            },
            Id());
    }
}

void GameOverlayWindowCtrl::TearDownBattle() {
    for (auto& [index, h] : _trenchActionButtons)
        if (TrenchActionButtonCtrl* t = h.Get()) eng::GameObject::Destroy(t->gameObject());
    _trenchActionButtons.clear();
    // Just empties the bar here; BuildItemButtons is what fills it.
    LoadItemButtons();
    bossScopeTimer.Cancel();
    if (SceneController* sc = SC())
        if (StageItemBaseCtrl* s = sc->stage.Get(); s && _dialogueSubscription != 0)
            s->OnUnitDialogue.Unsubscribe(_dialogueSubscription);
    // Zeroed even when the stage is already gone, or the next set-up would take itself for
    // subscribed and show no dialogue.
    _dialogueSubscription = 0;
    if (eng::GameObject* m = MiddleContainer ? MiddleContainer->gameObject() : nullptr)
        Utils::ClearAllChildren(m->transform());
    // Takes back an earlier ShowBattleControls(false), so that the home, exit and pause buttons do
    // not stay switched off after the battle.
    ShowBattleControls(true);
    Show(BattleBoard, false);
}

// Not symmetric: showing restores the fixed parts listed here, while hiding also removes the mask,
// the aiming exit button, the range circle and the drop marker.
void GameOverlayWindowCtrl::ShowBattleControls(bool shown) {
    for (const eng::Handle<eng::GameObject>* h : {&BottomContainer, &BarPlate, &BoosterPacksPanel, &ActivedBoosterPacksPanel,
                                                   &TrenchActionButtonsContainer, &HomeButton, &ExitButton, &PauseButton})
        Show(*h, shown);
    if (shown) return;
    // What only shows on demand goes too; a set-up brings it back when due.
    if (ItemButtonCtrl* mask = buttonMask.Get()) mask->gameObject()->SetActive(false);
    Show(SpecialItemModeExitButton, false);
    Show(RangeCircle, false);
    if (TargetItem) TargetItem->gameObject()->SetActive(false);
}

eng::GameObject* GameOverlayWindowCtrl::battleBar() const {
    eng::GameObject* board = BattleBoard.Get();
    // The bar is given out just while the battle board is active, so null also tells a caller that
    // no battle HUD is up.
    return board && board->activeSelf() ? BottomContainer.Get() : nullptr;
}

// ---- the unit bar ----
void GameOverlayWindowCtrl::LoadItemButtons() {
    // Objects and handles are dropped together, so the list does not go on naming buttons of a
    // cleared bar.
    if (eng::GameObject* bar = BottomContainer.Get()) Utils::ClearAllChildren(bar->transform());
    _itemButtons.clear();
}

// The unlocked units, unless a custom battle brings a selection of its own. One non-empty list is
// enough to replace them; with both empty the unlocked units are used after all.
std::vector<int> GameOverlayWindowCtrl::BattleUnitIds() {
    SceneController* sc = SC();
    std::vector<int> units = Items::instance ? Items::instance->GetUnlockedUnits() : std::vector<int>{};
    // A custom battle fights with the units its window selected.
    if (sc && sc->currentLevelKind == LevelKind::CUSTOM_BATTLE &&
        (!sc->selectedUnits.empty() || !sc->selectedAirUnits.empty())) {
        units = sc->selectedUnits;
        // Ground units come first and air units after them, which is also the order of the
        // buttons.
        units.insert(units.end(), sc->selectedAirUnits.begin(), sc->selectedAirUnits.end());
    }
    return units;
}

void GameOverlayWindowCtrl::BuildItemButtons() {
    LoadItemButtons();
    SceneController* sc = SC();
    eng::GameObject* bar = BottomContainer.Get();
    if (!sc || !bar || !Items::instance) return;
    const std::vector<int> units = BattleUnitIds();
    std::vector<int> placed;
    for (int id : units) {
        // Item 68 has its own button, buttonMask, and is kept out of the row. Repeated ids get one
        // button: 56, 60, 56 makes two. `placed` records an id after its button exists, so a
        // failed creation does not block a later repeat.
        if (id == 68 || std::find(placed.begin(), placed.end(), id) != placed.end()) continue;
        if (!Items::instance->GetSceneItemById(id)) continue;
        eng::GameObject* go = Utils::CreateInstance(ItemButton, bar->transform(), true);
        ItemButtonCtrl* b = go ? go->GetComponent<ItemButtonCtrl>() : nullptr;
        if (!b) continue;
        go->name = ItemButtonCtrl::ButtonName(id);
        b->SetData(id);
        _itemButtons.emplace_back(b);
        placed.push_back(id);
    }
    if (ItemButtonCtrl* mask = buttonMask.Get()) {
        // Given its item now but kept hidden; RefreshItemButtons shows it once there is gas.
        mask->SetData(68);
        mask->gameObject()->SetActive(false);
    }
    // The bar takes the plate's width less its rim.
    const auto* plate = BarPlate ? BarPlate->GetComponent<eng::RectTransform>() : nullptr;
    // A plate 1150 wide leaves 1130 for the row, the same width that is used when there is no
    // plate. Must follow the loop, since the row is fitted to the buttons in it.
    Utils::FitRowToWidth(bar, plate ? plate->sizeDelta.x - 20.0f : 1130.0f);
}

void GameOverlayWindowCtrl::RefreshItemButtons() {
    SceneController* sc = SC();
    if (!sc || !sc->missionStarted) return;
    if (ItemButtonCtrl* mask = buttonMask.Get()) {
        // Gas from either side calls for the mask, and the button goes away again once the
        // player's mask is active.
        const bool shown = (sc->isGasAttackEnemy || sc->isGasAttackUser) && !sc->isMaskActivatedUser;
        mask->gameObject()->SetActive(shown);
        if (shown) mask->RefreshState();
    }
    for (auto& h : _itemButtons)
        if (ItemButtonCtrl* b = h.Get()) b->RefreshState();
    // Applied after RefreshState so that the filter has the last word on which button is enabled.
    if (_buttonFilterOn)
        for (auto& h : _itemButtons)
            if (ItemButtonCtrl* b = h.Get()) b->ChangeState(b == _buttonFilter.Get());
    // Under newWorldOrder the sniper indicators are left as they are.
    if (!__Config::newWorldOrder) {
        Show(SniperUserIndicator, sc->userSniperPresence);
        Show(SniperEnemyIndicator, sc->enemySniperPresence);
    }
}

void GameOverlayWindowCtrl::DeactivateAllItemButtons(ItemButtonCtrl* filter) {
    TutorialController* t = TutorialController::instance.Get();
    // The filter outlasts this call just during a tutorial. At other times the buttons are
    // switched once, and the next RefreshItemButtons sets them from their own state again.
    _buttonFilterOn = t && t->isTutorialPlaying;
    _buttonFilter = filter;
    // With a null `filter` no button matches, so all of them are switched off.
    for (auto& h : _itemButtons)
        if (ItemButtonCtrl* b = h.Get()) b->ChangeState(b == filter);
}

void GameOverlayWindowCtrl::ClearItemButtonFilter() {
    _buttonFilterOn = false;
    _buttonFilter.Reset();
    // Dropping the filter does not touch the buttons by itself; this refresh gives them back their
    // own state.
    RefreshItemButtons();
}

void GameOverlayWindowCtrl::OnClickItemButton(ItemButtonCtrl* button) {
    SceneController* sc = SC();
    if (!sc || !button || !Items::instance) return;
    const Data::SceneItemData* d = Items::instance->GetSceneItemById(button->itemId);
    if (!d) return;
    // The order of the tests matters: the mask is dropped directly whatever its data says, a
    // drag-and-drop item is just made ready and waits for a position, and the rest are dropped as
    // a bunch under newWorldOrder or singly without it.
    if (button->itemId == 68) sc->DropUnit(68);
    else if (d->dragAndDrop) sc->ReadyDragAndDropUnit(button->itemId);
    else if (__Config::newWorldOrder) sc->DropBunchUnit(button->itemId);
    else sc->DropUnit(button->itemId);
    // Refreshed at once so the bar shows what the order changed without waiting for another event.
    RefreshItemButtons();
}

void GameOverlayWindowCtrl::OnClickMaskButton() {
    if (ItemButtonCtrl* mask = buttonMask.Get()) mask->OnClickThis();
}

void GameOverlayWindowCtrl::StartProgressForPrepare(int itemId) {
    if (ItemButtonCtrl* b = GetItemButton(itemId)) b->StartProgressForPrepare();
}

void GameOverlayWindowCtrl::StartProgressForAllItemButtons() {
    // Drag-and-drop items are passed over, as are buttons without item data.
    for (auto& h : _itemButtons)
        if (ItemButtonCtrl* b = h.Get())
            if (const Data::SceneItemData* d = b->GetItemData(); d && !d->dragAndDrop) b->StartProgressForPrepare();
}

// Null when the item has no button in the row. That includes 68, which BuildItemButtons leaves
// out; use buttonMask for it.
ItemButtonCtrl* GameOverlayWindowCtrl::GetItemButton(int itemId) const {
    for (auto& h : _itemButtons)
        if (ItemButtonCtrl* b = h.Get(); b && b->itemId == itemId) return b;
    return nullptr;
}

void GameOverlayWindowCtrl::LoadForTutorialSoldiersStep1() {
    // Leaves item 56 as the one visible button. If it is not in the bar, the bar ends up blank.
    for (auto& h : _itemButtons)
        if (ItemButtonCtrl* b = h.Get()) b->gameObject()->SetActive(b->itemId == 56);
}

void GameOverlayWindowCtrl::ShowBottomContainer(bool isTrue) { Show(BottomContainer, isTrue); }

// ---- drag and drop, aiming modes ----
void GameOverlayWindowCtrl::ReadyDragAndDropUnit(int itemId) {
    if (__Config::newWorldOrder) return;
    bool shown = false;
    // An id of -1 means that nothing is being dragged; like an unknown id it hides the circle.
    if (itemId != -1 && Items::instance)
        if (const Data::SceneItemData* d = Items::instance->GetSceneItemById(itemId)) shown = d->dragRangeFromFrontUnit;
    Show(RangeCircle, shown);
}

void GameOverlayWindowCtrl::ShowTargetItem(bool isTrue, const glm::vec3& targettedPosition, bool allowed) {
    SceneController* sc = SC();
    StageItemBaseCtrl* s = sc ? sc->stage.Get() : nullptr;
    // Without a stage the target's own height serves as ground, so the clamp below changes
    // nothing.
    const float ground = s && s->GroundLevel ? s->GroundLevel->position().y : targettedPosition.y;
    // The old rules allow a marker up to half a unit below ground but not above it. With ground at
    // 2.0, a target at 3.0 becomes 2.0, one at 1.7 stays, and one at 1.0 becomes 1.5. Under
    // newWorldOrder the height is that of the ground.
    const float y = __Config::newWorldOrder ? ground : std::clamp(targettedPosition.y, ground - 0.5f, ground);
    // Kept as a world position, because _BattleUpdate needs it to place the marker again when the
    // view has moved.
    _targetItemTargettedPosition = glm::vec3(targettedPosition.x, y, targettedPosition.z);
    eng::RectTransform* marker = TargetItem.Get();
    if (!marker) return;
    marker->gameObject()->SetActive(isTrue);
    // White marks a permitted position and black a refused one.
    if (eng::Image* img = TargetItemImage.Get()) img->color = allowed ? eng::Color::White() : eng::Color(0, 0, 0, 1);
    if (__Config::newWorldOrder) marker->transform()->localScale = glm::vec3(2.5f);
    glm::vec2 local;
    // If the projection fails, the marker keeps its last place on screen.
    if (isTrue && WorldToMiddle(_targetItemTargettedPosition, local)) marker->anchoredPosition = local;
}

// The unit bar stays away until OnExitAircraftMode brings it back.
void GameOverlayWindowCtrl::OnAircraftMode() { ShowBottomContainer(false); }

void GameOverlayWindowCtrl::OnExitAircraftMode() {
    ShowBottomContainer(true);
    if (TargetItem) TargetItem->gameObject()->SetActive(false);
}

void GameOverlayWindowCtrl::OnExitArtilleryMode() {
    ShowBottomContainer(true);
    Show(RangeCircle, false);
    if (TargetItem) TargetItem->gameObject()->SetActive(false);
}

void GameOverlayWindowCtrl::OnClickSpecialItemModeExitButton() {
    SceneController* sc = SC();
    if (!sc) return;
    // One press leaves one mode, and artillery is looked at first. The HUD parts are not reset
    // here.
    if (sc->isOnArtilleryMode) sc->ExitArtillery();
    else if (sc->isOnAircraftMode) sc->ExitAircraft();
}

void GameOverlayWindowCtrl::OnClickSpecialItemButton(int itemId) {
    // Goes straight to DropUnit, without the drag-and-drop and bunch branches of
    // OnClickItemButton.
    if (SceneController* sc = SC()) sc->DropUnit(itemId);
}

// ---- morale, timeout, boss ----
void GameOverlayWindowCtrl::RefreshMorale() {
    SceneController* sc = SC();
    if (!sc) return;
    SetBar(MoraleProgressBarUser.Get(), float(sc->moraleUser), float(totalMorale));
    SetBar(MoraleProgressBarEnemy.Get(), float(sc->moraleEnemy), float(totalMorale));
}

void GameOverlayWindowCtrl::OnTimeout() { Show(TimeoutCatastropheOverlay, true); }

void GameOverlayWindowCtrl::ShowBossScope() {
    Show(BossScope, true);
    // A repeated call starts a fresh four seconds; the earlier timer would otherwise hide the
    // scope too soon.
    bossScopeTimer.Cancel();
    eng::Handle<GameOverlayWindowCtrl> self(this);
    eng::TimerOptions options;
    options.owner = Id();
    bossScopeTimer = eng::Timers::After(
        4.0f,
        [self] {
            if (GameOverlayWindowCtrl* h = self.Get()) Show(h->BossScope, false);
        },
        options);
}

// Sets the scope without a timer of its own. A countdown started by the other overload keeps
// running and still hides the scope when it ends.
void GameOverlayWindowCtrl::ShowBossScope(bool isTrue) { Show(BossScope, isTrue); }

void GameOverlayWindowCtrl::ShowMoneyResourcePanel(bool isTrue) {
    // Under newWorldOrder the request is ignored and the panel stays as OnMissionLoaded left it,
    // shown.
    if (!__Config::newWorldOrder) Show(CourageResourcePanel, isTrue);
}

void GameOverlayWindowCtrl::RefreshBossHealth(SceneItemBaseCtrl* boss) {
    BossHealthComponentCtrl* panel = BossHealthComponent.Get();
    if (!panel || !boss) return;
    // The first call for a boss shows the panel and binds it; later calls for the same one just
    // refresh it. Another boss takes the panel over.
    if (panel->bossItem.Get() != boss) {
        panel->gameObject()->SetActive(true);
        panel->SetData(boss);
    } else {
        panel->Refresh();
    }
}

// ---- trench buttons ----
void GameOverlayWindowCtrl::ShowTrenchActionButton(int trenchIndex) {
    // A trench has at most one button, so the call may be repeated for each unit that arrives.
    if (_trenchActionButtons.count(trenchIndex)) return;
    eng::GameObject* container = TrenchActionButtonsContainer.Get();
    if (!container) return;
    eng::GameObject* go = Utils::CreateInstance(TrenchActionButton, container->transform(), true);
    TrenchActionButtonCtrl* t = go ? go->GetComponent<TrenchActionButtonCtrl>() : nullptr;
    if (!t) return;
    go->name = "TrenchActionButton" + std::to_string(trenchIndex);
    // Entered in the map before PositionTrenchActionButtons, which walks the map; that way the
    // button is in place as soon as it exists.
    _trenchActionButtons[trenchIndex] = t;
    // The index has to be set before Init runs.
    t->trenchIndex = trenchIndex;
    t->Init();
    PositionTrenchActionButtons();
    // Reached when a button has just been made, not on repeated calls, and skipped once tutorial
    // 112 has been played.
    if (TutorialController* tc = TutorialController::instance.Get(); tc && !tc->IsTutorialPlayed(112))
        tc->OnFirstUnitReachedTrench();
}

TrenchActionButtonCtrl* GameOverlayWindowCtrl::GetTrenchActionButton(int trenchIndex) const {
    auto it = _trenchActionButtons.find(trenchIndex);
    // Null both for a trench without an entry and for one whose button object is gone.
    return it == _trenchActionButtons.end() ? nullptr : it->second.Get();
}

void GameOverlayWindowCtrl::HideTrenchActionButton(int trenchIndex) {
    auto it = _trenchActionButtons.find(trenchIndex);
    if (it == _trenchActionButtons.end()) return;
    if (TrenchActionButtonCtrl* t = it->second.Get()) eng::GameObject::Destroy(t->gameObject());
    // Erasing the entry is what allows ShowTrenchActionButton to make a new button for this trench
    // later.
    _trenchActionButtons.erase(it);
}

void GameOverlayWindowCtrl::RefreshTreanchActionButtons() {
    for (auto& [index, h] : _trenchActionButtons)
        if (TrenchActionButtonCtrl* t = h.Get()) t->Refresh();
}

void GameOverlayWindowCtrl::OnClickTrenchActionButton(int trenchIndex) {
    if (SceneController* sc = SC()) sc->OpenTrench(trenchIndex);
}

void GameOverlayWindowCtrl::PositionTrenchActionButtons() {
    SceneController* sc = SC();
    StageItemBaseCtrl* s = sc ? sc->stage.Get() : nullptr;
    WaypointsHelperCtrl* wp = s ? s->WaypointsHelper.Get() : nullptr;
    eng::GameObject* container = TrenchActionButtonsContainer.Get();
    eng::RectTransform* rt = container ? container->GetComponent<eng::RectTransform>() : nullptr;
    for (auto& [index, h] : _trenchActionButtons) {
        TrenchActionButtonCtrl* t = h.Get();
        if (!t) continue;
        // The fallback place, used when there is no waypoint helper, when the index is past its
        // trenches, or when there is no camera: a row in steps of 150, so index 0 sits at -600, 1
        // at -450 and 4 at 0.
        glm::vec2 local(-600.0f + 150.0f * float(index), 0.0f);
        if (wp && index < wp->trenchCount()) WorldToLocal(rt, wp->TrenchPosition(index), local);
        t->SetPosition(local);
    }
}

// Moves the buttons together with the pan instead of leaving them behind until the next frame.
void GameOverlayWindowCtrl::OnUpdateScenePan() { PositionTrenchActionButtons(); }

// ---- booster cells ----
void GameOverlayWindowCtrl::LoadBoosterPackButtons() {
    SceneController* sc = SC();
    // Before the mission starts, the cells already there are left alone.
    if (!sc || !sc->missionStarted || !Items::instance) return;
    // Both panels are rebuilt from nothing, because a pack that starts or runs out belongs in the
    // other panel.
    for (auto* panel : {&BoosterPacksPanel, &ActivedBoosterPacksPanel})
        if (eng::GameObject* p = panel->Get()) Utils::ClearAllChildren(p->transform());
    BoosterPackItems.clear();
    const Data::MarketItemData* list = Items::instance->GetMarketItem(451);
    const std::vector<int> ids = list ? list->GetItems() : std::vector<int>{};
    UIController* ui = UIController::instance.Get();
    // The UI controller can name its own cell template; the built-in path applies when it names
    // none.
    const std::string cell = ui && !ui->BoosterPackItem.empty() ? ui->BoosterPackItem : "UI/Parts/BoosterPackItem";
    for (int id : ids) {
        if (!Items::instance->GetBoosterPackItem(id)) continue;
        const bool running = BoosterPackItemCtrl::IsBoosterPackRunning(id);
        eng::GameObject* parent = running ? ActivedBoosterPacksPanel.Get() : BoosterPacksPanel.Get();
        // With the matching panel missing, the pack gets no cell; it is not put into the other
        // one.
        if (!parent) continue;
        eng::GameObject* go = Utils::CreateInstance(cell, parent->transform(), true);
        BoosterPackItemCtrl* c = go ? go->GetComponent<BoosterPackItemCtrl>() : nullptr;
        if (!c) continue;
        go->name = "BoosterPack" + std::to_string(id);
        auto o = std::make_shared<BoosterPackItemOptions>();
        o->id = id;
        o->itemId = id;
        o->timer = 0;
        if (running) {
            // A running pack shows the seconds it has left.
            const float left = sc->BoosterSecondsLeft(id);
            // Rounded up, so 0.2 seconds left still reads 1 and a running pack shows 0 just when
            // its time is used up. A pack that is not running also carries 0.
            o->timer = left > 0.0f ? int(std::ceil(left)) : 0;
        }
        c->SetData(o);
        BoosterPackItems.emplace_back(c);
    }
    Show(BoosterPacksPanel, true);
    Show(ActivedBoosterPacksPanel, true);
}

void GameOverlayWindowCtrl::RefreshBoosterPackItemsCount() {
    // Refreshes the cells in place. Sorting packs between the two panels again takes
    // LoadBoosterPackButtons.
    for (auto& h : BoosterPackItems)
        if (BoosterPackItemCtrl* c = h.Get()) c->Refresh();
}

// ---- speech bubbles ----
void GameOverlayWindowCtrl::ShowDialogue(SceneItemBaseCtrl* target) {
    eng::RectTransform* middle = MiddleContainer.Get();
    if (!middle || !target) return;
    // Each event makes a new bubble and no handle to it is kept: it follows its unit and destroys
    // itself, and the container is cleared at set-up and tear-down.
    eng::GameObject* go = Utils::CreateInstance(DialogueComponent, middle->transform(), true);
    if (DialogueComponentCtrl* d = go ? go->GetComponent<DialogueComponentCtrl>() : nullptr) d->SetData(target);
}

bool GameOverlayWindowCtrl::WorldToMiddle(const glm::vec3& world, glm::vec2& local) const {
    return WorldToLocal(MiddleContainer.Get(), world, local);
}

// ---- per frame ----
void GameOverlayWindowCtrl::_BattleUpdate() {
    eng::GameObject* board = BattleBoard.Get();
    SceneController* sc = SC();
    // The board's active state decides whether a battle is being shown; outside one, the frame
    // ends here.
    if (!board || !board->activeSelf() || !sc) return;
    if (eng::Text* t = CourageText.Get()) Utils::ChangeText(t, std::to_string(sc->currentCouragePoints()));
    if (eng::Text* t = RageText.Get()) Utils::ChangeText(t, std::to_string(sc->currentRagePoints()));
    // The stored point is in world space, so the marker has to be projected again each frame to
    // stay over it while the camera moves.
    if (eng::RectTransform* marker = TargetItem.Get(); marker && marker->gameObject()->activeSelf()) {
        glm::vec2 local;
        if (WorldToMiddle(_targetItemTargettedPosition, local)) marker->anchoredPosition = local;
    }
    if (!_trenchActionButtons.empty()) PositionTrenchActionButtons();
}
