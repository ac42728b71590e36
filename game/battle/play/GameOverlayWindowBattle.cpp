// GameOverlayWindowCtrl, battle half: the unit bar, the mask button, the
// trench buttons, the drop marker and the morale and boss bars' values.
#include "battle/play/ItemButtonCtrl.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "config/__Config.h"
#include "core/SceneController.h"
#include "data/Items.h"
#include "data/SceneItemData.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_factory.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {
SceneController* SC() { return SceneController::instance.Get(); }

std::string ButtonName(int id) {
    if (id == 264) return "ButtonOfficer";
    if (id == 76) return "ButtonArtillery";
    return "Button" + std::to_string(id);
}
} // namespace

// ---- ItemButtonCtrl ----
void ItemButtonCtrl::Init(int id) {
    itemId = id;
    const Data::SceneItemData* d = Items::instance ? Items::instance->GetSceneItemById(id) : nullptr;
    prepareSeconds = d ? (__Config::newWorldOrder ? d->prepareTimeNew : d->prepareTime) : 0.0f;
    _prepareStart = -1.0f;
    if (eng::Button* b = button.Get()) {
        eng::Handle<ItemButtonCtrl> self(this);
        b->onClick.Subscribe(
            [self] {
                if (ItemButtonCtrl* c = self.Get()) c->OnClickThis();
            },
            Id());
    }
}

float ItemButtonCtrl::Progress() const {
    if (_prepareStart < 0.0f || prepareSeconds <= 0.0f) return 1.0f;
    return std::clamp((eng::Time::time() - _prepareStart) / prepareSeconds, 0.0f, 1.0f);
}

bool ItemButtonCtrl::IsUsable() const {
    SceneController* sc = SC();
    const Data::SceneItemData* d = Items::instance ? Items::instance->GetSceneItemById(itemId) : nullptr;
    return sc && d && IsReady() && sc->IsCostAvailable(d->cost.costType, d->cost.cost);
}

void ItemButtonCtrl::StartProgressForPrepare() { _prepareStart = eng::Time::time(); }

void ItemButtonCtrl::OnClickThis() {
    SceneController* sc = SC();
    const Data::SceneItemData* d = Items::instance ? Items::instance->GetSceneItemById(itemId) : nullptr;
    if (!sc || !d || !IsReady() || !sc->IsBattleRunning()) return;
    if (d->dragAndDrop) sc->ReadyDragAndDropUnit(itemId);
    else if (__Config::newWorldOrder) sc->DropBunchUnit(itemId);
    else sc->DropUnit(itemId);
}

void ItemButtonCtrl::Refresh() {
    if (eng::Image* f = fill.Get()) f->fillAmount = Progress();
}

void ItemButtonCtrl::Update() { Refresh(); }

const eng::FieldTable& ItemButtonCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ItemButtonCtrl>().Add("itemId", &ItemButtonCtrl::itemId);
    return table;
}
PARKHAVEN_COMPONENT(ItemButtonCtrl);

void TrenchActionButtonCtrl::OnClickMoveAllButton() {
    if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->OnClickTrenchActionButton(trenchIndex);
}

const eng::FieldTable& TrenchActionButtonCtrl::Fields() {
    static const eng::FieldTable table =
        eng::FieldsOf<TrenchActionButtonCtrl>().Add("trenchIndex", &TrenchActionButtonCtrl::trenchIndex);
    return table;
}
PARKHAVEN_COMPONENT(TrenchActionButtonCtrl);

// ---- the HUD's battle half ----
void GameOverlayWindowCtrl::SetUpBattle() {
    TearDownBattle();
    SceneController* sc = SC();
    if (!sc || !Items::instance) return;
    eng::GameObject* bar = eng::GameObject::Create("BattleBar", transform());
    _battleBar = bar;
    if (auto* rt = bar->AddComponent<eng::RectTransform>()) eng::ui::Place(rt, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 16}, {1400, 120});
    std::vector<int> units = Items::instance->GetUnlockedUnits();
    if (sc->currentLevelKind == LevelKind::CUSTOM_BATTLE && !sc->selectedUnits.empty()) {
        units = sc->selectedUnits;
        units.insert(units.end(), sc->selectedAirUnits.begin(), sc->selectedAirUnits.end());
    }
    float x = -640.0f;
    for (int id : units) {
        if (id == 68 || !Items::instance->GetSceneItemById(id)) continue;
        const Data::SceneItemData* d = Items::instance->GetSceneItemById(id);
        const std::string thumb = d->renderData.thumbName ? *d->renderData.thumbName : std::string("circle_blue");
        eng::Button* b = eng::ui::CreateIconButton(bar->transform(), ButtonName(id), thumb, "circle_blue", 96);
        if (auto* rt = b->GetComponent<eng::RectTransform>()) rt->anchoredPosition = {x, 60};
        x += 104.0f;
        ItemButtonCtrl* ctrl = b->gameObject()->AddComponent<ItemButtonCtrl>();
        ctrl->button = b;
        ctrl->Init(id);
        _itemButtons.emplace_back(ctrl);
    }
    eng::Button* mask = eng::ui::CreateIconButton(bar->transform(), "ButtonMask", "gas_mask_icon", "circle_orange", 96);
    if (auto* rt = mask->GetComponent<eng::RectTransform>()) rt->anchoredPosition = {660, 60};
    eng::Handle<GameOverlayWindowCtrl> self(this);
    mask->onClick.Subscribe(
        [self] {
            if (GameOverlayWindowCtrl* h = self.Get()) h->OnClickMaskButton();
        },
        Id());
}

void GameOverlayWindowCtrl::TearDownBattle() {
    if (eng::GameObject* bar = _battleBar.Get()) eng::GameObject::Destroy(bar);
    _battleBar.Reset();
    _itemButtons.clear();
    for (auto& h : _trenchButtons)
        if (TrenchActionButtonCtrl* t = h.Get()) eng::GameObject::Destroy(t->gameObject());
    _trenchButtons.clear();
    targetItemShown = false;
}

ItemButtonCtrl* GameOverlayWindowCtrl::GetItemButton(int itemId) const {
    for (auto& h : _itemButtons)
        if (ItemButtonCtrl* b = h.Get(); b && b->itemId == itemId) return b;
    return nullptr;
}

TrenchActionButtonCtrl* GameOverlayWindowCtrl::GetTrenchActionButton(int trenchIndex) const {
    for (auto& h : _trenchButtons)
        if (TrenchActionButtonCtrl* b = h.Get(); b && b->trenchIndex == trenchIndex) return b;
    return nullptr;
}

void GameOverlayWindowCtrl::ShowTrenchActionButton(int trenchIndex) {
    eng::GameObject* bar = _battleBar.Get();
    if (!bar || GetTrenchActionButton(trenchIndex)) return;
    eng::Button* b = eng::ui::CreateIconButton(bar->transform(), "TrenchActionButton" + std::to_string(trenchIndex),
                                               "arrow_right", "circle_green", 84);
    if (auto* rt = b->GetComponent<eng::RectTransform>()) rt->anchoredPosition = {-640.0f + 100.0f * float(trenchIndex), 200};
    TrenchActionButtonCtrl* t = b->gameObject()->AddComponent<TrenchActionButtonCtrl>();
    t->trenchIndex = trenchIndex;
    t->button = b;
    eng::Handle<TrenchActionButtonCtrl> th(t);
    b->onClick.Subscribe(
        [th] {
            if (TrenchActionButtonCtrl* c = th.Get()) c->OnClickMoveAllButton();
        },
        t->Id());
    _trenchButtons.emplace_back(t);
}

void GameOverlayWindowCtrl::HideTrenchActionButton(int trenchIndex) {
    for (auto& h : _trenchButtons)
        if (TrenchActionButtonCtrl* t = h.Get(); t && t->trenchIndex == trenchIndex) {
            eng::GameObject::Destroy(t->gameObject());
            h.Reset();
        }
    std::erase_if(_trenchButtons, [](auto& h) { return !h.IsAlive(); });
}

void GameOverlayWindowCtrl::OnClickTrenchActionButton(int trenchIndex) {
    SceneController* sc = SC();
    if (!sc) return;
    if (__Config::newWorldOrder)
        if (StageItemBaseCtrl* s = sc->stage.Get())
            if (const std::vector<int>* bunches = s->GetBunchIdsInTrench(trenchIndex)) {
                const std::vector<int> ids = *bunches; // openings change the list
                for (int id : ids) sc->OpenTrenchUserForBunch(trenchIndex, id);
            }
    sc->OpenTrench(trenchIndex);
}

void GameOverlayWindowCtrl::StartProgressForPrepare(int itemId) {
    if (ItemButtonCtrl* b = GetItemButton(itemId)) b->StartProgressForPrepare();
}

void GameOverlayWindowCtrl::StartProgressForAllItemButtons() {
    for (auto& h : _itemButtons)
        if (ItemButtonCtrl* b = h.Get()) b->StartProgressForPrepare();
}

void GameOverlayWindowCtrl::RefreshItemButtons() {
    for (auto& h : _itemButtons)
        if (ItemButtonCtrl* b = h.Get()) b->Refresh();
}

void GameOverlayWindowCtrl::RefreshMorale() {}

void GameOverlayWindowCtrl::RefreshBossHealth(SceneItemBaseCtrl* boss) {
    // No bar divides by a total of 0 or less.
    const int full = boss ? boss->MaxHealth() : 0;
    bossHealthFill = full > 0 ? std::clamp(float(boss->healthPoints) / float(full), 0.0f, 1.0f) : 0.0f;
}

void GameOverlayWindowCtrl::ReadyDragAndDropUnit(int) {}

void GameOverlayWindowCtrl::ShowTargetItem(bool show, const glm::vec3& point, bool allowed) {
    targetItemShown = show;
    targetItemAllowed = allowed;
    targetItemPosition = point;
}

void GameOverlayWindowCtrl::LoadBoosterPackButtons() {}

void GameOverlayWindowCtrl::OnClickMaskButton() {
    if (SceneController* sc = SC()) sc->DropUnit(68);
}
