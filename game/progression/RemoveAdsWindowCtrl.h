#pragma once
// The remove-adverts offer; closed through its Close when the purchase lands.
#include "ui/ClosableWindowCtrl.h"

class RemoveAdsWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<RemoveAdsWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
};
