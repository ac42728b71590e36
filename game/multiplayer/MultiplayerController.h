#pragma once
// Multiplayer state (class-wide `instance`, absent when the scene has none).
// Only LOCAL_WIFI and NPC games are played.
#include <functional>

#include "data/DataEnums.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

class MultiplayerController : public eng::Component {
public:
    static eng::Handle<MultiplayerController> instance;

    Data::MultiplayerMode mode = Data::MultiplayerMode::NONE;
    // Objects of a local-network game (host or client side), when present.
    eng::Handle<eng::GameObject> localServer;
    eng::Handle<eng::GameObject> localClient;
    // The simulated opponent's routines in an NPC game.
    eng::RoutineHandle npcGameCreationRoutine;
    eng::RoutineHandle npcDecisionRoutine;
    eng::RoutineHandle syncDataRoutine;

    // Ends a running quick game by `mode`: NPC stops the simulated opponent's
    // routines; LOCAL_WIFI destroys the server and client objects when
    // present; other modes destroy nothing. Then a running sync routine stops.
    void DestroyQuickGame();

    void Awake() override;
    void OnDestroy() override;
};
