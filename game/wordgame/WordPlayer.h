#pragma once
// A player for word levels, used by `--play-word N --autopilot` and the
// level sweep: it acts only as a player does. Each level word not yet in the
// grid is dragged over the HUD's letter wheel with the primary pointer:
// pressed on its first letter, moved to each next letter through the
// wheel's centre (so no other letter is crossed), released on the last.
// Windows that open over the HUD (feature news, collected rewards) are
// answered with their own buttons; the tutorial window and short messages
// are left alone, as a player would. Per frame (Update); main thread only.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/templates/fields.h"

class GameOverlayWindowCtrl;

class WordPlayer : public eng::Component {
public:
    // Seconds between two words (the reveal and its effects play meanwhile).
    float pauseBetweenWords = 0.6f;
    int wordsDragged = 0;
    int windowsAnswered = 0;

    void Update() override;
    void OnDisable() override;
    static const eng::FieldTable& Fields();

private:
    bool _AnswerWindows();
    bool _PlanNextWord(GameOverlayWindowCtrl& hud);
    void _Release();

    std::vector<glm::vec2> _path; // screen points: letter, centre, letter, ...
    size_t _step = 0;
    bool _down = false;
    float _wait = 0.0f;
};
