/*
 * Moves two kinds of decoration a little each frame, by speed times frame time, so the pace does
 * not depend on the frame rate.
 */
#include "ui/Decorations.h"

#include "engine/core/time.h"
#include "engine/ui/graphic.h"

// At the default 50 degrees per second a 0.02 s frame turns the object by 1 degree.
void RotateConstant::Update() { transform()->Rotate({0.0f, speed * eng::Time::deltaTime(), 0.0f}); }

const eng::FieldTable& RotateConstant::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<RotateConstant>().Add("speed", &RotateConstant::speed);
    return table;
}

void AnimatedTemplatesCtrl::Awake() {
    // Copying the whole rectangle keeps the width and height set on the image; Update shifts only
    // x and y.
    if (eng::RawImage* image = RawImage.Get()) _uvRect = image->uvRect;
}

void AnimatedTemplatesCtrl::Update() {
    eng::RawImage* image = RawImage.Get();
    if (!image) return;
    const float dt = eng::Time::deltaTime();
    _uvRect.x += xSpeed * dt * speedFactor;
    _uvRect.y += ySpeed * dt * speedFactor;
    // The private copy is written back whole, so a change made to the image's uvRect elsewhere is
    // overwritten on the next frame.
    image->uvRect = _uvRect;
}

const eng::FieldTable& AnimatedTemplatesCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<AnimatedTemplatesCtrl>()
        .Add("RawImage", &AnimatedTemplatesCtrl::RawImage)
        .Add("xSpeed", &AnimatedTemplatesCtrl::xSpeed)
        .Add("ySpeed", &AnimatedTemplatesCtrl::ySpeed)
        .Add("speedFactor", &AnimatedTemplatesCtrl::speedFactor);
    return table;
}

PARKHAVEN_COMPONENT(RotateConstant);
PARKHAVEN_COMPONENT(AnimatedTemplatesCtrl);
