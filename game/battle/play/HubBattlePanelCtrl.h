#pragma once
// The village's battle panel (ModeColumn/BattlePanel): BATTLE shows or
// hides it; its buttons run the UI service's battle entries and leave the
// hub, so it is hidden again whenever the village is shown anew.
#include "engine/core/object.h"
#include "engine/templates/fields.h"

class HubBattlePanelCtrl : public eng::Component {
public:
    void Toggle();
    void Hide();
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};
