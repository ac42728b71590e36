#pragma once
// The remove-adverts offer (product 825); closed through its Close when the
// adverts are removed. Its buy button goes through ShopController::Buy.
#include "ui/ClosableWindowCtrl.h"

class RemoveAdsWindowCtrl : public ClosableWindowCtrl {
public:
    static constexpr int removeAdsProductId = 825;
    static eng::Handle<RemoveAdsWindowCtrl> instance;
    void SetOptions(ClosableWindowOptionsPtr options) override;
    void OnClickBuyButton();
    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
};
