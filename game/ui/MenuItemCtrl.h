#pragma once
// One entry of the menu panel's list, described by a catalogue menu record
// (`data.id`). Its badge shows GetNotificationCount(): 1 for the settings
// entry (666), 0 for any other. InvokeAction (the entry's button) slides the
// menu out without a sound, then: 666 settings, 669 kingdom map, 676 closes
// the open village, 668 closes the open HUD; other ids do nothing further.
#include "ui/UIBehaviour.h"

namespace eng {
class Image;
class Text;
} // namespace eng
namespace Data {
struct MenuItemData;
}
class NotificationComponentCtrl;

class MenuItemCtrl : public UIBehaviour {
public:
    eng::Handle<eng::Image> Thumb; // optional
    eng::Handle<eng::Text> NameText;
    eng::Handle<NotificationComponentCtrl> NotificationComponent;
    // The catalogue record (owned by the catalogue), nullptr without one.
    const Data::MenuItemData* _menuItem = nullptr;

    void SetData(UIBehaviourOptionsPtr data) override;
    void RefreshNotificationCount();
    virtual int GetNotificationCount();
    virtual void InvokeAction();

    void Awake() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    int _itemId = 0;
};
