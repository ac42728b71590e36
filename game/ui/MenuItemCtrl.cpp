/*
 * Fills one menu entry from its id and runs the action that belongs to that id. SetData stores the
 * id, looks up the record for the name and picture and refreshes the badge; a tap then reaches
 * InvokeAction, which hides the menu and branches on the stored id.
 */
#include "ui/MenuItemCtrl.h"

#include "data/Items.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "ui/CommonUIHelpers.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/MenuPanelCtrl.h"
#include "ui/NotificationComponentCtrl.h"
#include "ui/ResourceSprites.h"
#include "ui/UIBindings.h"
#include "ui/UIController.h"
#include "ui/VillageWindowCtrl.h"

void MenuItemCtrl::Awake() {
    // A tap anywhere on the entry runs its action.
    eng::Handle<MenuItemCtrl> self(this);
    UIBindings::BindClick(this, [self] {
        if (MenuItemCtrl* m = self.Get()) m->InvokeAction();
    });
}

void MenuItemCtrl::SetData(UIBehaviourOptionsPtr data) {
    UIBehaviour::SetData(data);
    if (!data) return;
    _itemId = data->id;
    // The id is stored before this lookup and InvokeAction uses the id alone, so an entry without
    // a record still works; its name and picture just stay as they were.
    _menuItem = Items::instance ? Items::instance->GetMenuItem(data->id) : nullptr;
    if (_menuItem) {
        CommonUI::SetText(NameText, _menuItem->name);
        if (eng::Image* thumb = Thumb.Get()) {
            ResourceSprites::Ensure();
            if (UIController* ui = UIController::instance.Get()) thumb->sprite = ui->GetSpriteByName(_menuItem->spriteName);
        }
    }
    // Runs with or without a record, because the count depends on the id.
    RefreshNotificationCount();
}

void MenuItemCtrl::RefreshNotificationCount() {
    NotificationComponentCtrl* badge = NotificationComponent.Get();
    if (!badge) return;
    auto o = std::make_shared<NotificationComponentOptions>();
    // Zero is passed on too, so an entry reused for another id does not keep the old count.
    o->count = GetNotificationCount();
    badge->SetData(o);
}

int MenuItemCtrl::GetNotificationCount() { return _itemId == 666 ? 1 : 0; }

void MenuItemCtrl::InvokeAction() {
    if (MenuPanelCtrl* menu = MenuPanelCtrl::instance.Get()) menu->ShowMenu(false, false);
    UIController* ui = UIController::instance.Get();
    switch (_itemId) {
    case 666:
        if (ui) ui->ShowSettingsWindow();
        break;
    case 669:
        if (ui) ui->ShowMapsWindow(false);
        break;
    case 676:
        // The IsOpen test guards the unchecked Get() that follows it.
        if (CommonUI::IsOpen<VillageWindowCtrl>()) VillageWindowCtrl::instance.Get()->Close();
        break;
    case 668:
        if (CommonUI::IsOpen<GameOverlayWindowCtrl>()) GameOverlayWindowCtrl::instance.Get()->Close();
        break;
    default: break;
    }
}

const eng::InvokeTable* MenuItemCtrl::GetInvokeTable() const {
    // The pointer names a virtual method, so a subclass's override runs through this entry as
    // well.
    static const auto table = eng::MakeInvokeTable<MenuItemCtrl>({{"InvokeAction", &MenuItemCtrl::InvokeAction}});
    return &table;
}

const eng::FieldTable& MenuItemCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<MenuItemCtrl>()
        .Base<UIBehaviour>()
        .Add("Thumb", &MenuItemCtrl::Thumb)
        .Add("NameText", &MenuItemCtrl::NameText)
        .Add("NotificationComponent", &MenuItemCtrl::NotificationComponent);
    return table;
}

PARKHAVEN_COMPONENT(MenuItemCtrl);
