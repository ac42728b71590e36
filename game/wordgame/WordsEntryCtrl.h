#pragma once
// The hub's way into the word game: the village's WORDS button (its
// WindowButtonCtrl names this component's "OnClickWordsButton") starts the
// next unsolved word level, word_wins + 1 (the last level again once all are
// solved), through SceneController::LoadWordMission.
#include "engine/core/object.h"
#include "engine/templates/fields.h"

class WordsEntryCtrl : public eng::Component {
public:
    void OnClickWordsButton();
    // The level the button starts now.
    static int NextWordMission();

    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};
