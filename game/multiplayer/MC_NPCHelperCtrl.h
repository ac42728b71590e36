#pragma once
// The simulated opponent of an NPC quick game: a named second player with a
// random skill level (0-9) and its own money who holds the enemy side of
// battle 101 and, every half second, drops a unit, opens its next trench,
// calls an aircraft, releases gas or masks up.
//
// A plain object owned by MultiplayerController (`npcHelper`). Its start
// pause and decision loop run as routines on the controller's component, its
// mask expiry on the scene controller's. Times are game seconds
// (eng::Time::time()). In-battle draws come from the battle's stream
// (SceneController::battleRandom), so a seed replays the same battle; the
// name and the start pause, drawn before the battle exists, from `random`,
// seeded from the battle seed by CreateQuickGame.
#include <array>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "data/WorldData.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"

class MC_NPCHelperCtrl {
public:
    static const std::array<const char*, 49> randomNames;
    static constexpr const char* userId = "2";
    // The choices, each equally likely; 1001 opens the next trench.
    static constexpr std::array<int, 11> _itemIDs{56, 57, 60, 58, 59, 76, 141, 66, 1001, 1001, 1001};
    static constexpr int openTrenchChoice = 1001;
    static constexpr int maskItemId = 68;
    static constexpr int startMoney = 125;
    static constexpr float decisionDelay = 2.0f;    // s after the start
    static constexpr float decisionPeriod = 0.5f;   // s between decisions

    MC_NPCHelperCtrl() = default;
    MC_NPCHelperCtrl(const MC_NPCHelperCtrl&) = delete;
    MC_NPCHelperCtrl& operator=(const MC_NPCHelperCtrl&) = delete;
    // Stops its routines: they refer to this object.
    ~MC_NPCHelperCtrl();

    std::optional<Data::UserData> opponent;
    // Set when the player releases gas in this game; never cleared.
    bool isMaskNeeded = false;
    eng::Random random;

    // A new opponent (id "2", a drawn name) and, after 3 or 4 s, StartGame.
    void CreateQuickGame();
    // Loads the battle (unless one runs), draws the level, resets money and
    // flags, starts the decision loop.
    void StartGame();
    // The battle is loaded: the level drawn, money and flags reset, the
    // decision loop (re)started. StartGame runs it; tests run it on a
    // battle they built.
    void _BeginGame();
    // Stops the pending start, the decision loop and the mask expiry.
    void DestroyQuickGame();

    // The battle unloads: a pending mask expiry must not reach the next one.
    void StopMaskExpiry();

    // One decision: a drawn choice acted on (the loop calls it every 0.5 s).
    void _Decide();
    // The decision for one choice (a unit id, 141, 66, 68 or 1001); the
    // gas rule may turn it into the mask. Public for tests.
    void _Act(int choice);
    int decisionCount = 0; // decisions made since the game began
    // Masks every live enemy unit for item 68's duration; not paid.
    void UseMask();
    // One of the player's live units 56, each equally likely; none without one.
    std::optional<glm::vec3> _GetBestPositionForAircraft();
    // The income step of one tick (the loop runs it before _Decide).
    void _UpdateIncome();

    int moneyResource() const { return _moneyResource; }
    int difficultyLevel() const { return _difficultyLevel; }
    bool isMaskActivated() const { return _isMaskActivated; }
    bool isAircraftUsed() const { return _isAircraftUsed; }
    bool isGasUsed() const { return _isGasUsed; }
    int lastOpenedTrenchIndex() const { return _lastOpenedTrenchIndex; }
    bool isStartPending() const { return _gameCreationRoutine.IsRunning(); }
    bool isDeciding() const { return _decisionRoutine.IsRunning(); }
    bool isMaskExpiryRunning() const { return _maskExpiryRoutine.IsRunning(); }
    // Tests set the level and money after StartGame.
    void SetForTest(int difficulty, int money, float secondsSinceStart = 0.0f);

private:
    eng::Routine _CreateQuickGame(float pause);
    eng::Routine _Decision();
    void _SetMasks(bool on);

    int _moneyResource = startMoney;
    bool _isMaskActivated = false;
    bool _isAircraftUsed = false;
    bool _isGasUsed = false;
    float _startTime = 0.0f;
    float _lastMoneyResourceUpdateTime = 0.0f;
    int _lastOpenedTrenchIndex = 0;
    int _difficultyLevel = 1;
    eng::RoutineHandle _gameCreationRoutine;
    eng::RoutineHandle _decisionRoutine;
    eng::RoutineHandle _maskExpiryRoutine;
};
