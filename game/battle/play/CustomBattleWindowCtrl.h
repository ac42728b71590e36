#pragma once
// The custom battle window ("custom_battle_window"): difficulty, lane length,
// the opponent's style, 0 to 5 trenches (digits only; more is clamped at once),
// one of five backgrounds, rain, and the ground and air units that take part.
// Opening resets it to MEDIUM, LONG, BALANCED, background 1, 2 trenches and
// the first unit of each panel. Play hands the choices to
// SceneController::LoadCustomCampaign (morale 200 EASY, 150 MEDIUM, 100
// HARD); the selections fill the battle's bar. With `codeEditAvailable` a
// typed layout line (at most 200 characters) becomes the lane's layout.
#include <vector>

#include "data/DataEnums.h"
#include "engine/core/timers.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/UIBehaviour.h"

namespace eng {
class Image;
class InputField;
class Text;
class Toggle;
} // namespace eng
namespace Data {
struct SceneItemData;
}

class CustomBattleWindowItemButtonCtrl : public UIBehaviour {
public:
    eng::Handle<eng::Image> Thumb;
    eng::Handle<eng::Text> NameText;
    eng::Handle<eng::Toggle> Toggle;
    int itemId = 0;
    bool isAirUnit = false;
    const Data::SceneItemData* _itemData = nullptr;

    void SetData(int id);
    void Init();
    void OnChangeToggle();
    bool isOn() const;
    void Awake() override;
    static const eng::FieldTable& Fields();
};

class CustomBattleWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<CustomBattleWindowCtrl> instance;
    static constexpr int maxTrenches = 5;
    static constexpr size_t maxCodeLength = 200;

    std::string ItemButton = "UI/Parts/CustomBattleItemButton";
    bool codeEditAvailable = false;
    eng::Handle<eng::Toggle> EasyToggle, MediumToggle, HardToggle;
    eng::Handle<eng::Toggle> ShortMapToggle, MediumMapToggle, LongMapToggle;
    eng::Handle<eng::Toggle> AggressiveToggle, DefensiveToggle, BalancedToggle;
    eng::Handle<eng::Toggle> BG1, BG2, BG3, BG4, BG5;
    eng::Handle<eng::Toggle> RainToggle;
    eng::Handle<eng::InputField> TrenchesInputField;
    eng::Handle<eng::GameObject> CodeLabel;
    eng::Handle<eng::InputField> CodeInputField;
    eng::Handle<eng::GameObject> UnitsAvailablePanel;
    eng::Handle<eng::GameObject> AirUnitsAvailablePanel;
    std::string selectedBG;
    Data::Difficulty difficulty = Data::Difficulty::MEDIUM;
    Data::MapLength mapLength = Data::MapLength::MEDIUM;
    Data::AISetting aiSetting = Data::AISetting::GROUPED_AGGRESSIVE;
    std::vector<eng::Handle<CustomBattleWindowItemButtonCtrl>> _itemButtons;
    std::vector<eng::Handle<CustomBattleWindowItemButtonCtrl>> _airUnitsItemButtons;
    std::vector<int> _selectedUnits;
    std::vector<int> _selectedAirUnits;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void LoadItemButtons();
    void LoadAirUnitsItemButtons();
    void OnChangeDifficultyToggle();
    void OnChangeMapLengthToggle();
    void OnChangeAISettingToggle();
    void OnChangeBGSelectionToggle();
    void OnValueChengedTrenchesInputField();
    void OnChangeItemButtonToggle();
    void OnClickPlay();
    void OnClickBackButton() override;
    // The trench text as a count: digits only, empty reads 0, clamped 0..5.
    static int ReadTrenchCount(const std::string& text);

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    void _BindToggle(eng::Toggle* toggle, void (CustomBattleWindowCtrl::*handler)());
    void _FillSelections();
    eng::TimerHandle _selectionTimer;
    bool _building = false;
};
