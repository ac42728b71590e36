#pragma once
// One speech bubble over a battlefield unit (template UI/Parts/DialogueBubble),
// made by the HUD under its MiddleContainer. It shows one line of dialogue set
// 271 for an enemy and 269 for the player's side, follows the unit's render
// container on screen each frame and destroys itself once the unit is
// destroyed or waiting to unload (so a killed unit's bubble is gone the next
// frame).
#include "ui/UIBehaviour.h"

namespace eng {
class RectTransform;
class Text;
} // namespace eng
class SceneItemBaseCtrl;

class DialogueComponentCtrl : public UIBehaviour {
public:
    eng::Handle<eng::RectTransform> RectTransform;
    eng::Handle<eng::Text> MessageText;
    eng::Handle<SceneItemBaseCtrl> target;

    // Picks the line with the battle's stream when one runs (the choice is
    // part of the replay), else the HUD's own.
    void SetData(SceneItemBaseCtrl* unit);
    void ResetPositions();
    void Destroy();

    void Update() override;
    static const eng::FieldTable& Fields();
};
