#pragma once
// A tooltip placed on a button in a template. When created with the UI root
// present, a non-empty tutorialToolTipId and a tooltipPosition, it makes a
// tooltip bubble from UIController::ToolTipComponent under tooltipPosition
// and fills it; a click on the button (OnClickThis) destroys the bubble. It
// comes back only when the component is created again.
#include <string>

#include "engine/templates/fields.h"
#include "ui/PopupComponentCtrl.h"

class TutorialTooltipCtrl : public eng::Component {
public:
    std::string tutorialToolTipId;
    eng::Handle<eng::GameObject> tooltipPosition;
    ToolTipComponentCtrl::Direction toolTipDirection = ToolTipComponentCtrl::Direction::TOP;
    std::string toolTipMessage;
    eng::Handle<ToolTipComponentCtrl> _toolTipInstance;

    void OnClickThis();
    void Start() override;
    static const eng::FieldTable& Fields();
};
