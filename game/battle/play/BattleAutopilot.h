#pragma once
// The executable's --play-battle KIND [N] [--autopilot] mode, and the
// autopilot that plays a battle through the HUD's controls.
//
// BattlePlayDriver waits for the hub, then starts the battle as a player's
// screen would: `custom` with the custom window's defaults, `boss N` from
// list 223 (energy paid as the card does; a locked boss is refused),
// `campaign N` (1-100) as the deck window does, `quick` as the multiplayer
// window's NPC button does (the simulated opponent starts the match).
// At the end it prints "Battle victory|defeat KIND [N] after T s, log HASH"
// (T in battle seconds, HASH the FNV-1a 64 of battle.log) and quits with 0;
// "Battle undecided ..." and 1 after 20 battle minutes.
//
// BattleAutopilot presses only the HUD's unit, trench and mask buttons (by
// object name), on its own random stream: the battle's stream is untouched,
// so the same seed gives the same log. It answers the battle tutorials as a
// player would: closes their windows, taps what the arrow points at (a
// mortar or artillery button armed by the tap is dragged onto the enemy
// through the camera; a unit pointed at is tapped on the ground).
#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/core/random.h"

#include <glm/glm.hpp>

namespace BattlePlayDriver {

inline constexpr float undecidedSeconds = 20.0f * 60.0f;

void Start(const std::string& kind, int number, bool autopilot, uint64_t seed, const std::string& dataDir);
int ExitCode();
const char* Outcome();

} // namespace BattlePlayDriver

class BattleAutopilot : public eng::Component {
public:
    uint64_t seed = 1;
    float decisionPeriod = 0.5f; // seconds between presses
    int presses = 0;

    void Start() override;
    void Update() override;

    int tutorialAnswers = 0;

private:
    void _Act();
    bool _Press(const std::string& objectName);
    // One answer to a tutorial on screen; true when it acted or waits.
    bool _AnswerTutorial();
    void _DropArmedAt(const glm::vec3& point);
    eng::Random _rng;
    float _next = 0.0f;
    double _tutorialSeenAt = -1.0; // real time the current prompt appeared
    const void* _tutorialPrompt = nullptr;
    const void* _answered = nullptr; // the prompt answered last and when
    double _answeredAt = -10.0;
    int _pendingDrop = 0; // frames until the armed item is released
    glm::vec3 _pendingAt{0.0f}; // where, when aimed by the autopilot itself
    bool _pendingAimed = false;
    float _pushAfter = 0.0f; // a push for want of anything better, at most every few seconds
};
