#pragma once
// Scene decoration, both on game time (still while the game is paused).
#include "engine/render/sprite.h"
#include "engine/templates/fields.h"

namespace eng {
class RawImage;
}

// Turns its object about its own y axis.
class RotateConstant : public eng::Component {
public:
    float speed = 50.0f; // degrees per second

    void Update() override;

    static const eng::FieldTable& Fields();
};

// Scrolls the texture window of a raw image.
class AnimatedTemplatesCtrl : public eng::Component {
public:
    eng::Handle<eng::RawImage> RawImage;
    float xSpeed = 0.0f;
    float ySpeed = 0.0f;
    float speedFactor = 1.0f;

    void Awake() override;
    void Update() override;

    static const eng::FieldTable& Fields();

private:
    eng::Rect _uvRect;
};
