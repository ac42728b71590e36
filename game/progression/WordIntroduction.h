#pragma once
// The word game's introduction, the sequence of the tutorial event
// "TUTORIAL_INTRO" (started by TutorialController in word level 1 while no
// word level is won). The HUD slides in, a greeting shows, the hint hand
// traces "word" on the wheel until the player types it; then level 2 is set
// up (the word set-up, the tutorial still running) and the hand alternates
// between "coin" and "icon" until both are in the grid, when the tutorial
// ends and the level is finished (won 0.5 s later). Other words change
// nothing. Leaving the level ends it like any tutorial (UnloadMission).
void RegisterWordIntroduction();
