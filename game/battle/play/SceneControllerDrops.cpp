// SceneController, battle half: putting units on the battlefield. Every
// drop needs a running battle and a stage; the player's drops pay first.
#include <cmath>

#include "battle/play/CameraController.h"
#include "battle/play/WaypointsHelperCtrl.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "battle/units/SceneItemRenderHelperCtrl.h"
#include "battle/units/SceneItemWalkHelperCtrl.h"
#include "config/__Config.h"
#include "core/SceneController.h"
#include "core/SoundController.h"
#include "core/Utils.h"
#include "data/Items.h"
#include "data/SceneItemData.h"
#include "engine/render/color.h"
#include "multiplayer/MultiplayerController.h"
#include "progression/TutorialController.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/UIController.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {
const Data::SceneItemData* Item(int id) { return Items::instance ? Items::instance->GetSceneItemById(id) : nullptr; }
void PlayDrop(const Data::SceneItemData* d, float volume) {
    if (d && d->dropSound && !d->dropSound->empty())
        if (SoundController* snd = SoundController::instance.Get()) snd->PlaySoundEffect(*d->dropSound, false, volume, 1.0f);
}
// The origin stands in when the stage, its waypoints or the start point is missing, so callers
// need not check the stage first.
glm::vec3 LaneStart(const StageItemBaseCtrl* s) {
    const WaypointsHelperCtrl* lane = s ? s->WaypointsHelper.Get() : nullptr;
    return lane && lane->StartPoint ? lane->StartPoint->position() : glm::vec3(0.0f);
}
glm::vec3 LaneEnd(const StageItemBaseCtrl* s) {
    const WaypointsHelperCtrl* lane = s ? s->WaypointsHelper.Get() : nullptr;
    return lane && lane->EndPoint ? lane->EndPoint->position() : glm::vec3(0.0f);
}
float GroundY(const StageItemBaseCtrl* s) { return s && s->GroundLevel ? s->GroundLevel->position().y : 0.0f; }
std::string Fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", double(v));
    return buf;
}
} // namespace

// Paid drop without an instance id. It first disarms drag and drop, sends item 68 to DropMask
// because a mask makes no unit, and leaves checks and payment to the two-argument form.
SceneItemBaseCtrl* SceneController::DropUnit(int itemId) {
    ReadyDragAndDropUnit(-1);
    if (itemId == 68) {
        DropMask();
        return nullptr;
    }
    SceneItemBaseCtrl* unit = DropUnit(itemId, {});
    // Assigned even after a refused drop, so null means that the latest attempt made no unit.
    lastDroppedUnit = unit;
    if (unit)
        if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->StartProgressForPrepare(itemId);
    return unit;
}

// The battle, the record and the unit limit are checked before UseCost, so a drop refused for one
// of those reasons costs nothing. Count, log and relay follow once the unit exists.
SceneItemBaseCtrl* SceneController::DropUnit(int itemId, const std::string& instanceId) {
    if (!IsBattleRunning()) return nullptr;
    const Data::SceneItemData* d = Item(itemId);
    if (!d) return nullptr;
    if (IsMaxCountReached(itemId)) {
        if (UIController* ui = UIController::instance.Get()) ui->ShowMessageLog("Reached maximum!", eng::Color{1.0f, 0.92f, 0.016f, 1.0f}, false);
        return nullptr;
    }
    if (!UseCost(d->cost.costType, d->cost.cost)) return nullptr;
    SceneItemBaseCtrl* unit = AddSceneItem(itemId, instanceId, false, LaneStart(stage.Get()));
    if (!unit) return nullptr;
    if (SceneItemWalkHelperCtrl* w = unit->WalkHelper.Get()) w->StartWalk();
    // UseMask reaches the units present at that moment; one dropped while the mask is still on has
    // to get it here.
    if (isMaskActivatedUser) unit->ActivateMask(true);
    PlayDrop(d, 0.7f);
    IncrementUsedItems(itemId);
    UpdateSniperPresence();
    LogBattle("drop", "user " + std::to_string(itemId) + " " + unit->instanceId);
    RelayDrop(*unit);
    return unit;
}

void SceneController::DropBunchUnit(int itemId) {
    ReadyDragAndDropUnit(-1);
    if (itemId == 68) {
        DropMask();
        return;
    }
    DropBunchUnit(itemId, {}, false);
    if (__Config::newWorldOrder)
        if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->StartProgressForAllItemButtons();
}

// Builds a squad of bunchCount units under one squad id. The price is taken once for the whole
// squad, and noCost skips it, as StartBoosterReinforcement does. A member that cannot be created
// is passed over and the others still go out.
void SceneController::DropBunchUnit(int itemId, const std::string& instanceId, bool noCost) {
    if (!IsBattleRunning()) return;
    const Data::SceneItemData* d = Item(itemId);
    // Neither the mask nor a drag-and-drop item is a squad (gas at one's own start).
    if (!d || itemId == 68 || d->dragAndDrop) return;
    if (!noCost && !UseCost(d->cost.costType, d->cost.cost)) return;
    const int squad = GetUnusedBunchId();
    const glm::vec3 start = LaneStart(stage.Get());
    for (int i = 0; i < d->bunchCount; ++i) {
        // Item 57 ends with a different member: with a bunchCount of 5, members 0 to 3 are 57 and
        // member 4 is 264.
        const int memberId = (itemId == 57 && i == d->bunchCount - 1) ? 264 : itemId;
        SceneItemBaseCtrl* unit = AddSceneItem(memberId, instanceId, false, start);
        if (!unit) continue;
        unit->SetBunchId(squad);
        if (SceneItemWalkHelperCtrl* w = unit->WalkHelper.Get()) {
            // Members are created at the same point, so each gets its own random value, set before
            // StartWalk so that the walk begins with it.
            w->SetInterpolationPosition(battleRandom.Range(0.005f, 0.04f));
            w->StartWalk();
        }
        if (isMaskActivatedUser) unit->ActivateMask(true);
        lastDroppedUnit = unit;
        // Counted under the squad's item, so the 264 in a 57 squad adds to the count of 57.
        IncrementUsedItems(itemId);
        UpdateSniperPresence();
        unit->SetPosition(unit->GetPosition()); // reports the squad id to the counts
        LogBattle("drop", "user " + std::to_string(memberId) + " " + unit->instanceId + " squad " + std::to_string(squad));
        RelayDrop(*unit);
    }
    PlayDrop(d, 0.7f);
}

void SceneController::DropMask() {
    if (!IsBattleRunning()) return;
    const Data::SceneItemData* mask = Item(68);
    if (!mask || !UseCost(mask->cost.costType, mask->cost.cost)) return;
    UseMask(false);
    IncrementUsedItems(68);
}

SceneItemBaseCtrl* SceneController::DropEnemy(int unitId) { return DropEnemy(unitId, LaneEnd(stage.Get())); }

SceneItemBaseCtrl* SceneController::DropEnemy(int unitId, const glm::vec3& position) {
    if (!IsBattleRunning()) return nullptr;
    SceneItemBaseCtrl* unit = AddSceneItem(unitId, {}, true, position);
    if (!unit) return nullptr;
    if (SceneItemWalkHelperCtrl* w = unit->WalkHelper.Get()) w->StartWalk();
    if (isMaskActivatedEnemy) unit->ActivateMask(true);
    LogBattle("drop", "enemy " + std::to_string(unitId) + " " + unit->instanceId);
    return unit;
}

// Enemy counterpart of DropBunchUnit with the same item 57 rule, but it takes no cost and relays
// nothing. One behaviour is rolled for the whole squad and stored under its id.
void SceneController::DropBunchEnemy(int itemId, const std::string& instanceId) {
    if (!IsBattleRunning()) return;
    const Data::SceneItemData* d = Item(itemId);
    if (!d || itemId == 68 || d->dragAndDrop) return;
    const int squad = GetUnusedBunchId();
    const glm::vec3 end = LaneEnd(stage.Get());
    for (int i = 0; i < d->bunchCount; ++i) {
        const int memberId = (itemId == 57 && i == d->bunchCount - 1) ? 264 : itemId;
        SceneItemBaseCtrl* unit = AddSceneItem(memberId, instanceId, true, end);
        if (!unit) continue;
        unit->SetBunchId(squad);
        if (SceneItemWalkHelperCtrl* w = unit->WalkHelper.Get()) {
            w->SetInterpolationPosition(battleRandom.Range(0.005f, 0.04f));
            w->StartWalk();
        }
        if (isMaskActivatedEnemy) unit->ActivateMask(true);
        unit->SetPosition(unit->GetPosition());
    }
    const bool fixed = itemId == 58 || itemId == 59;
    // The bounds decide which behaviours the roll can reach. Items 58 and 59 roll between 0.5 and
    // 0.8 and come out GROUPED_AGGRESSIVE whatever aiSetting says. Otherwise AGGRESSIVE rolls from
    // 0.5 up and cannot turn defensive, DEFENSIVE stays at 0.5 or below, and other settings use
    // the span from 0 to 1.
    const float low = (aiSetting == Data::AISetting::AGGRESSIVE || fixed) ? 0.5f : 0.0f;
    const float high = fixed ? 0.8f : aiSetting == Data::AISetting::DEFENSIVE ? 0.5f : 1.0f;
    const float r = battleRandom.Range(low, high);
    const Data::AISetting behaviour = r > 0.8f   ? Data::AISetting::AGGRESSIVE
                                      : r < 0.5f ? Data::AISetting::DEFENSIVE
                                                 : Data::AISetting::GROUPED_AGGRESSIVE;
    bunchBehaviourMap[squad] = behaviour;
    LogBattle("drop", "enemy squad " + std::to_string(itemId) + " x" + std::to_string(d->bunchCount) + " squad " +
                          std::to_string(squad) + " behaviour " + std::to_string(int(behaviour)));
}

SceneItemBaseCtrl* SceneController::DropUnitMultiplayer(const Json& data) {
    // Only a running quick game takes the other device's drops.
    if (!IsBattleRunning() || !isOnMultiplayerMode || currentLevelKind != LevelKind::LOCAL_NETWORK) return nullptr;
    if (!data.is_object()) return nullptr;
    // A missing key or a value that is not a number yields the default, while a number that is not
    // finite yields nullopt, which makes the caller refuse the whole message.
    auto num = [&](const char* key, double def) -> std::optional<double> {
        auto it = data.find(key);
        if (it == data.end() || !it->is_number()) return def;
        const double v = it->get<double>();
        if (!std::isfinite(v)) return std::nullopt;
        return v;
    };
    const auto item = num("itemId", -1);
    if (!item) return nullptr;
    const int itemId = int(*item);
    // The comparison turns away fractions: 12.5 is cut to 12 and no longer matches. A missing
    // itemId arrives as -1 and fails the next test.
    if (double(itemId) != *item || itemId < 0 || itemId == 68) return nullptr;
    bool listed = false;
    for (int list : {159, 645})
        if (const Data::MarketItemData* m = Items::instance ? Items::instance->GetMarketItem(list) : nullptr)
            for (int id : m->GetItems())
                if (id == itemId) listed = true;
    if (!listed || !Item(itemId)) return nullptr;
    if (IsMaxCountReachedEnemy(itemId) || laneIndex.LiveTotal(true) >= 500) return nullptr;
    std::string instanceId;
    if (auto it = data.find("instanceId"); it != data.end() && it->is_string()) {
        instanceId = it->get<std::string>();
        // A given id must be 1 to 12 digits and not belong to an enemy already present, so a
        // repeated message adds no second unit. A missing id is accepted and leaves instanceId
        // empty.
        const bool digits = !instanceId.empty() && instanceId.size() <= 12 &&
                            std::all_of(instanceId.begin(), instanceId.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits || GetSceneItemEnemyByInstanceId(instanceId)) return nullptr;
    }
    const auto rp = num("randomParameter", 0), rx = num("randomPosX", 0), ry = num("randomPosY", 0);
    // 999 means that no position was sent; if either coordinate has it, the unit starts at the
    // lane's end.
    const auto px = num("posX", 999), py = num("posY", 999);
    if (!rp || !rx || !ry || !px || !py) return nullptr;
    bool useMask = false;
    if (auto it = data.find("useMask"); it != data.end() && it->is_boolean()) useMask = it->get<bool>();
    StageItemBaseCtrl* s = stage.Get();
    glm::vec3 at = LaneEnd(s);
    if (*px != 999.0 && *py != 999.0) {
        const float lo = LaneStart(s).x, hi = LaneEnd(s).x;
        // The two devices see the lane mirrored, so x changes sign: with a lane from -10 to 10, a
        // sent 4 becomes -4, and a sent 15 becomes -15 and is held at -10. The min and max allow
        // for a lane that runs either way.
        at = glm::vec3(std::clamp(-float(*px), std::min(lo, hi), std::max(lo, hi)),
                       std::clamp(float(*py), GroundY(s) - 2.0f, GroundY(s) + 2.0f), 0.0f);
    }
    SceneItemBaseCtrl* unit = AddSceneItem(itemId, instanceId, true, at);
    if (!unit) return nullptr;
    unit->randomParameter = std::clamp(float(*rp), -1.0f, 1.0f);
    if (SceneItemRenderHelperCtrl* r = unit->RenderHelper.Get()) r->SetRandomizedPosition(float(*rx), float(*ry));
    if (useMask) unit->ActivateMask(true);
    LogBattle("drop", "peer " + std::to_string(itemId) + " " + unit->instanceId);
    return unit;
}

// ---- drag and drop ----
void SceneController::ReadyDragAndDropUnit(int itemId) {
    // -1 disarms. Another id is armed if its record exists and its cost can be paid now; otherwise
    // the earlier state stays. Nothing is paid until the release.
    if (itemId == -1) {
        _specialItemData = nullptr;
        _readyDropUnit = -1;
    } else if (const Data::SceneItemData* d = Item(itemId); d && IsCostAvailable(d->cost.costType, d->cost.cost)) {
        _readyDropUnit = itemId;
        _specialItemData = nullptr;
    }
    if (CameraController* cam = CameraController::instance.Get()) cam->dragAndDropSceneItem = _readyDropUnit != -1;
    if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->ReadyDragAndDropUnit(_readyDropUnit);
}

// Decides whether the dragged point is allowed, stores the verdict for OnStopDragAndDrop and shows
// it on the overlay. Under newWorldOrder the position checks are skipped and the verdict is true.
void SceneController::OnUpdateDragAndDrop(const glm::vec3& point) {
    StageItemBaseCtrl* s = stage.Get();
    const glm::vec3 target = point + glm::vec3(0.0f, 0.5f, 0.0f);
    const float ground = GroundY(s);
    bool allowed = true;
    if (!__Config::newWorldOrder) {
        allowed = std::fabs(target.y - ground) <= 1.0f;
        if (allowed && _readyDropUnit != -1) {
            if (!_specialItemData) _specialItemData = Item(_readyDropUnit);
            if (_specialItemData && _specialItemData->dragRangeFromFrontUnit) {
                TutorialController* t = TutorialController::instance.Get();
                // With the front unit at x 4 and a radius of 2, drops are allowed up to 6, or up
                // to 7 during the tutorial. Without a unit the limit is the lane's start plus the
                // plain radius.
                const float k = t && t->isTutorialPlaying ? 1.5f : 1.0f;
                if (SceneItemBaseCtrl* front = GetFrontUnitUser())
                    allowed = target.x <= front->currentPositionX + _specialItemData->radius * k;
                else
                    allowed = target.x <= LaneStart(s).x + _specialItemData->radius;
            }
        }
        // Keeps these two items off the far end: with the end at x 20, a target beyond 18.5 is
        // refused even if the range check passed.
        if (allowed && (_readyDropUnit == 348 || _readyDropUnit == 250)) allowed = !(target.x > LaneEnd(s).x - 1.5f);
    }
    _allowedDragAndDropPosition = allowed;
    const float shownY = std::clamp(target.y, ground - 0.5f, ground);
    if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get())
        hud->ShowTargetItem(true, glm::vec3(target.x, shownY, target.z), allowed);
}

// Ends the drag. It relies on the verdict that OnUpdateDragAndDrop stored and does not test the
// position again, so an update for the point must come before the release.
void SceneController::OnStopDragAndDrop(const glm::vec3& point) {
    StageItemBaseCtrl* s = stage.Get();
    const glm::vec3 target = point + glm::vec3(0.0f, 0.5f, 0.0f);
    if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->ShowTargetItem(false, target, false);
    const int armed = _readyDropUnit;
    // Null with nothing armed; the condition below then fails before it gets to UseCost, and the
    // release costs nothing.
    const Data::SceneItemData* d = armed != -1 ? Item(armed) : nullptr;
    // A release after the battle's end pays nothing.
    if (_allowedDragAndDropPosition && d && IsBattleRunning() && UseCost(d->cost.costType, d->cost.cost)) {
        const float ground = GroundY(s);
        const float y = std::clamp(target.y, ground - 0.5f, ground);
        SceneItemBaseCtrl* unit = nullptr;
        // Item 348 does not appear where it was released: it enters at the lane's start, and the
        // release point is kept in spygirlTargetPosition. Other items are placed at the point
        // itself.
        if (armed == 348) {
            unit = AddSceneItem(348, {}, false, LaneStart(s));
            spygirlTargetPosition = glm::vec3(target.x, y, target.z);
            if (unit)
                if (SceneItemWalkHelperCtrl* w = unit->WalkHelper.Get()) w->StartWalk();
        } else {
            unit = AddSceneItem(armed, {}, false, glm::vec3(target.x, y, target.z));
        }
        if (unit) {
            lastDroppedUnit = unit;
            if (isMaskActivatedUser) unit->ActivateMask(true);
            LogBattle("drop", "user " + std::to_string(armed) + " " + unit->instanceId + " at " + Fmt(target.x));
            // The release point goes with it: the other side cannot know it.
            RelayDrop(*unit, target.x, y);
        }
        if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->StartProgressForPrepare(armed);
        // The mortar tutorial's drop explains rage next.
        if (TutorialController* t = TutorialController::instance.Get()) t->OnAfterDragAndDrop();
        PlayDrop(d, 1.0f);
        IncrementUsedItems(armed);
    }
    // Runs after a refused release too, so one arming yields at most one drop, and the camera and
    // overlay leave drag mode.
    ReadyDragAndDropUnit(-1);
}
