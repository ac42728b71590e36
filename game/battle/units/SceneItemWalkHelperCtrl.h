#pragma once
// Moves one scene item along the stage's waypoints toward the other side,
// one waypoint at a time: stops at closed trenches, at the guard line and at
// the lane's end (which may decide the battle), slows it on wire, plays its
// walk sound. Steps each frame after the item is set up, while a walk is
// started and the record is walkable. `isWalking` stays false (nothing in
// the rules sets it; the damage rule reads it).
#include <functional>

#include <glm/glm.hpp>

#include "core/SoundController.h"
#include "engine/core/object.h"
#include "engine/templates/fields.h"

class SceneItemBaseCtrl;

class SceneItemWalkHelperCtrl : public eng::Component {
public:
    std::function<void(int)> OnReachedTrench;
    std::function<void()> OnReachedGuardPosition;
    bool isWalking = false;
    float guardPositionX = -999999.0f;
    bool walkStarted = false;
    eng::Handle<SceneItemBaseCtrl> _parent;
    SoundHandle walkSound; // the looping walk sound while it plays
    float _speed = 1.0f; // lane units per second
    glm::vec3 _targetPosition{0.0f};

    void SetParent(SceneItemBaseCtrl* parent);
    void StartWalk();
    void StopWalk();
    void SetInterpolationPosition(float value);
    void StartWalkSound();
    void StopWalkSound();
    // Stops the walk sound (the item's Unload calls it).
    void Unload();

    // The walk step; Update calls it (tests drive it directly too).
    void Step(float deltaTime);

    void Update() override;
    static const eng::FieldTable& Fields();
};
