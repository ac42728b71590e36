#pragma once
// A stage background with parallax layers; the scene controller updates the
// active one while the battle camera pans.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/templates/fields.h"

class StageItemBgPrefabCtrl : public eng::Component {
public:
    // Layers moved by the camera's x offset times their factor (0: fixed to the
    // world, 1: fixed to the camera).
    std::vector<eng::Handle<eng::Transform>> layers;
    std::vector<float> parallaxFactors;
    int updateCount = 0;

    // Places each layer for the camera's current x position.
    void UpdateParallax(float cameraX);

    void Awake() override;
    static const eng::FieldTable& Fields();

private:
    std::vector<glm::vec3> _basePositions;
};
