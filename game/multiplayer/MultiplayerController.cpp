/*
 * Carries a quick game from its creation through the match to its end, and passes events between
 * this device and its peer. `mode` picks the helper that CreateQuickGame and DestroyQuickGame work
 * with, and lets EmitEvent send only in LOCAL_WIFI. Outgoing events are wrapped in an envelope and
 * go to the local helper as text; received ones go through OnEventReceived to the event helper. In
 * a local game a routine also sends a snapshot of the player's units every 3 s until the game is
 * destroyed.
 */
#include "multiplayer/MultiplayerController.h"

#include "battle/play/SceneItemPooler.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "battle/units/SceneItemRenderHelperCtrl.h"
#include "battle/units/SceneItemWalkHelperCtrl.h"
#include "config/__Config.h"
#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "multiplayer/MC_LocalHelperCtrl.h"
#include "multiplayer/MC_NPCHelperCtrl.h"
#include "multiplayer/MultiplayerEventHelperCtrl.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/InfoWindowsCtrl.h"
#include "vehicle/StageItemBaseCtrl.h"

eng::Handle<MultiplayerController> MultiplayerController::instance;

// Defined here, not in the header, because the unique_ptr members need the complete helper types
// to delete them, and the header only forward-declares those.
MultiplayerController::MultiplayerController() = default;
MultiplayerController::~MultiplayerController() = default;

void MultiplayerController::Awake() {
    instance = this;
    eventHelper = std::make_unique<MultiplayerEventHelperCtrl>();
    mode = Data::MultiplayerMode::NONE;
}

void MultiplayerController::OnDestroy() {
    // The helpers' objects go with the scene; their routines refer to them.
    if (localHelper) localHelper->DestroyQuickGame();
    if (npcHelper) npcHelper->DestroyQuickGame();
    npcHelper.reset();
    // Cleared only if it still points here, so that a newer controller which has taken over
    // `instance` keeps it.
    if (instance.Get() == this) instance.Reset();
}

void MultiplayerController::InitLocalMultiplayer() { localHelper = std::make_unique<MC_LocalHelperCtrl>(); }

// Replacing an existing helper destroys it, and its destructor stops its routines.
void MultiplayerController::InitNPCMultiplayer() { npcHelper = std::make_unique<MC_NPCHelperCtrl>(); }

void MultiplayerController::StartNPCQuickGame() {
    // A new helper starts with `isMaskNeeded` false; CreateQuickGame alone would reuse an existing
    // helper together with that flag.
    InitNPCMultiplayer();
    CreateQuickGame(Data::MultiplayerMode::NPC, false);
}

Data::UserData MultiplayerController::MakeLocalPlayer(const std::string& ownId) {
    std::string name = LocalStore::instance ? LocalStore::instance->storeData.nickname : std::string();
    name = ProfileWindowCtrl::SanitizeNickname(name);
    Data::UserData u;
    u.id = ownId;
    // The check comes after sanitizing, so a nickname with nothing left of it also becomes
    // "Player".
    u.nickname = name.empty() ? "Player" : name;
    return u;
}

void MultiplayerController::SetPlayer(std::optional<Data::UserData> user) {
    player = std::move(user);
    OnPlayersChanged.Raise();
}

void MultiplayerController::SetOpponent(std::optional<Data::UserData> user) {
    opponent = std::move(user);
    OnPlayersChanged.Raise();
}

void MultiplayerController::OnOpponentLeft() {
    // The flag and the name go before SetOpponent raises its event, so listeners already find the
    // whole opponent gone. An empty name also keeps a later client game from showing the old host.
    opponentConnected = false;
    localMultiplayerOpponentName.clear();
    SetOpponent(std::nullopt);
}

void MultiplayerController::CreateQuickGame(Data::MultiplayerMode gameMode, bool isServer) {
    mode = gameMode;
    if (mode == Data::MultiplayerMode::NPC) {
        if (!npcHelper) InitNPCMultiplayer();
        // The draws before the battle (name, pause) replay with the seed.
        if (SceneController* sc = SceneController::instance.Get()) npcHelper->random.Seed(sc->battleSeed * 31ull + 4ull);
        // Has to follow the seeding, as it draws the name and the pause at once. Battle seed 10
        // gives 10 * 31 + 4 = 314.
        npcHelper->CreateQuickGame();
        // GetOwnId is empty in NPC mode, so this player's record has no id while the simulated one
        // has "2".
        SetPlayer(MakeLocalPlayer(GetOwnId()));
        // The cards and tags show the simulated player as the opponent.
        SetOpponent(npcHelper->opponent);
        return;
    }
    if (mode == Data::MultiplayerMode::LOCAL_WIFI) {
        if (!localHelper) InitLocalMultiplayer();
        // The records before the objects: the client's first event carries them.
        localHelper->isServer = isServer;
        // Relies on `isServer` being stored already: GetOwnId reads it to answer "1" or "2".
        SetPlayer(MakeLocalPlayer(GetOwnId()));
        // A fresh lobby's host waits for its client; a client shows the host
        // it chose until the host announces itself.
        if (isServer || localMultiplayerOpponentName.empty()) SetOpponent(std::nullopt);
        else SetOpponent(Data::UserData("1", localMultiplayerOpponentName));
        localHelper->CreateQuickGame(isServer);
    }
    // A loop left from an earlier game would otherwise go on beside the new one and send every
    // snapshot twice.
    StopRoutine(_syncDataRoutine);
    _syncDataRoutine = StartRoutine(_EmitSyncData());
}

void MultiplayerController::DestroyQuickGame() {
    switch (mode) {
    case Data::MultiplayerMode::NPC:
        if (npcHelper) npcHelper->DestroyQuickGame();
        break;
    case Data::MultiplayerMode::LOCAL_WIFI:
        if (localHelper) localHelper->DestroyQuickGame();
        break;
    default: break;
    }
    StopRoutine(_syncDataRoutine);
    // Drops a ping still open from UpdateLatency, so it does not carry over into the next game.
    _roundTripPending = false;
}

void MultiplayerController::_CloseWindow(eng::Handle<ClosableWindowCtrl>& window) {
    if (ClosableWindowCtrl* w = window.Get()) w->Close();
    window.Reset();
}

// In an NPC game the helper calls this after its pause and starts its decision loop once it
// returns.
void MultiplayerController::StartGame() {
    SceneController* sc = SceneController::instance.Get();
    if (!sc) return;
    sc->LoadCampaign(101);
    // The stage is read only after the load. A missing record becomes a default one, and the
    // windows below close even when there is no stage.
    if (StageItemBaseCtrl* s = sc->stage.Get())
        s->InitMultiplayer("", player.value_or(Data::UserData{}), opponent.value_or(Data::UserData{}));
    _CloseWindow(multiplayerWindow);
    _CloseWindow(lobbyWindow);
}

void MultiplayerController::RestartGame() {
    if (SceneController* sc = SceneController::instance.Get()) sc->UnloadMission();
    StartGame();
    _CloseWindow(resultWindow);
}

void MultiplayerController::EmitEvent(const std::string& actionName, const Json& evtData, bool, const std::string&) {
    if (mode != Data::MultiplayerMode::LOCAL_WIFI || !localHelper) return;
    Json envelope = Json::object();
    envelope["actionName"] = actionName;
    // Anything but an object is sent as {}, so a receiver can count on `data` being an object.
    envelope["data"] = evtData.is_object() ? evtData : Json::object();
    // The replace handler swaps invalid UTF-8 for the replacement character; with the default one,
    // dump would throw on a badly encoded string.
    localHelper->SendMessage(envelope.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void MultiplayerController::OnEventReceived(const Json& evtData) {
    if (__Config::env == Data::ENVIRONMENT::DEVELOPMENT) {
        // The latency events are kept out of the development log, where their regular traffic
        // would bury the rest.
        const std::string name = JsonPath::GetString(&evtData, {"actionName"}, "");
        if (!name.empty() && name != "roundTrip" && name != "roundTripReply")
            eng::Log::Info(evtData.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
    if (eventHelper) eventHelper->OnEventReceived(evtData);
}

std::string MultiplayerController::GetOwnId() const {
    if (mode == Data::MultiplayerMode::LOCAL_WIFI && localHelper) return localHelper->GetOwnId();
    return "";
}

void MultiplayerController::UpdateLatency() {
    // Stamped before sending, so the measured time includes the send itself. A second call before
    // the reply overwrites the stamp.
    _lastRoundTripTime = eng::Time::time();
    _roundTripPending = true;
    EmitEvent("roundTrip");
}

Json MultiplayerController::_GetData(const SceneItemBaseCtrl& unit) {
    Json o = Json::object();
    const glm::vec3 p = unit.GetPosition();
    o["instanceId"] = unit.instanceId;
    o["posX"] = p.x;
    o["posY"] = p.y;
    o["isInTrench"] = unit.isInTrench;
    const SceneItemWalkHelperCtrl* w = unit.WalkHelper.Get();
    o["isWalking"] = w && w->isWalking;
    const SceneItemRenderHelperCtrl* r = unit.RenderHelper.Get();
    // The state travels as the enum's number, so reordering Data::State changes what a peer
    // understands. A unit without a render helper reports ENTRY.
    o["state"] = int(r ? r->GetCurrentState() : Data::State::ENTRY);
    return o;
}

// Without a scene the result still has all five keys, with empty lists and false flags, so its
// shape never varies.
Json MultiplayerController::_GetSyncData() const {
    Json data = Json::object();
    Json units = Json::array();
    Json killed = Json::array();
    Json died = Json::array();
    bool warEnded = false, warPassed = false;
    if (const SceneController* sc = SceneController::instance.Get()) {
        // Pooled units that are inactive or about to unload are left out.
        if (const SceneItemPooler* pool = sc->userUnitsPooler.Get())
            for (int i = 0; i < pool->size(); ++i)
                if (const SceneItemBaseCtrl* u = pool->At(i); u && u->gameObject()->activeSelf() && !u->waitingToUnload)
                    units.push_back(_GetData(*u));
        // These ids are sent whole each time, not as changes, so a later snapshot makes up for a
        // lost one.
        for (const std::string& id : sc->killedUnits) killed.push_back(id);
        for (const std::string& id : sc->diedUnits) died.push_back(id);
        warEnded = sc->warEnded;
        warPassed = sc->warPassed;
    }
    data["units"] = std::move(units);
    data["killedUnits"] = std::move(killed);
    data["diedUnits"] = std::move(died);
    data["warEnded"] = warEnded;
    data["warPassed"] = warPassed;
    return data;
}

eng::Routine MultiplayerController::_EmitSyncData() {
    for (;;) {
        // The wait comes first, so snapshots go out about 3, 6 and 9 s after creation, even before
        // a battle is loaded. The loop has no exit of its own; StopRoutine in DestroyQuickGame
        // ends it.
        co_await eng::WaitForSeconds{3.0f};
        EmitEvent("syncData", _GetSyncData());
    }
}
