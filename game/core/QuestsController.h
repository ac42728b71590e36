#pragma once
// Counts quest progress when the player performs a tracked action (class-wide
// `instance`, for the life of the main scene). Progress is stored through
// the profile store, which clamps it to the quest's target and saves.
#include "data/DataEnums.h"
#include "engine/core/object.h"

class QuestsController : public eng::Component {
public:
    static eng::Handle<QuestsController> instance;

    void Init() {}
    // Adds `value` to every active quest whose goal is `action` and whose
    // unlock rank the player's classic wins have reached.
    void OnFinishUserAction(Data::QuestGoals action, int value);

    void Awake() override;
    void OnDestroy() override;
};
