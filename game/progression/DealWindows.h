#pragma once
// The deal windows and the remove-adverts window, each around shop cards.
//
// DealWindowCtrl: deal index 0 fills PremiumPack with product 802, index 1
// OpportunityPack with 803; only the DealComponents entry at the index shows.
// DealPopupWindowCtrl: one deal product in its own card template (found by
// its prefabName) under Container; while the popup is open the card shows
// its popup body and its click buys and closes the popup. Close re-inits the
// open village's and HUD's top bars.
// RemoveAdsWindowCtrl: the card ShopItem shows product 825; Buy grants it
// and closes the window once (the grant's adverts removal may close it
// first).
#include <vector>

#include "ui/ClosableWindowCtrl.h"
#include "ui/WindowOptions.h"

class ShopItemCtrl;

class DealWindowCtrl : public ClosableWindowCtrl {
public:
    static constexpr int premiumPackId = 802;
    static constexpr int opportunityPackId = 803;
    static eng::Handle<DealWindowCtrl> instance;

    std::vector<eng::Handle<eng::GameObject>> DealComponents;
    eng::Handle<ShopItemCtrl> PremiumPack;
    eng::Handle<ShopItemCtrl> OpportunityPack;

    void SetOptions(ClosableWindowOptionsPtr options) override;

    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class DealPopupWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<DealPopupWindowCtrl> instance;

    eng::Handle<eng::GameObject> Container;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Close() override;
    void OnClickCloseButton() { Close(); }

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};
