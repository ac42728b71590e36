/*
 * Recolours the image and text on its own object and swaps the image's sprite, working from
 * lookups made once in Awake, so a ChangeState before that changes nothing.
 */
#include "ui/StateChangerCtrl.h"

#include "engine/render/render_fields.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

void StateChangerCtrl::Awake() {
    _image = GetComponent<eng::Image>();
    _text = GetComponent<eng::Text>();
}

void StateChangerCtrl::ChangeState(bool isEnable) {
    if (eng::Image* image = _image.Get()) {
        // With only one sprite set, a swap would leave the image without a picture in the other
        // state, so the sprite then stays and just the colour changes.
        if (EnabledSprite && DisabledSprite) image->sprite = isEnable ? EnabledSprite : DisabledSprite;
        image->color = isEnable ? EnabledSpriteColor : DisabledSpriteColor;
    }
    if (eng::Text* text = _text.Get()) text->color = isEnable ? EnabledTextColor : DisabledTextColor;
}

const eng::FieldTable& StateChangerCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<StateChangerCtrl>()
        .Add("EnabledSprite", &StateChangerCtrl::EnabledSprite)
        .Add("DisabledSprite", &StateChangerCtrl::DisabledSprite)
        .Add("EnabledSpriteColor", &StateChangerCtrl::EnabledSpriteColor)
        .Add("DisabledSpriteColor", &StateChangerCtrl::DisabledSpriteColor)
        .Add("EnabledTextColor", &StateChangerCtrl::EnabledTextColor)
        .Add("DisabledTextColor", &StateChangerCtrl::DisabledTextColor);
    return table;
}

PARKHAVEN_COMPONENT(StateChangerCtrl);
