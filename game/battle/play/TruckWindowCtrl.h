#pragma once
// The army truck window ("truck_window"): the unit stats panel of the truck
// kind and a paint (skin) popup offering the default colour. The truck and
// skin chosen are shown only; nothing is stored and no battle reads them.
#include "data/DataEnums.h"
#include "engine/core/routine.h"
#include "ui/ClosableWindowCtrl.h"

class UnitsStatsComponentCtrl;

class TruckWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<TruckWindowCtrl> instance;
    std::string ColorPicker = "UI/Parts/ColorPickerItem";
    eng::Handle<eng::GameObject> SkinButton;
    eng::Handle<UnitsStatsComponentCtrl> UnitsStatsComponent;
    int selectedTruck = 0;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Init();
    void OnSelectTruck(int truckId);
    void OnClickSkinButton();
    // Receives the colour chosen in the colour popup; the truck keeps its skin.
    void OnSelectSkinColor(Data::SkinColor skin);
    void OnClickSelectButton() {}
    void RefreshSkin() {}

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    eng::Routine _InitRoutine();
    eng::RoutineHandle _init;
};
