/*
 * Builds a strip of tabs and keeps one selected index in step across its buttons, its content
 * objects and its listeners. The strip fills a list from its options and collects the buttons
 * found there. A click climbs from the button to the strip, whose SelectTab updates both sets and
 * then raises onSelectTab. The missions strip also redraws its page, and the shop button adds an
 * icon, a label and a sound.
 */
#include "ui/TabComponentCtrl.h"

#include "data/Items.h"
#include "engine/render/render_fields.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "progression/MissionsWindowCtrl.h"
#include "ui/UIController.h"
#include "ui/UIBindings.h"

// ---- TabItemButtonCtrl ----

void TabItemButtonCtrl::Awake() { UIBindings::BindClick(this, [this] { OnClickThis(); }); }

void TabItemButtonCtrl::SetData(UIBehaviourOptionsPtr data) {
    UIBehaviour::SetData(data);
    auto o = OptionsAs<TabItemButtonOptions>(data);
    if (!o) return;
    tabIndex = o->tabIndex;
    // Changes this button's look only; no content is switched and no event is raised.
    SetSelected(o->selected);
}

void TabItemButtonCtrl::SetSelected(bool isTrue) {
    isSelected = isTrue;
    if (eng::GameObject* g = ToggleGraphic.Get()) g->SetActive(isTrue);
}

void TabItemButtonCtrl::OnClickThis() {
    eng::Transform* parent = transform()->parent();
    // The search starts at the parent, and a button with no strip above it ignores the click.
    if (auto* strip = parent ? parent->gameObject()->GetComponentInParent<TabComponentCtrl>() : nullptr)
        strip->SelectTab(tabIndex);
}

const eng::FieldTable& TabItemButtonCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<TabItemButtonCtrl>()
        .Base<UIBehaviour>()
        .Add("ToggleGraphic", &TabItemButtonCtrl::ToggleGraphic)
        .Add("tabIndex", &TabItemButtonCtrl::tabIndex);
    return table;
}

// ---- TabComponentCtrl ----

void TabComponentCtrl::Awake() {
    // Tabs placed by the template are numbered by position, replacing any index saved in them.
    for (size_t i = 0; i < tabs.size(); ++i)
        if (TabItemButtonCtrl* tab = tabs[i].Get()) tab->tabIndex = int32_t(i);
}

void TabComponentCtrl::SetData(UIBehaviourOptionsPtr data) {
    UIBehaviour::SetData(data);
    auto o = OptionsAs<TabComponentOptions>(data);
    DataListComponentCtrl* list = DataList.Get();
    if (!o || !list) return;
    list->Clear();
    auto listOptions = std::make_shared<DataListComponentOptions>();
    listOptions->list = o->list;
    listOptions->prefab = TabItem;
    list->SetData(listOptions);
    tabs.clear();
    for (eng::Transform* child : list->transform()->children()) {
        // Inactive children take no position: of A, inactive B and C, C is tab 1. SelectTab
        // compares positions while a click passes the index from the button's options, so the two
        // must agree.
        if (!child->gameObject()->activeSelf()) continue;
        if (auto* tab = child->gameObject()->GetComponent<TabItemButtonCtrl>()) tabs.emplace_back(tab);
    }
}

void TabComponentCtrl::SelectTab(int tabIndex) {
    selectedTabIndex = tabIndex;
    // An index outside the range, such as -1, deselects each tab and hides each content object,
    // and is still stored and raised.
    for (size_t i = 0; i < tabs.size(); ++i)
        if (TabItemButtonCtrl* tab = tabs[i].Get()) tab->SetSelected(int(i) == tabIndex);
    for (size_t i = 0; i < tabContents.size(); ++i)
        if (eng::GameObject* content = tabContents[i].Get()) content->SetActive(int(i) == tabIndex);
    // Raised last, so listeners find the buttons and contents already switched.
    onSelectTab.Raise(tabIndex);
}

const eng::FieldTable& TabComponentCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<TabComponentCtrl>()
        .Base<UIBehaviour>()
        .Template("TabItem", &TabComponentCtrl::TabItem)
        .Add("DataList", &TabComponentCtrl::DataList)
        .Add("tabs", &TabComponentCtrl::tabs)
        .Add("tabContents", &TabComponentCtrl::tabContents)
        .Add("selectedTabIndex", &TabComponentCtrl::selectedTabIndex);
    return table;
}

// ---- MissionTypeTabComponentCtrl ----

void MissionTypeTabComponentCtrl::SelectTab(int tabIndex) {
    // The base runs first so that the new selection is in place when the page is rendered.
    TabComponentCtrl::SelectTab(tabIndex);
    if (MissionsWindowCtrl* map = MissionsWindowCtrl::instance.Get()) map->RenderPage();
}

const eng::FieldTable& MissionTypeTabComponentCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<MissionTypeTabComponentCtrl>().Base<TabComponentCtrl>();
    return table;
}

// ---- ShopWindowTabItemCtrl ----

void ShopWindowTabItemCtrl::SetData(UIBehaviourOptionsPtr data) {
    TabItemButtonCtrl::SetData(data);
    // The id is read only once the options prove to be of the tab type. Index and selection are
    // already set by the base call, so an unknown item merely keeps its previous icon and label.
    if (!OptionsAs<TabItemButtonOptions>(data) || !Items::instance) return;
    const Data::MarketItemData* market = Items::instance->GetMarketItem(data->id);
    if (!market) return;
    if (eng::Image* icon = Icon.Get())
        if (UIController* ui = UIController::instance.Get()) icon->sprite = ui->GetSpriteByName(market->thumb);
    if (eng::Text* label = Text.Get()) label->text = market->name;
}

void ShopWindowTabItemCtrl::OnClickThis() {
    TabItemButtonCtrl::OnClickThis();
    // Plays on each click, even when the tab was already selected or no strip was found.
    UIBindings::PlayEffect("button_tap", 0.7f);
}

const eng::FieldTable& ShopWindowTabItemCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ShopWindowTabItemCtrl>()
        .Base<TabItemButtonCtrl>()
        .Add("Icon", &ShopWindowTabItemCtrl::Icon)
        .Add("Text", &ShopWindowTabItemCtrl::Text);
    return table;
}

PARKHAVEN_COMPONENT(TabItemButtonCtrl);
PARKHAVEN_COMPONENT(TabComponentCtrl);
PARKHAVEN_COMPONENT(MissionTypeTabComponentCtrl);
PARKHAVEN_COMPONENT(ShopWindowTabItemCtrl);
