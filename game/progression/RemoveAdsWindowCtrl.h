#pragma once
// The remove-adverts offer: its card shows product 825. Buy grants it
// through ShopController::FinishBuy (the cost is charged there) and closes
// the window once; SceneController::RemovePopupAds may have closed it first.
#include "ui/ClosableWindowCtrl.h"

class ShopItemCtrl;

class RemoveAdsWindowCtrl : public ClosableWindowCtrl {
public:
    static constexpr int removeAdsProductId = 825;
    static eng::Handle<RemoveAdsWindowCtrl> instance;

    eng::Handle<ShopItemCtrl> ShopItem;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void OnClickBuyButton();
    void OnClickCloseButton() { Close(); }
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};
