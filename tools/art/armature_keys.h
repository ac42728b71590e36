#pragma once
// Key helpers for the generated armatures' animations (angles in degrees,
// offsets from the set-up pose).
#include <vector>

#include "engine/anim/armature.h"

namespace art {

// A rotation track of `bone`.
inline eng::ArmatureData::BoneTrack RotateTrack(int bone, std::vector<eng::ArmatureData::Key> keys) {
    eng::ArmatureData::BoneTrack t;
    t.bone = bone;
    t.rotate = std::move(keys);
    return t;
}

// A swing of +-amp over `period` (phase 1 or -1: which way it starts), eased
// at both ends, ending where it began so it loops.
inline eng::ArmatureData::BoneTrack SwingTrack(int bone, float amp, float period, float phase) {
    using eng::Ease;
    return RotateTrack(bone, {{0, {amp * phase, 0, 0, 0}, Ease::InOutSine},
                              {period * 0.5f, {-amp * phase, 0, 0, 0}, Ease::InOutSine},
                              {period, {amp * phase, 0, 0, 0}}});
}

} // namespace art
