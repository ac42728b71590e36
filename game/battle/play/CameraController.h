#pragma once
// The battle camera service (class-wide `instance`, absent when the scene has
// none). The scene controller and the in-game HUD listen to its pan
// notification to move the parallax background.
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/templates/fields.h"

class CameraController : public eng::Component {
public:
    static eng::Handle<CameraController> instance;

    // The main camera object; the menu scene and the garage's sticker view
    // place it.
    eng::Handle<eng::GameObject> MainCamera;

    // Raised while the battle scene is panned.
    eng::Event<> OnUpdateScenePan;

    // Whether a drag-and-drop drop is armed (the camera then stops panning on drags).
    bool isDropArmed = false;
    void SetDropArmed(bool armed) { isDropArmed = armed; }

    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};
