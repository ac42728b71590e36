#pragma once
// Sprite-sheet renderer of a scene item (chosen by RenderData
// prefabSpriteName). The sheet playback comes with the battle renderers;
// until then it draws the default picture of the renderer contract.
#include "battle/units/SceneItemRendererCtrl.h"

class SceneItemSpriteCtrl : public SceneItemRendererCtrl {
public:
    Kind kind() const override { return Kind::SpriteSheet; }
    static const eng::FieldTable& Fields();
};
