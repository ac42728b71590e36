// Character and animal animation: the action -> state table, dead animals,
// the one-shot clip hook, and the shipped dog's clips.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"
#include "vehicle/AnimalAnimation.h"
#include "vehicle/PetItemCtrl.h"

namespace {

// Drives AnimalAnimation through its action requests and reads back two things: the action it
// remembers in Acting and the state its Animator is playing. The engine is started anew before a
// test and shut down after it, and animation time moves on only when a test steps the engine. Most
// checks use a small animal built from JSON in memory, which makes clip names and lengths known;
// the last test loads the dog prefab and looks at its body parts and height as well.
class AnimationTest : public testing::Test {
public:
    void SetUp() override {
        eng::Engine::Init({});
        eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
        // Templates parsed in an earlier test must not be reused after the engine restarts.
        eng::Templates::ClearCache();
    }
    void TearDown() override { eng::Engine::Shutdown(); }

    // A step is 1/64 s, so 8 frames are 0.125 s and 64 frames are one second.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) eng::Engine::Step();
    }

    // An animal whose animator has one short clip per state name; "jump" is
    // one-shot and ends with the template hook.
    AnimalAnimation* Fixture() {
        eng::Json clips = eng::Json::array();
        for (const char* s : {"eat", "eat4boar", "idle", "jump", "sleep", "walk", "idle2"}) {
            // The std::string wrapper makes this a comparison of text; two const char* would be
            // compared by address.
            eng::Json c = {{"name", s}, {"duration", 0.25}, {"loop", std::string(s) != "jump"}};
            if (std::string(s) == "jump") c["endEvent"] = "PlayAnimationComplete";
            clips.push_back(c);
        }
        // The Animator stands ahead of AnimalAnimation in the list, which takes hold of its
        // animator at creation.
        eng::Json doc = {{"name", "Animal"},
                         {"components", {{{"type", "Animator"}, {"clips", clips}}, {{"type", "AnimalAnimation"}}}}};
        eng::GameObject* go = eng::Templates::InstantiateJson(doc, "animal fixture");
        // Null if the template failed to build or lacks the component, so callers assert the
        // result before using it.
        return go ? go->GetComponent<AnimalAnimation>() : nullptr;
    }
};

TEST_F(AnimationTest, EachActionPlaysItsState) {
    AnimalAnimation* a = Fixture();
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->Animator.IsAlive()) << "the animator is taken when the component is created";
    EXPECT_EQ(a->Acting, Acting::Idle) << "a new animal idles";
    EXPECT_EQ(a->Animator->currentState(), "idle");

    // The requests are pointers to members of the base class, called on an AnimalAnimation. State
    // names need not match the action: Eat2 plays "eat4boar".
    struct Case {
        void (CharacterAnimation::*request)();
        Acting acting;
        const char* state;
    };
    const Case cases[] = {
        {&CharacterAnimation::Eat, Acting::Eat, "eat"},       {&CharacterAnimation::Eat2, Acting::Eat2, "eat4boar"},
        {&CharacterAnimation::Jump, Acting::Jump, "jump"},    {&CharacterAnimation::Sleep, Acting::Sleep, "sleep"},
        {&CharacterAnimation::Walk, Acting::Walk, "walk"},    {&CharacterAnimation::Idle2, Acting::Idle2, "idle2"},
        {&CharacterAnimation::Idle, Acting::Idle, "idle"},
    };
    // One animal runs through the whole table without a reset. Idle comes last because a new
    // animal already idles; after Idle2 the request has to cause a real change. No frame is
    // stepped, so the state must switch within the call itself.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        (a->*c.request)();
        EXPECT_EQ(a->Acting, c.acting);
        EXPECT_EQ(a->Animator->currentState(), c.state);
    }
}

TEST_F(AnimationTest, DeadAnimalKeepsItsLastActionAndState) {
    AnimalAnimation* a = Fixture();
    ASSERT_NE(a, nullptr);
    // Walking rather than idling beforehand lets a wrong fallback to idle show up.
    // PlayAnimationComplete is among the requests since on a living animal it leads back to idle.
    a->Walk();
    a->IsDead = true;
    for (auto request : {&CharacterAnimation::Eat, &CharacterAnimation::Jump, &CharacterAnimation::Sleep,
                         &CharacterAnimation::PlayAnimationComplete}) {
        (a->*request)();
        EXPECT_EQ(a->Acting, Acting::Walk);
        EXPECT_EQ(a->Animator->currentState(), "walk");
    }
}

TEST_F(AnimationTest, UnknownActionIsKeptButPlaysNothing) {
    AnimalAnimation* a = Fixture();
    ASSERT_NE(a, nullptr);
    // Sleep is requested first so that an untouched state can be told from the idle one a new
    // animal has.
    a->Sleep();
    a->SetAnimation(static_cast<Acting>(42));
    EXPECT_EQ(static_cast<int>(a->Acting), 42);
    EXPECT_EQ(a->Animator->currentState(), "sleep");
}

TEST_F(AnimationTest, OneShotClipEndReturnsToIdle) {
    AnimalAnimation* a = Fixture();
    ASSERT_NE(a, nullptr);
    a->Jump();
    Frames(8); // 0.125 s of the 0.25 s clip
    EXPECT_EQ(a->Acting, Acting::Jump);
    // 8 + 16 frames make 0.375 s, well past the 0.25 s clip.
    Frames(16);
    EXPECT_EQ(a->Acting, Acting::Idle) << "the clip's end event calls PlayAnimationComplete";
    EXPECT_EQ(a->Animator->currentState(), "idle");
}

// The shipped dog: every action the pets window uses has its clip, and
// leaving the sleep pose opens the eyes again.
TEST_F(AnimationTest, ShippedDogHasItsClipsAndLeavesNoPoseBehind) {
    eng::GameObject* go = eng::Templates::Instantiate("Prefabs/Pets/PetDog");
    ASSERT_NE(go, nullptr);
    PetItemCtrl* pet = go->GetComponent<PetItemCtrl>();
    ASSERT_TRUE(pet && pet->Animation.IsAlive());
    AnimalAnimation* a = pet->Animation.Get();
    for (const char* s : {"idle", "idle2", "walk", "eat", "jump", "sleep"}) {
        SCOPED_TRACE(s);
        EXPECT_TRUE(a->Animator->Play(s));
    }
    eng::Transform* eye = go->transform()->Find("Head/EyeL");
    eng::Transform* lid = go->transform()->Find("Head/LidL");
    eng::Transform* zzz = go->transform()->Find("Zzz");
    ASSERT_TRUE(eye && lid && zzz);
    // Sleeping hides the eye and shows the lid and the Zzz. The eat request below must undo all
    // three.
    a->Sleep();
    Frames(4);
    EXPECT_FALSE(eye->gameObject()->activeSelf());
    EXPECT_TRUE(lid->gameObject()->activeSelf());
    EXPECT_TRUE(zzz->gameObject()->activeSelf());
    a->Eat();
    Frames(4);
    EXPECT_TRUE(eye->gameObject()->activeSelf()) << "eating with closed eyes: the sleep pose was left behind";
    EXPECT_FALSE(lid->gameObject()->activeSelf());
    EXPECT_FALSE(zzz->gameObject()->activeSelf());

    // The resting height is taken before the jump, as the clip moves the root itself.
    const glm::vec3 rest = go->transform()->localPosition;
    a->Jump();
    float highest = rest.y;
    // The limit of 64 frames, one second, keeps a jump that never ends from hanging the test;
    // Acting would then still be Jump and the check below fails.
    for (int i = 0; i < 64 && a->Acting == Acting::Jump; ++i) {
        eng::Engine::Step();
        highest = std::max(highest, go->transform()->localPosition.y);
    }
    EXPECT_GT(highest, rest.y + 50.0f) << "the jump leaves the ground";
    EXPECT_EQ(a->Acting, Acting::Idle) << "the jump ends back in idle";
    EXPECT_NEAR(go->transform()->localPosition.y, rest.y, 1.0f);
}

} // namespace
