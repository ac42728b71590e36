#pragma once
// A unit preview in a window: a pixel-sprite picture (`Armature`, drawn
// through its RawImage) that shows one of `animations` at random, endless
// from a random time, and picks again every 3 to 5 s while enabled. The UI
// root finds a preview template by `itemId`. No animations: nothing plays.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/templates/fields.h"

class SceneItemPixelSpriteCtrl;

class SceneItemPixelUIPrefabCtrl : public eng::Component {
public:
    int itemId = 0; // catalogue id of the unit shown
    eng::Handle<SceneItemPixelSpriteCtrl> Armature;
    std::vector<std::string> animations{"Idle", "Attack", "Run"};
    eng::RoutineHandle _coroutine;

    // Restarts the preview routine.
    void Play();
    void OnEnable() override { Play(); }
    static const eng::FieldTable& Fields();

private:
    eng::Routine _Preview();
};
