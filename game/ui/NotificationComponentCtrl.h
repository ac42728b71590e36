#pragma once
// A count badge: shown exactly while its count is above 0.
#include "ui/UIBehaviour.h"

namespace eng {
class Text;
}

struct NotificationComponentOptions : UIBehaviourOptions {
    int32_t count = 0;
};

class NotificationComponentCtrl : public UIBehaviour {
public:
    eng::Handle<eng::Text> NotificationCountText;

    // Expects NotificationComponentOptions; another record changes nothing.
    void SetData(UIBehaviourOptionsPtr data) override;
    // Badge active exactly when count > 0; the text is written also while hidden.
    void ShowNotificationCount(int count);

    static const eng::FieldTable& Fields();
};
