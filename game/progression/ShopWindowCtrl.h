#pragma once
// The shop window and its sets.
//
// ShopSetItemCtrl: one market list shown as a list of shop cards. SetData
// takes the list id (options' `id`); Refresh fills the list again, list 308
// with each product's own card template from BundlePrefabs (an entry whose
// template is missing is skipped), every other list with ShopItem. A hidden
// market list's set stays hidden until the shop's more-offers state opens.
//
// ShopWindowCtrl: the cash set 286 and the packs set 681 on two tabs, and
// the value card 829. `instance` is the shop window created last; cards
// and sets read its more-offers state also after it closed (false before
// any shop existed). More offers hides its button for the life of this
// window; the hidden products appear at the next render (a tab selection).
// Close re-inits the top bar of the open village, crate collection, spin
// wheel, result and level map windows; the back stack only closes.
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/timers.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/UIBehaviour.h"
#include "ui/WindowOptions.h"

namespace Data {
struct MarketItemData;
}
class DataListComponentCtrl;
class TabComponentCtrl;
class ShopItemCtrl;

class ShopSetItemCtrl : public UIBehaviour {
public:
    std::string ShopItem;                  // the card template
    std::vector<std::string> BundlePrefabs; // card templates, matched by root object name
    eng::Handle<DataListComponentCtrl> DataList;
    eng::Handle<eng::GameObject> LoadingLabel;

    int32_t listId = 0;
    const Data::MarketItemData* _marketItemData = nullptr;

    void SetData(UIBehaviourOptionsPtr data) override;
    void Refresh();
    void RefreshHiddenality();
    // The BundlePrefabs path whose template's root is named `name`; "" when none.
    std::string GetBundlePrefab(const std::string& name);

    void OnDestroy() override;
    static const eng::FieldTable& Fields();

private:
    eng::TimerHandle _hiddenTimer;
};

class ShopWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<ShopWindowCtrl> instance;
    // The more-offers state of the shop window created last (false before any).
    static bool MoreOffersOpen();

    eng::Handle<TabComponentCtrl> TabComponent;
    eng::Handle<eng::GameObject> ScrollView;
    eng::Handle<DataListComponentCtrl> DataList;
    eng::Handle<eng::GameObject> MoreOffersButton;
    eng::Handle<ShopSetItemCtrl> CashShopSetItem;
    eng::Handle<ShopSetItemCtrl> PacksShopSetItem;
    eng::Handle<ShopItemCtrl> ValueForMoneyShopItem;

    bool moreOffersOpened = false;
    std::shared_ptr<ShopWindowOptions> _options;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Close() override;
    void BackButtonStack() override;
    void RenderItems();
    void Refresh() { RenderItems(); }
    void OnSelectTab(int tabIndex);
    void OnClickMoreOffers();
    // Scrolls so that `set` sits at the top (nullptr: the list's start).
    void FocusToItem(ShopSetItemCtrl* set);

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    // moreOffersOpened of the window created last, kept after it closed.
    static bool _lastMoreOffers;
    eng::RoutineHandle _focus;
    eng::Routine _FocusAfter(eng::Handle<ShopSetItemCtrl> set);
};
