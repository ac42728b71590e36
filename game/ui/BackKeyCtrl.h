#pragma once
// The device's back key: Escape runs the menu panel's back button. It sits
// on the UI root (always active) because the menu panel itself is hidden
// whenever the shown window has no menu. Ignored while a text field is being
// edited (Escape ends the edit there). Each frame it also drops the entries
// of windows no longer open and the quit
// entry once the village is no longer open.
#include "engine/templates/fields.h"

class BackKeyCtrl : public eng::Component {
public:
    void Update() override;
    void LateUpdate() override;
    static const eng::FieldTable& Fields();
};
