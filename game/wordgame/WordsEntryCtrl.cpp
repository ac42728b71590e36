/*
 * Turns the count of word wins into the level to start, and exposes the click handler by name
 * through the invoke table.
 */
#include "wordgame/WordsEntryCtrl.h"

#include <algorithm>

#include "core/SceneController.h"
#include "engine/core/invoke.h"

int WordsEntryCtrl::NextWordMission() {
    // With 50 levels, 50 wins still give 50; the inner max keeps the upper bound at 1 or more, as
    // std::clamp requires.
    return std::clamp(SceneController::GetWordWins() + 1, 1, std::max(1, SceneController::WordMissionCount()));
}

void WordsEntryCtrl::OnClickWordsButton() {
    if (SceneController* sc = SceneController::instance.Get()) sc->LoadWordMission(NextWordMission());
}

const eng::InvokeTable* WordsEntryCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<WordsEntryCtrl>({{"OnClickWordsButton", &WordsEntryCtrl::OnClickWordsButton}});
    return &table;
}

const eng::FieldTable& WordsEntryCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<WordsEntryCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(WordsEntryCtrl);
