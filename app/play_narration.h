#pragma once
// What a --play-level run tells the person watching: one line when the level
// is on screen, one per parked space, and after the run the coins it earned.
//
//   Level 1: 2 parking spaces, the autopilot drives.
//     parked in space 1 of 2 after 12.4 s
//     parked in space 2 of 2 after 25.0 s
//   Victory level 1          (AutoplayDriver's outcome line)
//     no collisions, the result screen pays 250 coins (balance 500 before collecting)
//
// Start after GameBoot::RegisterScenes (it adds a main-scene builder);
// Finish once the engine loop has returned, before Engine::Shutdown: after a
// victory it runs a few more frames until the result window shows its reward.
namespace PlayNarration {
void Start(int level, bool autopilot);
void Finish(bool victory);
} // namespace PlayNarration
