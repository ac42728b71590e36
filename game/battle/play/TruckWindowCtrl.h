#pragma once
// The army truck window ("truck_window").
#include "data/DataEnums.h"
#include "ui/ClosableWindowCtrl.h"

class TruckWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<TruckWindowCtrl> instance;
    // Receives the colour chosen in the colour popup; the truck keeps its skin.
    void OnSelectSkinColor(Data::SkinColor skin);
    void Awake() override;
    void OnDestroy() override;
};
