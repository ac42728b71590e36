#pragma once
// The executable's --play-word N [--autopilot] mode. Start it after
// GameBoot::RegisterScenes and before the loop runs. Once the hub is up,
// word level N starts through SceneController::LoadWordMission, as the
// village's WORDS button does; with the autopilot a WordPlayer plays it.
// The first word win prints "Word level M solved" (M: the level won; the
// introduction of level 1 ends by winning level 2) and exits 0; no win
// within `timeLimitSeconds` of game time prints "Word level N not solved"
// and exits 1.
namespace WordAutoplay {

inline constexpr float timeLimitSeconds = 240.0f;

void Start(int level, bool autopilot);
int ExitCode();
const char* Outcome();

} // namespace WordAutoplay
