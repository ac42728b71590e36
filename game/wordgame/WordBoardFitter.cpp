/*
 * Fits the board into its parent with one uniform scale, taken from the unscaled sizeDelta so that
 * repeated fits do not compound.
 */
#include "wordgame/WordBoardFitter.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

void WordBoardFitter::Fit() {
    auto* rt = GetComponent<eng::RectTransform>();
    eng::RectTransform* parent = rt ? rt->parentRect() : nullptr;
    if (!rt || !parent) return;
    const glm::vec2 board = rt->sizeDelta, room = parent->size();
    if (board.x <= 0.0f || board.y <= 0.0f || room.x <= 0.0f || room.y <= 0.0f) return;
    // A 1080 x 1920 board in a 1920 x 1080 parent gets min(0.5625, 1.78) = 0.5625.
    const float s = std::min(room.y / board.y, room.x / board.x);
    transform()->localScale = glm::vec3(s, s, 1.0f);
}

const eng::FieldTable& WordBoardFitter::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<WordBoardFitter>();
    return table;
}
PARKHAVEN_COMPONENT(WordBoardFitter);
