// Shop cards, product grants and the purchase-item window.
#include <algorithm>
#include <set>

#include "core/AdController.h"
#include "core/CoreServices.h"
#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "core/Utils.h"
#include "data/Items.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "progression/PurchaseItemWindowCtrl.h"
#include "progression/ShopArt.h"
#include "progression/ShopController.h"
#include "progression/ShopItemCtrl.h"
#include "progression/ShopWindowCtrl.h"
#include "ui/CatalogueWindows.h"
#include "ui/CountDownTimerCtrl.h"
#include "ui/DataListComponentCtrl.h"
#include "ui/ResourceItemCtrl.h"
#include "ui/UIController.h"

// Set in Awake and cleared in OnDestroy.
eng::Handle<PurchaseItemWindowCtrl> PurchaseItemWindowCtrl::instance;

namespace {
UIController* UI() { return UIController::instance.Get(); }
// Gives null while the item catalogue does not exist, so callers test the result before using it.
const Data::ShopItemData* Product(int id) { return Items::instance ? Items::instance->GetShopItem(id) : nullptr; }

void SetShown(const eng::Handle<eng::GameObject>& obj, bool shown) {
    if (eng::GameObject* go = obj.Get()) go->SetActive(shown);
}
// For handles to components, which are shown or hidden through the object that owns them. Handles
// to a GameObject pick the plain overload above.
template <class T>
void SetShown(const eng::Handle<T>& c, bool shown) {
    if (T* comp = c.Get()) comp->gameObject()->SetActive(shown);
}
// Keeps the present picture when no sprite of that name is found, rather than blanking the image.
void SetSprite(eng::Image* image, const std::string& name) {
    if (!image) return;
    if (UIController* ui = UI())
        if (auto sprite = ui->GetSpriteByName(name)) image->sprite = sprite;
}
// Tests activity as well as existence, because the popup's instance can exist while the popup is
// not showing.
bool DealPopupOpen() {
    DealPopupWindowCtrl* popup = DealPopupWindowCtrl::instance.Get();
    return popup && popup->IsActive();
}
} // namespace

// ---------------------------------------------------------------- grants

void ShopController::Buy(int shopItemId) {
    const Data::ShopItemData* item = Product(shopItemId);
    if (!item) return;
    // Nothing is charged or granted in this method. The advert route reaches FinishBuy through the
    // callback, and the ordinary route through the buy button of the purchase-item window.
    switch (item->cost.costType) {
    case realMoneyCostType:
        // No store on this platform: say so, change nothing.
        if (UIController* ui = UI()) ui->ShowMessageWindow(noStoreMessage, 2.0f);
        break;
    case advertCostType:
        // The callback carries the id and not the item pointer; FinishBuy looks the product up
        // again when it runs.
        if (AdController* ads = AdController::instance.Get())
            ads->ShowRewardAd([shopItemId] { FinishBuy(shopItemId); });
        break;
    default:
        if (UIController* ui = UI()) ui->ShowPurchaseItemWindow(shopItemId);
        break;
    }
}

// Charges and then grants. A false result means that nothing was charged and nothing granted, so
// the checks and the payment have to stay ahead of the grants.
bool ShopController::FinishBuy(int shopItemId) {
    // -1 stands for no product.
    if (shopItemId == -1) return false;
    const Data::ShopItemData* item = Product(shopItemId);
    SceneController* sc = SceneController::instance.Get();
    if (!item || !sc) return false;
    const int costType = item->cost.costType;
    if (costType == realMoneyCostType) {
        eng::Log::Info("Not granted without a store: " + item->id);
        return false;
    }
    // Products paid for by watching an advert skip the charge. For others costType is the id of
    // the resource to pay with: a price of 100 in resource 148 calls UseCost(148, 100), and a
    // refusal ends the purchase here.
    if (costType != advertCostType && !sc->UseCost(costType, item->cost.cost)) return false;
    if (item->analyticsEventName && !item->analyticsEventName->empty()) CoreServices::Track(*item->analyticsEventName);
    // Rewards and gifts are both queued before the single check below, so a product that has both
    // is handed over together.
    if (!item->rewards.empty()) sc->AddToEarnedRewards(item->rewards);
    if (!item->gifts.empty()) sc->AddToEarnedGifts(item->gifts);
    if (!item->rewards.empty() || !item->gifts.empty()) sc->CheckAndUpdateEarnedRewards();
    ApplyLinkedUnlocks(item->linkedRewardItems);
    return true;
}

// Finishes the linked achievements in the fixed order of the list, not the order of the map:
// linked ids 402 and 306 are finished as 306, then 402. Ids that are not in the list have no
// effect, so a new linked unlock must be added there.
void ShopController::ApplyLinkedUnlocks(const Data::IdCountMap& linked) {
    SceneController* sc = SceneController::instance.Get();
    if (!sc || linked.empty()) return;
    static constexpr int order[] = {306, 307, 799, 801, 800, 832, 833, 345, 402, 406, 407, 789, 798};
    for (int id : order)
        if (linked.Contains(id)) sc->FinishAchievement(id);
}

// ---------------------------------------------------------------- card

void ShopItemCtrl::SetData(UIBehaviourOptionsPtr data) {
    UIBehaviour::SetData(data);
    // The options may be null. Without a known product the card keeps its earlier content.
    const Data::ShopItemData* item = data ? Product(data->id) : nullptr;
    if (!item) return;
    // Points into the item catalogue, which owns the record. The click, timer and visibility
    // methods all test this pointer for null first.
    shopItemData = item;
    _options = data;
    ShopArt::Ensure();
    const auto shopOptions = OptionsAs<ShopItemOptions>(data);
    // Plain options without a list id count as list 0, which gives the ordinary look.
    // ShopItemMapCtrl fills its cards that way.
    const int listId = shopOptions ? shopOptions->shopListId : 0;
    const bool packs = listId == 681;

    if (item->itemId == 682)
        if (eng::Image* t = Thumb.Get()) t->transform()->localScale = glm::vec3(1.5f);
    SetShown(BGForPacks, packs);
    // Switched off first and on again for packs, so a card reused from list 681 for another list
    // loses its shine.
    SetShown(BuyButtonShine, false);
    if (packs) {
        SetSprite(BuyButtonImage.Get(), BuyButtonSpriteForPacks);
        SetShown(BuyButtonShine, true);
    }
    // These are the defaults, and the advert branch below replaces them. Setting them first stops
    // a reused card from keeping the CLAIM label and the advert icon.
    Utils::ChangeText(ActionText.Get(), "BUY");
    SetShown(WatchAdsIcon, false);
    Utils::ChangeText(DescriptionText.Get(), item->description);
    Utils::ChangeText(RewardNameText.Get(), item->description);
    Utils::ChangeText(NameText.Get(), item->name);
    Utils::ChangeText(RewardText.Get(), item->name);

    const int costType = item->cost.costType;
    const bool realMoney = costType == ShopController::realMoneyCostType;
    // The resource icon and the currency code exclude each other: real-money products show the
    // code, others the icon.
    SetShown(ResourceIcon, !realMoney);
    SetShown(CurrencyCodeText, realMoney);
    if (realMoney) {
        // Not for sale here: the label says so instead of a price.
        Utils::ChangeText(CostText.Get(), "N/A");
        Utils::ChangeText(CurrencyCodeText.Get(), "STORE");
        Utils::ChangeText(CostTextForPopup.Get(), "N/A");
        Utils::ChangeText(CurrencyCodeTextForPopup.Get(), "STORE");
    } else if (costType == ShopController::advertCostType) {
        Utils::ChangeText(CostText.Get(), "WATCH ADS");
        Utils::ChangeText(ActionText.Get(), "CLAIM");
        SetShown(WatchAdsIcon, true);
    } else {
        // The cost type is also the id of the resource to be paid, so the icon comes from that
        // resource's record.
        if (Items::instance)
            if (const Data::ResourceItemData* r = Items::instance->GetResourceItem(costType))
                SetSprite(ResourceIcon.Get(), r->spriteName);
        Utils::ChangeText(CostText.Get(), std::to_string(item->cost.cost));
        Utils::ChangeText(CostTextForPopup.Get(), std::to_string(item->cost.cost));
    }
    if (eng::Image* t = Thumb.Get()) {
        SetSprite(t, item->spriteName);
        // Compares the part of the sprite name before the first underscore. "coin_2" gives "coin"
        // and keeps its tint, while "coins_2" gives "coins" and is reset to white. Without an
        // underscore the whole name is compared.
        if (item->spriteName.substr(0, item->spriteName.find('_')) != "coin") t->color = eng::Color::White();
    }
    // A negative discount means there is no offer. A value of 20 is shown as -20%.
    SetShown(OfferPanel, item->discount >= 0);
    if (item->discount >= 0) Utils::ChangeText(OfferText.Get(), "-" + std::to_string(item->discount) + "%");
    SetShown(BestDealComponent, item->isBestDeal);
    SetShown(HotDealComponent, item->isHotDeal);
    // PlaySlidingTween, which runs later from a timer, takes the container's current position as
    // the end of its slide, so the container is put at its resting place here.
    if (eng::GameObject* c = Container.Get()) c->transform()->localPosition = glm::vec3(0.0f);
    // A card has two containers and shows one of them, depending on whether the deal popup is open
    // when the card is filled.
    const bool popup = DealPopupOpen();
    SetShown(ContainerForPopup, popup);
    SetShown(Container, !popup);
    // Resource 793 gets its own extra panel when it is among the rewards; the same test decides
    // whether the panel is shown and whether it is filled.
    const int tokens = item->rewards.Get(793, 0);
    SetShown(ExtraItemPanel, item->rewards.Contains(793));
    if (ResourceItemCtrl* extra = ExtraItemPanel.Get(); extra && item->rewards.Contains(793)) {
        auto o = std::make_shared<ResourceItemOptions>();
        o->id = 793;
        o->count = tokens;
        extra->SetData(o);
    }
    // A timed offer shows its countdown on cards that have one.
    if (CountDownTimer && item->offerTime > 0.0f) RefreshTimer();
    RefreshHiddenality();
}

// Settles whether the card is shown: a hidden product appears only while the shop's additional
// offers are open, and other products are shown in both cases. The change is made shortly
// afterwards by a timer.
void ShopItemCtrl::RefreshHiddenality() {
    if (!shopItemData) return;
    const bool moreOffers = ShopWindowCtrl::MoreOffersOpen();
    const bool visible = !(shopItemData->isHidden && !moreOffers);
    // Cancelling the earlier timer means that the last of several quick calls decides.
    _hiddenTimer.Cancel();
    eng::Handle<ShopItemCtrl> self(this);
    const bool hiddenProduct = shopItemData->isHidden;
    // Visibility is worked out when the method is called and captured by value; the timer applies
    // that answer and does not ask again. The handle is checked because the card may be gone by
    // then.
    _hiddenTimer = eng::Timers::After(0.01f, [self, visible, hiddenProduct] {
        ShopItemCtrl* card = self.Get();
        if (!card) return;
        // The slide is for hidden products being revealed; ordinary cards just stay in place.
        if (visible && hiddenProduct) card->PlaySlidingTween();
        // The object with this name keeps its active state, whatever was decided above.
        if (card->gameObject()->name != "RemoveAdsButton") card->gameObject()->SetActive(visible);
    }, {.realTime = false, .owner = Id()});
}

// Slides the container in from 1000 units to the right of its present position within half a
// second.
void ShopItemCtrl::PlaySlidingTween() {
    eng::GameObject* c = Container.Get();
    if (!c) return;
    eng::Transform* t = c->transform();
    // Has to be read before the jump to the right, as it is where the slide ends.
    const glm::vec3 rest = t->localPosition;
    t->localPosition = rest + glm::vec3(1000.0f, 0.0f, 0.0f);
    _slide.Kill();
    _slide = eng::Tweens::LocalMove(t, rest, 0.5f);
}

// Updates the countdown and, for a card in the shop, plans a refill of its set for the moment the
// offer ends.
void ShopItemCtrl::RefreshTimer() {
    CountDownTimerCtrl* countdown = CountDownTimer.Get();
    if (!countdown || !shopItemData || !LocalStore::instance) return;
    // Keyed by the product's id, so cards for the same product share one start mark and show the
    // same remaining time.
    const std::string key = "timer_" + shopItemData->id;
    LocalStore::instance->markedTimer.Register(key);
    // Whole seconds, with the fraction cut off: an offer of 3600 seconds after 600.5 elapsed gives
    // 2999. The mark is registered first so that there is something to measure from.
    const int remaining = int(shopItemData->offerTime - LocalStore::instance->markedTimer.GetElapsedTime(key));
    countdown->SetTime(remaining, 86400);
    // Cards inside the deal popup show the countdown but do not refill a set.
    if (gameObject()->GetComponentInParent<DealPopupWindowCtrl>()) return;
    // Keeps one refill pending per card, however often the card is filled.
    temp.Cancel();
    // An offer already over does not refill its set again and again.
    if (remaining <= 0) return;
    // When the offer runs out while the shop is open, the card's set fills again.
    eng::Handle<ShopItemCtrl> self(this);
    temp = eng::Timers::After(float(remaining), [self] {
        ShopItemCtrl* card = self.Get();
        ShopWindowCtrl* shop = ShopWindowCtrl::instance.Get();
        // If the shop has been closed in the meantime, the refill is dropped.
        if (!card || !shop || !shop->IsActive()) return;
        if (ShopSetItemCtrl* set = card->gameObject()->GetComponentInParent<ShopSetItemCtrl>()) set->Refresh();
    }, {.realTime = false, .owner = Id()});
}

// The id of the first reward, or -1 when there is no product or it has no rewards.
int ShopItemCtrl::GetRewardType() const {
    if (!shopItemData || shopItemData->rewards.empty()) return -1;
    return shopItemData->rewards.front().first;
}

// The popup is closed after the purchase route has started, whether or not the purchase goes
// through in the end.
void ShopItemCtrl::OnClickThis() {
    if (shopItemData) ShopController::Buy(shopItemData->itemId);
    if (DealPopupWindowCtrl* popup = DealPopupWindowCtrl::instance.Get()) popup->Close();
}

// Both timers and the slide refer to this card, so they are stopped before the base class tears it
// down.
void ShopItemCtrl::OnDestroy() {
    temp.Cancel();
    _hiddenTimer.Cancel();
    _slide.Kill();
    UIBehaviour::OnDestroy();
}

// Exposes the click handler by name; the string must stay the same as the one the card layouts
// use.
const eng::InvokeTable* ShopItemCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<ShopItemCtrl>({{"OnClickThis", &ShopItemCtrl::OnClickThis}});
    return &table;
}

// Names the references that layouts may set. The product pointer, timers and tween are run-time
// state and are not listed.
const eng::FieldTable& ShopItemCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ShopItemCtrl>()
                                             .Base<UIBehaviour>()
                                             .Add("Container", &ShopItemCtrl::Container)
                                             .Add("ContainerForPopup", &ShopItemCtrl::ContainerForPopup)
                                             .Add("BGForPacks", &ShopItemCtrl::BGForPacks)
                                             .Add("BuyButtonImage", &ShopItemCtrl::BuyButtonImage)
                                             .Add("BuyButtonSpriteForPacks", &ShopItemCtrl::BuyButtonSpriteForPacks)
                                             .Add("BuyButtonShine", &ShopItemCtrl::BuyButtonShine)
                                             .Add("ActionText", &ShopItemCtrl::ActionText)
                                             .Add("WatchAdsIcon", &ShopItemCtrl::WatchAdsIcon)
                                             .Add("NameText", &ShopItemCtrl::NameText)
                                             .Add("DescriptionText", &ShopItemCtrl::DescriptionText)
                                             .Add("RewardNameText", &ShopItemCtrl::RewardNameText)
                                             .Add("RewardText", &ShopItemCtrl::RewardText)
                                             .Add("ResourceIcon", &ShopItemCtrl::ResourceIcon)
                                             .Add("CostText", &ShopItemCtrl::CostText)
                                             .Add("CurrencyCodeText", &ShopItemCtrl::CurrencyCodeText)
                                             .Add("CostTextForPopup", &ShopItemCtrl::CostTextForPopup)
                                             .Add("CurrencyCodeTextForPopup", &ShopItemCtrl::CurrencyCodeTextForPopup)
                                             .Add("Thumb", &ShopItemCtrl::Thumb)
                                             .Add("OfferPanel", &ShopItemCtrl::OfferPanel)
                                             .Add("OfferText", &ShopItemCtrl::OfferText)
                                             .Add("BestDealComponent", &ShopItemCtrl::BestDealComponent)
                                             .Add("HotDealComponent", &ShopItemCtrl::HotDealComponent)
                                             .Add("CountDownTimer", &ShopItemCtrl::CountDownTimer)
                                             .Add("ExtraItemPanel", &ShopItemCtrl::ExtraItemPanel);
    return table;
}
PARKHAVEN_COMPONENT(ShopItemCtrl);

// An entry that builds its card from the template named by the product and hands the product on to
// it. A moment later it checks whether the product is still worth offering.
void ShopItemMapCtrl::SetData(UIBehaviourOptionsPtr data) {
    UIBehaviour::SetData(data);
    const Data::ShopItemData* item = data ? Product(data->id) : nullptr;
    UIController* ui = UI();
    if (!item || !ui) return;
    shopItemData = item;
    eng::GameObject* pattern = ui->GetShopItemPrefabByName(item->prefabName);
    eng::GameObject* card = pattern ? Utils::CreateInstance(pattern, transform(), true) : nullptr;
    if (!card) return;
    if (UIBehaviour* b = card->GetComponent<UIBehaviour>()) b->Recenter();
    if (ShopItemCtrl* c = card->GetComponent<ShopItemCtrl>()) {
        // Plain options, so the card takes list id 0 and does not get the pack look.
        auto o = std::make_shared<UIBehaviourOptions>();
        o->id = item->itemId;
        c->SetData(o);
    }
    // Copies for the timer below, which runs after this method has returned.
    const std::string productId = item->id;
    const int listId = item->itemId;
    eng::Handle<ShopItemMapCtrl> self(this);
    // The timer has no owner, so the handle test inside is what protects against an entry
    // destroyed before it fires.
    eng::Timers::After(0.1f, [self, productId, listId] {
        ShopItemMapCtrl* entry = self.Get();
        SceneController* sc = SceneController::instance.Get();
        if (!entry || !sc) return;
        const Data::ShopItemData* p351 = Product(351);
        const Data::ShopItemData* p404 = Product(404);
        // Product 351 is dropped once location 448 is unlocked, and product 404 once 449 is. The
        // comparison uses the products' string ids, and a missing record simply leaves its half of
        // the test false.
        const bool gone = (p351 && productId == p351->id && sc->IsLocationUnlocked(448)) ||
                          (p404 && productId == p404->id && sc->IsLocationUnlocked(449));
        if (!gone) return;
        for (eng::Transform* t = entry->transform()->parent(); t; t = t->parent())
            if (DataListComponentCtrl* list = t->gameObject()->GetComponent<DataListComponentCtrl>()) {
                // Removal is by the product's item id, from the nearest list above this entry; the
                // walk stops there.
                list->Remove(listId);
                return;
            }
    }, {.realTime = false});
}

const eng::FieldTable& ShopItemMapCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ShopItemMapCtrl>().Base<UIBehaviour>();
    return table;
}
PARKHAVEN_COMPONENT(ShopItemMapCtrl);

// ---------------------------------------------------------------- purchase-item window

int PurchaseItemWindowCtrl::PreviewCrateOf(int shopItemId) {
    // The crate whose contents are previewed for a product: 283 shows crate 291. With -1 the
    // window leaves its rewards panel empty.
    switch (shopItemId) {
    case 283: return 291;
    case 293: return 292;
    case 534: return 535;
    default: return -1;
    }
}

void PurchaseItemWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

// Fills the window for one product: description, picture and price, and for crate products a
// preview of the possible contents.
void PurchaseItemWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    ClosableWindowCtrl::SetOptions(o);
    _options = OptionsAs<PurchaseItemWindowOptions>(o);
    // Reset here so that a window used again accepts a new purchase.
    _done = false;
    const Data::ShopItemData* item = _options ? Product(_options->shopItemId) : nullptr;
    if (!item) return;
    ShopArt::Ensure();
    Utils::ChangeText(DescriptionText.Get(), item->description);
    SetSprite(Image.Get(), item->spriteName);
    if (ResourceItemCtrl* cost = CostResourceItem.Get()) {
        auto c = std::make_shared<ResourceItemOptions>();
        c->id = item->cost.costType;
        c->count = item->cost.cost;
        // Marked as available whatever the player owns; whether the price can be paid is decided
        // in FinishBuy.
        c->isAvailable = true;
        cost->SetData(c);
    }
    eng::GameObject* panel = RewardsPanel.Get();
    // Cleared before the crate is looked up, so that a product without a preview does not show the
    // contents of the one before.
    if (panel) Utils::ClearAllChildren(panel->transform());
    const int crateId = PreviewCrateOf(item->itemId);
    const Data::CrateItemData* crate = crateId >= 0 && Items::instance ? Items::instance->GetCrateItem(crateId) : nullptr;
    UIController* ui = UI();
    if (!crate || !panel || !ui) return;
    // Guaranteed items come first, then random ones not yet listed. Guaranteed 148 and 106 with
    // random 106 and 107 give 148, 106, 107. A vector keeps this order, and the linear search is
    // enough for such short lists.
    std::vector<int> ids;
    for (const auto* map : {&crate->guaranteed, &crate->randomItems})
        for (const auto& [id, count] : *map)
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    for (int id : ids) {
        eng::GameObject* go = Utils::CreateInstance(ui->ResourceItem, panel->transform(), true);
        ResourceItemCtrl* cell = go ? go->GetComponent<ResourceItemCtrl>() : nullptr;
        if (!cell) continue;
        auto c = std::make_shared<ResourceItemOptions>();
        c->id = id;
        c->count = 0;
        c->isAvailable = true;
        cell->SetData(c);
        // The preview tells what may be inside and not how much, so the count is hidden once
        // SetData has filled the cell.
        cell->HideCountText();
    }
}

// The flag is set before buying, so a second tap while the window is closing does not charge
// twice. The window closes even when FinishBuy refuses.
void PurchaseItemWindowCtrl::OnClickBuyButton() {
    if (_done) return;
    _done = true;
    if (_options) ShopController::FinishBuy(_options->shopItemId);
    Close();
}

void PurchaseItemWindowCtrl::OnClickCloseButton() {
    // Blocks a buy tap that arrives while the window is closing.
    _done = true;
    Close();
}

void PurchaseItemWindowCtrl::OnDestroy() {
    // Cleared only if it still refers to this window, so that a newer one is not lost.
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

// The base window's table is passed along, which keeps the handlers common to closable windows
// reachable by name beside these two.
const eng::InvokeTable* PurchaseItemWindowCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<PurchaseItemWindowCtrl>(
        {{"OnClickBuyButton", &PurchaseItemWindowCtrl::OnClickBuyButton},
         {"OnClickCloseButton", &PurchaseItemWindowCtrl::OnClickCloseButton}},
        &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

// The product options and the done flag are set at run time and so are not listed here.
const eng::FieldTable& PurchaseItemWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<PurchaseItemWindowCtrl>()
                                             .Base<ClosableWindowCtrl>()
                                             .Add("Image", &PurchaseItemWindowCtrl::Image)
                                             .Add("DescriptionText", &PurchaseItemWindowCtrl::DescriptionText)
                                             .Add("CostResourceItem", &PurchaseItemWindowCtrl::CostResourceItem)
                                             .Add("RewardsPanel", &PurchaseItemWindowCtrl::RewardsPanel);
    return table;
}
PARKHAVEN_COMPONENT(PurchaseItemWindowCtrl);
