#pragma once
// A decorative prop of the lane. Before its first frame it shows a sprite
// drawn from `propsSet1` (the stage's lane stream) and lifts it: "barrel"
// 2.5, "pit_1".."pit_3" a float from [-0.6, 1.2], others 0.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/templates/fields.h"

namespace eng {
class SpriteRenderer;
}

class PropsItemBaseCtrl : public eng::Component {
public:
    eng::Handle<eng::SpriteRenderer> Sprite;
    std::vector<std::string> propsSet1, propsSet2, propsSet3; // sprite names; only set 1 is drawn from
    std::string shownSprite; // the name drawn, once started

    void Start() override;
    static const eng::FieldTable& Fields();
};
