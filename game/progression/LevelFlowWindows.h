#pragma once
// Small windows of the level flow:
//
// MissionLoadingWindowCtrl ("mission_loading_window", kept): covers a battle
//   start with a staged progress bar (0, 0.2, 0.5, 0.8, 0.9 at 0.5 s steps of
//   game time), then runs SceneController::OnMissionLoaded and closes. The
//   boss look (advanced mode chosen last) shows the boss's name and figure.
// ModeFinishedWindowCtrl: after a mode's last level; closes itself after 4 s
//   and opens mode selection.
// NewRankWindowCtrl: the player's new rank; OK opens the classic level map.
// LeaderboardItemCtrl: one ranking row (alternating background, badges for
//   places 1-3).
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/timers.h"
#include "engine/render/color.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/WindowOptions.h"

namespace eng {
class Image;
class Text;
} // namespace eng
class ProgressPanelCtrl;

class MissionLoadingWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<MissionLoadingWindowCtrl> instance;

    eng::Handle<eng::GameObject> BossContainer;
    eng::Handle<eng::Text> BossNameText;
    eng::Handle<ProgressPanelCtrl> ProgressPanel;
    eng::Handle<eng::Text> MissionLabel;
    eng::Handle<eng::Text> MissionText;
    eng::Handle<eng::GameObject> BorderPanel;
    eng::Handle<eng::GameObject> ArmatureUIPrefabPlaceHolder;
    std::shared_ptr<MissionLoadingWindowOptions> _options;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Init();
    bool loading() const { return _loading.IsRunning(); }

    void OnDestroy() override;
    static const eng::FieldTable& Fields();

private:
    eng::Routine _StartLoading();
    eng::RoutineHandle _loading;
};

class ModeFinishedWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<ModeFinishedWindowCtrl> instance;
    eng::Handle<eng::Text> TitleText;
    std::shared_ptr<ModeFinishedWindowOptions> _options;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    // Closes now and opens mode selection (what the 4 s timer does).
    void Finish();

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    eng::TimerHandle _timer;
    bool _finished = false;
};

class NewRankWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<NewRankWindowCtrl> instance;
    eng::Handle<eng::GameObject> UnlockedUnitItem;   // the cell copied once per unit
    eng::Handle<eng::GameObject> UnlockedUnitsPanel; // shown when the rank unlocked units
    eng::Handle<eng::GameObject> UnlockedUnitsList;  // the row of cells
    eng::Handle<eng::GameObject> NoUnitsText;        // shown instead when it unlocked none
    eng::Handle<eng::Text> RankText;
    int rank = 0;
    std::vector<int> unlockedUnits; // what the ranks up to `rank` unlocked, in market order

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void OnClickOKButton();

    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};

class LeaderboardItemCtrl : public eng::Component {
public:
    eng::Handle<eng::Image> BG;
    eng::Handle<eng::Text> PositionText;
    eng::Handle<eng::Image> PositionBG;
    eng::Handle<eng::Text> NickNameText;
    eng::Handle<eng::Text> ScoreText;
    eng::Handle<eng::Text> XPCountText;
    eng::Handle<eng::GameObject> ProfileImage;
    std::vector<eng::Color> ComponentColorVariations;
    std::vector<eng::Color> PositionBGColors;
    bool bgColorStatic = false;

    // Positions start at 1; score is an experience total.
    void SetData(int position, const std::string& nickName, int score);
    static const eng::FieldTable& Fields();
};
