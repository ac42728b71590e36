#pragma once
// The shop's product card. SetData with a ShopItemOptions binds it to the shop
// record whose id is the options' `id` and shows the product's name,
// description, cost, offer and deal badges; a tap buys the product.
#include <string>

#include "engine/templates/fields.h"
#include "ui/UIBehaviour.h"

namespace Data {
struct ShopItemData;
}
namespace eng {
class Text;
}

struct ShopItemOptions : UIBehaviourOptions {};

class ShopItemCtrl : public UIBehaviour {
public:
    eng::Handle<eng::Text> NameText;
    eng::Handle<eng::Text> DescriptionText;
    eng::Handle<eng::Text> CostText;
    eng::Handle<eng::GameObject> DiscountBadge;
    eng::Handle<eng::GameObject> BestDealBadge;
    eng::Handle<eng::GameObject> HotDealBadge;

    void SetData(UIBehaviourOptionsPtr data) override;
    // Buys the bound product: a price in a game resource is paid through the
    // scene controller and the product's rewards and gifts are granted
    // through the reward collection. True when it was bought.
    bool OnClickThis();

    const Data::ShopItemData* shopItem() const { return _shopItem; }
    static const eng::FieldTable& Fields();

private:
    const Data::ShopItemData* _shopItem = nullptr;
};
