#pragma once
// Timed behaviour of the two special items that have one: the generator
// (211) places a cash box every `specialItemTime` s, the next interval
// counted from the collection; the time bomb (349) explodes three times
// (x, x - 1, x + 1, 0.1 s apart) after `specialItemTime` s and unloads.
// Attached by the item's SetData only for records with specialItemTime > 0.
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/templates/fields.h"

class SceneItemBaseCtrl;

class SceneItemSpecialHelperCtrl : public eng::Component {
public:
    eng::Handle<SceneItemBaseCtrl> _parent;
    float startTime = 0.0f;
    bool bonusMoneyIsReady = false;
    bool timeBombExploded = false;

    void Attach(SceneItemBaseCtrl* parent);
    void Detach();
    // The generator's cash box was collected.
    void OnBonusCollected();
    void Step();

    void Update() override;
    static const eng::FieldTable& Fields();

private:
    eng::Routine _TimeBombRoutine();
};
