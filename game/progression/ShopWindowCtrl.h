#pragma once
// The shop window; tested with IsActive before the shop is opened again.
#include "ui/ClosableWindowCtrl.h"

class ShopWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<ShopWindowCtrl> instance;
    // Hidden products are shown once the more-offers action opened them.
    bool moreOffersOpened = false;
    void Awake() override;
    void OnDestroy() override;
};
