/*
 * Plays a word level by injecting mouse events, with Update as a small state machine. While the
 * button is up, it answers an open window first, then waits for the wheel to settle, then plans a
 * path and presses on its first point. While the button is down, it moves one point per frame and
 * releases on the frame after the last. _path, _step and _down carry the drag between frames, and
 * _wait holds back everything, window answers included.
 */
#include "wordgame/WordPlayer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "progression/TutorialWindows.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/LogWindowCtrl.h"
#include "ui/ResourceExpenditureWindowCtrl.h"
#include "ui/WindowButtonCtrl.h"
#include "ui/WindowController.h"
#include "wordgame/DisplayComponentCtrl.h"
#include "wordgame/KeypadComponentCtrl.h"

namespace {
glm::vec2 ScreenOf(const eng::Component* c) { return glm::vec2(c->transform()->position()); }

// Windows that _AnswerWindows skips. Without the HUD in this list, the player could press one of
// the HUD's own buttons.
bool Passive(ClosableWindowCtrl* w) {
    return dynamic_cast<GameOverlayWindowCtrl*>(w) || dynamic_cast<TutorialWindowCtrl*>(w) ||
           dynamic_cast<TutorialMessageWindowCtrl*>(w) || dynamic_cast<LogWindowCtrl*>(w) ||
           dynamic_cast<ResourceExpenditureWindowCtrl*>(w);
}
} // namespace

// Update no longer runs once disabled, so a drag in progress would leave the injected button held.
void WordPlayer::OnDisable() {
    if (_down) _Release();
}

void WordPlayer::_Release() {
    if (!_path.empty()) eng::Input::InjectMouseButton(0, false, _path.back());
    _down = false;
    _path.clear();
    _step = 0;
}

// Acts on one window per call, Overlay before PopupOverlay; true makes Update pause before it
// looks again.
bool WordPlayer::_AnswerWindows() {
    WindowController* wc = WindowController::instance.Get();
    if (!wc) return false;
    for (eng::GameObject* layer : {wc->Overlay.Get(), wc->PopupOverlay.Get()}) {
        if (!layer) continue;
        for (ClosableWindowCtrl* w : layer->GetComponentsInChildren<ClosableWindowCtrl>(false)) {
            if (!w->IsActive() || w->IsClosing() || Passive(w)) continue;
            // The window's own way out: a close, claim or continue button.
            WindowButtonCtrl* pick = nullptr;
            for (WindowButtonCtrl* b : w->gameObject()->GetComponentsInChildren<WindowButtonCtrl>(false)) {
                // The first button is the fallback, used when none has a closing, claiming or
                // collecting action.
                if (!pick) pick = b;
                if (b->action == "Close" || b->action.find("Claim") != std::string::npos ||
                    b->action.find("Collect") != std::string::npos) {
                    pick = b;
                    break;
                }
            }
            if (pick) pick->Run();
            else w->Close();
            ++windowsAnswered;
            return true;
        }
    }
    return false;
}

// Takes the first unrevealed word that the grid contains. If one of its letters has no free,
// active button, it returns false with _path unchanged and tries no later word.
bool WordPlayer::_PlanNextWord(GameOverlayWindowCtrl& hud) {
    DisplayComponentCtrl* grid = hud.DisplayComponent.Get();
    KeypadComponentCtrl* wheel = hud.KeyPadComponent.Get();
    if (!grid || !wheel || !wheel->gameObject()->activeInHierarchy()) return false;
    const auto& found = grid->GetRevealedWords();
    for (const std::string& word : grid->words()) {
        if (std::find(found.begin(), found.end(), word) != found.end() || !grid->ContainsWord(word)) continue;
        // A button serves one letter per word, so a double letter needs two buttons.
        std::vector<KeypadButtonCtrl*> used;
        std::vector<glm::vec2> path;
        for (char c : word) {
            KeypadButtonCtrl* pick = nullptr;
            for (const auto& h : wheel->buttons)
                if (KeypadButtonCtrl* b = h.Get(); b && b->letter.size() == 1 && b->letter[0] == c &&
                                                   std::find(used.begin(), used.end(), b) == used.end()) {
                    pick = b;
                    break;
                }
            if (!pick || !pick->gameObject()->activeInHierarchy()) return false;
            // The centre goes between letters, so n letters give 2n - 1 points: CAT becomes C,
            // centre, A, centre, T.
            if (!path.empty()) path.push_back(ScreenOf(wheel));
            path.push_back(ScreenOf(pick));
            used.push_back(pick);
        }
        _path = std::move(path);
        _step = 0;
        return true;
    }
    return false;
}

void WordPlayer::Update() {
    const float dt = eng::Time::deltaTime();
    if (_wait > 0.0f) {
        _wait -= dt;
        return;
    }
    GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get();
    if (!hud || !hud->isWordLevel() || !hud->IsActive()) return;
    if (!_down) {
        if (_AnswerWindows()) {
            _wait = 0.3f;
            return;
        }
        // Letters still flying into place after a (re)build: wait for them.
        KeypadComponentCtrl* wheel = hud->KeyPadComponent.Get();
        if (!wheel || wheel->_isPositioning || wheel->isTypingStarted) return;
        if (!_PlanNextWord(*hud)) return;
        eng::Input::InjectMouseMove(_path[0]);
        eng::Input::InjectMouseButton(0, true, _path[0]);
        _down = true;
        // The press has used point 0. CAT's five points take one press frame, four move frames and
        // one release frame.
        _step = 1;
        return;
    }
    if (_step < _path.size()) {
        eng::Input::InjectMouseMove(_path[_step]);
        ++_step;
        return;
    }
    _Release();
    ++wordsDragged;
    _wait = pauseBetweenWords;
}

const eng::FieldTable& WordPlayer::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<WordPlayer>();
    return table;
}
PARKHAVEN_COMPONENT(WordPlayer);
