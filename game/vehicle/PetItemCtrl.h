#pragma once
// The root component of a pet template (Prefabs/Pets/...): the handle the
// pets window uses to make the pet act.
#include "engine/templates/fields.h"
#include "vehicle/AnimalAnimation.h"

class PetItemCtrl : public eng::Component {
public:
    eng::Handle<AnimalAnimation> Animation;

    static const eng::FieldTable& Fields();
};
