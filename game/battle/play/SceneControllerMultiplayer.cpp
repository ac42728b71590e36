// SceneController, local-network match: this player's actions to the stage
// relay (StageMultiplayerHelperCtrl), which sends them to the other device.
// Outside a match (no relay, or isOnMultiplayerMode false) nothing is sent.
#include "battle/play/PeerBattleRules.h"
#include "battle/play/StageMultiplayerHelperCtrl.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "core/SceneController.h"
#include "multiplayer/MultiplayerController.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {
StageMultiplayerHelperCtrl* RelayOf(const SceneController& sc) {
    if (!sc.isOnMultiplayerMode) return nullptr;
    StageItemBaseCtrl* s = sc.stage.Get();
    StageMultiplayerHelperCtrl* r = s ? s->MultiplayerHelper.get() : nullptr;
    // What the relay is applying from the other side is not sent back.
    return r && !r->applyingPeer() ? r : nullptr;
}
} // namespace

void SceneController::RelayDrop(const SceneItemBaseCtrl& unit, float posX, float posY) {
    if (StageMultiplayerHelperCtrl* r = RelayOf(*this)) r->EmitRoomActionForDropUnit(unit, posX, posY);
}

void SceneController::RelayUnitKilled(const std::string& instanceId) {
    if (StageMultiplayerHelperCtrl* r = RelayOf(*this)) r->EmitRoomActionForUnitEvents(instanceId, "unitKilled");
}

void SceneController::RelayOwnUnitDied(const Data::SceneItemData& item) {
    if (!isOnMultiplayerMode || !stage) return;
    if (StageMultiplayerHelperCtrl* r = stage->MultiplayerHelper.get()) r->rules().OnOwnUnitDied(item);
}

void SceneController::RelayTrenchPassed(const SceneItemBaseCtrl& unit, int trenchIndex) {
    if (StageMultiplayerHelperCtrl* r = RelayOf(*this)) {
        Json d = Json::object();
        d["trenchIndex"] = trenchIndex;
        r->EmitRoomActionForUnitEvents(unit.instanceId, "openTrenchUnit", d);
    }
}

void SceneController::RelayMask(bool on) {
    if (StageMultiplayerHelperCtrl* r = RelayOf(*this)) {
        if (on) r->EmitRoomActionForUseMask();
        else r->EmitRoomActionForDeactivateMask();
    }
}

void SceneController::RelayBattleEnd() {
    if (!isOnMultiplayerMode) return;
    if (MultiplayerController* mc = MultiplayerController::instance.Get()) mc->EmitEvent("syncData", mc->_GetSyncData());
}
