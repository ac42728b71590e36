#pragma once
// Switches the image and the text label on its own object between an
// enabled and a disabled look.
#include <memory>

#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "engine/templates/fields.h"

namespace eng {
class Image;
class Text;
} // namespace eng

class StateChangerCtrl : public eng::Component {
public:
    std::shared_ptr<eng::Sprite> EnabledSprite;
    std::shared_ptr<eng::Sprite> DisabledSprite;
    eng::Color EnabledSpriteColor;
    eng::Color DisabledSpriteColor;
    eng::Color EnabledTextColor;
    eng::Color DisabledTextColor;

    // Sprite (when the image and both sprites exist), image colour and text
    // colour become the enabled or the disabled ones.
    void ChangeState(bool isEnable);

    void Awake() override;

    static const eng::FieldTable& Fields();

private:
    eng::Handle<eng::Image> _image;
    eng::Handle<eng::Text> _text;
};
