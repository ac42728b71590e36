// The deal, deal popup and remove-adverts windows.
#include "engine/ui/text.h"
#include "progression/DealWindows.h"

#include "data/Items.h"
#include "progression/RemoveAdsWindowCtrl.h"
#include "progression/ShopController.h"
#include "progression/ShopItemCtrl.h"
#include "ui/CommonUIHelpers.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/UIController.h"
#include "ui/VillageWindowCtrl.h"
#include "core/Utils.h"

// Shows shop products in three windows and keeps the current window of each kind in a static
// handle. SetOptions turns the incoming options into a product id and hands it to a card through
// SetData; the popup creates its card at run time, while the other two use cards bound to their
// fields. The deal window and the popup claim their handle in Awake, the remove-adverts window in
// SetOptions, and OnDestroy gives it up again.
eng::Handle<DealWindowCtrl> DealWindowCtrl::instance;
eng::Handle<DealPopupWindowCtrl> DealPopupWindowCtrl::instance;
eng::Handle<RemoveAdsWindowCtrl> RemoveAdsWindowCtrl::instance;

namespace {
// Accepts a null card, so callers can pass Handle::Get() straight in. Each call makes its own
// options object, so two cards never share one.
void Fill(ShopItemCtrl* card, int productId) {
    if (!card) return;
    auto o = std::make_shared<ShopItemOptions>();
    o->id = productId;
    card->SetData(o);
}
} // namespace

// ---------------------------------------------------------------- deal

void DealWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

// Without deal options the index falls back to 0, the premium pack. With dealIndex 1,
// OpportunityPack gets its product, DealComponents[1] is switched on and the other entries are
// switched off. An index of 2 fills neither card, but the loop still runs.
void DealWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    ClosableWindowCtrl::SetOptions(o);
    auto deal = OptionsAs<DealWindowOptions>(o);
    const int index = deal ? deal->dealIndex : 0;
    if (index == 0) Fill(PremiumPack.Get(), premiumPackId);
    if (index == 1) Fill(OpportunityPack.Get(), opportunityPackId);
    for (size_t i = 0; i < DealComponents.size(); ++i)
        if (eng::GameObject* part = DealComponents[i].Get()) part->SetActive(int(i) == index);
}

// The comparison matters when a newer window has already claimed the handle in its Awake: an
// unconditional Reset would make that newer window unreachable through instance.
void DealWindowCtrl::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

const eng::FieldTable& DealWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<DealWindowCtrl>()
                                             .Base<ClosableWindowCtrl>()
                                             .Add("DealComponents", &DealWindowCtrl::DealComponents)
                                             .Add("PremiumPack", &DealWindowCtrl::PremiumPack)
                                             .Add("OpportunityPack", &DealWindowCtrl::OpportunityPack);
    return table;
}
PARKHAVEN_COMPONENT(DealWindowCtrl);

// ---------------------------------------------------------------- deal popup

void DealPopupWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void DealPopupWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    ClosableWindowCtrl::SetOptions(o);
    auto deal = OptionsAs<DealPopupWindowOptions>(o);
    // A null deal gives a null product, so the early return below also guards the later reads of
    // deal->dealId.
    const Data::ShopItemData* product = deal && Items::instance ? Items::instance->GetShopItem(deal->dealId) : nullptr;
    UIController* ui = UIController::instance.Get();
    eng::GameObject* container = Container.Get();
    if (!product || !ui || !container) return;
    eng::GameObject* pattern = ui->GetShopItemPrefabByName(product->prefabName);
    // A missing template leaves card null, and the popup then stays open without a card.
    eng::GameObject* card = pattern ? Utils::CreateInstance(pattern, container->transform(), true) : nullptr;
    if (!card) return;
    if (auto* b = card->GetComponent<UIBehaviour>()) b->Recenter();
    // Moves the new card ahead of the other children of Container in sibling order.
    card->transform()->SetAsFirstSibling();
    if (auto* c = card->GetComponent<ShopItemCtrl>()) {
        auto e = std::make_shared<UIBehaviourOptions>();
        // The same id chose the template above, so the card's look and its data belong to one
        // product.
        e->id = deal->dealId;
        c->SetData(e);
    }
}

void DealPopupWindowCtrl::Close() {
    ClosableWindowCtrl::Close();
    CommonUI::ReinitOpen<VillageWindowCtrl, GameOverlayWindowCtrl>();
}

void DealPopupWindowCtrl::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

const eng::InvokeTable* DealPopupWindowCtrl::GetInvokeTable() const {
    // Built on the first call and kept until the program ends, so the returned pointer stays valid
    // for callers.
    static const auto table = eng::MakeInvokeTable<DealPopupWindowCtrl>(
        {{"OnClickCloseButton", &DealPopupWindowCtrl::OnClickCloseButton}}, &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& DealPopupWindowCtrl::Fields() {
    static const eng::FieldTable table =
        eng::FieldsOf<DealPopupWindowCtrl>().Base<ClosableWindowCtrl>().Add("Container", &DealPopupWindowCtrl::Container);
    return table;
}
PARKHAVEN_COMPONENT(DealPopupWindowCtrl);

// ---------------------------------------------------------------- remove adverts

void RemoveAdsWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    // Claimed before the base call, so instance already points here while the base handles the
    // options.
    instance = this;
    ClosableWindowCtrl::SetOptions(std::move(o));
    if (ShopItemCtrl* card = ShopItem.Get()) {
        auto e = std::make_shared<UIBehaviourOptions>();
        e->id = removeAdsProductId;
        card->SetData(e);
    }
}

void RemoveAdsWindowCtrl::OnClickBuyButton() {
    // FinishBuy can close or even destroy this window, so nothing after it may touch this
    // directly. The handle yields null for a destroyed window, and IsActive and IsClosing catch
    // one that is already on its way out.
    eng::Handle<RemoveAdsWindowCtrl> self(this);
    ShopController::FinishBuy(removeAdsProductId);
    // Removing the adverts closes this window already; close it only once.
    if (RemoveAdsWindowCtrl* w = self.Get(); w && w->IsActive() && !w->IsClosing()) w->Close();
}

void RemoveAdsWindowCtrl::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

const eng::InvokeTable* RemoveAdsWindowCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<RemoveAdsWindowCtrl>(
        {{"OnClickBuyButton", &RemoveAdsWindowCtrl::OnClickBuyButton},
         {"OnClickCloseButton", &RemoveAdsWindowCtrl::OnClickCloseButton}},
        &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& RemoveAdsWindowCtrl::Fields() {
    // Base links in the ClosableWindowCtrl fields, so only the field added by this class is
    // listed.
    static const eng::FieldTable table =
        eng::FieldsOf<RemoveAdsWindowCtrl>().Base<ClosableWindowCtrl>().Add("ShopItem", &RemoveAdsWindowCtrl::ShopItem);
    return table;
}
PARKHAVEN_COMPONENT(RemoveAdsWindowCtrl);
