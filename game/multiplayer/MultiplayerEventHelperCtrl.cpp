/*
 * Applies events received from the peer to MultiplayerController, which holds all the state
 * touched here; this class has no fields. A local game is introduced in two steps:
 * "clientConnected" makes the host register its opponent and answer with "serverConnected", and
 * that answer gives the client its opponent. Latency works the same way, with "roundTrip" echoed
 * as "roundTripReply" and timed by the side that asked. Control enters through OnEventReceived,
 * and the handlers count on the controller check made there.
 */
#include "multiplayer/MultiplayerEventHelperCtrl.h"

#include "core/SceneController.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "multiplayer/MultiplayerController.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/InfoWindowsCtrl.h"
#include "ui/UIController.h"

namespace {
MultiplayerController* MC() { return MultiplayerController::instance.Get(); }

// A peer's name as shown: sanitized like a nickname typed here.
std::string PeerName(const Json* data) {
    // An empty result is left to the callers: ServerConnectedAction then registers no opponent,
    // while ClientConnectedAction falls back to "Player".
    return ProfileWindowCtrl::SanitizeNickname(JsonPath::GetString(data, {"name"}, ""));
}
} // namespace

void MultiplayerEventHelperCtrl::OnEventReceived(const Json& evtData) {
    MultiplayerController* mc = MC();
    // The handlers use MC() without testing it again, so a direct call to one of them needs a live
    // controller.
    if (!mc) return;
    const std::string name = JsonPath::GetString(&evtData, {"actionName"}, "");
    const Json* data = JsonPath::GetObject(&evtData, {"data"});
    (void)JsonPath::GetString(data, {"userId"}, ""); // read, not used
    if (name == "serverConnected") ServerConnectedAction(data);
    else if (name == "serverDisconnected") ServerDisconnectedAction();
    else if (name == "clientConnected") ClientConnectedAction(data);
    else if (name == "clientDisconnected") ClientDisconnectedAction();
    else if (name == "roundTrip") RoundTripAction();
    else if (name == "roundTripReply") RoundTripReplyAction();
    else if (name == "syncData") SyncDataAction(data);
    else if (name == "startGame") mc->StartGame();
    else if (name == "restartGame") mc->RestartGame();
    else if (name == "roomAction") {
        // An action that arrives without an object, or while nobody is subscribed, is dropped and
        // not kept for later.
        if (data && data->is_object() && mc->OnRoomAction.Count() > 0) mc->OnRoomAction.Raise(*data);
    }
}

void MultiplayerEventHelperCtrl::ServerConnectedAction(const Json* data) {
    MultiplayerController* mc = MC();
    mc->opponentConnected = true;
    if (mc->lobbyWindow) eng::Log::Info("ServerConnectedAction");
    // The client's opponent is the host ("1") under the name it announces.
    std::string name = PeerName(data);
    // The connected flag is set in any case, but an opponent is registered only on a client and
    // only under a non-empty name.
    if (!name.empty() && !mc->isHost) {
        mc->localMultiplayerOpponentName = name;
        Data::UserData u;
        u.id = "1";
        u.nickname = name;
        mc->SetOpponent(u);
        eng::Log::Info("Connected to host " + name);
    }
}

void MultiplayerEventHelperCtrl::ServerDisconnectedAction() {
    MultiplayerController* mc = MC();
    eng::Log::Info("ServerDisconnectedAction");
    // Cleared before the lobby closes and OnHostLost is raised, so code run by either already
    // finds the opponent gone.
    mc->opponentConnected = false;
    if (ClosableWindowCtrl* lobby = mc->lobbyWindow.Get()) lobby->OnClickBackButton();
    if (UIController* ui = UIController::instance.Get()) ui->ShowMessageWindow("Host disconnected!", 2.0f);
    mc->OnHostLost.Raise();
}

void MultiplayerEventHelperCtrl::ClientConnectedAction(const Json* data) {
    MultiplayerController* mc = MC();
    // Outside LOCAL_WIFI this flag and OnOpponentJoined are the whole effect. In LOCAL_WIFI the
    // opponent is set first and the event raised last, so subscribers can read the new opponent.
    mc->opponentConnected = true;
    const std::string name = PeerName(data);
    if (mc->lobbyWindow) eng::Log::Info("ClientConnectedAction");
    if (mc->mode == Data::MultiplayerMode::LOCAL_WIFI) {
        mc->localMultiplayerOpponentName = name;
        Data::UserData u;
        u.id = JsonPath::GetString(data, {"userId"}, "2");
        if (u.id != "2") u.id = "2"; // the one client's id; a peer cannot pick another
        u.nickname = name.empty() ? "Player" : name;
        mc->SetOpponent(u);
        eng::Log::Info("Client connected: " + u.nickname);
        // The client learns the host's name (its own "serverConnected" went
        // out before the client was known and was dropped).
        if (mc->isHost && mc->player) {
            Json d = Json::object();
            d["userId"] = mc->player->id;
            d["name"] = mc->player->nickname;
            mc->EmitEvent("serverConnected", d);
        }
    }
    mc->OnOpponentJoined.Raise();
}

// Outside the lobby only the flag changes and the opponent's data stays in place. The result
// window's Try again reads that flag before it restarts.
void MultiplayerEventHelperCtrl::ClientDisconnectedAction() {
    MultiplayerController* mc = MC();
    eng::Log::Info("ClientDisconnectedAction");
    mc->opponentConnected = false;
    // A client gone from the lobby takes its card along: Start then says
    // "No players connected!" instead of starting a match alone.
    if (mc->lobbyWindow) mc->OnOpponentLeft();
}

void MultiplayerEventHelperCtrl::RoundTripAction() { MC()->EmitEvent("roundTripReply"); }

void MultiplayerEventHelperCtrl::RoundTripReplyAction() {
    MultiplayerController* mc = MC();
    // Half the round trip stands for one way, assuming both ways take equally long: a probe sent
    // at 10.00 s and answered at 10.08 s gives 0.04 s.
    mc->latency = (eng::Time::time() - mc->GetLastRoundTripTime()) * 0.5f;
    mc->_roundTripPending = false;
    eng::Log::Info("latency " + std::to_string(mc->latency));
}

void MultiplayerEventHelperCtrl::SyncDataAction(const Json* data) {
    SceneController* sc = SceneController::instance.Get();
    // Data that comes in after the war has ended is dropped, so it cannot alter a battle already
    // decided.
    if (!sc || sc->warEnded) return;
    eng::Log::Info("SyncDataAction");
    if (data && data->is_object()) MC()->OnSyncData.Raise(*data);
}
