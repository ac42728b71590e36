#pragma once
// A colour choice cell shown inside the popup bubble: the bucket sprite and
// the name of one skin colour. A click hands the colour to the open truck
// window and closes the bubble.
#include <memory>
#include <vector>

#include "data/DataEnums.h"
#include "engine/render/sprite.h"
#include "ui/UIBehaviour.h"

namespace eng {
class Image;
class Text;
} // namespace eng

struct ColorPickerComponentOptions : UIBehaviourOptions {
    Data::SkinColor skinColor = Data::SkinColor::DEFAULT;
};

class ColorPickerComponentCtrl : public UIBehaviour {
public:
    eng::Handle<eng::Image> ColorImage;
    eng::Handle<eng::Text> ColorText;
    // One per skin colour, indexed by its value.
    std::vector<std::shared_ptr<eng::Sprite>> bucketSprites;
    Data::SkinColor skin = Data::SkinColor::DEFAULT;

    // Expects ColorPickerComponentOptions; another record leaves the cell.
    void SetData(UIBehaviourOptionsPtr data) override;
    void SetData(const ColorPickerComponentOptions& data);
    // nullptr for a colour without a sprite.
    std::shared_ptr<eng::Sprite> GetSkinBucket(Data::SkinColor skinColor) const;
    // "Default", "Yellow", "Red", "Blue"; "" for any other value.
    static const char* SkinName(Data::SkinColor skinColor);
    void OnClickThis();

    void Awake() override;

    static const eng::FieldTable& Fields();
};
