/*
 * Takes a count out of an options record and shows it as a badge, switching the badge's own object
 * on or off.
 */
#include "ui/NotificationComponentCtrl.h"

#include "engine/ui/text.h"

void NotificationComponentCtrl::SetData(UIBehaviourOptionsPtr data) {
    UIBehaviour::SetData(data);
    if (auto o = OptionsAs<NotificationComponentOptions>(data)) ShowNotificationCount(o->count);
}

void NotificationComponentCtrl::ShowNotificationCount(int count) {
    // A count of 3 shows the badge with "3"; 0 or a negative count hides it.
    gameObject()->SetActive(count > 0);
    if (eng::Text* text = NotificationCountText.Get()) text->text = std::to_string(count);
}

const eng::FieldTable& NotificationComponentCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<NotificationComponentCtrl>()
        .Base<UIBehaviour>()
        .Add("NotificationCountText", &NotificationComponentCtrl::NotificationCountText);
    return table;
}

PARKHAVEN_COMPONENT(NotificationComponentCtrl);
