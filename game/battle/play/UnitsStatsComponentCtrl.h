#pragma once
// The army screens' unit stats panel: a list of one kind of unit on the left
// (TROOP list 159, TRUCK 260, BOOSTERS 451, AIR_UNITS 645; item 68 never
// listed), and for the selected one its name, description, level, hire
// price, five stat bars, a preview figure (troops) and the rank it needs.
// Entries show the unit's portrait, stored level and lock (Utils::IsItemLocked).
//
// HIRE pays the unit's hire price and raises its stored level
// ("item_level_" + id) by one; at the top level the action is hidden, so no
// coins go for nothing. Left/right switch between troops and air units.
// The booster kind shows one BoosterPackItemButtonCtrl per pack instead of
// the stat block (locked by rank).
#include <map>

#include "engine/render/color.h"
#include "ui/UIBehaviour.h"

namespace eng {
class Image;
class Text;
} // namespace eng
class ConfigurationItemComponentCtrl;
class DataListComponentCtrl;
class ResourceItemCtrl;

class UnitItemButtonCtrl;

class UnitsStatsComponentCtrl : public UIBehaviour {
public:
    enum class Type : int32_t { TROOP = 0, TRUCK = 1, BOOSTERS = 2, AIR_UNITS = 3 };

    std::string UnitItemButton = "UI/Parts/UnitItemButton";
    eng::Handle<DataListComponentCtrl> DataList;
    eng::Handle<eng::Text> LeftContainerTitleLabel;
    eng::Handle<eng::Text> UnitNameText;
    eng::Handle<eng::Text> DescriptionText;
    eng::Handle<eng::Text> UnitLevelText;
    eng::Handle<eng::GameObject> ActionButtonPanel;
    eng::Handle<eng::GameObject> ActionButton;
    eng::Handle<eng::Text> ActionLabel;
    eng::Handle<eng::Image> ActionButtonBG;
    eng::Color ActionButtonColorHire{0.35f, 0.78f, 0.32f, 1.0f};
    eng::Handle<ResourceItemCtrl> CostItem;
    eng::Handle<eng::GameObject> NeedPlayerRankPanel;
    eng::Handle<eng::Text> NeedPlayerRankInfoLabel;
    eng::Handle<eng::Text> NeedPlayerRankInfoText;
    eng::Handle<eng::GameObject> UnlockedInfoPanel;
    eng::Handle<ConfigurationItemComponentCtrl> DamageItem, RangeItem, HealthItem, SpeedItem, DurationItem;
    eng::Handle<eng::GameObject> ArmatureUI;
    eng::Handle<eng::GameObject> ArmatureUIPrefabPlaceHolder;
    // The portrait of the selected unit (stands in for the preview figure
    // when there is no figure template).
    eng::Handle<eng::Image> PreviewImage;
    Type type = Type::TROOP;
    eng::Handle<UnitItemButtonCtrl> _selectedItem;
    std::map<int, eng::Handle<eng::GameObject>> _armatureUIPrefabMap;
    eng::Handle<eng::GameObject> _activedArmatureUIPrefab;

    void Init(Type kind);
    void LoadItemButtons();
    void SelectItem(UnitItemButtonCtrl* button);
    void OnClickUnitItemButton(UnitItemButtonCtrl* button) { SelectItem(button); }
    void Refresh();
    void ShowArmatureUIPrefab(int itemId);
    void OnClickActionButton();
    void OnClickRightButton() { _SwitchTroopType(); }
    void OnClickLeftButton() { _SwitchTroopType(); }
    void _SwitchTroopType();
    UnitItemButtonCtrl* selectedItem() const { return _selectedItem.Get(); }
    static int MarketListOf(Type kind);
    static const char* TitleOf(Type kind);

    void Awake() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};

struct UnitItemButtonOptions : UIBehaviourOptions {
    // `id`: the item id.
    bool selected = false;
    UnitsStatsComponentCtrl::Type type = UnitsStatsComponentCtrl::Type::TROOP;
};

class UnitItemButtonCtrl : public UIBehaviour {
public:
    int itemId = 0;
    bool selected = false;
    bool isLocked = false;
    UnitsStatsComponentCtrl::Type type = UnitsStatsComponentCtrl::Type::TROOP;
    eng::Handle<eng::Image> BG;
    eng::Handle<eng::Image> Thumb;
    eng::Handle<eng::GameObject> LockImage;
    eng::Handle<eng::GameObject> LevelPanel;
    eng::Handle<eng::Text> LevelText;
    eng::Color SelectedColor{1.0f, 0.85f, 0.3f, 1.0f};
    eng::Handle<UnitsStatsComponentCtrl> _parent;

    void SetData(UIBehaviourOptionsPtr data) override;
    // Portrait, stored level and lock.
    void Refresh();
    void SetSelected(bool isTrue);
    void OnClickThis();

    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};

struct UnlockedUnitItemOptions : UIBehaviourOptions {
    int itemId = 0;
};

// A unit's portrait and name: the new-rank window's list of units the rank
// unlocked.
class UnlockedUnitItemCtrl : public UIBehaviour {
public:
    eng::Handle<eng::Image> Thumb;
    eng::Handle<eng::Text> NameText;
    void SetData(UIBehaviourOptionsPtr data) override;
    // Units of lists 159 and 645 whose unlock rank lies in (fromRank, toRank].
    static std::vector<int> UnlockedBetween(int fromRank, int toRank);
    static const eng::FieldTable& Fields();
};
