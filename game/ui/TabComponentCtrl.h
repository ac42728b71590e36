#pragma once
// The tab strip: buttons (TabItemButtonCtrl) select one of several tabs; the
// selected button is marked and only the selected tab's content object is
// shown. Buttons authored in the template are numbered by their position
// when the strip is created.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "ui/DataListComponentCtrl.h"
#include "ui/UIBehaviour.h"

namespace eng {
class Image;
class Text;
} // namespace eng

struct TabComponentOptions : UIBehaviourOptions {
    std::vector<UIBehaviourOptionsPtr> list; // the tab entries
};

struct TabItemButtonOptions : UIBehaviourOptions {
    int32_t tabIndex = 0;
    bool selected = false;
};

class TabItemButtonCtrl : public UIBehaviour {
public:
    eng::Handle<eng::GameObject> ToggleGraphic; // shown while selected
    int32_t tabIndex = 0;
    bool isSelected = false;

    // Expects TabItemButtonOptions; another record changes nothing.
    void SetData(UIBehaviourOptionsPtr data) override;
    void SetSelected(bool isTrue);
    // Bound to the button's click: the nearest strip above selects this tab.
    virtual void OnClickThis();

    void Awake() override;

    static const eng::FieldTable& Fields();
};

class TabComponentCtrl : public UIBehaviour {
public:
    std::string TabItem; // button template for generated tabs
    eng::Handle<DataListComponentCtrl> DataList;
    std::vector<eng::Handle<TabItemButtonCtrl>> tabs;
    std::vector<eng::Handle<eng::GameObject>> tabContents; // entries may be empty
    int32_t selectedTabIndex = 0;
    // Raised after each selection with the selected index.
    eng::Event<int> onSelectTab;

    // Expects TabComponentOptions: rebuilds the buttons under DataList.
    void SetData(UIBehaviourOptionsPtr data) override;
    // Marks button i == tabIndex, shows content i == tabIndex; an index
    // outside the arrays unmarks and hides everything.
    virtual void SelectTab(int tabIndex);

    void Awake() override;

    static const eng::FieldTable& Fields();
};

// The level map's tab strip: after selecting, the open level map renders
// the page of the selected mission type.
class MissionTypeTabComponentCtrl : public TabComponentCtrl {
public:
    void SelectTab(int tabIndex) override;
    static const eng::FieldTable& Fields();
};

// A shop tab: icon and label from the market record with the entry's id.
class ShopWindowTabItemCtrl : public TabItemButtonCtrl {
public:
    eng::Handle<eng::Image> Icon;
    eng::Handle<eng::Text> Text;

    void SetData(UIBehaviourOptionsPtr data) override;
    // The base selection, then "button_tap" at volume 0.7.
    void OnClickThis() override;

    static const eng::FieldTable& Fields();
};
