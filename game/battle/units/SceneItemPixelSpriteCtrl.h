#pragma once
// Pixel-sprite renderer of a scene item (RenderData prefabPixelSpriteName).
// Wears no mask. Until the pixel sheets come it draws the default picture.
#include "battle/units/SceneItemRendererCtrl.h"

class SceneItemPixelSpriteCtrl : public SceneItemRendererCtrl {
public:
    Kind kind() const override { return Kind::PixelSprite; }
    void WearMask(bool) override {}
    static const eng::FieldTable& Fields();
};
