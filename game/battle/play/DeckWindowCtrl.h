#pragma once
// The deck window, shown before a campaign battle: the ground units (list
// 159) and air units (list 645) in market order, each with portrait and
// name, and Battle, which pays the battle's energy and only then loads battle
// mission N (SceneController::LoadBattleCampaign). Without the energy the
// window stays (UseCost shows its own window). Back returns to the hub.
// No deck building: the entries only show what fights.
//
// DeckContentsCtrl is the troops window's deck tab: list 159 in market order.
#include "ui/ClosableWindowCtrl.h"
#include "ui/UIBehaviour.h"
#include "ui/WindowOptions.h"

namespace eng {
class Image;
class Text;
} // namespace eng
class DataListComponentCtrl;

struct DeckContentItemOptions : UIBehaviourOptions {
    // `id`: the unit item id.
    enum class Type : int32_t { UNIT_ITEM = 0, DECK_ITEM = 1, EMPTY = 2 };
    Type type = Type::UNIT_ITEM;
    bool interactable = true;
};

class DeckContentItemCtrl : public UIBehaviour {
public:
    using Type = DeckContentItemOptions::Type;
    eng::Handle<eng::GameObject> ToggleGraphic;
    eng::Handle<eng::Image> Thumb;
    eng::Handle<eng::Text> NameText;
    int itemId = 0;
    Type type = Type::UNIT_ITEM;
    bool isSelected = false;

    void SetData(UIBehaviourOptionsPtr data) override;
    void SetSelected(bool isTrue);
    void Refresh() {}
    void OnClickThis() {}
    static const eng::FieldTable& Fields();
};

// Moves the entries of `ids` present in `list` to the front, last id first,
// so the list shows them in the ids' order (entries reused from an earlier
// fill included).
void OrderListEntries(DataListComponentCtrl& list, const std::vector<int>& ids);

class DeckWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<DeckWindowCtrl> instance;
    std::string DeckContentItem = "UI/Parts/DeckContentItem";
    eng::Handle<DataListComponentCtrl> TroopsDataList;
    eng::Handle<DataListComponentCtrl> AirUnitsDataList;
    eng::Handle<eng::Text> MissionText; // optional: "BATTLE N"
    int _selectedMission = 0;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void RenderUnitItems();
    void RenderAirUnitItems();
    void RenderDeckItems() {}
    void OnClickBattleButton();
    void OnClickBackButton() override;

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};

class DeckContentsCtrl : public eng::Component {
public:
    std::string DeckContentItem = "UI/Parts/DeckContentItem";
    eng::Handle<DataListComponentCtrl> TroopsDataList;
    void Init();
    void RenderTroops();
    void OnClickRemoveUnitItem(int itemId);
    void RenderUnitItems() {}
    void OnEnable() override;
    static const eng::FieldTable& Fields();
};
