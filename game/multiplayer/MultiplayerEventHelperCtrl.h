#pragma once
// Dispatch of received events by exact "actionName" to one handler each.
// "startGame", "restartGame" and "roomAction" go straight to the controller;
// an unlisted or empty name is ignored. The events reaching here passed the
// peer checks (PeerGuard): framing, size, turn and rate.
#include "data/JsonPath.h"

class MultiplayerController;

class MultiplayerEventHelperCtrl {
public:
    void OnEventReceived(const Json& evtData);

    void ServerConnectedAction(const Json* data);
    void ServerDisconnectedAction();
    void ClientConnectedAction(const Json* data);
    void ClientDisconnectedAction();
    void RoundTripAction();
    void RoundTripReplyAction();
    void SyncDataAction(const Json* data);
};
