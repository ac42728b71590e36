#include "ui/ResourceExpenditureWindowCtrl.h"

eng::Handle<ResourceExpenditureWindowCtrl> ResourceExpenditureWindowCtrl::instance;

void ResourceExpenditureWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void ResourceExpenditureWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    if (instance.Get() == this) instance.Reset();
}

void ResourceExpenditureWindowCtrl::SetOptions(ClosableWindowOptionsPtr newOptions) {
    ClosableWindowCtrl::SetOptions(std::move(newOptions));
    _options = OptionsAs<ResourceExpenditureWindowOptions>(options);
    Init();
}

void ResourceExpenditureWindowCtrl::Init() { StartRoutine(_Callback()); }

eng::Routine ResourceExpenditureWindowCtrl::_Callback() {
    // The record is held here: the callback runs even if a newer request
    // replaced this window's options meanwhile.
    auto o = _options;
    co_await eng::WaitForSeconds{0.5f};
    if (o && o->callback) o->callback();
    co_await eng::WaitForSeconds{3.0f};
    Close();
}

void ResourceExpenditureWindowCtrl::InitUI() {}

const eng::FieldTable& ResourceExpenditureWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ResourceExpenditureWindowCtrl>()
        .Base<ClosableWindowCtrl>()
        .Add("ItemsContainer", &ResourceExpenditureWindowCtrl::ItemsContainer);
    return table;
}

PARKHAVEN_COMPONENT(ResourceExpenditureWindowCtrl);
