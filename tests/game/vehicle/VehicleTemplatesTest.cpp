// The shipped vehicle templates: each loads with every field bound, carries
// the parts the game looks up by name, and drives in a physics world on flat
// ground (accelerates, brakes to a stop, steers, backs up in reverse gear).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/renderers.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"
#include "vehicle/NumberPlateTextCtrl.h"
#include "vehicle/VehicleItemAudioCtrl.h"
#include "vehicle/VehicleItemBaseCtrl.h"
#include "vehicle/VehicleItemCustomizationCtrl.h"
#include "vehicle/VehicleRules.h"

namespace {
// Each name serves as the template's file name, as its mesh folder and as the suffix of the
// generated test, so it must be valid in all three places.
const char* const kVehicles[] = {"VehicleCityHatch", "VehicleDeliveryVan", "VehiclePickup",
                                 "VehicleSportsCoupe", "VehicleSchoolBus", "VehicleFireTruck"};

// Gives each test a freshly started engine and an empty template cache, so nothing spawned or
// loaded by an earlier vehicle reaches the next one. The source assets are the root, and the
// generated ones are laid over them.
struct TemplateFixture : testing::TestWithParam<const char*> {
    void SetUp() override {
        eng::Engine::Init({});
        eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
        eng::Assets::ClearOverlayRoots();
        eng::Assets::AddOverlayRoot(PARKHAVEN_GEN_ASSETS);
        eng::Templates::ClearCache();
        // Keeps the component registrations of the game linked in.
        (void)&VehicleItemAudioCtrl::Fields;
        (void)&VehicleItemCustomizationCtrl::Fields;
        (void)&NumberPlateTextCtrl::Fields;
    }
    void TearDown() override { eng::Engine::Shutdown(); }

    // Builds the ground before the vehicle and returns null if the template fails to load or lacks
    // the base controller, so callers assert on the result before using it.
    VehicleItemBaseCtrl* Spawn() {
        auto* ground = eng::GameObject::Create("Ground");
        ground->tag = "Ground";
        // The box is 1 high and centred half a unit down, which puts its top surface at y = 0, the
        // height the resting vehicle is measured against.
        ground->transform()->localPosition = {0, -0.5f, 0};
        ground->AddComponent<eng::BoxCollider>()->size = {2000, 1, 2000};
        eng::GameObject* car = eng::Templates::Instantiate(std::string("Prefabs/Vehicles/") + GetParam());
        if (!car) return nullptr;
        return car->GetComponent<VehicleItemBaseCtrl>();
    }
    // A negative motor input brakes until the vehicle stands, then backs it
    // up; this brakes only until it stands. Returns the seconds it took.
    static float BrakeToStop(VehicleItemBaseCtrl* v, float maxSeconds) {
        int i = 0;
        // One step counts as 1/64 s. The loop also ends as soon as the vehicle switches to
        // reversing, because the same input would then drive it backward. If it never stops, the
        // result is about maxSeconds, which fails the caller's time limit.
        for (; i < int(maxSeconds * 64) && !v->reversing && v->currentSpeed > 0.5f; ++i) {
            v->Move(-1, 0, false);
            eng::Engine::Step();
        }
        // Half a second of hand brake without throttle takes out the remaining roll, so the next
        // phase starts from rest. This time is not part of the returned value.
        Run(v, 0.5f, 0, 0, true);
        return float(i) / 64.0f;
    }
    // Sends the input again before each engine step, as a player holding the controls would. A
    // fraction of a step is dropped.
    static void Run(VehicleItemBaseCtrl* v, float seconds, float motor, float steer = 0, bool hand = false) {
        for (int i = 0; i < int(seconds * 64); ++i) {
            v->Move(motor, steer, hand);
            eng::Engine::Step();
        }
    }
};
} // namespace

TEST_P(TemplateFixture, LoadsWithTheNamedParts) {
    std::vector<std::string> errors;
    ASSERT_TRUE(eng::Templates::Validate(std::string("Prefabs/Vehicles/") + GetParam(), errors))
        << (errors.empty() ? "" : errors.front());
    VehicleItemBaseCtrl* v = Spawn();
    ASSERT_NE(v, nullptr);
    eng::Transform* root = v->transform();
    for (const char* name : {"CameraTarget", "ReverseCameraTarget", "Body", "HitTestFront", "HitTestBack",
                             "ParkingTriggerFront", "ParkingTriggerBack"})
        EXPECT_NE(root->Find(name), nullptr) << name;
    // These children carry their own name as their tag as well, and they must be triggers so that
    // they report an overlap without acting as solid bodies.
    for (const char* tag : {"ParkingTriggerFront", "ParkingTriggerBack"}) {
        auto* t = root->Find(tag);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->gameObject()->tag, tag);
        auto* c = t->gameObject()->GetComponent<eng::BoxCollider>();
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->isTrigger);
    }
    // Asserted rather than expected, because the lines below index into both lists.
    ASSERT_EQ(v->Wheel_Colliders.size(), 4u);
    ASSERT_EQ(v->Wheel_Transforms.size(), 4u);
    // Wheels 0 and 1 are the front pair.
    float z0 = v->Wheel_Colliders[0]->transform()->localPosition.z;
    float z2 = v->Wheel_Colliders[2]->transform()->localPosition.z;
    EXPECT_GT(z0, 0);
    EXPECT_LT(z2, 0);
    EXPECT_FLOAT_EQ(v->Wheel_Colliders[1]->transform()->localPosition.z, z0);
    for (auto& w : v->Wheel_Transforms) {
        ASSERT_TRUE(w);
        EXPECT_NE(w->Find("Wheel1"), nullptr) << "rim design children Wheel1..";
        EXPECT_NE(w->Find("Wheel2"), nullptr);
    }
    EXPECT_TRUE(v->NumberPlateFrontText && v->NumberPlateBackText);
    EXPECT_TRUE(v->Customization);
    EXPECT_GE(v->Customization->colors.size(), 8u) << "a paint palette for the garage";
    // A longer list is fine; a shorter one would leave some gear without a power value.
    EXPECT_GE(int(v->gearsPower.size()), v->numberOfGears);
    EXPECT_TRUE(v->GetComponent<VehicleItemAudioCtrl>());

    // The checks above read what the template itself holds. Plate text and rim choice are applied
    // once the components run, so they are read after a step.
    eng::Engine::Step();
    EXPECT_EQ(v->NumberPlateFrontText->GetText(), "VANTOR GAMES") << "plates show the stored text (default)";
    EXPECT_EQ(v->Customization->currentRimIndex, 0);
    // Rim indexes start at 0 while the child names start at 1, so index 0 shows Wheel1.
    EXPECT_TRUE(v->Wheel_Transforms[0]->Find("Wheel1")->gameObject()->activeSelf());
    EXPECT_FALSE(v->Wheel_Transforms[0]->Find("Wheel2")->gameObject()->activeSelf());
}

TEST_P(TemplateFixture, DrivesBrakesSteersAndReverses) {
    VehicleItemBaseCtrl* v = Spawn();
    ASSERT_NE(v, nullptr);
    Run(v, 1.0f, 0); // settle on the suspension
    // Taken after settling, so the small drop onto the suspension does not count as travel.
    const glm::vec3 start = v->transform()->position();
    EXPECT_LT(v->currentSpeed, 0.5f) << "stands still on flat ground";
    EXPECT_NEAR(start.y, 0.0f, 0.15f) << "rests on its wheels";
    for (auto& w : v->Wheel_Colliders) EXPECT_TRUE(w->isGrounded());

    Run(v, 3.0f, 1);
    const float fast = v->currentSpeed;
    EXPECT_GT(fast, 8.0f) << "three seconds of throttle";
    EXPECT_LT(fast, 30.0f) << "a parking game: gentle pulls";
    // The dot product with the forward direction gives signed travel along the heading; moving
    // backward would make it negative.
    EXPECT_GT(glm::dot(v->transform()->position() - start, v->transform()->forward()), 4.0f) << "moved forward";
    EXPECT_LT(std::abs(v->transform()->position().x - start.x), 0.5f) << "runs straight";
    // Continues from the speed already reached, so the vehicle has had 15 s of full throttle by
    // the checks below.
    Run(v, 12.0f, 1);
    EXPECT_GT(v->currentSpeed, 30.0f) << "keeps pulling through the gears";
    EXPECT_LT(v->currentSpeed, v->maxSpeed) << "tops out below its speed limit";
    EXPECT_GE(v->currentGear, 1);

    const float from = v->currentSpeed;
    // The allowance of 8 s is twice the accepted limit, so a weak brake shows its measured time in
    // the failure instead of being cut off at 4.
    const float seconds = BrakeToStop(v, 8.0f);
    EXPECT_LT(seconds, 4.0f) << "brakes to a stop from " << from << " mph";
    EXPECT_LT(v->currentSpeed, 0.5f);

    // Steering turns the heading.
    const float yaw0 = v->transform()->eulerAngles().y;
    Run(v, 3.0f, 1, 1);
    // Adding 360 before the remainder keeps the turn positive across the wrap: from 350 to 30
    // gives 40. A turn of 30 to the left would read as 330 and fail the upper bound.
    float turned = std::fmod(v->transform()->eulerAngles().y - yaw0 + 360.0f, 360.0f);
    EXPECT_GT(turned, 20.0f) << "steering right turns clockwise";
    EXPECT_LT(turned, 200.0f);
    // Backing up needs a standstill first, since a negative input while rolling forward only
    // brakes.
    BrakeToStop(v, 8.0f);

    // The reverse gear is a negative motor input: it backs up and lights up.
    const glm::vec3 before = v->transform()->position();
    Run(v, 2.0f, -1);
    EXPECT_TRUE(v->reversing);
    EXPECT_LT(glm::dot(v->transform()->position() - before, v->transform()->forward()), -1.0f) << "moved backward";
    EXPECT_EQ(v->currentGear, 0);
    EXPECT_FLOAT_EQ(v->reverseLights[0]->material->intensity, 1.0f);
    // Still upright after all that.
    EXPECT_GT(v->transform()->up().y, 0.95f);
}

// The number plates sit on the body: the back one flat on the tail, above
// the bumper; the front one on the bumper's face. Neither floats in the air.
TEST_P(TemplateFixture, NumberPlatesSitOnTheBody) {
    // Reads a mesh straight from the source files, without spawning the vehicle. A load failure is
    // recorded with EXPECT because ASSERT cannot be used in a function that returns a value; the
    // empty bounds let the test carry on to its end.
    auto bounds = [](const std::string& part) {
        std::string error;
        const std::string path = std::string(PARKHAVEN_SOURCE_ASSETS) + "/Meshes/Vehicles/" + GetParam() + "/" + part + ".json";
        auto mesh = eng::Mesh::LoadJsonFile(path, &error);
        EXPECT_TRUE(mesh) << error;
        return mesh ? mesh->ComputeBounds() : eng::Bounds{};
    };
    const eng::Bounds paint = bounds("Paint"), trim = bounds("Trim");
    const eng::Bounds back = bounds("PlateBack"), front = bounds("PlateFront");
    // Z grows toward the front, so the tail is the paint's smallest z and the plate's inner face
    // is its largest. The front plate mirrors this with its smallest z against the trim's largest.
    EXPECT_NEAR(back.max.z, paint.min.z, 0.005f) << "the back plate lies on the tail";
    EXPECT_GT(back.min.z, trim.min.z) << "inside the rear bumper's reach";
    EXPECT_NEAR(front.min.z, trim.max.z, 0.005f) << "the front plate lies on the bumper";
    for (const eng::Bounds* b : {&back, &front}) {
        // A plate may reach up to 0.15 below the painted body, but not above its top.
        EXPECT_GT(b->min.y, paint.min.y - 0.15f);
        EXPECT_LT(b->max.y, paint.max.y);
    }
}

INSTANTIATE_TEST_SUITE_P(Vehicles, TemplateFixture, testing::ValuesIn(kVehicles),
                         [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

namespace {
// A type of its own gives the audio test a separate suite, so it can run for one vehicle instead
// of for the whole list.
struct AudioFixture : TemplateFixture {};
} // namespace

TEST_P(AudioFixture, EngineLoopPitchAndCrashSound) {
    VehicleItemBaseCtrl* v = Spawn();
    ASSERT_NE(v, nullptr);
    eng::Engine::Step();
    auto* audio = v->GetComponent<VehicleItemAudioCtrl>();
    ASSERT_NE(audio, nullptr);
    eng::AudioSource* engine = audio->audioSource.Get();
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(engine->isPlaying());
    EXPECT_TRUE(engine->loop);
    ASSERT_TRUE(engine->clip);
    EXPECT_EQ(engine->clip->name(), "engine_sound");
    EXPECT_NE(audio->gearSource.Get(), engine) << "the gear source is a source of its own";
    EXPECT_NEAR(engine->pitch, 0.4343f, 1e-4f) << "revolutions 0 at rest";
    Run(v, 2.0f, 1);
    // Recomputes the pitch from the vehicle's current revs, which ties the sound to the rule. The
    // next check is needed too, because this one would also hold if the revs had stayed at 0.
    EXPECT_NEAR(engine->pitch, VehicleRules::EnginePitch(v->Revs, 0.4343f, 1.7f, 1.0f), 1e-4f);
    EXPECT_GT(engine->pitch, 0.45f) << "revs rise with speed";

    eng::AudioSource* crash = audio->crashSound.Get();
    ASSERT_NE(crash, nullptr);
    // The handler is called directly with a hand-made contact, so the impact speed is exact and
    // does not depend on a simulated crash.
    eng::Collision c;
    c.relativeVelocity = {0, 0, 10.0f};
    audio->OnCollisionEnter(c);
    EXPECT_FALSE(crash->isPlaying()) << "10 m/s is not a crash";
    // Neither component exceeds the threshold of 10 by itself; the length, the square root of 36 +
    // 72.25, does. This shows that the whole vector is measured.
    c.relativeVelocity = {0, 6.0f, 8.5f}; // 10.4 m/s
    audio->OnCollisionEnter(c);
    EXPECT_TRUE(crash->isPlaying());
    const float t = crash->time();
    eng::Engine::Step();
    audio->OnCollisionEnter(c);
    EXPECT_GE(crash->time(), t) << "a playing crash is not restarted";
}

INSTANTIATE_TEST_SUITE_P(Vehicles, AudioFixture, testing::Values("VehicleCityHatch"),
                         [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

TEST(VehicleAudioGarage, StaysSilentInAGarageScene) {
    eng::Engine::Init({});
    // An empty scene is enough, since its name is what matters here. It is loaded before the car
    // exists, so the audio controller starts with the garage as the current scene.
    eng::SceneManager::Register("GarageScene", [](eng::Scene&) {});
    eng::SceneManager::LoadScene("GarageScene");
    eng::Engine::Step();
    auto* go = eng::GameObject::Create("Car");
    auto* src = go->AddComponent<eng::AudioSource>();
    auto* audio = go->AddComponent<VehicleItemAudioCtrl>();
    eng::Engine::Step();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FALSE(audio->enabled()) << "switched off: no per-frame step";
    eng::Engine::Shutdown();
}

TEST(VehicleCustomization, StoredIndexesOutsideTheContentFallBackToTheFirstItem) {
    const auto dir = std::filesystem::temp_directory_path() / "parkhaven_vehicle_custom_test";
    // Clears leftovers of an interrupted run, so no earlier stored value can affect the result.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    eng::Engine::Init({});
    ASSERT_TRUE(eng::Prefs::Open(dir.string()));
    eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
    eng::Assets::ClearOverlayRoots();
    eng::Assets::AddOverlayRoot(PARKHAVEN_GEN_ASSETS);
    (void)&VehicleItemAudioCtrl::Fields;
    (void)&NumberPlateTextCtrl::Fields;
    // Vehicle 901: a colour, a rim and a sticker this vehicle does not have.
    eng::Prefs::SetInt("vehicle_colorindex_901", 40);
    eng::Prefs::SetInt("vehicle_rimindex_901", -2);
    eng::Prefs::SetInt("vehicle_stickerindex_901", 9);
    eng::Prefs::SetInt("vehicle_textureindex_901", 3);
    eng::Prefs::SetString("numberplate_string", "PARK 42");
    eng::GameObject* car = eng::Templates::Instantiate("Prefabs/Vehicles/VehicleCityHatch");
    ASSERT_NE(car, nullptr);
    auto* v = car->GetComponent<VehicleItemBaseCtrl>();
    eng::Engine::Step();
    VehicleItemCustomizationCtrl* c = v->Customization.Get();
    EXPECT_EQ(c->currentColorIndex, 0);
    EXPECT_EQ(c->currentRimIndex, 0);
    EXPECT_EQ(c->currentStickerIndex, 0);
    EXPECT_TRUE(v->Wheel_Transforms[3]->Find("Wheel1")->gameObject()->activeSelf()) << "rim 0 shown";
    EXPECT_EQ(c->material->material->color, c->colors[0]) << "the vehicle's own paint";
    EXPECT_EQ(v->NumberPlateBackText->GetText(), "PARK 42");

    // In range, the stored choice applies.
    c->SetRim(2);
    EXPECT_TRUE(v->Wheel_Transforms[0]->Find("Wheel3")->gameObject()->activeSelf());
    EXPECT_FALSE(v->Wheel_Transforms[0]->Find("Wheel1")->gameObject()->activeSelf());
    eng::Prefs::SetInt("vehicle_colorindex_901", 2);
    eng::Prefs::SetInt("vehicle_textureindex_901", 0);
    c->Init();
    EXPECT_EQ(c->material->material->color, c->colors[2]);
    EXPECT_EQ(c->currentRimIndex, 0) << "Init re-applies the stored rim";
    // The engine stops first, then the preferences close, and the folder is deleted last, when
    // nothing uses it any more.
    eng::Engine::Shutdown();
    eng::Prefs::Close();
    std::filesystem::remove_all(dir);
}
