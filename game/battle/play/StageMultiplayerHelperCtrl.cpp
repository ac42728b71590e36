#include "battle/play/StageMultiplayerHelperCtrl.h"

#include "battle/units/SceneItemBaseCtrl.h"
#include "battle/units/SceneItemRenderHelperCtrl.h"
#include "data/SceneItemData.h"
#include "core/SceneController.h"
#include "multiplayer/MultiplayerController.h"

namespace {
MultiplayerController* MC() { return MultiplayerController::instance.Get(); }
constexpr float kNoPosition = 999.0f;
} // namespace

StageMultiplayerHelperCtrl::StageMultiplayerHelperCtrl(const std::string&, Data::UserData user, Data::UserData opponent)
    : _user(std::move(user)), _opponent(std::move(opponent)) {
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

void StageMultiplayerHelperCtrl::OnRoomActionEvent(const Json& evtData) {
    SceneController* sc = SceneController::instance.Get();
    if (!sc) return;
    const std::string name = JsonPath::GetString(&evtData, {"actionName"}, "");
    const Json* data = JsonPath::GetObject(&evtData, {"data"});
    if (!data || !data->is_object()) return;
    if (name == "dropUnit") sc->DropUnitMultiplayer(*data);
}

void StageMultiplayerHelperCtrl::OnSyncDataEvent(const Json&) {}

void StageMultiplayerHelperCtrl::EmitRoomAction(const std::string& actionName, const Json& actionData) {
    MultiplayerController* mc = MC();
    if (!mc) return;
    Json e = Json::object();
    e["actionName"] = actionName;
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
    d["itemId"] = unit.itemData ? unit.itemData->itemId : -1;
    d["randomParameter"] = unit.randomParameter;
    const SceneItemRenderHelperCtrl* r = unit.RenderHelper.Get();
    d["randomPosX"] = r ? r->randomPosX : 0.0f;
    d["randomPosY"] = r ? r->randomPosY : 0.0f;
    const SceneController* sc = SceneController::instance.Get();
    d["useMask"] = sc && sc->isMaskActivatedUser;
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
    if (!actionData.is_null()) d["data"] = actionData;
    EmitRoomAction(actionName, d);
}
