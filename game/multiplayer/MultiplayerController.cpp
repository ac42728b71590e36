#include "multiplayer/MultiplayerController.h"

eng::Handle<MultiplayerController> MultiplayerController::instance;

void MultiplayerController::Awake() { instance = this; }

void MultiplayerController::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void MultiplayerController::DestroyQuickGame() {
    switch (mode) {
    case Data::MultiplayerMode::NPC:
        StopRoutine(npcGameCreationRoutine);
        StopRoutine(npcDecisionRoutine);
        break;
    case Data::MultiplayerMode::LOCAL_WIFI:
        if (auto* s = localServer.Get()) eng::GameObject::Destroy(s);
        if (auto* c = localClient.Get()) eng::GameObject::Destroy(c);
        localServer.Reset();
        localClient.Reset();
        break;
    default: break;
    }
    StopRoutine(syncDataRoutine);
}
