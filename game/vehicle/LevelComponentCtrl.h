#pragma once
// One group of a picture that fills in with the player's progress (the
// kingdom view's buildings, a pet world's scenery): the objects shown from
// that group's level on.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/templates/fields.h"

struct LevelComponentCtrl {
    std::vector<eng::Handle<eng::GameObject>> gameObjects;
    static const eng::FieldTable& Fields();

    // Shows group g (1-based) when g <= level and hides the rest; once the
    // player's kingdom index has reached the number of kingdoms (market list
    // 680: every kingdom complete) `completeLevel` stands for `level`.
    // Empty entries are skipped.
    static void ShowGroups(std::vector<LevelComponentCtrl>& groups, int level, int completeLevel);
    // The number of kingdoms and the player's kingdom index (xp / 10).
    static int KingdomCount();
    static int KingdomIndex();
};
