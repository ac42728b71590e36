#pragma once
// The battle stage's relay in a local-network match: this player's
// in-battle actions go out as room actions ("roomAction" events through the
// multiplayer controller), the other side's come in through
// MultiplayerController::OnRoomAction and OnSyncData and are mirrored on
// this device once checked.
//
// Owned by the stage (StageItemBaseCtrl::MultiplayerHelper) from
// InitMultiplayer until the stage goes; the destructor unsubscribes.
// Main thread; emits are synchronous with the actions that cause them.
#include <memory>
#include <string>

#include "data/JsonPath.h"
#include "data/WorldData.h"

class SceneItemBaseCtrl;
class PeerBattleRules;

class StageMultiplayerHelperCtrl {
public:
    Data::UserData _user;
    Data::UserData _opponent;

    // Keeps user and opponent (the room name is not kept), subscribes.
    StageMultiplayerHelperCtrl(const std::string& room, Data::UserData user, Data::UserData opponent);
    ~StageMultiplayerHelperCtrl();
    StageMultiplayerHelperCtrl(const StageMultiplayerHelperCtrl&) = delete;
    StageMultiplayerHelperCtrl& operator=(const StageMultiplayerHelperCtrl&) = delete;

    // The other side's room action {"actionName", "data"}: checked by the
    // rules, then mirrored (drops enter as enemies at (-posX, posY), trench
    // t opens trench N-1-t for that unit, masks set the enemy side's,
    // "unitKilled" kills that unit of this player). Refusals are logged and
    // change nothing.
    void OnRoomActionEvent(const Json& evtData);
    // The other side's sync: its units move to (-posX, posY) at most as far
    // as they could have walked, its dead die here without reward, and its
    // end: a defeat is this side's victory at once, a victory this side's
    // defeat only while one of its units is within 4 s of walking of this
    // side's end (else logged, and the battle goes on).
    void OnSyncDataEvent(const Json& data);
    // Refusals since the match began.
    int refusedCount() const { return _refused; }
    bool applyingPeer() const { return _applying; }
    PeerBattleRules& rules() { return *_rules; }

    void EmitRoomAction(const std::string& actionName, const Json& actionData);
    void EmitRoomActionForDropUnit(const SceneItemBaseCtrl& unit);
    // A position of 999 in either coordinate counts as not given.
    void EmitRoomActionForDropUnit(const SceneItemBaseCtrl& unit, float posX, float posY);
    void EmitRoomActionForUseMask();
    void EmitRoomActionForDeactivateMask();
    // "userId", "instanceId" and, when given (not null), "data".
    void EmitRoomActionForUnitEvents(const std::string& instanceId, const std::string& actionName,
                                     const Json& actionData = Json());

private:
    uint64_t _roomSubscription = 0;
    uint64_t _syncSubscription = 0;
    std::unique_ptr<PeerBattleRules> _rules;
    int _refused = 0;
    bool _applying = false;
    void _Refuse(const std::string& action, const std::string& why);
};
