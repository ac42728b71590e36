#pragma once
// The shop's product card (used by the shop, deal, remove-adverts, spin-wheel,
// result, quest-boost and watch-and-earn windows and the village) and the map
// card wrapper. SetData binds the card to the shop record whose id is the
// options' `id` and shows name, description, price, offer and deal badges;
// a tap buys the product through ShopController::Buy. Every display element
// is optional. A product id without a record leaves the card as it was.
#include <string>

#include "engine/core/timers.h"
#include "engine/templates/fields.h"
#include "engine/tween/tween.h"
#include "ui/UIBehaviour.h"

namespace Data {
struct ShopItemData;
}
namespace eng {
class Image;
class Text;
} // namespace eng
class CountDownTimerCtrl;
class ResourceItemCtrl;

struct ShopItemOptions : UIBehaviourOptions {
    // `id`: the shop product id. The market list the card is shown in (681:
    // the packs look).
    int32_t shopListId = 0;
};

class ShopItemCtrl : public UIBehaviour {
public:
    eng::Handle<eng::GameObject> Container;
    eng::Handle<eng::GameObject> ContainerForPopup;
    eng::Handle<eng::GameObject> BGForPacks;
    eng::Handle<eng::Image> BuyButtonImage;
    std::string BuyButtonSpriteForPacks;
    eng::Handle<eng::GameObject> BuyButtonShine;
    eng::Handle<eng::Text> ActionText;
    eng::Handle<eng::GameObject> WatchAdsIcon;
    eng::Handle<eng::Text> NameText;
    eng::Handle<eng::Text> DescriptionText;
    eng::Handle<eng::Text> RewardNameText;
    eng::Handle<eng::Text> RewardText;
    eng::Handle<eng::Image> ResourceIcon;
    eng::Handle<eng::Text> CostText;
    eng::Handle<eng::Text> CurrencyCodeText;
    eng::Handle<eng::Text> CostTextForPopup;
    eng::Handle<eng::Text> CurrencyCodeTextForPopup;
    eng::Handle<eng::Image> Thumb;
    eng::Handle<eng::GameObject> OfferPanel;
    eng::Handle<eng::Text> OfferText;
    eng::Handle<eng::GameObject> BestDealComponent;
    eng::Handle<eng::GameObject> HotDealComponent;
    eng::Handle<CountDownTimerCtrl> CountDownTimer;
    eng::Handle<ResourceItemCtrl> ExtraItemPanel;

    // The product shown (catalogue record; absent until set).
    const Data::ShopItemData* shopItemData = nullptr;

    void SetData(UIBehaviourOptionsPtr data) override;
    // Buys the product (ShopController::Buy), then closes an open deal popup.
    void OnClickThis();
    // Hidden products stay hidden until the shop's more-offers state opens.
    void RefreshHiddenality();
    void RefreshTimer();
    // The first reward id of the product, -1 without one.
    int GetRewardType() const;
    void PlaySlidingTween();

    const Data::ShopItemData* shopItem() const { return shopItemData; }

    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    UIBehaviourOptionsPtr _options;
    eng::TimerHandle temp;
    eng::TimerHandle _hiddenTimer;
    eng::Tween _slide;
};

// A list entry that creates the product's own card template (prefabName) as
// its child; the map products 351 / 404 remove themselves from their list
// once location 448 / 449 is unlocked.
class ShopItemMapCtrl : public UIBehaviour {
public:
    const Data::ShopItemData* shopItemData = nullptr;
    void SetData(UIBehaviourOptionsPtr data) override;
    static const eng::FieldTable& Fields();
};
