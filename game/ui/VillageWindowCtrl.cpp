#include "ui/VillageWindowCtrl.h"

eng::Handle<VillageWindowCtrl> VillageWindowCtrl::instance;

void VillageWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void VillageWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    if (instance.Get() == this) instance.Reset();
}

const eng::FieldTable& VillageWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<VillageWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}

PARKHAVEN_COMPONENT(VillageWindowCtrl);
