/*
 * Fills a list row from the location record whose id comes with the options. Without a record the
 * text and picture stay as they were, but the name panel's button background is hidden all the
 * same.
 */
#include "vehicle/LocationItemCtrl.h"

#include "core/Utils.h"
#include "data/Items.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "ui/UIController.h"

std::string LocationItemCtrl::StripPrefix(const std::string& name) {
    // The size test also keeps substr from throwing on names shorter than 9. A 12-character name
    // keeps its last three characters; one of exactly 9 becomes empty.
    return name.size() > 9 ? name.substr(9) : std::string();
}

void LocationItemCtrl::SetData(UIBehaviourOptionsPtr data) {
    UIBehaviour::SetData(data);
    // The base class has already seen the null options; the row itself keeps its former content.
    if (!data) return;
    itemId = data->id;
    const Data::LocationItemData* record = Items::instance ? Items::instance->GetLocationItem(itemId) : nullptr;
    if (record) {
        if (eng::Text* t = NameText.Get()) Utils::ChangeText(t, StripPrefix(record->name));
        // Only the picture depends on the UI controller, which looks up the sprite; the name is
        // set without it.
        if (UIController* ui = UIController::instance.Get())
            if (eng::Image* img = Thumb.Get()) img->sprite = ui->GetSpriteByName(record->thumb);
    }
    if (eng::GameObject* bg = NamePanelButtonBG.Get()) bg->SetActive(false);
}

const eng::FieldTable& LocationItemCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<LocationItemCtrl>()
        .Base<UIBehaviour>()
        .Add("NameText", &LocationItemCtrl::NameText)
        .Add("Thumb", &LocationItemCtrl::Thumb)
        .Add("LockedPanel", &LocationItemCtrl::LockedPanel)
        .Add("LockText", &LocationItemCtrl::LockText)
        .Add("NamePanelButtonBG", &LocationItemCtrl::NamePanelButtonBG)
        .Add("itemId", &LocationItemCtrl::itemId);
    return table;
}

PARKHAVEN_COMPONENT(LocationItemCtrl);
