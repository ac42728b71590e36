#pragma once
// The level map: a scrolling strip of rows of ten level buttons for one mode,
// the next unbeaten level selected, and Play.
//
// Each opening creates a fresh window (UIController::ShowMissionsWindow);
// SceneController::LoadCampaign closes it, UnlockLocation re-renders it
// (RenderPage). No InitUI of its own (the window base's applies).
//
// Progress outside 0..50 is read clamped, so the map always selects a level
// (the next unbeaten one, or 50 when the mode is won) and Play with nothing
// selected does nothing. A locked level can be selected; Play ignores it.
// Advanced levels past 3 start only under ProgressionRules::IsAdvanceLevelOpen.
#include <string>
#include <vector>

#include "data/DataEnums.h"
#include "engine/core/routine.h"
#include "engine/render/color.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/WindowOptions.h"

namespace eng {
class Image;
class Text;
class ScrollRect;
} // namespace eng
class CampaignItemCtrl;
class DataListComponentCtrl;
class DefaultButtonCtrl;
class TabComponentCtrl;

class MissionsWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<MissionsWindowCtrl> instance;

    std::string CampaignSetItem = "UI/Parts/CampaignSetItem"; // row template
    eng::Handle<DataListComponentCtrl> DataList;
    eng::Handle<eng::ScrollRect> ScrollView;
    eng::Handle<eng::GameObject> ComingSoonLabel;
    eng::Handle<eng::GameObject> BottomContainer;
    eng::Handle<eng::GameObject> RewardsPanel;
    eng::Handle<eng::GameObject> FinishButton;
    eng::Handle<eng::Text> MissionText;
    eng::Handle<TabComponentCtrl> TabComponent;
    eng::Handle<DefaultButtonCtrl> PlayButton;

    // The page shown (from the tab strip).
    Data::MissionType selectedMissionType = Data::MissionType::STARTER;
    eng::Handle<CampaignItemCtrl> selectedItem;
    // The mode the window was opened for.
    Data::MissionType _missionType = Data::MissionType::STARTER;
    // Pages rendered since the window was created.
    int renderCount = 0;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void BackButtonStack() override;

    void Init();
    // Clears the list and renders the selected page (STARTER and
    // ADVANCE_PARKING: the window's mode's 50 levels; CHALLENGES: coming soon).
    virtual void RenderPage();
    void RenderCampaign();
    void RenderBosses();
    void RenderChallenges();
    // After 0.1 s scrolls so the button rests at a fixed place; absent: logs "null".
    void FocusToItem(CampaignItemCtrl* missionItem);
    void OnClickMissionItem(CampaignItemCtrl* missionItem);
    void LoadMissionDetails();
    void OnClickPlayButton();
    // DEVELOPMENT only: wins every level up to the selected one (600 coins each).
    void OnClickFinishButton();
    void OnSelectTab();
    void OnClickRightButton() {}
    void OnClickLeftButton() {}
    void SelectMissionType(Data::MissionType) {}

    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    void _SetOptions(const MissionsWindowOptions* options);
    void _RenderLevels();
    eng::Routine _FocusToItem(eng::Handle<CampaignItemCtrl> item);
    eng::RoutineHandle _focusRoutine;
    uint64_t _tabSubscription = 0;
};

struct CampaignSetItemOptions : UIBehaviourOptions {
    // `id`: the row index 0..4.
    Data::MissionType missionType = Data::MissionType::STARTER;
};

// One row of ten level buttons: row r holds levels 10 r + 1 .. 10 r + 10.
class CampaignSetItemCtrl : public UIBehaviour {
public:
    std::vector<eng::Handle<CampaignItemCtrl>> campaignItems;
    void SetData(UIBehaviourOptionsPtr data) override;
    void Refresh();
    static const eng::FieldTable& Fields();

private:
    Data::MissionType _missionType = Data::MissionType::STARTER;
    int _row = 0;
};

struct CampaignItemOptions : UIBehaviourOptions {
    // `id`: the shown level number 1..50.
    Data::MissionType missionType = Data::MissionType::STARTER;
};

// One level button. Active when mission <= progress + 1; the next level
// pulses; a refresh of the next unbeaten level (or of 50 when the mode is
// won) selects it on the enclosing level map.
class CampaignItemCtrl : public UIBehaviour {
public:
    eng::Handle<eng::GameObject> Container;
    eng::Handle<eng::GameObject> IndicatorArrow;
    eng::Handle<eng::Image> TopPanelImage;
    eng::Handle<eng::Image> Path;
    eng::Handle<eng::GameObject> ShockwaveUIFX;
    eng::Handle<eng::Text> MissionText;
    int mission = 0;
    Data::MissionType missionType = Data::MissionType::STARTER;
    eng::Color NormalColor{0.62f, 0.64f, 0.72f, 1.0f};
    eng::Color SelectedColor{1.0f, 0.78f, 0.2f, 1.0f};
    eng::Color CompletedColor{0.35f, 0.78f, 0.32f, 1.0f};
    std::string FinishedPath = "white";

    bool isActive = false;
    bool isSelected = false;

    void SetData(UIBehaviourOptionsPtr data) override;
    void SetActive(bool isTrue);
    void SetSelected(bool isTrue);
    void Refresh();
    void OnClickThis();

    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};
