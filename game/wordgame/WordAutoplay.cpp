/*
 * Plays one word level from start-up and reports whether it was solved. Start registers a builder
 * that puts a component in the main scene; it waits for the hub, loads the level, and then watches
 * the stored wins until they rise or time runs out. The result stays in globals for ExitCode and
 * Outcome.
 */
#include "wordgame/WordAutoplay.h"

#include <cstdio>
#include <string>

#include "core/GameBoot.h"
#include "core/SceneController.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "vehicle/AutoplayDriver.h"
#include "wordgame/WordPlayer.h"

namespace WordAutoplay {

namespace {
int g_exitCode = 0;
std::string g_outcome;

class WordAutoplayCtrl : public eng::Component {
public:
    int level = 1;
    bool autopilot = true;

    void Update() override {
        SceneController* sc = SceneController::instance.Get();
        if (!sc || _done) return;
        if (!_loaded) {
            if (!_hub.Ready()) return;
            _loaded = true;
            _winsBefore = SceneController::GetWordWins();
            if (!sc->LoadWordMission(level)) return _Finish(false, level);
            if (autopilot) gameObject()->AddComponent<WordPlayer>();
            return;
        }
        // SetWordWins stores only a higher mission, so a solve shows here when `level` is above
        // the wins stored before loading.
        if (SceneController::GetWordWins() > _winsBefore) return _Finish(true, sc->currentMission);
        // Time counts from the frame after loading; the wait for the hub is not included.
        _elapsed += eng::Time::deltaTime();
        if (_elapsed > timeLimitSeconds) _Finish(false, level);
    }

private:
    void _Finish(bool solved, int shown) {
        // Stops later updates from reporting a second result if frames still run after Quit.
        _done = true;
        g_exitCode = solved ? 0 : 1;
        g_outcome = "Word level " + std::to_string(shown) + (solved ? " solved" : " not solved");
        std::printf("%s\n", g_outcome.c_str());
        std::fflush(stdout);
        eng::Engine::Quit();
    }
    bool _loaded = false, _done = false;
    AutoplayDriver::HubReadyGate _hub;
    float _elapsed = 0.0f;
    int _winsBefore = 0;
};
} // namespace

int ExitCode() { return g_exitCode; }
const char* Outcome() { return g_outcome.c_str(); }

void Start(int level, bool autopilot) {
    // Failure is the starting value, so a run that ends before _Finish does not count as solved.
    g_exitCode = 1;
    g_outcome.clear();
    GameBoot::AddMainSceneBuilder([level, autopilot](eng::Scene&) {
        AutoplayDriver::AddDrivingServices();
        auto* a = eng::GameObject::Create("WordAutoplay")->AddComponent<WordAutoplayCtrl>();
        a->level = level;
        a->autopilot = autopilot;
    });
}

} // namespace WordAutoplay
