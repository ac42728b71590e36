#pragma once
// The tutorial state every play mode reads (class-wide `instance`, set when the
// component wakes). A tutorial counts as played once the integer 1 is stored
// under "tutorial_" followed by its id; in the DEVELOPMENT environment every
// tutorial counts as played, so none runs. The scripted sequences themselves
// belong to the tutorial screens.
#include "engine/core/object.h"

class TutorialController : public eng::Component {
public:
    static eng::Handle<TutorialController> instance;

    // True while a scripted tutorial runs.
    bool isTutorialPlaying = false;

    // The stored "tutorial_<id>" is 1 (missing counts as 0), or DEVELOPMENT.
    bool IsTutorialPlayed(int tutorialId) const;
    // Stores 1 under "tutorial_<id>"; nothing else.
    void MarkTutorialAsPlayed(int tutorialId);

    void Awake() override;
    void OnDestroy() override;
};
