#pragma once
// The little world a pet lives in (Prefabs/Pets/PetWorld...): scenery drawn
// behind the pet, in groups of objects that can be revealed by level like
// the kingdom view's buildings.
//
// SetLevel(level) shows group g (1-based) when g <= level, and every group
// once the player's kingdom index has reached the number of kingdoms
// (market list 680). The pets window creates the world and leaves every
// group as the template authored it.
#include <vector>

#include "ui/UIBehaviour.h"
#include "vehicle/LevelComponentCtrl.h"

class PetWorldComponentCtrl : public UIBehaviour {
public:
    // One group of scenery objects, as the kingdom view's buildings.
    using LevelComponentCtrl = ::LevelComponentCtrl;

    int itemId = 0;
    // Element 0 is level 1.
    std::vector<LevelComponentCtrl> Levels;

    // Base, then itemId = data.id.
    void SetData(UIBehaviourOptionsPtr data) override;
    // tweenSpeed is accepted for callers of the kingdom view's shape; groups
    // switch at once.
    void SetLevel(int level, float tweenSpeed = 0.0f);

    static const eng::FieldTable& Fields();
};
