// SceneController, word half: the round's bonus pot, the win streak and its
// stage, the saved progress of the running word level, and its start.
// The streak, stage and pot live for the whole run and carry over between
// levels; only a wrong word resets the streak, only ClaimBonus (at a word
// level's win) empties the pot.
#include <algorithm>

#include "core/CoreServices.h"
#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "data/Items.h"
#include "engine/core/log.h"
#include "progression/MissionsWindowCtrl.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/UIController.h"
#include "ui/VillageWindowCtrl.h"
#include "ui/WindowController.h"
#include "wordgame/KeypadComponentCtrl.h"
#include "wordgame/WordDictionary.h"

namespace {
constexpr const char* wordWinsKey = "word_wins";
}

// The value is stored before the event is raised, so listeners that read the pot see the new
// amount. No range is enforced here.
void SceneController::SetCurrentBonus(int value) {
    _currentBonus = value;
    OnChangeBonusEvent.Raise();
}

void SceneController::AddBonus(int bonus) { SetCurrentBonus(_currentBonus + bonus); }

void SceneController::ClaimBonus() {
    // Copied first because the pot is emptied at the end, after the coins are credited and the
    // window is shown.
    const int bonus = _currentBonus;
    if (LocalStore::instance) UpdateCoin(LocalStore::instance->storeData.coinCount + bonus);
    if (UIController* ui = UIController::instance.Get()) {
        WindowController* wc = WindowController::instance.Get();
        // Only the count given to the window is limited: a pot of 35 passes 10 here, while the
        // coins above rise by the full 35.
        ui->ShowResourceExpenditureWindow(148, nullptr, std::clamp(bonus, 0, 10), wc ? wc->BonusResourcePanel.Get() : nullptr,
                                          wc ? wc->CoinResourcePanel.Get() : nullptr);
    }
    SetCurrentBonus(0);
}

// Streaks 0 to 2 give stage 0, 3 and 4 give 1, 5 and 6 give 2, and 7 or more give 4. Stage 3 is
// not returned, so a table indexed by stage must not expect it.
int SceneController::GetWinStreakStageFromStreaks(int streaks) {
    if (streaks <= 2) return 0;
    if (streaks <= 4) return 1;
    if (streaks <= 6) return 2;
    return 4;
}

// ---- judged words ----
void SceneController::OnRevealWord(bool success) {
    if (success) {
        ++_winStreak;
        const int stage = GetWinStreakStageFromStreaks(_winStreak);
        // Pays on a change of stage, not on each word: starting from zero, the third, fifth and
        // seventh correct words in a row pay, and the fourth, sixth and eighth do not.
        if (stage != winStreakStage) {
            winStreakStage = stage;
            // The stage's coins land in the pot when the flight arrives.
            auto pay = [] {
                // Captures nothing and looks the controller up again, because the call may come
                // later, when the controller could be gone.
                SceneController* sc = SceneController::instance.Get();
                if (sc && Items::instance) sc->AddBonus(Items::instance->GetBonusFromWinStreak(sc->winStreakStage));
            };
            UIController* ui = UIController::instance.Get();
            WindowController* wc = WindowController::instance.Get();
            // Without a UI there is no flight to wait for, so the coins are added at once.
            if (ui) ui->ShowResourceExpenditureWindow(148, pay, 5, nullptr, wc ? wc->BonusResourcePanel.Get() : nullptr);
            else pay();
        }
    } else {
        _winStreak = 0;
        winStreakStage = 0;
    }
    // The streak and stage are already updated when the HUD hears the result. The wheel shakes
    // after that, and the save comes last so that it is taken from the HUD once it has handled the
    // word.
    GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get();
    if (hud) hud->OnRevealWord(success);
    if (!success && hud)
        if (KeypadComponentCtrl* wheel = hud->KeyPadComponent.Get()) wheel->AnimationForWrongWord();
    SaveCurrentMission();
}

// ---- saved progress ----
void SceneController::SaveCurrentMission() {
    GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get();
    // Outside a word level nothing is written, so stored word progress is not overwritten by other
    // play.
    if (!hud || !hud->isWordLevel()) return;
    SaveCurrentMissionPlayingData(hud->GetCurrentMissionPlayingData());
}

// Each save replaces the whole record under the one key; nothing is merged with the earlier text.
void SceneController::SaveCurrentMissionPlayingData(const WordProgress::MissionPlayingData& data) {
    LocalStore::SetData(WordProgress::prefKey, WordProgress::Serialise(data));
}

std::optional<WordProgress::MissionPlayingData> SceneController::GetCurrentMissionPlayingData() {
    return WordProgress::Parse(LocalStore::GetDataString(WordProgress::prefKey, ""));
}

void SceneController::ClearCurrentMissionPlayingData() { LocalStore::SetData(WordProgress::prefKey, ""); }

int SceneController::GetWordWins() { return LocalStore::GetDataInt(wordWinsKey, 0); }

// Holds the highest mission number, not a count of wins: after 7, a win at 3 leaves 7 in place.
void SceneController::SetWordWins(int mission) {
    if (mission > GetWordWins()) LocalStore::SetData(wordWinsKey, mission);
}

int SceneController::WordMissionCount() {
    return Items::instance ? int(Items::instance->GetWordMissionItems().size()) : 0;
}

// ---- entry ----
bool SceneController::LoadWordMission(int mission) {
    // Checked before anything is unloaded or closed, so an unknown level leaves the current screen
    // as it was and the caller gets false.
    if (!Items::instance || !Items::instance->GetWordMissionData(mission)) {
        eng::Log::Error("No word level " + std::to_string(mission));
        return false;
    }
    CoreServices::HideBannerAds();
    UnloadMission();
    // The dictionary is read once, before the first word is judged.
    if (WordDictionary* d = WordDictionary::instance.Get(); d && !d->IsLoaded() && !d->IsLoading()) d->Init();
    // The old mission is unloaded before this point, and the new level has begun by the time the
    // HUD is shown below.
    BeginWordLevel(mission);
    if (VillageWindowCtrl* v = VillageWindowCtrl::instance.Get()) v->Close();
    if (MissionsWindowCtrl* m = MissionsWindowCtrl::instance.Get()) m->Close();
    DeactivateMainMenuScene();
    if (UIController* ui = UIController::instance.Get()) ui->ShowGameOverlayWindow();
    CoreServices::Track("Word_Mission_" + std::to_string(mission));
    return true;
}
