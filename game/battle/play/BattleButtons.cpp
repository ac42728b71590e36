// The battle HUD's small controls: unit buttons, trench buttons and their
// bunch entries, booster cells and buttons, speech bubbles, the boss bar.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/play/BossHealthComponentCtrl.h"
#include "battle/play/BoosterPackItemCtrl.h"
#include "battle/play/DialogueComponentCtrl.h"
#include "battle/play/ItemButtonCtrl.h"
#include "battle/play/SceneItemPooler.h"
#include "battle/play/TrenchActionButtonCtrl.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "battle/units/SceneItemRenderHelperCtrl.h"
#include "config/__Config.h"
#include "core/CoreServices.h"
#include "core/SceneController.h"
#include "core/Utils.h"
#include "data/EconomyData.h"
#include "data/Items.h"
#include "data/MissionData.h"
#include "data/SceneItemData.h"
#include "data/WorldData.h"
#include "engine/core/invoke.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/sprites.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/CountDownTimerCtrl.h"
#include "ui/DataListComponentCtrl.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/ProgressPanelCtrl.h"
#include "ui/StateChangerCtrl.h"
#include "ui/UIController.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {
// The singleton is fetched anew on each call and can be null, so callers keep the result in a
// local and test it before use.
SceneController* SC() { return SceneController::instance.Get(); }
// Null means either that the item tables are not loaded or that they have no such id; callers
// treat both alike.
const Data::SceneItemData* Item(int id) { return Items::instance ? Items::instance->GetSceneItemById(id) : nullptr; }

// A missing name, an empty name or a sprite that isn't found leaves the image as it was, so a
// button keeps its earlier picture rather than going blank. The UIController is asked when there
// is one, and the global sprite store only when there is none.
void SetSprite(eng::Image* img, const std::optional<std::string>& name) {
    if (!img || !name || name->empty()) return;
    UIController* ui = UIController::instance.Get();
    if (auto s = ui ? ui->GetSpriteByName(*name) : eng::Sprites::Get(*name)) img->sprite = s;
}

void Show(const eng::Handle<eng::GameObject>& h, bool shown) {
    if (eng::GameObject* go = h.Get()) go->SetActive(shown);
}

// Only y moves, since x belongs to the layout of the button.
void SetBodyY(eng::RectTransform* body, float y) {
    if (body) body->anchoredPosition = glm::vec2(body->anchoredPosition.x, y);
}
} // namespace

// ================================================================ unit button

std::string ItemButtonCtrl::ButtonName(int id) {
    if (id == 264) return "ButtonOfficer";
    if (id == 76) return "ButtonArtillery";
    if (id == 68) return "ButtonMask";
    return "Button" + std::to_string(id);
}

void ItemButtonCtrl::SetData(int id) {
    itemId = id;
    Init();
}

// The order matters. StopProgressForPrepare clears any earlier countdown and refreshes,
// ChangeState(false) then dims the button, and a drag-and-drop item starts its countdown last.
// Other items stay dimmed until the next RefreshState. An unknown id leaves the button untouched,
// with _itemData null.
void ItemButtonCtrl::Init() {
    _itemData = Item(itemId);
    if (!_itemData) return;
    SetSprite(Thumb.Get(), _itemData->renderData.thumbName);
    if (eng::Text* price = PriceText.Get()) {
        // The price label is shown only outside newWorldOrder, though its text is filled in either
        // way.
        price->gameObject()->SetActive(!__Config::newWorldOrder);
        price->text = std::to_string(_itemData->cost.cost);
    }
    Show(DragNDropPanel, _itemData->dragAndDrop);
    StopProgressForPrepare();
    ChangeState(false);
    if (_itemData->dragAndDrop) StartProgressForPrepare();
}

bool ItemButtonCtrl::IsLocked() const { return _itemData && Utils::IsItemLocked(itemId); }

// Recomputes the whole look from the lock, the unit limit and the countdown. It first resets to
// active, so that alpha and height start from a known state, and then dims again if needed. A
// locked button returns early with isActive still true, which is why IsUsable tests the lock
// separately.
void ItemButtonCtrl::RefreshState() {
    ChangeState(true);
    const bool locked = IsLocked();
    Show(LockIcon, locked);
    if (eng::CanvasGroup* g = Group.Get()) g->gameObject()->SetActive(!locked);
    if (locked) return;
    SceneController* sc = SC();
    const bool maxReached = sc && sc->IsMaxCountReached(itemId);
    const bool active = !_progressStarted && !maxReached;
    // isActive is true at this point because of the reset above, so this acts only when the button
    // has to be dimmed.
    if (active != isActive) ChangeState(active);
    // Runs after ChangeState because both write the body's height: an armed item must end up at -8
    // although it is active. A dimmed button is skipped and keeps the -8 that ChangeState gave it.
    if (_itemData && _itemData->dragAndDrop && isActive)
        PressForDragAndDrop(sc && sc->GetReadyDropUnit() == itemId);
    Show(MaxLabel, maxReached);
}

void ItemButtonCtrl::ChangeState(bool active) {
    isActive = active;
    if (eng::CanvasGroup* g = Group.Get()) g->alpha = active ? 1.0f : 0.3f;
    SetBodyY(Container.Get(), active ? 0.0f : -8.0f);
}

// OnStartDrag is raised on every refresh that finds the item armed, not just on the first, so
// listeners must cope with repeats.
void ItemButtonCtrl::PressForDragAndDrop(bool isTrue) {
    SetBodyY(Container.Get(), isTrue ? -8.0f : 0.0f);
    if (isTrue) OnStartDrag.Raise();
}

// The length comes from prepareTimeNew in newWorldOrder and from prepareTime otherwise.
// _progressStarted has to be set before RefreshState, which reads it to dim the button.
void ItemButtonCtrl::StartProgressForPrepare() {
    _progressDuration = _itemData ? (__Config::newWorldOrder ? _itemData->prepareTimeNew : _itemData->prepareTime) : 0.0f;
    _progressStartTime = eng::Time::time();
    _progressStarted = true;
    if (eng::Image* f = ProgressFiller.Get()) {
        f->gameObject()->SetActive(true);
        f->fillAmount = 1.0f;
    }
    RefreshState();
}

// The flag is cleared before the refresh; in the other order RefreshState would still see a
// countdown and leave the button dimmed.
void ItemButtonCtrl::StopProgressForPrepare() {
    _progressStarted = false;
    if (eng::Image* f = ProgressFiller.Get()) f->gameObject()->SetActive(false);
    RefreshState();
}

// Share of the preparation still to go, worked out from the clock rather than read from the image,
// so it holds without a filler. With a duration of 8 and 2 seconds gone it gives 1 - 2/8 = 0.75;
// with no countdown it gives 0.
float ItemButtonCtrl::FillAmount() const {
    if (!_progressStarted || _progressDuration <= 0.0f) return 0.0f;
    return std::clamp(1.0f - (eng::Time::time() - _progressStartTime) / _progressDuration, 0.0f, 1.0f);
}

void ItemButtonCtrl::_ProgressStep() {
    if (!_progressStarted) return;
    // A countdown of zero length ends at the first step, which also keeps the division below from
    // dividing by zero.
    if (_progressDuration <= 0.0f) return StopProgressForPrepare();
    const float fraction = (eng::Time::time() - _progressStartTime) / _progressDuration;
    if (eng::Image* f = ProgressFiller.Get()) f->fillAmount = 1.0f - fraction;
    if (fraction >= 1.0f) StopProgressForPrepare();
}

void ItemButtonCtrl::Update() { _ProgressStep(); }

// Stricter than the test in OnClickThis: it also asks for an open lock and a price that can be
// paid.
bool ItemButtonCtrl::IsUsable() const {
    SceneController* sc = SC();
    return sc && _itemData && isActive && !_progressStarted && !IsLocked() &&
           sc->IsCostAvailable(_itemData->cost.costType, _itemData->cost.cost);
}

void ItemButtonCtrl::OnClickThis() {
    // Raised before the state is tested, so listeners also hear presses on a dimmed or preparing
    // button, while the HUD and the tracking below do not.
    OnClick.Raise();
    if (!isActive || _progressStarted) return;
    if (GameOverlayWindowCtrl* hud = GetComponentInParent<GameOverlayWindowCtrl>()) hud->OnClickItemButton(this);
    if (_itemData && _itemData->analyticsEventName && !_itemData->analyticsEventName->empty())
        CoreServices::Track(*_itemData->analyticsEventName);
}

const eng::InvokeTable* ItemButtonCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<ItemButtonCtrl>({{"OnClickThis", &ItemButtonCtrl::OnClickThis}});
    return &table;
}

// Ties the member handles to their names; the names are strings, so renaming a member does not
// rename its entry. Runtime state such as the countdown is left out, as Init and the progress
// methods set it.
const eng::FieldTable& ItemButtonCtrl::Fields() {
    using B = ItemButtonCtrl;
    static const eng::FieldTable table = eng::FieldsOf<B>()
                                             .Add("Thumb", &B::Thumb)
                                             .Add("PriceText", &B::PriceText)
                                             .Add("Container", &B::Container)
                                             .Add("Group", &B::Group)
                                             .Add("LockIcon", &B::LockIcon)
                                             .Add("MaxLabel", &B::MaxLabel)
                                             .Add("ProgressFiller", &B::ProgressFiller)
                                             .Add("DragNDropPanel", &B::DragNDropPanel)
                                             .Add("itemId", &B::itemId);
    return table;
}
PARKHAVEN_COMPONENT(ItemButtonCtrl);

// ================================================================ trench buttons

void TrenchActionGroupItemButtonCtrl::SetData(UIBehaviourOptionsPtr data) {
    UIBehaviour::SetData(data);
    auto o = OptionsAs<TrenchActionGroupItemButtonOptions>(data);
    if (!o) return;
    _itemData = Item(o->itemId);
    _bunchId = o->id;
    _trenchIndex = o->trenchIndex;
    if (eng::Image* t = Thumb.Get()) {
        // Without item data the portrait is hidden, so a reused entry can't go on showing the
        // previous unit.
        t->gameObject()->SetActive(_itemData != nullptr);
        if (_itemData) SetSprite(t, _itemData->renderData.thumbName);
    }
}

// The order goes to the controller first and OnClick follows, raised even if no order was sent
// because the controller was gone or the bunch id negative.
void TrenchActionGroupItemButtonCtrl::OnClickThis() {
    if (SceneController* sc = SC()) {
        // An entry of the group control carries a unit type, not a bunch:
        // it sends on every bunch of that type in the trench.
        if (_bunchId >= 0) sc->OpenTrenchUserForBunch(_trenchIndex, _bunchId);
    }
    OnClick.Raise();
}

const eng::InvokeTable* TrenchActionGroupItemButtonCtrl::GetInvokeTable() const {
    using T = TrenchActionGroupItemButtonCtrl;
    static const auto table = eng::MakeInvokeTable<T>({{"OnClickThis", &T::OnClickThis}});
    return &table;
}

const eng::FieldTable& TrenchActionGroupItemButtonCtrl::Fields() {
    using T = TrenchActionGroupItemButtonCtrl;
    static const eng::FieldTable table = eng::FieldsOf<T>()
                                             .Base<UIBehaviour>()
                                             .Add("Thumb", &T::Thumb)
                                             .Add("RectTransform", &T::RectTransform)
                                             .Add("Container", &T::Container);
    return table;
}
PARKHAVEN_COMPONENT(TrenchActionGroupItemButtonCtrl);

// Outside newWorldOrder a mission can list a holding time in seconds for each trench. With times
// {0, 30}, trench 0 is free at once, while trench 1 hides its icon and starts a 30-second hold
// unless the stage already marks it as finished.
void TrenchActionButtonCtrl::Init() {
    Show(Icon, true);
    SceneController* sc = SC();
    StageItemBaseCtrl* s = sc ? sc->stage.Get() : nullptr;
    if (!__Config::newWorldOrder && s && s->missionData() && s->missionData()->holdingTrenches) {
        const auto& hold = *s->missionData()->holdingTrenches;
        // The stage's list of finished holds may be shorter than the index; such a trench counts
        // as not finished.
        const bool finished = trenchIndex >= 0 && size_t(trenchIndex) < s->finishedHoldingTrenches.size() &&
                              s->finishedHoldingTrenches[size_t(trenchIndex)];
        if (trenchIndex >= 0 && size_t(trenchIndex) < hold.size() && !finished && hold[size_t(trenchIndex)] > 0) {
            Show(Icon, false);
            StartTimer();
        }
    }
    Refresh();
    RefreshLockState();
}

void TrenchActionButtonCtrl::RefreshLockState() {
    SceneController* sc = SC();
    StageItemBaseCtrl* s = sc ? sc->stage.Get() : nullptr;
    if (StateChangerCtrl* l = LockStateChanger.Get(); l && s) l->ChangeState(s->IsTrenchUnlocked(trenchIndex));
}

// The list is rebuilt only when the number of bunches differs from the last one listed, which
// makes frequent calls cheap. To force a rebuild, set _previousBunchCount to a value that no count
// can have, as ShowGroupItems does.
void TrenchActionButtonCtrl::Refresh() {
    SceneController* sc = SC();
    StageItemBaseCtrl* s = sc ? sc->stage.Get() : nullptr;
    if (!s) return;
    const int count = s->GetBunchCountInTrench(trenchIndex);
    if (count == _previousBunchCount) return;
    auto options = std::make_shared<DataListComponentOptions>();
    options->prefab = TrenchActionGroupItemButton;
    if (const std::vector<int>* ids = s->GetBunchIdsInTrench(trenchIndex))
        for (int bunchId : *ids) {
            auto o = std::make_shared<TrenchActionGroupItemButtonOptions>();
            o->id = bunchId;
            // sc needs no test here: s was reached through it, so a non-null s means a non-null
            // sc.
            o->itemId = sc->GetItemIdFromBunchId(bunchId);
            o->trenchIndex = trenchIndex;
            options->list.push_back(o);
        }
    if (DataListComponentCtrl* list = GroupContainer.Get()) {
        list->Clear();
        list->SetData(options);
    }
    _previousBunchCount = count;
}

// A trench with no listed time gets 0 seconds, and its hold then ends without waiting.
void TrenchActionButtonCtrl::StartTimer() {
    SceneController* sc = SC();
    StageItemBaseCtrl* s = sc ? sc->stage.Get() : nullptr;
    int seconds = 0;
    if (s && s->missionData() && s->missionData()->holdingTrenches && trenchIndex >= 0 &&
        size_t(trenchIndex) < s->missionData()->holdingTrenches->size())
        seconds = (*s->missionData()->holdingTrenches)[size_t(trenchIndex)];
    isHolding = true;
    // Stops an earlier countdown, so that a second Init can't leave two routines that both end the
    // hold.
    StopRoutine(_holdRoutine);
    _holdRoutine = StartRoutine(_HoldRoutine(seconds));
}

// Waits in one-second steps, so 30 seconds means thirty waits. Only then does it free the button,
// show the icon again and report the finished hold to the stage, which Init consults through
// finishedHoldingTrenches.
eng::Routine TrenchActionButtonCtrl::_HoldRoutine(int seconds) {
    for (int i = 0; i < seconds; ++i) co_await eng::WaitForSeconds{1.0f};
    isHolding = false;
    Show(Icon, true);
    if (SceneController* sc = SC())
        if (StageItemBaseCtrl* s = sc->stage.Get()) s->SetFinishHoldTimeForTrench(trenchIndex);
}

void TrenchActionButtonCtrl::OnClickMoveAllButton() {
    // A held trench ignores the press, so its units can't be sent on from this button before the
    // countdown ends.
    if (isHolding) return;
    if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->OnClickTrenchActionButton(trenchIndex);
}

void TrenchActionButtonCtrl::OnClickLockOrUnlockTrenchButton() {
    eng::Log::Info("OnClickLockOrUnlockTrenchButton");
    SceneController* sc = SC();
    StageItemBaseCtrl* s = sc ? sc->stage.Get() : nullptr;
    if (!s) return;
    if (s->IsTrenchUnlocked(trenchIndex)) s->LockTrench(trenchIndex);
    else s->UnlockTrench(trenchIndex);
    // The lock picture is read back from the stage rather than flipped here, so it shows the state
    // the stage really holds.
    RefreshLockState();
}

void TrenchActionButtonCtrl::OnClickMoveGroupButton() {
    if (_isGroupOpen) HideGroupItems();
    else ShowGroupItems();
}

// Works in two passes: it collects the distinct types of live units standing in this trench, then
// finds a bunch for each type. The result replaces the per-bunch list that Refresh puts in the
// same container.
void TrenchActionButtonCtrl::ShowGroupItems() {
    _isGroupOpen = true;
    SceneController* sc = SC();
    SceneItemPooler* pool = sc ? sc->userUnitsPooler.Get() : nullptr;
    std::vector<int> types;
    if (pool)
        for (int i = int(pool->pooledItems.size()) - 1; i >= 0; --i) {
            SceneItemBaseCtrl* u = pool->pooledItems[size_t(i)].Get();
            // The pool also holds inactive units and units about to be unloaded; neither may add a
            // type to the list.
            if (!u || !u->gameObject()->activeSelf() || u->waitingToUnload || u->currentTrenchIndex != trenchIndex) continue;
            if (std::find(types.begin(), types.end(), u->ItemId()) == types.end()) types.push_back(u->ItemId());
        }
    // An entry here stands for a unit type: it shows the type's portrait and
    // sends on every bunch of that type waiting in the trench.
    StageItemBaseCtrl* s = sc ? sc->stage.Get() : nullptr;
    auto options = std::make_shared<DataListComponentOptions>();
    options->prefab = TrenchActionGroupItemButton;
    for (int type : types) {
        if (s)
            if (const std::vector<int>* ids = s->GetBunchIdsInTrench(trenchIndex))
                for (int bunchId : *ids)
                    if (sc->GetItemIdFromBunchId(bunchId) == type) {
                        auto o = std::make_shared<TrenchActionGroupItemButtonOptions>();
                        o->id = bunchId;
                        o->itemId = type;
                        o->trenchIndex = trenchIndex;
                        options->list.push_back(o);
                        // One entry per type, carrying the first matching bunch id. If bunches 11
                        // and 12 are of type 5 and bunch 13 is of type 9, the entries carry 11 and
                        // 13. A type with no bunch listed for this trench gets no entry.
                        break;
                    }
    }
    if (DataListComponentCtrl* list = GroupContainer.Get()) {
        list->Clear();
        list->SetData(options);
        list->gameObject()->SetActive(true);
    }
    _previousBunchCount = -1; // the next refresh lists the bunches again
}

// The entries are only hidden, not cleared; they stay in the container until the next rebuild.
void TrenchActionButtonCtrl::HideGroupItems() {
    _isGroupOpen = false;
    if (DataListComponentCtrl* list = GroupContainer.Get()) list->gameObject()->SetActive(false);
}

// Only x follows the trench, shifted by 80, and y is pinned to 0: a position of (200, 50) places
// the button at (280, 0).
void TrenchActionButtonCtrl::SetPosition(const glm::vec2& position) {
    if (eng::RectTransform* rt = RectTransform.Get()) rt->anchoredPosition = glm::vec2(position.x + 80.0f, 0.0f);
}

// Scales the inner container rather than the root, so the anchored position set by SetPosition is
// unaffected.
void TrenchActionButtonCtrl::SetInnerScale(float s) {
    if (eng::RectTransform* c = Container.Get()) c->transform()->localScale = glm::vec3(s);
}

// Returns null when no entry is visible, for instance while the group is closed, so the result
// must be tested.
TrenchActionGroupItemButtonCtrl* TrenchActionButtonCtrl::FirstGroupItem() const {
    for (TrenchActionGroupItemButtonCtrl* c : gameObject()->GetComponentsInChildren<TrenchActionGroupItemButtonCtrl>(false))
        if (c->gameObject()->activeInHierarchy()) return c;
    return nullptr;
}

// The hold routine writes to this object when it resumes, so it must not outlive it.
void TrenchActionButtonCtrl::OnDestroy() { StopRoutine(_holdRoutine); }

const eng::InvokeTable* TrenchActionButtonCtrl::GetInvokeTable() const {
    using T = TrenchActionButtonCtrl;
    static const auto table = eng::MakeInvokeTable<T>({{"OnClickMoveAllButton", &T::OnClickMoveAllButton},
                                                       {"OnClickLockOrUnlockTrenchButton", &T::OnClickLockOrUnlockTrenchButton},
                                                       {"OnClickMoveGroupButton", &T::OnClickMoveGroupButton}});
    return &table;
}

const eng::FieldTable& TrenchActionButtonCtrl::Fields() {
    using T = TrenchActionButtonCtrl;
    static const eng::FieldTable table = eng::FieldsOf<T>()
                                             .Template("TrenchActionGroupItemButton", &T::TrenchActionGroupItemButton)
                                             .Add("RectTransform", &T::RectTransform)
                                             .Add("Container", &T::Container)
                                             .Add("LockStateChanger", &T::LockStateChanger)
                                             .Add("Icon", &T::Icon)
                                             .Add("GroupContainer", &T::GroupContainer)
                                             .Add("trenchIndex", &T::trenchIndex);
    return table;
}
PARKHAVEN_COMPONENT(TrenchActionButtonCtrl);

// ================================================================ booster cells

bool BoosterPackItemCtrl::IsBoosterPackRunning(int id) {
    SceneController* sc = SC();
    if (!sc) return false;
    switch (id) {
    case 106: return sc->isProduction2XBoosterPackActive;
    case 107: return sc->isShieldBoosterPackActive;
    case 108: return sc->isAttack2XBoosterPackActive;
    case 649: return sc->isReinforcementBoosterPackActive;
    case 650: return sc->isArtillerySupportBoosterPackActive;
    case 651: return sc->isMedicKitBoosterPackActive;
    default: return false;
    }
}

bool BoosterPackItemCtrl::IsBoosterPackActive() const { return IsBoosterPackRunning(itemId); }

void BoosterPackItemCtrl::SetData(UIBehaviourOptionsPtr data) {
    UIBehaviour::SetData(data);
    auto o = OptionsAs<BoosterPackItemOptions>(data);
    if (!o) {
        // Plain options supply only the id. _data is not set on this path, and without it Refresh
        // does nothing.
        if (data) itemId = data->id;
        return;
    }
    _data = o;
    // An itemId of 0 means not given, and the general id is used in its place.
    itemId = o->itemId != 0 ? o->itemId : o->id;
    const Data::BoosterPackItemData* pack = Items::instance ? Items::instance->GetBoosterPackItem(itemId) : nullptr;
    if (!pack) return;
    SetSprite(Icon.Get(), pack->spriteName);
    Refresh();
}

// The timer selects what the cell shows: -1 shows the count, a positive value shows the countdown,
// and 0 shows neither.
void BoosterPackItemCtrl::Refresh() {
    if (!_data) return;
    Show(ToggleGraphic, IsBoosterPackActive());
    Show(CountPanel, _data->timer == -1);
    if (eng::Text* t = CountText.Get()) t->text = std::to_string(_data->count);
    if (CountDownTimerCtrl* c = CountDownTimer.Get()) {
        c->gameObject()->SetActive(_data->timer > 0);
        if (_data->timer > 0) c->SetTime(_data->timer);
    }
}

// Presses are ignored while the same pack runs or once the war has ended. Otherwise the controller
// is asked to use the pack, and if it returns false the shop opens.
void BoosterPackItemCtrl::OnClickThis() {
    SceneController* sc = SC();
    GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get();
    if (!sc || IsBoosterPackActive() || !hud || sc->warEnded) return;
    OnClick.Raise();
    if (sc->DropBoosterPacks(itemId, nullptr)) {
        // The running pack moves to the panel of running packs.
        hud->LoadBoosterPackButtons();
        return;
    }
    if (UIController* ui = UIController::instance.Get()) ui->ShowShopWindow();
}

const eng::InvokeTable* BoosterPackItemCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<BoosterPackItemCtrl>({{"OnClickThis", &BoosterPackItemCtrl::OnClickThis}});
    return &table;
}

const eng::FieldTable& BoosterPackItemCtrl::Fields() {
    using B = BoosterPackItemCtrl;
    static const eng::FieldTable table = eng::FieldsOf<B>()
                                             .Base<UIBehaviour>()
                                             .Add("Icon", &B::Icon)
                                             .Add("CountPanel", &B::CountPanel)
                                             .Add("CountText", &B::CountText)
                                             .Add("CountDownTimer", &B::CountDownTimer)
                                             .Add("ToggleGraphic", &B::ToggleGraphic);
    return table;
}
PARKHAVEN_COMPONENT(BoosterPackItemCtrl);

// ================================================================ booster buttons

std::string BoosterPackItemButtonCtrl::FormatRemaining(float seconds) {
    const int minutes = int(std::floor(seconds / 60.0f));
    const float rest = std::fmod(seconds, 60.0f);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, int(std::lround(rest)));
    return buf;
}

// An id without pack data leaves the icon and name as they were, but the glow is still switched
// off.
void BoosterPackItemButtonCtrl::Init() {
    if (!Items::instance) return;
    _boosterPackItemData = Items::instance->GetBoosterPackItem(id);
    if (_boosterPackItemData) {
        SetSprite(Icon.Get(), _boosterPackItemData->spriteName);
        if (eng::Text* n = NameText.Get()) Utils::ChangeText(n, _boosterPackItemData->name);
    }
    Show(Glow, false);
    RefreshText();
}

void BoosterPackItemButtonCtrl::OnClickThis() {
    UIController* ui = UIController::instance.Get();
    if (!ui || isLocked) return;
    // The callbacks below run later, when the button may be gone. They hold a handle and a copy of
    // the id instead of this, and test the handle before touching the button.
    eng::Handle<BoosterPackItemButtonCtrl> self(this);
    const int packId = id;
    ui->ShowBoosterPackPurchaseWindow(packId, [self, packId] {
        SceneController* sc = SC();
        if (!sc) return;
        sc->DropBoosterPacks(packId, [self] {
            if (BoosterPackItemButtonCtrl* b = self.Get()) {
                b->StartUsingBoosterPack();
                b->RefreshText();
            }
        });
    });
}

// A level duration above zero wins over the pack's own duration. Without pack data the time is 0,
// and the next Update ends the run. The started flag must be set before RefreshText, which
// otherwise returns at once.
void BoosterPackItemButtonCtrl::StartUsingBoosterPack() {
    _startedUsingBoosterPack = true;
    const float level = _boosterPackItemData ? _boosterPackItemData->GetLevelDuration() : 0.0f;
    _remainingTime = level > 0.0f ? level : (_boosterPackItemData ? _boosterPackItemData->duration : 0.0f);
    Show(Glow, true);
}

void BoosterPackItemButtonCtrl::StopUsingBoosterPack() {
    _startedUsingBoosterPack = false;
    Show(Glow, false);
}

void BoosterPackItemButtonCtrl::SetLocked(bool isTrue) {
    isLocked = isTrue;
    Show(LockImage, isTrue);
    Show(DisableOverlay, isTrue);
}

void BoosterPackItemButtonCtrl::RefreshText() {
    if (!_startedUsingBoosterPack) return;
    if (eng::Text* t = Text.Get()) t->text = FormatRemaining(std::max(0.0f, _remainingTime));
}

// Counts down by frame time, and only between StartUsingBoosterPack and StopUsingBoosterPack.
void BoosterPackItemButtonCtrl::Update() {
    if (!_startedUsingBoosterPack) return;
    _remainingTime -= eng::Time::deltaTime();
    if (_remainingTime <= 0.0f) StopUsingBoosterPack();
    RefreshText();
}

const eng::InvokeTable* BoosterPackItemButtonCtrl::GetInvokeTable() const {
    using B = BoosterPackItemButtonCtrl;
    static const auto table = eng::MakeInvokeTable<B>({{"OnClickThis", &B::OnClickThis}});
    return &table;
}

const eng::FieldTable& BoosterPackItemButtonCtrl::Fields() {
    using B = BoosterPackItemButtonCtrl;
    static const eng::FieldTable table = eng::FieldsOf<B>()
                                             .Base<UIBehaviour>()
                                             .Add("Glow", &B::Glow)
                                             .Add("DisableOverlay", &B::DisableOverlay)
                                             .Add("Text", &B::Text)
                                             .Add("LockImage", &B::LockImage)
                                             .Add("Icon", &B::Icon)
                                             .Add("NameText", &B::NameText)
                                             .Add("id", &B::id);
    return table;
}
PARKHAVEN_COMPONENT(BoosterPackItemButtonCtrl);

// ================================================================ speech bubbles

void DialogueComponentCtrl::SetData(SceneItemBaseCtrl* unit) {
    // Stored before the tests, so a null unit leaves the target empty and the next Update removes
    // the bubble.
    target = unit;
    if (!unit || !Items::instance) return;
    const Data::DialoguesData* set = Items::instance->GetDialogueItem(unit->isEnemy ? 271 : 269);
    if (!set || set->dialogues.empty()) return;
    SceneController* sc = SC();
    const int n = int(set->dialogues.size());
    // Draws from the battle's own random stream, so adding, removing or moving this draw shifts
    // the later ones and changes how a given seed plays out. Without a controller the first line
    // is used.
    const int pick = sc ? sc->battleRandom.Range(0, n) : 0;
    if (eng::Text* t = MessageText.Get()) Utils::ChangeText(t, set->dialogues[size_t(pick)]);
    ResetPositions();
}

// Follows the unit's render container, or its own transform if it has none. When the HUD can't
// convert the point, the bubble stays where it was.
void DialogueComponentCtrl::ResetPositions() {
    SceneItemBaseCtrl* unit = target.Get();
    GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get();
    if (!unit || !hud) return;
    SceneItemRenderHelperCtrl* r = unit->RenderHelper.Get();
    eng::Transform* container = r && r->RenderContainer ? r->RenderContainer.Get() : unit->transform();
    glm::vec2 local;
    if (eng::RectTransform* rt = RectTransform.Get(); rt && hud->WorldToMiddle(container->position(), local))
        rt->anchoredPosition = local;
}

void DialogueComponentCtrl::Destroy() { eng::GameObject::Destroy(gameObject()); }

void DialogueComponentCtrl::Update() {
    SceneItemBaseCtrl* unit = target.Get();
    // The unit can vanish between frames, so this test has to precede any use of it; the bubble
    // goes with its unit.
    if (!unit || unit->waitingToUnload || unit->isDestroyed) return Destroy();
    ResetPositions();
}

const eng::FieldTable& DialogueComponentCtrl::Fields() {
    using D = DialogueComponentCtrl;
    static const eng::FieldTable table =
        eng::FieldsOf<D>().Base<UIBehaviour>().Add("RectTransform", &D::RectTransform).Add("MessageText", &D::MessageText);
    return table;
}
PARKHAVEN_COMPONENT(DialogueComponentCtrl);

// ================================================================ boss bar

float BossHealthComponentCtrl::Fraction(float health, float full) {
    return full > 0.0f ? std::clamp(health / full, 0.0f, 1.0f) : 0.0f;
}

// Portraits are matched by sprite name, which must be the boss id in decimal digits. Empty slots
// are skipped.
std::shared_ptr<eng::Sprite> BossHealthComponentCtrl::GetThumbnail(int id) const {
    const std::string name = std::to_string(id);
    for (const auto& s : bossThumbnails)
        if (s && s->name == name) return s;
    return nullptr;
}

void BossHealthComponentCtrl::SetData(SceneItemBaseCtrl* boss) {
    if (!boss) return;
    bossItem = boss;
    // The unit on the field and the boss record have different ids; portraits and records go by
    // the boss id.
    const int bossId = Utils::GetBossItemFromUnit(boss->ItemId());
    if (eng::Image* img = ThumbImage.Get()) {
        std::shared_ptr<eng::Sprite> s = GetThumbnail(bossId);
        // Without configured portraits the boss record's own one shows.
        if (!s && bossThumbnails.empty() && Items::instance)
            if (const Data::BossItemData* b = Items::instance->GetBossItem(bossId); b && b->renderData.thumbName)
                s = eng::Sprites::Get(*b->renderData.thumbName);
        // Assigned even when null, so a portrait of an earlier boss never stays on the bar.
        img->sprite = s;
    }
    // Full health is taken at the boss's level and must be set before Refresh, which divides by
    // it. Without item data it is 0 and the bar stays empty.
    fullHealth = boss->itemData ? Utils::GetLevelItemValue(*boss->itemData, boss->itemLevel, true, 1) : 0.0f;
    Refresh();
}

// Must be called again whenever the boss's health changes, since nothing here polls it. The text
// shows the raw points, while the bar gets the clamped share.
void BossHealthComponentCtrl::Refresh() {
    SceneItemBaseCtrl* boss = bossItem.Get();
    if (!boss) return;
    if (eng::Text* t = HealthText.Get()) t->text = "Health: " + std::to_string(boss->healthPoints);
    if (ProgressPanelCtrl* bar = ProgressBar.Get()) bar->SetProgress(Fraction(float(boss->healthPoints), fullHealth), false);
}

const eng::FieldTable& BossHealthComponentCtrl::Fields() {
    using B = BossHealthComponentCtrl;
    static const eng::FieldTable table = eng::FieldsOf<B>()
                                             .Add("ThumbImage", &B::ThumbImage)
                                             .Add("ProgressBar", &B::ProgressBar)
                                             .Add("HealthText", &B::HealthText)
                                             .Add("bossThumbnails", &B::bossThumbnails);
    return table;
}
PARKHAVEN_COMPONENT(BossHealthComponentCtrl);
