#pragma once
// A stage background: parallax layers and the stage's weather and wildlife
// helper. Init remembers each layer's world x; after every camera pan the
// scene controller runs UpdateParallaxEffect, which puts each existing,
// active layer at its initial x + main camera x x (1 - relativeVelocity)
// (1: fixed to the world, 0: moves with the camera); y and z stay.
#include <vector>

#include "engine/core/object.h"
#include "engine/templates/fields.h"

class ParallaxLayerCtrl;
class DynamicsHelperCtrl;

class StageItemBgPrefabCtrl : public eng::Component {
public:
    std::vector<eng::Handle<ParallaxLayerCtrl>> ParallaxLayers;
    eng::Handle<DynamicsHelperCtrl> dynamicsHelper;
    std::vector<float> _parallaxLayersInitialPositions;
    int updateCount = 0;
    // What the background starts with each battle it is shown in (its
    // configuration): bird flocks, falling leaves, distant smoke.
    bool birds = false, wind = false, distantSmoke = false;

    void Init();
    void UpdateParallaxEffect();
    // The same for a given camera x (the scene controller knows it).
    void UpdateParallaxEffect(float cameraX);
    // Starts the configured weather and wildlife through dynamicsHelper
    // (the scene controller does so when it shows the background);
    // StopDynamics removes them again (when it hides it).
    void StartDynamics();
    void StopDynamics();

    static const eng::FieldTable& Fields();
};
