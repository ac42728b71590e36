#pragma once
// A headless main scene for word levels: the driving test scene (shipped
// catalogue and templates, UI root with the HUD, profile, scene controller)
// plus the tutorial controller, the quests and the dictionary read from the
// shipped lists. Pointer helpers drive the letter wheel as a player does.
#include <string>
#include <vector>

#include "core/QuestsController.h"
#include "progression/CollectRewardsWindowCtrl.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/presentation.h"
#include "game/vehicle/stage_fixture.h"
#include "progression/TutorialController.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "wordgame/DisplayComponentCtrl.h"
#include "wordgame/DisplayComponentItemCtrl.h"
#include "wordgame/KeypadComponentCtrl.h"
#include "wordgame/WordDictionary.h"

class WordScene : public DrivingScene {
public:
    TutorialController* tutorial = nullptr;
    WordDictionary* dictionary = nullptr;

    void SetUp() override {
        DrivingScene::SetUp();
        // The wheel is played by pointer: hits need the UI pass and a screen.
        eng::Engine::SetBackend(eng::CreateHeadlessBackend(1280, 720));
        eng::InstallPresentation();
        eng::Input::Reset();
        tutorial = eng::GameObject::Create("TutorialController")->AddComponent<TutorialController>();
        eng::GameObject::Create("QuestsController")->AddComponent<QuestsController>();
        dictionary = eng::GameObject::Create("WordDictionary")->AddComponent<WordDictionary>();
        dictionary->LoadAllNow();
        // The token news window of odd levels is its own matter.
        LocalStore::SetData("token_intro", true);
        Step(0.05f);
    }

    GameOverlayWindowCtrl* Load(int level) {
        EXPECT_TRUE(sc->LoadWordMission(level));
        Step(0.3f); // the letters fly into place
        return GameOverlayWindowCtrl::instance.Get();
    }
    static GameOverlayWindowCtrl* Hud() { return GameOverlayWindowCtrl::instance.Get(); }
    static KeypadComponentCtrl* Wheel() { return Hud() ? Hud()->KeyPadComponent.Get() : nullptr; }
    static DisplayComponentCtrl* Grid() { return Hud() ? Hud()->DisplayComponent.Get() : nullptr; }

    static glm::vec2 At(const eng::Component* c) { return glm::vec2(c->transform()->position()); }
    // The buttons that spell `word` (each button once).
    static std::vector<KeypadButtonCtrl*> Keys(const std::string& word) {
        std::vector<KeypadButtonCtrl*> out;
        for (char ch : word)
            for (const auto& h : Wheel()->buttons)
                if (KeypadButtonCtrl* b = h.Get();
                    b && b->letter == std::string(1, ch) && std::find(out.begin(), out.end(), b) == out.end()) {
                    out.push_back(b);
                    break;
                }
        EXPECT_EQ(out.size(), word.size()) << "the wheel cannot spell " << word;
        return out;
    }
    static void Frame() { eng::Engine::Step(); }
    static void Press(glm::vec2 p) {
        eng::Input::InjectMouseMove(p);
        eng::Input::InjectMouseButton(0, true, p);
        Frame();
    }
    static void MoveTo(glm::vec2 p) {
        eng::Input::InjectMouseMove(p);
        Frame();
    }
    static void Release(glm::vec2 p) {
        eng::Input::InjectMouseButton(0, false, p);
        Frame();
    }
    // Drags a word over the wheel through its centre, as a player does
    // (after the reward-collection window, which closes itself, has gone).
    static void Drag(const std::string& word) {
        for (int i = 0; i < 128 && CollectRewardsWindowCtrl::instance && CollectRewardsWindowCtrl::instance->IsActive(); ++i)
            Frame();
        const auto keys = Keys(word);
        if (keys.empty()) return;
        Press(At(keys[0]));
        for (size_t i = 1; i < keys.size(); ++i) {
            MoveTo(At(Wheel()));
            MoveTo(At(keys[i]));
        }
        Release(At(keys.back()));
    }
    int Coins() const { return store->storeData.coinCount; }
};
