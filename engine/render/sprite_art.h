#pragma once
// The drawings behind the built-in sprites (see sprite_names.h).
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/sprite_painter.h"

namespace eng::art {

struct ArtSprite {
    std::string name;
    int width, height;      // pixels
    glm::vec4 border{0.0f}; // pixels: left, bottom, right, top
    std::function<void(Painter&)> draw;
    // Columns of this many pixels get their own cover rectangle (0: none);
    // see Sprite::tight.
    int tightColumn = 0;
};

const std::vector<ArtSprite>& BuiltinArt();
// The battle stages' pictures (sprite_art_battle.cpp), part of the built-in set.
void AddBattleStageArt(std::vector<ArtSprite>& art);
// The battle effect objects' pictures (sprite_art_battle_fx.cpp): aircraft,
// the gas puff, the cash box, the sandbag nest, the artillery piece, the
// supply truck.
void AddBattleEffectArt(std::vector<ArtSprite>& art);
// The battle's interface pictures (sprite_art_battle_ui.cpp): unit, boss and
// booster-pack portraits, HUD icons, custom battle backgrounds.
void AddBattleUiArt(std::vector<ArtSprite>& art);
// The battle backgrounds' layers and the battle's particle, projectile and
// weather pictures (sprite_art_battle_bg.cpp).
void AddBattleBackgroundArt(std::vector<ArtSprite>& art);

} // namespace eng::art
