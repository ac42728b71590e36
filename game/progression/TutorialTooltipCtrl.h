#pragma once
// The tutorial's tooltip: when it wakes it makes a tooltip bubble from the UI
// root's ToolTipComponent template under itself and fills it.
#include <string>

#include "engine/templates/fields.h"
#include "ui/PopupComponentCtrl.h"

class TutorialTooltipCtrl : public eng::Component {
public:
    std::string message;
    ToolTipComponentCtrl::Direction direction = ToolTipComponentCtrl::Direction::TOP;
    // The bubble made on wake (absent without a UI root or template).
    eng::Handle<ToolTipComponentCtrl> bubble;

    void Awake() override;
    static const eng::FieldTable& Fields();
};
