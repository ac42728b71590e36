#pragma once
// The battle picture's small moving parts; none of them affects play, and
// every random draw here comes from the pictures' own stream
// (SceneItemRendererCtrl::RenderRandom), never the battle's.
//
//   RainItemCtrl        rain or falling leaves that follow the camera's pan:
//                       world x = x at Init + main camera x.
//   BirdItemCtrl        one bird crossing the sky above the lane, a fixed
//                       step per frame (not scaled by time), frozen while
//                       the battle is paused, gone past the far end.
//   TreeWindCtrl        a tree's sway: a punch of (0.5, 0.5) and a tilt to
//                       a random angle in [-30, 30) over 5 to 9 s, then back,
//                       for ever.
//   DynamicsHelperCtrl  makes a stage's weather, distant smoke and bird
//                       flocks, remembers them and removes them again.
#include <vector>

#include "engine/core/object.h"
#include "engine/core/timers.h"
#include "engine/templates/fields.h"

class RainItemCtrl : public eng::Component {
public:
    float initialPositionX = 0.0f;

    // Remembers its world x and follows the battle camera's pans.
    void Init();
    void OnPan();
    void OnDestroy() override;
    static const eng::FieldTable& Fields();

private:
    uint64_t _panSubscription = 0;
};

class BirdItemCtrl : public eng::Component {
public:
    eng::Handle<eng::GameObject> Container; // the picture, mirrored for right-to-left
    float speedMin = 0.01f, speedMax = 0.03f; // lane units a frame
    glm::vec3 translationVector{0.0f};
    bool isFromRight = false;

    // Starts the flight from one end of the lane.
    void SetData(bool isFromRight);
    void Update() override;
    static const eng::FieldTable& Fields();
};

class TreeWindCtrl : public eng::Component {
public:
    eng::Handle<eng::Transform> RectTransform; // the part that sways

    void Start() override;
    static const eng::FieldTable& Fields();

private:
    void Sway();
};

class DynamicsHelperCtrl : public eng::Component {
public:
    std::vector<eng::Handle<eng::Transform>> smokePoints;
    std::vector<eng::Handle<eng::GameObject>> instances;
    eng::TimerHandle birdsFlyingTimer;

    // The dynamics template of that name under the stage's art, remembered.
    eng::GameObject* CreateDynamicItem(const std::string& itemName);
    void StartRain();
    void StartWind();
    // Smoke at one of the smoke points but the last; none without points.
    void StartDistantSmoke();
    // The next flock in 3..14 s (first) or 30..39 s; a pending one is
    // replaced, so only one timer is ever out.
    void StartBirdsFlying(bool firstTime);
    // Removes everything it made and the pending flock.
    void UnloadMission();
    static const eng::FieldTable& Fields();

private:
    void _FlyFlock();
};
