#pragma once
// Confirms a product that costs an in-game resource (ShopController::Buy
// opens it through UIController::ShowPurchaseItemWindow). Shows the product's
// picture, description and price; the three crate packs (283, 293, 534)
// preview their crate's possible contents (291, 292, 535) as icons. Buy
// grants through ShopController::FinishBuy (nothing when the player is short)
// and closes; the close button closes without a grant. A product id without
// a record shows nothing and Buy grants nothing.
#include "ui/ClosableWindowCtrl.h"
#include "ui/WindowOptions.h"

namespace eng {
class Image;
class Text;
} // namespace eng
class ResourceItemCtrl;

class PurchaseItemWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<PurchaseItemWindowCtrl> instance;

    eng::Handle<eng::Image> Image;
    eng::Handle<eng::Text> DescriptionText;
    eng::Handle<ResourceItemCtrl> CostResourceItem;
    eng::Handle<eng::GameObject> RewardsPanel;

    std::shared_ptr<PurchaseItemWindowOptions> _options;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void OnClickBuyButton();
    void OnClickCloseButton();

    // Crate previewed by a crate pack, -1 for any other product.
    static int PreviewCrateOf(int shopItemId);

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    bool _done = false;
};
