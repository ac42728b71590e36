#pragma once
// Multiplayer state (class-wide `instance`, absent when the scene has none):
// which quick game runs (`mode`), its creation, start and end, the event
// protocol with the other device and the two players' records. Only
// LOCAL_WIFI sends anything; only LOCAL_WIFI and NPC games are played.
//
// A quick game lives from CreateQuickGame to DestroyQuickGame; a match from
// StartGame until the level unloads ("restartGame" replaces it). `mode` is
// set by CreateQuickGame (or the multiplayer window's NPC button) and stays
// when a game ends. Main thread only: the transport delivers received events
// from its per-frame poll, the sync loop is a routine of this component.
//
// Envelope: {"actionName": name, "data": {...}} in that order, compact JSON,
// the text of one message with id 1000 (MC_LocalHelperCtrl). Received events
// pass the peer checks (PeerGuard) before they reach the handlers.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/DataEnums.h"
#include "data/JsonPath.h"
#include "data/WorldData.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

class ClosableWindowCtrl;
class MC_LocalHelperCtrl;
class MC_NPCHelperCtrl;
class MultiplayerEventHelperCtrl;
class SceneItemBaseCtrl;

class MultiplayerController : public eng::Component {
public:
    static eng::Handle<MultiplayerController> instance;

    // Raised with the inner envelope {"actionName", "data"} of every
    // accepted "roomAction" (the stage relay subscribes).
    eng::Event<const Json&> OnRoomAction;
    // Raised with the data of every accepted "syncData" while the local
    // battle runs (the stage relay applies it).
    eng::Event<const Json&> OnSyncData;
    // Raised whenever `player` or `opponent` changes (the lobby refreshes).
    eng::Event<> OnPlayersChanged;

    // Local-network host or client; made by InitLocalMultiplayer.
    std::unique_ptr<MC_LocalHelperCtrl> localHelper;
    // The simulated opponent; made by InitNPCMultiplayer.
    std::unique_ptr<MC_NPCHelperCtrl> npcHelper;
    Data::MultiplayerMode mode = Data::MultiplayerMode::NONE;
    // True once this device's server listens; nothing sets it back.
    bool isHost = false;
    std::unique_ptr<MultiplayerEventHelperCtrl> eventHelper;
    // The other device is known to be connected; sending waits for it.
    bool opponentConnected = false;
    float latency = 0.0f; // seconds, half the last round trip
    // Address of the chosen host (set by the lobby's Join).
    std::string localMultiplayerConnectedIP;
    // The other player's name as announced (sanitized).
    std::string localMultiplayerOpponentName;
    // This player and the other one; `id` and `nickname` are read.
    std::optional<Data::UserData> player;
    std::optional<Data::UserData> opponent;

    // Windows of the multiplayer screens register here while they are open
    // (weak: a closed window reads as absent). StartGame closes the first
    // two; a lost host runs the lobby's back action.
    eng::Handle<ClosableWindowCtrl> multiplayerWindow;
    eng::Handle<ClosableWindowCtrl> lobbyWindow;
    eng::Handle<ClosableWindowCtrl> resultWindow;

    MultiplayerController();
    ~MultiplayerController() override;

    // localHelper = a fresh local-network helper (the lobby, on opening).
    void InitLocalMultiplayer();
    // npcHelper = a fresh simulated opponent (the NPC button).
    void InitNPCMultiplayer();
    // The NPC button's action: a fresh simulated opponent and its quick game,
    // which loads the match after the opponent's start pause.
    void StartNPCQuickGame();
    // Stores `mode`. NPC: npcHelper's CreateQuickGame (its draws seeded from
    // the battle seed), `player` from the profile and `opponent` the
    // simulated player's record, and nothing more (no sync loop).
    // LOCAL_WIFI: the helper's host or client object (making the helper when
    // absent), `player` set from GetOwnId and the profile, then the sync loop.
    void CreateQuickGame(Data::MultiplayerMode gameMode, bool isServer);
    // Ends a running quick game by `mode`: NPC: npcHelper's DestroyQuickGame;
    // LOCAL_WIFI: the host and client objects go (their disconnect routines
    // tell the peer); then a running sync loop stops. `mode` stays.
    void DestroyQuickGame();
    // Loads battle level 101 with the stage relay (player, opponent) and
    // closes the multiplayer window and the lobby.
    void StartGame();
    // Unloads the match, starts a new one, closes the result window.
    void RestartGame();

    // Builds the envelope and, in LOCAL_WIFI mode, hands its text to the
    // local helper (which drops it while `opponentConnected` is false).
    // `isReliable` and `receiverId` change nothing: one peer, one channel.
    void EmitEvent(const std::string& actionName, const Json& evtData = Json::object(), bool isReliable = true,
                   const std::string& receiverId = "");
    // The transport's entry for a received event (already checked).
    void OnEventReceived(const Json& evtData);
    // LOCAL_WIFI: "1" on the host, "2" on the client; otherwise empty.
    std::string GetOwnId() const;
    // Stamps the time and sends "roundTrip".
    void UpdateLatency();
    float GetLastRoundTripTime() const { return _lastRoundTripTime; }
    bool IsRoundTripPending() const { return _roundTripPending; }
    bool IsSyncLoopRunning() const { return _syncDataRoutine.IsRunning(); }

    // Sets a record and raises OnPlayersChanged.
    void SetPlayer(std::optional<Data::UserData> user);
    void SetOpponent(std::optional<Data::UserData> user);
    // The other player left before a match (its disconnect event in the
    // lobby): its card empties, so Start refuses until someone joins again.
    void OnOpponentLeft();
    // This device's player: `ownId` and the profile's nickname, else "Player".
    static Data::UserData MakeLocalPlayer(const std::string& ownId);

    // The sync data: units of the player's pool (active, not unloading) in
    // pool order, killed and died ids, warEnded, warPassed.
    Json _GetSyncData() const;
    static Json _GetData(const SceneItemBaseCtrl& unit);

    // Events the handlers raise for the lobby and the automation (the LAN
    // driver): the host heard its client, the host went away.
    eng::Event<> OnOpponentJoined;
    eng::Event<> OnHostLost;

    void Awake() override;
    void OnDestroy() override;

private:
    friend class MultiplayerEventHelperCtrl;
    eng::Routine _EmitSyncData();
    void _CloseWindow(eng::Handle<ClosableWindowCtrl>& window);

    eng::RoutineHandle _syncDataRoutine;
    float _lastRoundTripTime = 0.0f;
    bool _roundTripPending = false;
};
