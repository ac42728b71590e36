// SceneController, battle half: courage and rage with their refill, ids,
// used items, creating items on the battlefield and the bookkeeping of a
// death (morale, resources from enemy kills, the old rules' cash box).
#include "battle/play/AIController.h"
#include "battle/play/WaypointsHelperCtrl.h"
#include "battle/play/SceneItemPooler.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "config/__Config.h"
#include "core/SceneController.h"
#include "core/SoundController.h"
#include "data/Items.h"
#include "data/SceneItemData.h"
#include "engine/core/time.h"
#include "progression/TutorialController.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {
// Null while Items has no instance, so callers need a fallback or an early return.
const Data::ResourceItemData* Resource(int id) { return Items::instance ? Items::instance->GetResourceItem(id) : nullptr; }
} // namespace

// Stores the value as given, without a cap, and raises the event even when nothing changed.
// Callers do the clamping.
void SceneController::SetCurrentCouragePoints(int value) {
    _currentCouragePoints = value;
    OnChangeCouragePointsCountEvent.Raise();
}

void SceneController::SetCurrentRagePoints(int value) {
    _currentRagePoints = value;
    OnChangeRagePointsEvent.Raise();
}

// Turns false as soon as the war ends, although the stage still stands until the unload.
bool SceneController::IsBattleRunning() const { return missionStarted && !warEnded && stage.IsAlive() && IsBattleLevel(); }

bool SceneController::IsBossBattle() const { return currentLevelKind == LevelKind::BOSS; }

// Frames since the battle began, not seconds. _EndBattle divides by 64, so 640 frames are logged
// as 10.0 s.
int64_t SceneController::BattleFrame() const { return eng::Time::frameCount() - _battleStartFrame; }

void SceneController::LogBattle(std::string_view kind, const std::string& text) { battleLog.Line(BattleFrame(), kind, text); }

// ---- refill ----
void SceneController::StartRefillMoney() {
    const Data::ResourceItemData* courage = Resource(151);
    // A missing record or a production time of zero or less falls back to one second, so the timer
    // never gets a zero period.
    const float period = courage && courage->productionTime > 0.0f ? courage->productionTime : 1.0f;
    // Cancelling first keeps a second start from running two refills side by side.
    CancelInvoke("_RefillMoney");
    // The zero delay makes the first refill due at once, not after a full period.
    InvokeRepeating("_RefillMoney", 0.0f, period);
}

void SceneController::StopRefillMoney() { CancelInvoke("_RefillMoney"); }

void SceneController::_RefillMoney() {
    const Data::ResourceItemData* courage = Resource(151);
    if (!courage) return;
    // The booster doubles the amount, not the pace: a rate of 5 pays 10 per period.
    SetCurrentCouragePoints(currentCouragePoints() + courage->productionRate * (isProduction2XBoosterPackActive ? 2 : 1));
    // With a cap of 100, 97 plus 5 is first set to 102 and then cut to 100, so the change event is
    // raised twice.
    SetCurrentCouragePoints(std::clamp(currentCouragePoints(), 0, courage->max));
    if (!__Config::newWorldOrder)
        if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->RefreshItemButtons();
}

// ---- ids and counts ----
std::string SceneController::GetUnusedInstanceId() { return std::to_string(_instanceIdCounter++); }

// Shares its counter with the instance ids, so a bunch id never has the same number as an id from
// GetUnusedInstanceId.
int SceneController::GetUnusedBunchId() { return _instanceIdCounter++; }

void SceneController::IncrementUsedItems(int itemId) { ++usedItems[itemId]; }

int SceneController::GetUsedItemCount(int itemId) const {
    // Looks up with find, because operator[] would add an entry for an item that was merely asked
    // about.
    auto it = usedItems.find(itemId);
    return it == usedItems.end() ? 0 : it->second;
}

// ---- items on the battlefield ----
SceneItemBaseCtrl* SceneController::AddSceneItem(int itemId, const std::string& instanceId, bool isEnemy,
                                                 const glm::vec3& position) {
    // The battle start makes every pool; a drop only makes up for missing unit pools.
    if (!userUnitsPooler || !enemyUnitsPooler) EnsureBattlePools();
    SceneItemPooler* pool = isEnemy ? enemyUnitsPooler.Get() : userUnitsPooler.Get();
    // The item id is checked before the pool is asked, so an unknown item doesn't take a unit or
    // grow the pool.
    if (!pool || !Items::instance || !Items::instance->GetSceneItemById(itemId)) return nullptr;
    SceneItemBaseCtrl* unit = pool->GetPooledItem();
    if (!unit) return nullptr;
    // The pool hands the unit over inactive. Switching it on also marks its slot as taken.
    unit->gameObject()->SetActive(true);
    glm::vec3 at = position;
    // Item 250 takes its height from the stage's ground level and keeps the x and z it was given.
    if (itemId == 250)
        if (StageItemBaseCtrl* s = stage.Get(); s && s->GroundLevel) at.y = s->GroundLevel->position().y;
    unit->SetData(itemId, instanceId, isEnemy, at);
    if (!isEnemy)
        if (StageItemBaseCtrl* s = stage.Get()) s->ShakeTruck();
    return unit;
}

SceneItemBaseCtrl* SceneController::AddAttackBuilding(int itemId, bool isEnemy, const glm::vec3& position) {
    // The unit comes from the enemy pool whichever side it is for, and the side is set only after
    // SetData. Don't infer the pool from isEnemy.
    SceneItemBaseCtrl* unit = AddSceneItem(itemId, {}, true, position);
    if (unit) unit->isEnemy = isEnemy;
    return unit;
}

SceneItemBaseCtrl* SceneController::DropTimeBomb(const glm::vec3& position) { return AddSceneItem(349, {}, true, position); }

SceneItemBaseCtrl* SceneController::CreateMoneyBonusItem(const glm::vec3& position, std::function<void()> callback) {
    glm::vec3 at = position;
    StageItemBaseCtrl* s = stage.Get();
    WaypointsHelperCtrl* lane = s ? s->WaypointsHelper.Get() : nullptr;
    // Keeps the box on the lane. With the start at x = 10, a box meant for 10.2 goes to 10.5 and
    // takes the start's height and depth too.
    if (lane && lane->StartPoint && at.x < lane->StartPoint->position().x + 0.3f)
        at = lane->StartPoint->position() + glm::vec3(0.5f, 0.0f, 0.0f);
    SceneItemBaseCtrl* box = AddSceneItem(153, {}, false, at);
    // The callback runs when the box is killed. If no box could be made, it is dropped without
    // being called.
    if (box && callback) box->OnItemKilledEvent.Subscribe(std::move(callback), box->Id());
    return box;
}

// ---- death ----
void SceneController::OnUnitKilled(SceneItemBaseCtrl* unit) {
    // A unit without item data books nothing at all: no morale, no reward, no log line.
    if (!unit || !unit->itemData) return;
    if (StageItemBaseCtrl* s = stage.Get()) s->OnUnitKilled(unit);
    // Only enemies this side killed pay resources. The HUD call in the else branch covers own
    // units and enemies marked killedByPeer.
    if (unit->isEnemy && !unit->killedByPeer) GainResourceFromUnit(unit);
    else if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->OnUnitKilled();
    if (__Config::newAISystem)
        if (AIController* ai = AIController::instance.Get()) ai->OnUnitKilled(unit);
    UpdateSniperPresence();
    if (unit->itemData->deadSound && !unit->itemData->deadSound->empty())
        if (SoundController* snd = SoundController::instance.Get())
            snd->PlaySoundEffect(*unit->itemData->deadSound, false, 0.7f, 1.0f);
    if (unit->isEnemy) moraleEnemy -= unit->itemData->morale;
    else moraleUser -= unit->itemData->morale;
    if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->RefreshMorale();
    moraleEnemy = std::max(0, moraleEnemy);
    moraleUser = std::max(0, moraleUser);
    LogBattle("kill", std::string(unit->isEnemy ? "enemy " : "user ") + std::to_string(unit->itemData->itemId) + " " +
                          unit->instanceId);
    // The courage step follows the first enemy death after the trench tutorial.
    if (unit->isEnemy)
        if (TutorialController* t = TutorialController::instance.Get()) t->OnEnemyUnitKilled();
}

void SceneController::GainResourceFromUnit(SceneItemBaseCtrl* unit) {
    // Remembered so that _GainMoneyFromUnit can place the cash box where this unit fell.
    _lastGainedUnit = unit;
    const Data::SceneItemData& d = *unit->itemData;
    // Resources and counts are parallel lists, and the shorter one sets the end. A null resource
    // is skipped without shifting the pairs after it.
    for (size_t i = 0; i < d.gainResources.size() && i < d.gainResourceCounts.size(); ++i) {
        if (!d.gainResources[i]) continue;
        const int id = d.gainResources[i]->itemId;
        if (id == 152) _GainRagePointsFromUnit(d.gainResourceCounts[i]);
        else if (id == 151) _GainMoneyFromUnit(d.gainResourceCounts[i]);
    }
}

void SceneController::_GainRagePointsFromUnit(int count) {
    const Data::ResourceItemData* rage = Resource(152);
    SetCurrentRagePoints(currentRagePoints() + count);
    // Without a rage record the gained value is its own cap, so the gain stands in full.
    SetCurrentRagePoints(std::clamp(currentRagePoints(), 0, rage ? rage->max : currentRagePoints()));
    if (!__Config::newWorldOrder)
        if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->RefreshItemButtons();
}

void SceneController::_GainMoneyFromUnit(int count) {
    const int before = _gainedMoneyFromUnits;
    _gainedMoneyFromUnits = before + count;
    if (__Config::newWorldOrder) return;
    const int limit = Items::instance ? Items::instance->moneyBonusThresholdLimit : 0;
    // True only for the kill that crosses the limit. With a limit of 100, going from 90 to 110
    // drops a box, and 110 to 130 doesn't.
    if (!(before < limit && limit <= _gainedMoneyFromUnits)) return;
    SceneItemBaseCtrl* last = _lastGainedUnit.Get();
    // If the unit is gone, the origin stands in for it, and CreateMoneyBonusItem moves a point
    // before the lane's start onto the lane.
    const glm::vec3 at = (last ? last->GetPosition() : glm::vec3(0.0f)) - glm::vec3(0.75f, 0.0f, 0.0f);
    // The callback holds a handle, not a raw this, because the box's event may fire after the
    // controller is gone.
    eng::Handle<SceneController> self(this);
    CreateMoneyBonusItem(at, [self] {
        // Killing the box restarts the sum at zero, and any excess over the limit is lost. Until
        // then no second box can drop.
        if (SceneController* sc = self.Get()) sc->_gainedMoneyFromUnits = 0;
    });
}

// These flags are stored, not worked out on demand, so call this again whenever the number of item
// 58 units on either side changes.
void SceneController::UpdateSniperPresence() {
    userSniperPresence = GetUserUnitCount(58) > 0;
    enemySniperPresence = GetEnemyUnitCount(58) > 0;
}
