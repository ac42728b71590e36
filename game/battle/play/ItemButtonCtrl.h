#pragma once
// One unit button of the battle HUD's bar, named "Button" + item id
// ("ButtonOfficer" for 264, "ButtonArtillery" for 76). A press drops the
// unit through the scene controller: a drag-and-drop item is armed, a unit
// goes as a squad under the live rules and alone under the old ones. After a
// drop the button prepares for the record's preparation time (prepareTimeNew
// live, prepareTime old) and ignores presses until ready.
#include "engine/core/object.h"
#include "engine/templates/fields.h"

namespace eng {
class Button;
class Image;
}

class ItemButtonCtrl : public eng::Component {
public:
    int itemId = 0;
    eng::Handle<eng::Button> button;
    eng::Handle<eng::Image> fill; // preparation fill, 1 ready
    float prepareSeconds = 0.0f;
    float _prepareStart = -1.0f; // game time of the last drop, -1 ready

    void Init(int id);
    void OnClickThis();
    void StartProgressForPrepare();
    // 0 just dropped .. 1 ready.
    float Progress() const;
    bool IsReady() const { return Progress() >= 1.0f; }
    // Affordable and ready.
    bool IsUsable() const;
    void Refresh();

    void Update() override;
    static const eng::FieldTable& Fields();
};

// The action button of one trench: sends every player unit waiting in it
// forward (each squad in it, under the live rules).
class TrenchActionButtonCtrl : public eng::Component {
public:
    int trenchIndex = -1;
    eng::Handle<eng::Button> button;
    void OnClickMoveAllButton();
    static const eng::FieldTable& Fields();
};
