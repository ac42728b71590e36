/*
 * Carries a two-player battle between the devices in both directions. Incoming room actions and
 * syncs are dropped unless a battle is running; what remains is checked here and by
 * PeerBattleRules before a unit or the SceneController is touched, and _Refuse counts and logs
 * what fails. While either handler applies a change, _applying is set, so code reacting to that
 * change can tell it from a local action through applyingPeer(). The outgoing calls build a JSON
 * payload and end in EmitRoomAction.
 */
#include "battle/play/StageMultiplayerHelperCtrl.h"

#include <map>

#include "battle/play/PeerBattleRules.h"
#include "battle/play/WaypointsHelperCtrl.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "battle/units/SceneItemWalkHelperCtrl.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "vehicle/StageItemBaseCtrl.h"
#include "battle/units/SceneItemRenderHelperCtrl.h"
#include "data/SceneItemData.h"
#include "core/SceneController.h"
#include "multiplayer/MultiplayerController.h"

namespace {
MultiplayerController* MC() { return MultiplayerController::instance.Get(); }
constexpr float kNoPosition = 999.0f;
// While set, what the battle does is the other side's doing: not sent back.
struct ApplyingPeer {
    bool& flag;
    explicit ApplyingPeer(bool& f) : flag(f) { flag = true; }
    // Clears the flag on each way out of the scope, refusals included. It writes false rather than
    // the earlier value, so two guards on one flag must not be nested.
    ~ApplyingPeer() { flag = false; }
};
} // namespace

StageMultiplayerHelperCtrl::StageMultiplayerHelperCtrl(const std::string&, Data::UserData user, Data::UserData opponent)
    : _user(std::move(user)), _opponent(std::move(opponent)),
      _rules(std::make_unique<PeerBattleRules>(eng::Time::time())) {
    // _rules is built in the initializer list, before these subscriptions, because the handlers
    // dereference it. The lambdas capture this, so the ids must be kept for the destructor to
    // detach them.
    if (MultiplayerController* mc = MC()) {
        _roomSubscription = mc->OnRoomAction.Subscribe([this](const Json& e) { OnRoomActionEvent(e); });
        _syncSubscription = mc->OnSyncData.Subscribe([this](const Json& d) { OnSyncDataEvent(d); });
    }
}

StageMultiplayerHelperCtrl::~StageMultiplayerHelperCtrl() {
    if (MultiplayerController* mc = MC()) {
        mc->OnRoomAction.Unsubscribe(_roomSubscription);
        mc->OnSyncData.Unsubscribe(_syncSubscription);
    }
}

// Adds one per call, not per bad item: a sync with five clamped moves raises refusedCount() by
// one.
void StageMultiplayerHelperCtrl::_Refuse(const std::string& action, const std::string& why) {
    ++_refused;
    eng::Log::Warning("peer " + action + " refused: " + why);
}

void StageMultiplayerHelperCtrl::OnRoomActionEvent(const Json& evtData) {
    SceneController* sc = SceneController::instance.Get();
    // Events outside a running battle are dropped without counting as refusals.
    if (!sc || !sc->IsBattleRunning()) return;
    const std::string name = JsonPath::GetString(&evtData, {"actionName"}, "");
    const Json* data = JsonPath::GetObject(&evtData, {"data"});
    if (!data || !data->is_object()) return _Refuse(name, "no payload");
    const Json* user = JsonPath::GetObject(data, {"userId"});
    // An event that carries this player's own id is refused as well; only the opponent's id
    // passes.
    if (!user || !user->is_string() || user->get<std::string>() != _opponent.id)
        return _Refuse(name, "not the other player's id");
    const float now = eng::Time::time();
    const ApplyingPeer applying(_applying);
    if (name == "dropUnit") {
        // The rules answer with an empty string for "allowed" and with the reason otherwise.
        // Passing them is not enough for a drop: the scene can still fail to place the unit, which
        // is refused separately.
        if (std::string why = _rules->CheckDrop(*data, now); !why.empty()) return _Refuse(name, why);
        if (!sc->DropUnitMultiplayer(*data)) _Refuse(name, "the battle cannot place it");
    } else if (name == "activateMask" || name == "deactivateMask") {
        const bool on = name == "activateMask";
        if (std::string why = _rules->CheckMask(on, now); !why.empty()) return _Refuse(name, why);
        if (on) sc->UseMask(true);
        else sc->DeactivateMask(true);
    } else if (name == "openTrenchUnit") {
        SceneItemBaseCtrl* u = nullptr;
        int trench = -1;
        if (std::string why = _rules->CheckOpenTrench(*data, &u, &trench); !why.empty()) return _Refuse(name, why);
        // The permission is kept even if the unit has not reached the trench yet. The minimum
        // makes late messages harmless: after 3 and then 1 the value is 1, and another 3 leaves it
        // there. The unit leaves at once only if it already waits in this trench or one with a
        // higher index.
        u->peerPassTrench = std::min(u->peerPassTrench, trench);
        if (u->isInTrench && u->currentTrenchIndex >= trench) u->OpenTrench();
        sc->LogBattle("trench", "peer open " + std::to_string(trench) + " " + u->instanceId);
    } else if (name == "unitKilled") {
        SceneItemBaseCtrl* u = nullptr;
        if (std::string why = _rules->CheckUnitKilled(*data, &u); !why.empty()) return _Refuse(name, why);
        sc->LogBattle("kill", "peer claim " + u->instanceId);
        // This is one of this player's units, so killedByPeer is left alone; OnSyncDataEvent sets
        // it for the other side's dead.
        u->Kill();
    } else {
        _Refuse(name, "unknown room action");
    }
}

void StageMultiplayerHelperCtrl::OnSyncDataEvent(const Json& data) {
    SceneController* sc = SceneController::instance.Get();
    if (!sc || !sc->IsBattleRunning() || !data.is_object()) return;
    const ApplyingPeer applying(_applying);
    const float now = eng::Time::time();
    // The other side's units by id, once: the cost per synced unit stays flat.
    std::map<std::string, SceneItemBaseCtrl*> peers;
    sc->laneIndex.ForEach(true, LaneIndex::Order::FirstToLast, [&](SceneItemBaseCtrl* u) {
        // emplace keeps the first unit if two share an id.
        if (u->IsLive()) peers.emplace(u->instanceId, u);
        return true;
    });
    const Json* units = JsonPath::GetObject(&data, {"units"});
    int moved = 0, refused = 0;
    if (units && units->is_array())
        for (const Json& o : *units) {
            // A bad entry is counted and skipped, so the rest of the list still applies.
            if (!o.is_object()) {
                ++refused;
                continue;
            }
            const Json* id = JsonPath::GetObject(&o, {"instanceId"});
            const Json* px = JsonPath::GetObject(&o, {"posX"});
            const Json* py = JsonPath::GetObject(&o, {"posY"});
            if (!id || !id->is_string() || !px || !py || !px->is_number() || !py->is_number()) {
                ++refused;
                continue;
            }
            auto it = peers.find(id->get_ref<const std::string&>());
            if (it == peers.end()) continue; // dead here, or not yet dropped
            // The range test runs on the doubles, before narrowing: 1e300 is finite as a double
            // but does not fit a float.
            const double x = px->get<double>(), y = py->get<double>();
            if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 1e6 || std::abs(y) > 1e6) {
                ++refused;
                continue;
            }
            SceneItemBaseCtrl* u = it->second;
            // A unit synced for the first time gets a default entry here, and its elapsed time is
            // measured from that entry's time.
            PeerBattleRules::Seen& seen = _rules->seen[u->instanceId];
            const float elapsed = now - seen.time;
            const float speed = u->itemData ? u->itemData->speed : 0.0f;
            const glm::vec3 here = u->GetPosition();
            // The sides face each other, so the sender's posX 5 becomes -5 here. The sync carries
            // no z, so the local one stays.
            const glm::vec3 target(-float(x), float(y), here.z);
            const glm::vec3 to = PeerBattleRules::ClampMove(here, target, speed, elapsed);
            // A clamped unit still moves, as far as the rules allow; the difference from the
            // target only adds to the refusal count.
            if (to != target) ++refused;
            u->SetPosition(to);
            // Restarts the clock, so the next allowance covers only the time since this sync.
            // Without it, each sync would be granted the same stretch again.
            seen = PeerBattleRules::Seen{to, now};
            ++moved;
        }
    if (refused > 0) _Refuse("syncData", std::to_string(refused) + " unit moves clamped or unreadable");
    if (const Json* died = JsonPath::GetObject(&data, {"diedUnits"}); died && died->is_array())
        for (const Json& d : *died) {
            if (!d.is_string()) continue;
            auto it = peers.find(d.get_ref<const std::string&>());
            // Liveness is tested again because the map was built before any death in this message;
            // an id listed twice kills once.
            if (it == peers.end() || !it->second->IsLive()) continue;
            // Set before Kill so that it is already in place while Kill runs.
            it->second->killedByPeer = true;
            it->second->Kill();
        }
    (void)moved;
    // The other side's end.
    const Json* ended = JsonPath::GetObject(&data, {"warEnded"});
    const Json* passed = JsonPath::GetObject(&data, {"warPassed"});
    // A missing or non-boolean warEnded means the battle goes on. An absent warPassed reads as
    // false, so warEnded alone counts as the peer's defeat.
    if (!ended || !ended->is_boolean() || !ended->get<bool>()) return;
    const bool peerWon = passed && passed->is_boolean() && passed->get<bool>();
    if (!peerWon) {
        sc->LogBattle("end", "peer defeated");
        sc->Victory();
        return;
    }
    // A victory is believed only with one of its units at this side's door.
    StageItemBaseCtrl* s = sc->stage.Get();
    const WaypointsHelperCtrl* lane = s ? s->WaypointsHelper.Get() : nullptr;
    const float start = lane && lane->StartPoint ? lane->StartPoint->position().x : 0.0f;
    bool near = false;
    for (auto& [id, u] : peers) {
        // The moves and deaths of this same sync are already applied, so the claim is judged on
        // the new positions and without the units just reported dead.
        if (!u->IsLive() || !u->itemData) continue;
        // Reach is walking distance: speed 1.5 over 4 s gives 6, so with the start at x -10 a unit
        // at -4 or less is near. The difference is signed, so a unit beyond the start also counts.
        const float reach = PeerBattleRules::kEndClaimSeconds * std::max(u->itemData->speed, 0.0f);
        if (u->GetPositionX() - start <= reach) near = true;
    }
    if (near) {
        sc->LogBattle("end", "peer victory");
        sc->Defeated();
    } else {
        _Refuse("syncData", "a victory with no unit near this side's end; the battle goes on");
    }
}

void StageMultiplayerHelperCtrl::EmitRoomAction(const std::string& actionName, const Json& actionData) {
    MultiplayerController* mc = MC();
    if (!mc) return;
    Json e = Json::object();
    e["actionName"] = actionName;
    // The receiving handler refuses an event whose data is not an object, so anything else is sent
    // as an empty one.
    e["data"] = actionData.is_object() ? actionData : Json::object();
    mc->EmitEvent("roomAction", e, true, "");
}

void StageMultiplayerHelperCtrl::EmitRoomActionForDropUnit(const SceneItemBaseCtrl& unit) {
    EmitRoomActionForDropUnit(unit, kNoPosition, kNoPosition);
}

void StageMultiplayerHelperCtrl::EmitRoomActionForDropUnit(const SceneItemBaseCtrl& unit, float posX, float posY) {
    Json d = Json::object();
    d["userId"] = _user.id;
    d["instanceId"] = unit.instanceId;
    // Missing parts do not stop the message: without item data the id is -1, and without a
    // renderer both offsets are 0.
    d["itemId"] = unit.itemData ? unit.itemData->itemId : -1;
    d["randomParameter"] = unit.randomParameter;
    const SceneItemRenderHelperCtrl* r = unit.RenderHelper.Get();
    d["randomPosX"] = r ? r->randomPosX : 0.0f;
    d["randomPosY"] = r ? r->randomPosY : 0.0f;
    const SceneController* sc = SceneController::instance.Get();
    d["useMask"] = sc && sc->isMaskActivatedUser;
    // The position goes out whole or not at all: (999, 2) sends neither coordinate.
    if (posX != kNoPosition && posY != kNoPosition) {
        d["posX"] = posX;
        d["posY"] = posY;
    }
    EmitRoomAction("dropUnit", d);
}

void StageMultiplayerHelperCtrl::EmitRoomActionForUseMask() {
    Json d = Json::object();
    d["userId"] = _user.id;
    EmitRoomAction("activateMask", d);
}

void StageMultiplayerHelperCtrl::EmitRoomActionForDeactivateMask() {
    Json d = Json::object();
    d["userId"] = _user.id;
    EmitRoomAction("deactivateMask", d);
}

void StageMultiplayerHelperCtrl::EmitRoomActionForUnitEvents(const std::string& instanceId, const std::string& actionName,
                                                             const Json& actionData) {
    Json d = Json::object();
    d["userId"] = _user.id;
    d["instanceId"] = instanceId;
    // The extra data sits one level down, inside the event's own "data" beside the ids. Null
    // leaves the key out altogether.
    if (!actionData.is_null()) d["data"] = actionData;
    EmitRoomAction(actionName, d);
}
