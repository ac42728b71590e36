#pragma once
// Armature renderer of a scene item (RenderData armaturePrefabName), also the
// base of the battle effect objects (artillery, aircraft, gas, sandbag nest,
// cash box), which override Init and SetState. Armatures neither blink nor
// fade. Until the armature runtime comes it draws the default picture.
#include <glm/glm.hpp>

#include "battle/units/SceneItemRendererCtrl.h"

class SceneItemPrefabCtrl : public SceneItemRendererCtrl {
public:
    Kind kind() const override { return Kind::Armature; }
    // Aims the gun bone at a world point (attack buildings).
    virtual void SetGunTarget(const glm::vec3&) {}
    static const eng::FieldTable& Fields();
};
