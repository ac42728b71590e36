#pragma once
// The shop window; tested with IsActive before the shop is opened again.
#include "ui/ClosableWindowCtrl.h"

class ShopWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<ShopWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
};
