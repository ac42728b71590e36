#pragma once
// Armature renderers of particular items, on top of the renderer contract:
//   ArtilleryPrefabCtrl   artillery pieces: owner, remembered state, base
//                         animations (its crew routine is never started)
//   AircraftPrefabCtrl    jets and bombers: animator triggers "idle", "walk",
//                         "attack"; 141 and 411 fly along the view's top edge
//   GasPrefabCtrl         the gas cloud (66): two emitters spread left and
//                         right while it attacks, stop at once otherwise
//   SackMGGuyPrefabCtrl   the sandbag nest: 0.5 s after Init it adds its
//                         gunner (74, enemy side), who dies with the nest
//   MoneyBonusItemPrefabCtrl  the cash box (153): "attack" / "destroyed"
//                         triggers; Init makes the box's tap point on the
//                         battle HUD, removed with the box
// The owner is the item the renderer is lent to (Init finds it); a renderer
// without one ignores SetState. An Animator left unset is the one on the
// renderer's own object.
#include <string>

#include "battle/units/SceneItemPrefabCtrl.h"
#include "engine/core/routine.h"

namespace eng {
class Animator;
}
class MoneyBonusItemTapPointCtrl;

class ArtilleryPrefabCtrl : public SceneItemPrefabCtrl {
public:
    eng::Handle<eng::Transform> ArtilleryControllerPosition;
    eng::Handle<SceneItemBaseCtrl> _artilleryController;
    void Init() override;
    void SetState(Data::State state) override;
    static const eng::FieldTable& Fields();
};

class AircraftPrefabCtrl : public SceneItemPrefabCtrl {
public:
    eng::Handle<eng::Animator> Animator;
    void SetState(Data::State state) override;
    static const eng::FieldTable& Fields();
};

class GasPrefabCtrl : public SceneItemPrefabCtrl {
public:
    eng::Handle<eng::GameObject> ParticleLeft;
    eng::Handle<eng::GameObject> ParticleRight;
    void SetState(Data::State state) override;
    static const eng::FieldTable& Fields();
};

class SackMGGuyPrefabCtrl : public SceneItemPrefabCtrl {
public:
    eng::Handle<eng::Transform> SackMGGuyControllerPosition;
    eng::Handle<SceneItemBaseCtrl> _sackMGGuyController;
    void Init() override;
    void SetState(Data::State state) override;
    static const eng::FieldTable& Fields();

private:
    // Hosted on the renderer: a renderer given back to its pool before the
    // 0.5 s adds no gunner.
    eng::Routine _CrewRoutine();
    eng::RoutineHandle _crew;
};

class MoneyBonusItemPrefabCtrl : public SceneItemPrefabCtrl {
public:
    eng::Handle<eng::Animator> Animator;
    eng::Handle<MoneyBonusItemTapPointCtrl> moneyBonusItemTapPoint;
    // The HUD template the tap point is made from.
    std::string tapPointTemplate = "UI/Parts/MoneyBonusItemTapPoint";

    void Init() override;
    void SetState(Data::State state) override;
    // The renderer is given back to its pool with its box (disabled): the
    // state is applied again and the tap point goes.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();

private:
    void _RemoveTapPoint();
};
