// The armature runtime: bones as scene objects, slots as sprite renderers,
// keyed poses with eases, play counts, progress posing.
#include <gtest/gtest.h>

#include "engine/anim/armature.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/renderers.h"
#include "engine/render/sprite_names.h"
#include "engine/render/sprites.h"

using namespace eng;

namespace {

// The set-up pose that the tests work from. Animation keys are offsets on top of it, not
// replacements: body rests at y 0.5 and Idle's 0.1 key lifts it to 0.6, while arm rests at 10
// degrees and Attack's -30 brings it to -20. Many expected numbers below are worked out from these
// values, so a change here must be carried through to them.
const char* kSoldier = R"({
  "name": "soldier",
  "bones": [ {"name": "root"},
             {"name": "body", "parent": "root", "y": 0.5},
             {"name": "arm", "parent": "body", "x": 0.2, "rotation": 10},
             {"name": "GunPoint", "parent": "arm", "x": 0.4} ],
  "slots": [ {"name": "torso", "bone": "body", "sprite": "circle", "order": 1},
             {"name": "gun", "bone": "arm", "sprite": "circle", "order": 2, "color": "#ffffff80"} ],
  "animations": [
    {"name": "Idle", "duration": 1.0,
     "bones": {"body": {"translate": [{"time": 0, "y": 0}, {"time": 0.5, "y": 0.1, "ease": "InOutSine"}, {"time": 1, "y": 0}]}}},
    {"name": "Attack", "duration": 0.5,
     "bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "ease": "OutQuad"}, {"time": 0.5, "angle": -30}]},
               "body": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.5, "x": 1.2, "y": 0.8}]}},
     "slots": {"gun": {"color": [{"time": 0, "color": "#ffffffff"}, {"time": 0.5, "color": "#ff000000"}],
                       "sprite": [{"time": 0.25, "name": "icon_star"}]}}}
  ]})";

class ArmatureTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Init({}); }
    void TearDown() override { Engine::Shutdown(); }
    // Each call parses the data again and builds on a new object, so two armatures in one test can
    // hold different poses. The parser's message is attached to the failure, so a slip in the JSON
    // above shows up by field.
    Armature* Make() {
        std::string error;
        auto data = ArmatureData::Parse(nlohmann::ordered_json::parse(kSoldier), "soldier.json", &error);
        EXPECT_TRUE(data) << error;
        GameObject* g = GameObject::Create("Unit");
        auto* a = g->AddComponent<Armature>();
        a->Build(data);
        return a;
    }
    // Values copied out of an armature, so that two can be compared after either one has moved on.
    struct Pose {
        std::vector<glm::vec3> positions;
        std::vector<glm::vec3> euler;
        std::vector<glm::vec3> scales;
        std::vector<Color> colours;
        std::vector<std::string> sprites;
    };
    // Fills the lists in the order of the name literals, which is what the indices in failure
    // messages mean: bone 2 is arm, slot 1 is gun. The lookups are dereferenced unchecked, so the
    // names must exist in kSoldier. A slot with no sprite reads as an empty name.
    static Pose Read(const Armature& a) {
        Pose p;
        for (const char* b : {"root", "body", "arm", "GunPoint"}) {
            Transform* t = a.Bone(b)->transform();
            p.positions.push_back(t->localPosition);
            p.euler.push_back(t->localEulerAngles());
            p.scales.push_back(t->localScale);
        }
        for (const char* s : {"torso", "gun"}) {
            p.colours.push_back(a.Slot(s)->color);
            p.sprites.push_back(a.Slot(s)->sprite ? a.Slot(s)->sprite->name : "");
        }
        return p;
    }
    // Compares with tolerances because the two poses are reached by different arithmetic. Rotation
    // is compared about z, and colour by alpha, which Attack fades from 1 to 0 on the gun.
    static void ExpectSame(const Pose& a, const Pose& b, const std::string& what) {
        for (size_t i = 0; i < a.positions.size(); ++i) {
            EXPECT_NEAR(glm::distance(a.positions[i], b.positions[i]), 0.0f, 1e-4f) << what << " bone " << i;
            EXPECT_NEAR(glm::distance(a.scales[i], b.scales[i]), 0.0f, 1e-4f) << what << " bone " << i;
            // The remainder takes out whole turns: 359.999 against 0.001 differs by 359.998, which
            // becomes -0.002 and passes.
            EXPECT_NEAR(std::remainder(a.euler[i].z - b.euler[i].z, 360.0f), 0.0f, 1e-2f) << what << " bone " << i;
        }
        for (size_t i = 0; i < a.colours.size(); ++i) {
            EXPECT_NEAR(a.colours[i].a, b.colours[i].a, 1e-4f) << what << " slot " << i;
            EXPECT_EQ(a.sprites[i], b.sprites[i]) << what << " slot " << i;
        }
    }
};

TEST_F(ArmatureTest, BuildsBonesAndSlotsInTheSetUpPose) {
    Armature* a = Make();
    ASSERT_TRUE(a->Bone("GunPoint"));
    EXPECT_EQ(a->Bone("GunPoint")->transform()->parent(), a->Bone("arm")->transform()) << "bones nest as listed";
    EXPECT_NEAR(a->Bone("body")->transform()->localPosition.y, 0.5f, 1e-6f);
    EXPECT_NEAR(a->Bone("arm")->transform()->localEulerAngles().z, 10.0f, 1e-3f);
    SpriteRenderer* gun = a->Slot("gun");
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->sprite, Sprites::Get("circle"));
    // The alpha byte 0x80 is 128 of 255, about 0.502, hence the wider tolerance.
    EXPECT_NEAR(gun->color.a, 0.5f, 0.01f);
    EXPECT_LT(gun->transform()->localPosition.z, a->Slot("torso")->transform()->localPosition.z)
        << "a higher draw order sits nearer the camera";
    a->SetSortingOrder(100);
    // The base order is added to the slot's own: 100 plus the gun's 2.
    EXPECT_EQ(gun->sortingOrder, 102);
    EXPECT_EQ(a->animationNames(), (std::vector<std::string>{"Idle", "Attack"}));
    EXPECT_TRUE(a->HasAnimation("Attack"));
    EXPECT_FALSE(a->HasAnimation("Destroy"));
    EXPECT_FLOAT_EQ(a->Duration("Attack"), 0.5f);
    // An unknown animation has length 0 and is not an error.
    EXPECT_FLOAT_EQ(a->Duration("Destroy"), 0.0f);
}

TEST_F(ArmatureTest, PoseAtProgressMatchesThePlayedPose) {
    Armature* played = Make();
    Armature* posed = Make();
    // 1/64 is exact in binary, so adding it up repeatedly brings in no rounding of its own.
    const float step = 1.0f / 64.0f;
    for (const char* anim : {"Idle", "Attack"}) {
        played->Play(anim, 0);
        const float d = played->Duration(anim);
        // Samples every fifth step and stops short of the end, because with endless play the end
        // is also the start of the next round. Idle is checked at steps 1, 6 and so on to 61,
        // Attack at 1 to 31.
        for (int i = 1; i * step < d; i += 5) {
            // Starts again for each sample, so that the i steps that follow add up to exactly i/64
            // s from the beginning.
            played->Play(anim, 0);
            for (int k = 0; k < i; ++k) played->Advance(step);
            // Progress is the share of the duration: step 16 of Attack is 0.25 s of 0.5 s, so 0.5.
            posed->GotoAndStopByProgress(anim, float(i) * step / d);
            ExpectSame(Read(*played), Read(*posed), std::string(anim) + " step " + std::to_string(i));
        }
    }
    // An eased key: halfway through InOutSine is exactly halfway.
    posed->GotoAndStopByProgress("Idle", 0.75f);
    // 0.75 s lies midway between the key at 0.5 (y 0.1) and the one at 1 (y 0). The ease on the
    // earlier key shapes the span, giving 0.05 above the resting 0.5.
    EXPECT_NEAR(posed->Bone("body")->transform()->localPosition.y, 0.5f + 0.05f, 1e-4f);
    // 0.6 of 0.5 s is 0.3 s, just past the sprite key at 0.25 s.
    posed->GotoAndStopByProgress("Attack", 0.6f);
    EXPECT_EQ(posed->Slot("gun")->sprite, Sprites::Get("icon_star")) << "pictures switch at their key";
}

TEST_F(ArmatureTest, PlayCountsTimeScaleAndCompletion) {
    Armature* a = Make();
    std::vector<std::string> done;
    a->onComplete.Subscribe([&](const std::string& n) { done.push_back(n); });
    a->Play("Attack", 2);
    // At double speed each 1/64 s step moves the animation 1/32 s, so 31 steps reach 0.969 s and
    // the 32nd lands on 1.0 exactly.
    a->timeScale = 2.0f;
    for (int i = 0; i < 31; ++i) a->Advance(1.0f / 64.0f); // 0.97 s of animation time
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(done.empty());
    a->Advance(1.0f / 64.0f); // 1.0 s: two plays of 0.5 s
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(a->isCompleted());
    // Two plays raise one event, at the end of the last.
    EXPECT_EQ(done, std::vector<std::string>{"Attack"});
    // 10 - 30 is -20, and the angle is read back in the range 0 to 360, so 340 is expected.
    EXPECT_NEAR(a->Bone("arm")->transform()->localEulerAngles().z, std::remainder(10.0f - 30.0f, 360.0f) + 360.0f, 1e-2f)
        << "the last pose holds";
    a->Advance(1.0f);
    EXPECT_EQ(done.size(), 1u) << "completion fires once";

    a->Play("Idle", 0);
    a->Play("Missing", 1);
    EXPECT_EQ(a->currentAnimation(), "Idle") << "an unknown name changes nothing";
    // 640 steps are 10 s of calls, many times Idle's 1 s length.
    for (int i = 0; i < 640; ++i) a->Advance(1.0f / 64.0f);
    EXPECT_TRUE(a->isPlaying()) << "0 plays for ever";
}

TEST_F(ArmatureTest, BadFilesNameTheField) {
    // Pairs a broken document with the path the parser must report. Paths use array indices,
    // except that bones inside an animation go by name. In the rotate case with times 1 then 0,
    // the second key is blamed, as times may not run backwards.
    struct Case {
        const char* json;
        const char* field;
    } cases[] = {
        {R"({"bones": [{"name": "a", "parent": "b"}]})", "bones[0].parent"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})", "slots[0].bone"},
        {R"({"animations": [{"name": "A", "duration": 0}]})", "animations[0].duration"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "A", "bones": {"a": {"rotate": [{"time": 1}, {"time": 0}]}}}]})",
         "animations[0].bones.a.rotate[1].time"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "A", "bones": {"a": {"rotate": [{"ease": "Wobbly"}]}}}]})",
         "animations[0].bones.a.rotate[0].ease"},
        {R"({"bones": [{"name": "a", "x": "left"}]})", "bones[0].x"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ArmatureData::Parse(nlohmann::ordered_json::parse(c.json), "bad.json", &error)) << c.json;
        // Looks for the file name and path anywhere in the message, leaving the rest of the
        // wording free to change.
        EXPECT_NE(error.find(std::string("bad.json: ") + c.field), std::string::npos) << error;
    }
}

} // namespace
