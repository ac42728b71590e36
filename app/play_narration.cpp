/*
 * Reports a played level on stdout while it runs and sums it up afterwards. Start resets the
 * shared state and registers a builder that puts a NarratorCtrl into the main scene; its Update
 * watches the stage each frame and records progress in that state. Finish reads the state after
 * the run, stepping the engine itself if it must wait for the result window.
 */
#include "play_narration.h"

#include <cstdio>
#include <string>

#include "core/GameBoot.h"
#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "progression/ResultWindowCtrl.h"
#include "engine/core/time.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace PlayNarration {
namespace {
// Kept outside the component so that Finish can read it without needing the component or its
// scene.
struct State {
    int level = 0;
    bool autopilot = false;
    bool started = false;
    int collisions = 0;
};
State g;

// Returns -1 when there is no store, which makes Finish leave out the coin count.
int Coins() { return LocalStore::instance ? int(LocalStore::instance->storeData.coinCount) : -1; }

void Say(const std::string& line) {
    // The flush makes a line appear at once even when stdout is a pipe or a file.
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

class NarratorCtrl : public eng::Component {
public:
    void Update() override {
        SceneController* sc = SceneController::instance.Get();
        StageItemBaseCtrl* stage = sc ? sc->stage.Get() : nullptr;
        if (!stage) return;
        const int slots = int(stage->parkingSlots().size());
        if (!g.started) {
            g.started = true;
            _startTime = eng::Time::time();
            Say("Level " + std::to_string(g.level) + ": " + std::to_string(slots) + " parking space" +
                (slots == 1 ? "" : "s") + (g.autopilot ? ", the autopilot drives." : ", waiting for the player."));
        }
        g.collisions = sc->GetCollisionCount();
        // A loop rather than a test, so an index that jumps from 0 to 2 within a frame still
        // reports both spaces.
        for (; _parked < stage->currentTargetSlotIndex() && _parked < slots; ++_parked) {
            char line[96];
            std::snprintf(line, sizeof line, "  parked in space %d of %d after %.1f s", _parked + 1, slots,
                          double(eng::Time::time() - _startTime));
            Say(line);
        }
    }

private:
    int _parked = 0;
    float _startTime = 0.0f;
};
} // namespace

void Start(int level, bool autopilot) {
    g = State{};
    g.level = level;
    g.autopilot = autopilot;
    GameBoot::AddMainSceneBuilder([](eng::Scene&) { eng::GameObject::Create("PlayNarration")->AddComponent<NarratorCtrl>(); });
}

void Finish(bool victory) {
    if (!g.started) {
        Say("  level " + std::to_string(g.level) + " never came on screen");
        return;
    }
    std::string line = g.collisions == 0 ? "  no collisions"
                                         : "  " + std::to_string(g.collisions) + (g.collisions == 1 ? " collision" : " collisions");
    // -1 means no payout was seen, so a payout of 0 coins is still printed.
    int reward = -1;
    if (victory) {
        // The result window opens a moment after the last space; the coins it
        // shows are paid when the player collects them.
        ResultWindowCtrl* result = nullptr;
        // The comma expression fetches the window anew before each step. The wait ends after 512
        // steps, 8 s of game time at the headless 1/64 s frame, so a window that does not open
        // cannot hang the run.
        for (int i = 0; i < 64 * 8 && !(result = ResultWindowCtrl::instance.Get(), result && result->IsActive()); ++i)
            eng::Engine::Step();
        if (result && result->IsActive()) reward = result->Payout();
    }
    if (reward >= 0) line += ", the result screen pays " + std::to_string(reward) + " coins";
    if (const int coins = Coins(); coins >= 0)
        line += std::string(reward >= 0 ? " (balance " : " (coins ") + std::to_string(coins) +
                (reward >= 0 ? " before collecting)" : ")");
    Say(line);
}
} // namespace PlayNarration
