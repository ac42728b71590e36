#pragma once
// The village hub, the home screen. Shown through
// UIController::ShowVillageWindow under the cache name "village_window".
// The window base treats it apart: its chrome shows the menu filler instead of
// the back button, and each show pushes the shared quit action on the back
// stack instead of its own. The hub's own screens fill in the rest.
#include "ui/ClosableWindowCtrl.h"

class VillageWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<VillageWindowCtrl> instance;

    void Awake() override;
    void OnDestroy() override;

    static const eng::FieldTable& Fields();
};
