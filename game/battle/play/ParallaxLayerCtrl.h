#pragma once
// One layer of a stage background: the background moves it to its initial x
// plus camera x * (1 - relativeVelocity), so 1 keeps it on the world and 0 on
// the camera.
#include "engine/core/object.h"
#include "engine/templates/fields.h"

class ParallaxLayerCtrl : public eng::Component {
public:
    float relativeVelocity = 1.0f;
    static const eng::FieldTable& Fields();
};
