#pragma once
// Scales the word game's portrait board (its own rectangle, 1080 x 1920 in
// the units the word game's layout is written in) to the height of its
// parent, or to its width when the window is narrower than the board, so
// the board keeps its shape on a landscape window. Refitted every frame
// (the window can be resized).
#include "engine/core/object.h"
#include "engine/templates/fields.h"

class WordBoardFitter : public eng::Component {
public:
    void Fit();
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
    static const eng::FieldTable& Fields();
};
