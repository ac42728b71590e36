#include "ui/CatalogueWindows.h"

namespace {
// Awake/OnDestroy/Fields of a catalogue window: `instance` follows the
// window object while it exists.
template <class W>
void Register(W* w) {
    W::instance = w;
}
template <class W>
void Unregister(W* w) {
    if (W::instance.Get() == w) W::instance.Reset();
}
} // namespace

eng::Handle<BoosterPackPurchaseWindowCtrl> BoosterPackPurchaseWindowCtrl::instance;
void BoosterPackPurchaseWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void BoosterPackPurchaseWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& BoosterPackPurchaseWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<BoosterPackPurchaseWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(BoosterPackPurchaseWindowCtrl);

eng::Handle<TroopsWindowCtrl> TroopsWindowCtrl::instance;
void TroopsWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void TroopsWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& TroopsWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<TroopsWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(TroopsWindowCtrl);

eng::Handle<DeckWindowCtrl> DeckWindowCtrl::instance;
void DeckWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void DeckWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& DeckWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<DeckWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(DeckWindowCtrl);



eng::Handle<CustomBattleWindowCtrl> CustomBattleWindowCtrl::instance;
void CustomBattleWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void CustomBattleWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& CustomBattleWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<CustomBattleWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(CustomBattleWindowCtrl);



// Window classes declared with their subsystems that their templates name.
#include "battle/play/TruckWindowCtrl.h"
PARKHAVEN_COMPONENT(TruckWindowCtrl);
