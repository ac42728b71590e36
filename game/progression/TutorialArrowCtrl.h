#pragma once
// The one reusable tutorial arrow (created by the UI root under the window
// layer). It points at a target object at an angle about the screen axis.
#include "engine/core/object.h"
#include "engine/templates/fields.h"

class TutorialArrowCtrl : public eng::Component {
public:
    // The arrow picture (hidden between SetTarget and the next frame, so it
    // never flashes at its old place).
    eng::Handle<eng::GameObject> Image;
    eng::Handle<eng::GameObject> target;
    float angle = 0.0f; // degrees

    // Hides the image until the next frame, keeps the target and moves the
    // arrow in front of its siblings.
    void SetTarget(eng::GameObject* target);
    // Turns the arrow about the screen axis; exactly 180 mirrors the image
    // horizontally, any other angle shows it unmirrored.
    void SetAngle(float angle);

    // Follows the target and shows the image again.
    void Update() override;
    static const eng::FieldTable& Fields();
};
