/*
 * Fills one colour cell from its options record and reports a click on it. The generic SetData
 * narrows the record and passes it to the typed overload, which sets sprite and name and stores
 * the colour in `skin`; OnClickThis later sends that stored value, so the cell must be filled
 * before a click means anything but DEFAULT.
 */
#include "ui/ColorPickerComponentCtrl.h"

#include "battle/play/TruckWindowCtrl.h"
#include "engine/render/render_fields.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "ui/UIBindings.h"
#include "ui/UIController.h"

void ColorPickerComponentCtrl::Awake() { UIBindings::BindClick(this, [this] { OnClickThis(); }); }

void ColorPickerComponentCtrl::SetData(UIBehaviourOptionsPtr data) {
    UIBehaviour::SetData(data);
    // A record of another type, or a null one, casts to null here, so sprite, name and `skin` keep
    // their earlier values.
    if (auto typed = OptionsAs<ColorPickerComponentOptions>(data)) SetData(*typed);
}

void ColorPickerComponentCtrl::SetData(const ColorPickerComponentOptions& data) {
    if (eng::Image* image = ColorImage.Get()) image->sprite = GetSkinBucket(data.skinColor);
    if (eng::Text* text = ColorText.Get()) text->text = SkinName(data.skinColor);
    skin = data.skinColor;
}

std::shared_ptr<eng::Sprite> ColorPickerComponentCtrl::GetSkinBucket(Data::SkinColor skinColor) const {
    const int index = static_cast<int>(skinColor);
    // The sprite list comes from the template and may be shorter than the enum, so the value is
    // checked against the list's real size.
    if (index < 0 || size_t(index) >= bucketSprites.size()) return nullptr;
    return bucketSprites[size_t(index)];
}

const char* ColorPickerComponentCtrl::SkinName(Data::SkinColor skinColor) {
    switch (skinColor) {
    case Data::SkinColor::DEFAULT: return "Default";
    case Data::SkinColor::YELLOW: return "Yellow";
    case Data::SkinColor::RED: return "Red";
    case Data::SkinColor::BLUE: return "Blue";
    }
    return "";
}

void ColorPickerComponentCtrl::OnClickThis() {
    if (TruckWindowCtrl* truck = TruckWindowCtrl::instance.Get()) truck->OnSelectSkinColor(skin);
    if (UIController* ui = UIController::instance.Get()) ui->HidePopup();
}

const eng::FieldTable& ColorPickerComponentCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ColorPickerComponentCtrl>()
        .Base<UIBehaviour>()
        .Add("ColorImage", &ColorPickerComponentCtrl::ColorImage)
        .Add("ColorText", &ColorPickerComponentCtrl::ColorText)
        .Add("bucketSprites", &ColorPickerComponentCtrl::bucketSprites);
    return table;
}

PARKHAVEN_COMPONENT(ColorPickerComponentCtrl);
