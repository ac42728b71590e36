// Level loading, mode-finished, new-rank windows and the leaderboard row.
#include "battle/play/UnitsStatsComponentCtrl.h"
#include "core/SceneController.h"
#include "core/Utils.h"
#include "data/Items.h"
#include "engine/render/render_fields.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progression/LevelFlowWindows.h"
#include "progression/MissionsWindowCtrl.h"
#include "ui/ProgressPanelCtrl.h"
#include "ui/UIController.h"

// Puts up the windows around a level's start and end, and fills one ranking row. A window is
// filled in its SetOptions, which stores the options, sets the texts and starts whatever later
// closes it: a routine for the loading window, a timer for the finished window, the OK button for
// the rank window. Control then passes on through SceneController or UIController, so these
// windows hold no progress of their own. Each window publishes itself in a static handle and
// withdraws it on destruction.
eng::Handle<MissionLoadingWindowCtrl> MissionLoadingWindowCtrl::instance;
eng::Handle<ModeFinishedWindowCtrl> ModeFinishedWindowCtrl::instance;
eng::Handle<NewRankWindowCtrl> NewRankWindowCtrl::instance;

namespace {
// Resolved anew at each use, since the controller can be gone; callers check the result for null.
UIController* UI() { return UIController::instance.Get(); }
void SetShown(const eng::Handle<eng::GameObject>& obj, bool shown) {
    if (eng::GameObject* go = obj.Get()) go->SetActive(shown);
}
} // namespace

// ---------------------------------------------------------------- level loading

void MissionLoadingWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    // The handle is taken here because this window has no Awake of its own. _options must be
    // stored before Init, which reads the mission number from it.
    instance = this;
    ClosableWindowCtrl::SetOptions(o);
    _options = OptionsAs<MissionLoadingWindowOptions>(o);
    Init();
}

// Chooses the look from the mode held by SceneController, not from the options, and then restarts
// the progress routine. Without a controller the mode falls back to STARTER, so the boss branch
// runs only with a controller present. A mode other than the two handled here leaves label and
// number as they were, but the loading still runs.
void MissionLoadingWindowCtrl::Init() {
    SceneController* sc = SceneController::instance.Get();
    const Data::MissionType type = sc ? sc->currentMissionType : Data::MissionType::STARTER;
    const bool boss = type == Data::MissionType::ADVANCE_PARKING;
    SetShown(BorderPanel, boss);
    SetShown(ArmatureUIPrefabPlaceHolder, boss);
    SetShown(BossContainer, boss);
    if (boss && sc) {
        eng::Log::Info(std::to_string(sc->currentMission));
        const Data::BossItemData* record = Items::instance ? Items::instance->GetBossItem(sc->currentMission) : nullptr;
        // With no boss record the name is emptied, so that a reused window does not keep the name
        // of the boss before.
        Utils::ChangeText(BossNameText.Get(), record ? record->name : std::string());
        Utils::ChangeText(MissionLabel.Get(), "LEVEL");
        // The boss level has no number of its own to show.
        Utils::ChangeText(MissionText.Get(), "0");
        if (eng::GameObject* holder = ArmatureUIPrefabPlaceHolder.Get()) {
            // The old figure goes first, even when no new one can be made; otherwise figures would
            // pile up in the holder each time the window is filled.
            Utils::ClearAllChildren(holder->transform());
            UIController* ui = UI();
            eng::GameObject* pattern = ui && record ? ui->GetArmatureUIPrefabById(record->linkedUnit) : nullptr;
            if (eng::GameObject* figure = pattern ? Utils::CreateInstance(pattern, holder->transform(), true) : nullptr) {
                figure->transform()->localPosition = glm::vec3(0.0f);
                figure->transform()->localScale = glm::vec3(1.0f);
            }
        }
    } else if (type == Data::MissionType::STARTER) {
        Utils::ChangeText(MissionLabel.Get(), "MISSION");
        Utils::ChangeText(MissionText.Get(), std::to_string(_options ? _options->mission : 0));
    }
    // Filling the window again while it is still loading must drop the first routine. Two running
    // side by side would both move the bar and both call OnMissionLoaded.
    StopRoutine(_loading);
    _loading = StartRoutine(_StartLoading());
}

// Steps the bar through fixed values that do not measure real loading. Five values with four waits
// of 0.5 s between them make 2 s in all: 0 at the start, 0.2 after 0.5 s, 0.5 after 1 s, 0.8 after
// 1.5 s and 0.9 after 2 s. The bar and the controller are looked up again after the waits, because
// either may have been destroyed meanwhile.
eng::Routine MissionLoadingWindowCtrl::_StartLoading() {
    const float steps[] = {0.0f, 0.2f, 0.5f, 0.8f, 0.9f};
    for (int i = 0; i < 5; ++i) {
        if (ProgressPanelCtrl* bar = ProgressPanel.Get()) bar->SetProgress(steps[i], false);
        // There is no wait after the last value, so OnMissionLoaded follows 0.9 directly.
        if (i < 4) co_await eng::WaitForSeconds{0.5f};
    }
    // The level is reported as loaded while this window still covers the scene; Close comes after
    // it.
    if (SceneController* sc = SceneController::instance.Get()) sc->OnMissionLoaded();
    Close();
}

void MissionLoadingWindowCtrl::OnDestroy() {
    // Only the window that still owns the handle clears it. If a newer window has taken it over,
    // the late destruction of this one must not erase that.
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

// Built once, on the first call, and shared by all instances. The strings are the registered field
// names and are independent of the C++ names, so renaming a member does not rename its entry.
const eng::FieldTable& MissionLoadingWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<MissionLoadingWindowCtrl>()
                                             .Base<ClosableWindowCtrl>()
                                             .Add("BossContainer", &MissionLoadingWindowCtrl::BossContainer)
                                             .Add("BossNameText", &MissionLoadingWindowCtrl::BossNameText)
                                             .Add("ProgressPanel", &MissionLoadingWindowCtrl::ProgressPanel)
                                             .Add("MissionLabel", &MissionLoadingWindowCtrl::MissionLabel)
                                             .Add("MissionText", &MissionLoadingWindowCtrl::MissionText)
                                             .Add("BorderPanel", &MissionLoadingWindowCtrl::BorderPanel)
                                             .Add("ArmatureUIPrefabPlaceHolder", &MissionLoadingWindowCtrl::ArmatureUIPrefabPlaceHolder);
    return table;
}
PARKHAVEN_COMPONENT(MissionLoadingWindowCtrl);

// ---------------------------------------------------------------- mode finished

void ModeFinishedWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

// Starts the countdown afresh for each showing. _finished is cleared and an earlier timer
// cancelled, so a reused window gets its full 4 s and is not closed by the timer of its previous
// showing.
void ModeFinishedWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    ClosableWindowCtrl::SetOptions(o);
    _options = OptionsAs<ModeFinishedWindowOptions>(o);
    _finished = false;
    _timer.Cancel();
    // The callback holds a handle instead of a bare this pointer, so a timer firing after the
    // window is gone finds null and does nothing.
    eng::Handle<ModeFinishedWindowCtrl> self(this);
    _timer = eng::Timers::After(4.0f, [self] {
        if (ModeFinishedWindowCtrl* w = self.Get()) w->Finish();
    }, {.realTime = false, .owner = Id()});
}

// Reached from the timer and, through the invoke table, by name. Whichever comes first wins:
// _finished turns a second call into a no-op, so mode selection opens once per showing. Cancelling
// the timer here matters when the call came before the 4 s were over.
void ModeFinishedWindowCtrl::Finish() {
    if (_finished) return;
    _finished = true;
    _timer.Cancel();
    Close();
    if (UIController* ui = UI()) ui->ShowModeSelectionWindow();
}

void ModeFinishedWindowCtrl::OnDestroy() {
    _timer.Cancel();
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

const eng::InvokeTable* ModeFinishedWindowCtrl::GetInvokeTable() const {
    // Linked to the table of the base window, so the handlers registered there stay reachable
    // along with Finish.
    static const auto table = eng::MakeInvokeTable<ModeFinishedWindowCtrl>({{"Finish", &ModeFinishedWindowCtrl::Finish}},
                                                                           &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& ModeFinishedWindowCtrl::Fields() {
    static const eng::FieldTable table =
        eng::FieldsOf<ModeFinishedWindowCtrl>().Base<ClosableWindowCtrl>().Add("TitleText", &ModeFinishedWindowCtrl::TitleText);
    return table;
}
PARKHAVEN_COMPONENT(ModeFinishedWindowCtrl);

// ---------------------------------------------------------------- new rank

void NewRankWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    instance = this;
    ClosableWindowCtrl::SetOptions(o);
    auto n = OptionsAs<NewLevelWindowOptions>(o);
    rank = n ? n->level : 0;
    Utils::ChangeText(RankText.Get(), std::to_string(rank));
    // A jump of several ranks lists what each of them unlocked.
    const int before = n && n->previousLevel >= 0 ? n->previousLevel : rank - 1;
    // The lower end is the rank held before. Level 5 with previousLevel 2 asks for the units
    // between 2 and 5; with a negative previousLevel it falls back to 4, which covers just the
    // newest rank.
    unlockedUnits = UnlockedUnitItemCtrl::UnlockedBetween(before, rank);
    eng::GameObject* list = UnlockedUnitsList.Get();
    // Cells from an earlier showing are removed before new ones are added, or the row would list
    // both.
    if (list) Utils::ClearAllChildren(list->transform());
    int shown = 0;
    for (int id : unlockedUnits) {
        eng::GameObject* cell = list && UnlockedUnitItem ? Utils::CreateInstance(UnlockedUnitItem.Get(), list->transform(), true) : nullptr;
        UnlockedUnitItemCtrl* c = cell ? cell->GetComponent<UnlockedUnitItemCtrl>() : nullptr;
        // An id whose cell cannot be created, or whose cell lacks the item component, is skipped
        // and not counted. If that happens to all of them, the window falls back to the "no units"
        // text.
        if (!c) continue;
        cell->name = "Unit" + std::to_string(id);
        auto o = std::make_shared<UnlockedUnitItemOptions>();
        o->id = o->itemId = id;
        c->SetData(o);
        ++shown;
    }
    // The row is fitted to the panel width less 40 units: a panel 600 wide leaves 560 for the
    // cells. This runs after the loop because the cells must exist before they can be fitted.
    if (UnlockedUnitsPanel)
        if (auto* panel = UnlockedUnitsPanel->GetComponent<eng::RectTransform>()) Utils::FitRowToWidth(list, panel->sizeDelta.x - 40.0f);
    SetShown(UnlockedUnitsPanel, shown > 0);
    SetShown(NoUnitsText, shown == 0);
}

void NewRankWindowCtrl::OnClickOKButton() {
    // A second press during closing would otherwise open the map again.
    if (IsClosing()) return;
    // A map that is still open is closed before the new one is requested, so the two do not
    // overlap.
    if (MissionsWindowCtrl* map = MissionsWindowCtrl::instance.Get(); map && map->IsActive()) map->Close();
    if (UIController* ui = UI()) ui->ShowMissionsWindow(Data::MissionType::STARTER);
    Close();
}

void NewRankWindowCtrl::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

const eng::InvokeTable* NewRankWindowCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<NewRankWindowCtrl>({{"OnClickOKButton", &NewRankWindowCtrl::OnClickOKButton}},
                                                                      &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& NewRankWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<NewRankWindowCtrl>()
                                             .Base<ClosableWindowCtrl>()
                                             .Add("UnlockedUnitItem", &NewRankWindowCtrl::UnlockedUnitItem)
                                             .Add("UnlockedUnitsPanel", &NewRankWindowCtrl::UnlockedUnitsPanel)
                                             .Add("UnlockedUnitsList", &NewRankWindowCtrl::UnlockedUnitsList)
                                             .Add("NoUnitsText", &NewRankWindowCtrl::NoUnitsText)
                                             .Add("RankText", &NewRankWindowCtrl::RankText);
    return table;
}
PARKHAVEN_COMPONENT(NewRankWindowCtrl);

// ---------------------------------------------------------------- leaderboard row

void LeaderboardItemCtrl::SetData(int position, const std::string& nickName, int score) {
    if (!bgColorStatic && !ComponentColorVariations.empty())
        if (eng::Image* bg = BG.Get())
            bg->color = ComponentColorVariations[size_t(position % 2) % ComponentColorVariations.size()];
    Utils::ChangeText(PositionText.Get(), std::to_string(position));
    if (eng::Image* badge = PositionBG.Get()) {
        // A badge needs a place from 1 to 3 and a colour for it: with only two colours set, place
        // 3 gets none. The badge is switched off as well as on, so a reused row does not keep an
        // old one.
        const bool podium = position >= 1 && position <= 3 && size_t(position) <= PositionBGColors.size();
        if (podium) badge->color = PositionBGColors[size_t(position - 1)];
        badge->gameObject()->SetActive(podium);
    }
    Utils::ChangeText(NickNameText.Get(), nickName);
    Utils::ChangeText(ScoreText.Get(), std::to_string(Items::instance ? Items::instance->GetPlayerRankFromXP(score) : 0));
    Utils::ChangeText(XPCountText.Get(), std::to_string(score));
}

const eng::FieldTable& LeaderboardItemCtrl::Fields() {
    // No base table is chained here, unlike the windows above, since the row derives directly from
    // eng::Component.
    static const eng::FieldTable table = eng::FieldsOf<LeaderboardItemCtrl>()
                                             .Add("BG", &LeaderboardItemCtrl::BG)
                                             .Add("PositionText", &LeaderboardItemCtrl::PositionText)
                                             .Add("PositionBG", &LeaderboardItemCtrl::PositionBG)
                                             .Add("NickNameText", &LeaderboardItemCtrl::NickNameText)
                                             .Add("ScoreText", &LeaderboardItemCtrl::ScoreText)
                                             .Add("XPCountText", &LeaderboardItemCtrl::XPCountText)
                                             .Add("ProfileImage", &LeaderboardItemCtrl::ProfileImage)
                                             .Add("ComponentColorVariations", &LeaderboardItemCtrl::ComponentColorVariations)
                                             .Add("PositionBGColors", &LeaderboardItemCtrl::PositionBGColors)
                                             .Add("bgColorStatic", &LeaderboardItemCtrl::bgColorStatic);
    return table;
}
PARKHAVEN_COMPONENT(LeaderboardItemCtrl);
