// The shop window and its sets.
#include <algorithm>

#include "engine/ui/text.h"
#include "data/Items.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "progression/ShopArt.h"
#include "progression/ShopItemCtrl.h"
#include "progression/ShopWindowCtrl.h"
#include "progression/SpinWheelWindowCtrl.h"
#include "progression/ResultWindowCtrl.h"
#include "progression/MissionsWindowCtrl.h"
#include "ui/CatalogueWindows.h"
#include "ui/CommonUIHelpers.h"
#include "ui/DataListComponentCtrl.h"
#include "ui/TabComponentCtrl.h"
#include "ui/UIController.h"
#include "ui/VillageWindowCtrl.h"

// The window that MoreOffersOpen asks. Awake sets it and OnDestroy clears it, so it is read
// through Get and checked for null.
eng::Handle<ShopWindowCtrl> ShopWindowCtrl::instance;
// Stands in for moreOffersOpened while no shop window is alive; the next window's Awake resets it.
bool ShopWindowCtrl::_lastMoreOffers = false;

namespace {
// The deals list: each product brings its own card template.
constexpr int dealsListId = 308;
// The two lists shown as tabs. SetOptions pairs them with the tabs by position, cash first, and
// RenderItems feeds each to its own set.
constexpr int cashListId = 286;
constexpr int packsListId = 681;
constexpr int valueProductId = 829;
} // namespace

// ---------------------------------------------------------------- set

void ShopSetItemCtrl::SetData(UIBehaviourOptionsPtr data) {
    UIBehaviour::SetData(data);
    // Null options select list id 0 instead of keeping the previous list.
    listId = data ? data->id : 0;
    Refresh();
}

void ShopSetItemCtrl::Refresh() {
    // Without a record the code below still runs and hands over an empty list, so cards of an
    // earlier list don't stay behind.
    _marketItemData = Items::instance ? Items::instance->GetMarketItem(listId) : nullptr;
    if (eng::GameObject* loading = LoadingLabel.Get()) loading->SetActive(false);
    auto fill = std::make_shared<DataListComponentOptions>();
    // Only the deals list gives each entry its own template; any other list uses ShopItem for all
    // its cards.
    const bool perEntry = listId == dealsListId;
    if (!perEntry) fill->prefab = ShopItem;
    if (_marketItemData) {
        for (int id : _marketItemData->GetItems()) {
            auto o = std::make_shared<ShopItemOptions>();
            o->id = id;
            o->shopListId = listId;
            fill->list.push_back(o);
            // In this mode list and prefabs grow together, one push each per id, so equal
            // positions belong to the same product. That is why an id without a record still
            // pushes an entry. Items::instance needs no check here, because _marketItemData could
            // only come from it.
            if (perEntry) {
                const Data::ShopItemData* product = Items::instance->GetShopItem(id);
                // No template of that name: the list skips the entry.
                fill->prefabs.emplace_back(product ? GetBundlePrefab(product->prefabName) : std::string());
            }
        }
    }
    if (DataListComponentCtrl* list = DataList.Get()) {
        list->Clear();
        list->SetData(fill);
        // Cards are named after their product, so scripts and tools can find one.
        if (list->items)
            for (auto& [id, entry] : *list->items)
                if (UIBehaviour* card = entry.Get()) card->gameObject()->name = "Product" + std::to_string(id);
    }
    // Runs after the cards are created, since it also visits each card in the list.
    RefreshHiddenality();
}

void ShopSetItemCtrl::RefreshHiddenality() {
    // A set is hidden only when its record says so and the extra offers are still closed; a set
    // without a record stays visible.
    const bool hidden = _marketItemData && _marketItemData->isHidden && !ShopWindowCtrl::MoreOffersOpen();
    // Drops a change still waiting from an earlier call. Otherwise a queued hide could run after
    // the extra offers were opened and work with the outdated value.
    _hiddenTimer.Cancel();
    eng::Handle<ShopSetItemCtrl> self(this);
    // The decision is captured by value now and applied 0.01 seconds later. The handle is checked
    // first, because the set may be destroyed in between.
    _hiddenTimer = eng::Timers::After(0.01f, [self, hidden] {
        if (ShopSetItemCtrl* set = self.Get()) set->gameObject()->SetActive(!hidden);
    }, {.realTime = false, .owner = Id()});
    DataListComponentCtrl* list = DataList.Get();
    // The timer is already queued at this point, so a set without a list is still shown or hidden.
    if (!list) return;
    for (UIBehaviour* entry : list->GetItems())
        if (auto* card = dynamic_cast<ShopItemCtrl*>(entry)) card->RefreshHiddenality();
    // The size is refreshed last, after the cards have been asked to update their own visibility.
    list->RefreshSize();
}

// Finds the template path whose last segment equals the name; the first match wins. For "a/b/Deal"
// the last slash is at index 3, so "Deal" is compared. A path without a slash is compared whole.
std::string ShopSetItemCtrl::GetBundlePrefab(const std::string& name) {
    for (const std::string& path : BundlePrefabs) {
        // The last path segment is the template's root name.
        const size_t slash = path.find_last_of('/');
        if (path.substr(slash == std::string::npos ? 0 : slash + 1) == name) return path;
    }
    return {};
}

void ShopSetItemCtrl::OnDestroy() {
    // Cancels the pending show or hide before the base class tears the set down.
    _hiddenTimer.Cancel();
    UIBehaviour::OnDestroy();
}

const eng::FieldTable& ShopSetItemCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ShopSetItemCtrl>()
                                             .Base<UIBehaviour>()
                                             .Template("ShopItem", &ShopSetItemCtrl::ShopItem)
                                             .Template("BundlePrefabs", &ShopSetItemCtrl::BundlePrefabs)
                                             .Add("DataList", &ShopSetItemCtrl::DataList)
                                             .Add("LoadingLabel", &ShopSetItemCtrl::LoadingLabel);
    return table;
}
PARKHAVEN_COMPONENT(ShopSetItemCtrl);

// ---------------------------------------------------------------- window

bool ShopWindowCtrl::MoreOffersOpen() {
    // A living window answers for itself; the remembered value counts only when there is none.
    // Sets and cards therefore get an answer at any time.
    if (ShopWindowCtrl* shop = instance.Get()) return shop->moreOffersOpened;
    return _lastMoreOffers;
}

void ShopWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    // Without a UIController the window neither becomes the instance nor listens to its tabs.
    if (!UIController::instance) return;
    instance = this;
    // A new window doesn't inherit the opened offers of the one before it.
    _lastMoreOffers = false;
    if (TabComponentCtrl* tabs = TabComponent.Get()) {
        eng::Handle<ShopWindowCtrl> self(this);
        // The handler holds a handle, not this, so a tab event that arrives after the window is
        // gone does nothing.
        tabs->onSelectTab.Subscribe([self](int i) {
            if (ShopWindowCtrl* w = self.Get()) w->OnSelectTab(i);
        }, Id());
    }
}

void ShopWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    ClosableWindowCtrl::SetOptions(o);
    _options = OptionsAs<ShopWindowOptions>(o);
    // Comes before the tabs and cards are filled, so the pictures are registered by the time they
    // are bound.
    ShopArt::Ensure();
    if (TabComponentCtrl* tabs = TabComponent.Get()) {
        // Each tab shows its market list's picture and name.
        const int lists[] = {cashListId, packsListId};
        // The bound of 2 matches the lists array. Further tabs get no data here, and fewer tabs
        // are fine; a third list needs both the array and the bound changed.
        for (size_t i = 0; i < tabs->tabs.size() && i < 2; ++i)
            if (TabItemButtonCtrl* tab = tabs->tabs[i].Get()) {
                auto t = std::make_shared<TabItemButtonOptions>();
                t->id = lists[i];
                t->tabIndex = int32_t(i);
                tab->SetData(t);
            }
    }
    RenderItems();
    if (TabComponentCtrl* tabs = TabComponent.Get()) tabs->SelectTab(0);
    RenderItems();
    // This card stands outside the two sets and is bound directly to its product. Its shopListId
    // stays 0, so it doesn't get the look of the packs list.
    if (ShopItemCtrl* value = ValueForMoneyShopItem.Get()) {
        auto v = std::make_shared<ShopItemOptions>();
        v->id = valueProductId;
        value->SetData(v);
    }
}

// Fills both sets whichever tab is selected, each with new options holding only the list id.
// SetData then rebuilds the set's cards, so pointers to old cards shouldn't be kept across this
// call.
void ShopWindowCtrl::RenderItems() {
    auto render = [](const eng::Handle<ShopSetItemCtrl>& h, int list) {
        if (ShopSetItemCtrl* set = h.Get()) {
            auto o = std::make_shared<UIBehaviourOptions>();
            o->id = list;
            set->SetData(o);
        }
    };
    render(CashShopSetItem, cashListId);
    render(PacksShopSetItem, packsListId);
}

// The index is only logged; both sets are rendered again for any tab.
void ShopWindowCtrl::OnSelectTab(int tabIndex) {
    eng::Log::Info("Shop tab " + std::to_string(tabIndex));
    RenderItems();
}

void ShopWindowCtrl::OnClickMoreOffers() {
    // The flag must be set before the loop, because RefreshHiddenality asks MoreOffersOpen, which
    // reads it from the live window. The static copy gives the same answer if this window is not
    // the instance.
    moreOffersOpened = true;
    _lastMoreOffers = true;
    if (DataListComponentCtrl* list = DataList.Get())
        for (UIBehaviour* entry : list->GetItems())
            if (auto* set = dynamic_cast<ShopSetItemCtrl*>(entry)) set->RefreshHiddenality();
    // The button goes away because opening is one way: this window has no step that closes the
    // offers again.
    if (eng::GameObject* button = MoreOffersButton.Get()) button->SetActive(false);
}

// Scrolls to the given set, or to the top when it is null. The routine runs on the UIController
// and not on this window, so _FocusAfter has to cope with the window disappearing while it waits.
void ShopWindowCtrl::FocusToItem(ShopSetItemCtrl* set) {
    UIController* ui = UIController::instance.Get();
    if (!ui) return;
    _focus = ui->StartRoutine(_FocusAfter(eng::Handle<ShopSetItemCtrl>(set)));
}

eng::Routine ShopWindowCtrl::_FocusAfter(eng::Handle<ShopSetItemCtrl> set) {
    eng::Handle<ShopWindowCtrl> self(this);
    // Remembers whether a set was asked for. After the wait, no set means scroll to the top, while
    // a set that has died means leave the scroll position alone.
    const bool toSet = set.IsAlive();
    // Longer than the 0.01 second delay in RefreshHiddenality, so a set switched on or off just
    // before has normally changed by the time positions are read. From here on members are reached
    // through w, since this may no longer be valid.
    co_await eng::WaitForSeconds{0.1f};
    ShopWindowCtrl* w = self.Get();
    if (!w) co_return;
    eng::GameObject* scroll = w->ScrollView.Get();
    DataListComponentCtrl* list = w->DataList.Get();
    if (!scroll || !list) co_return;
    // Stops leftover scrolling momentum, which would carry the list away from the position set
    // below.
    if (auto* rect = scroll->GetComponent<eng::ScrollRect>()) rect->StopMovement();
    auto* listRect = list->GetComponent<eng::RectTransform>();
    if (!listRect) co_return;
    listRect->Refresh();
    float y = 0.0f;
    if (toSet) {
        ShopSetItemCtrl* target = set.Get();
        if (!target) co_return;
        // Both points are converted to the scroll view's space, so their difference doesn't depend
        // on how far the list is scrolled. With the list at 100 and the set at -500, y is 600 -
        // 125 = 475; scrolled by 50 they read 150 and -450, and y is again 475.
        const glm::vec3 listAt = scroll->transform()->InverseTransformPoint(list->transform()->position());
        const glm::vec3 setAt = scroll->transform()->InverseTransformPoint(target->transform()->position());
        y = listAt.y - setAt.y - 125.0f;
    }
    // Only the vertical position changes; x keeps its value.
    listRect->anchoredPosition = {listRect->anchoredPosition.x, y};
}

void ShopWindowCtrl::Close() {
    ClosableWindowCtrl::Close();
    CommonUI::ReinitOpen<VillageWindowCtrl, CrateCollectionWindowCtrl, SpinWheelWindowCtrl, ResultWindowCtrl,
                         MissionsWindowCtrl>();
}

// Goes through Close, so the ReinitOpen step also happens when the player leaves with the back
// button.
void ShopWindowCtrl::BackButtonStack() { Close(); }

void ShopWindowCtrl::OnDestroy() {
    // Only the registered window may save its state and clear the pointer; if a newer window has
    // taken over, its entry is left untouched.
    if (instance.Get() == this) {
        // Saved before the reset, so MoreOffersOpen gives the same answer once the window is gone.
        _lastMoreOffers = moreOffersOpened;
        instance.Reset();
    }
    ClosableWindowCtrl::OnDestroy();
}

const eng::InvokeTable* ShopWindowCtrl::GetInvokeTable() const {
    // Maps callable names to methods, with the base window's table as parent. "Refresh" leads to
    // RenderItems, so the exposed name differs from the method's.
    static const auto table = eng::MakeInvokeTable<ShopWindowCtrl>(
        {{"OnClickMoreOffers", &ShopWindowCtrl::OnClickMoreOffers}, {"Refresh", &ShopWindowCtrl::RenderItems}},
        &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& ShopWindowCtrl::Fields() {
    // Built once and shared by all instances. The strings are the lookup names of the fields, so
    // renaming a member doesn't require changing its string.
    static const eng::FieldTable table = eng::FieldsOf<ShopWindowCtrl>()
                                             .Base<ClosableWindowCtrl>()
                                             .Add("TabComponent", &ShopWindowCtrl::TabComponent)
                                             .Add("ScrollView", &ShopWindowCtrl::ScrollView)
                                             .Add("DataList", &ShopWindowCtrl::DataList)
                                             .Add("MoreOffersButton", &ShopWindowCtrl::MoreOffersButton)
                                             .Add("CashShopSetItem", &ShopWindowCtrl::CashShopSetItem)
                                             .Add("PacksShopSetItem", &ShopWindowCtrl::PacksShopSetItem)
                                             .Add("ValueForMoneyShopItem", &ShopWindowCtrl::ValueForMoneyShopItem);
    return table;
}
PARKHAVEN_COMPONENT(ShopWindowCtrl);
