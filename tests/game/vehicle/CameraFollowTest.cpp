// The follow camera component: view changes with their damping pause, the
// follow and glide steps moving the camera object, the speed-dependent field
// of view and the menu pan tween.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "vehicle/CameraSmoothFollow.h"
#include "vehicle/VehicleItemBaseCtrl.h"

namespace {
using View = CameraSmoothFollow::CameraAngleType;

// A scene with just a camera and a target, on a fresh engine for each test. The target stands at
// height 1 and faces +Z, so with distance 7 and height 3 the place behind it is (0, 4, -7).
struct CameraFixture : testing::Test {
    CameraSmoothFollow* cam = nullptr;
    eng::GameObject* target = nullptr;
    void SetUp() override {
        eng::Engine::Init({});
        // The fields are assigned before EndConstruction, so the component finds them set when it
        // starts and remembers 7, 3, 2.5 and 3.5 as its initial values. Assigned later, they would
        // not be what the back view returns to.
        eng::GameObject::BeginConstruction();
        auto* go = eng::GameObject::Create("MainCamera");
        go->AddComponent<eng::Camera>();
        cam = go->AddComponent<CameraSmoothFollow>();
        // Scene values that differ from the defaults become the "initial" ones.
        cam->distance = 7.0f;
        cam->height = 3.0f;
        cam->heightDamping = 2.5f;
        cam->rotationDamping = 3.5f;
        eng::GameObject::EndConstruction();
        target = eng::GameObject::Create("CameraTarget");
        target->transform()->localPosition = {0, 1, 0};
        cam->target = target->transform();
    }
    void TearDown() override { eng::Engine::Shutdown(); }
    // Each step is 1/64 s, so 64 frames make one second. The frame counts in the tests are chosen
    // from that.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng::Engine::Step();
    }
};
} // namespace

// A new view raises both dampings to 100 for 0.1 s so the camera jumps instead of swinging across,
// then restores the scene's values. Four frames are 0.0625 s, still inside the pause, and eight
// are 0.125 s, past it.
TEST_F(CameraFixture, ViewChangesSetDistanceHeightAndSnapBriefly) {
    cam->SetCameraAngle(View::TOP);
    EXPECT_FLOAT_EQ(cam->distance, 4);
    EXPECT_FLOAT_EQ(cam->height, 20);
    EXPECT_FLOAT_EQ(cam->heightDamping, 100) << "snaps right after a change";
    EXPECT_FLOAT_EQ(cam->rotationDamping, 100);
    Frames(4); // 1/16 s
    EXPECT_FLOAT_EQ(cam->heightDamping, 100);
    Frames(4); // past 0.1 s
    EXPECT_FLOAT_EQ(cam->heightDamping, 2.5f) << "back to the scene's damping";
    EXPECT_FLOAT_EQ(cam->rotationDamping, 3.5f);

    // Quick succession: each change restarts the pause.
    cam->SetCameraAngle(View::FRONT);
    // Ten frames after the first change, 0.156 s, its own pause would be over. The damping is
    // still 100 because the second change is only five frames old. Two more frames make seven, or
    // 0.109 s, and the pause ends.
    Frames(5);
    cam->SetCameraAngle(View::SIDE);
    Frames(5);
    EXPECT_FLOAT_EQ(cam->heightDamping, 100) << "0.08 s after the second change";
    Frames(2);
    EXPECT_FLOAT_EQ(cam->heightDamping, 2.5f);

    cam->SetCameraAngle(View::INTERIOR);
    EXPECT_FLOAT_EQ(cam->distance, 0.01f);
    EXPECT_EQ(cam->offset, glm::vec3(-0.8f, 1.4f, 1.92f));
    // About 0.47 s, well beyond the normal pause, so the 100 here is held by the view and not by
    // the timer.
    Frames(30);
    EXPECT_FLOAT_EQ(cam->heightDamping, 100) << "the interior view keeps the snap";
    // Interior is followed by the back view in the cycle. Leaving it has to undo all that it
    // changed: the distance, the height, the offset and the lasting snap.
    cam->ChangeCamera();
    EXPECT_EQ(cam->GetCurrentCameraAngle(), View::BACK);
    EXPECT_FLOAT_EQ(cam->distance, 7) << "back to the scene's initial distance and height";
    EXPECT_FLOAT_EQ(cam->height, 3);
    EXPECT_EQ(cam->offset, glm::vec3(0.0f));
    Frames(8);
    EXPECT_FLOAT_EQ(cam->heightDamping, 2.5f);
}

TEST_F(CameraFixture, ViewChangeTurnsTheVehicle) {
    eng::GameObject::BeginConstruction();
    auto* car = eng::GameObject::Create("Car");
    auto* body = eng::GameObject::Create("Body", car->transform());
    auto* t = eng::GameObject::Create("CameraTarget", car->transform());
    auto* mirror = eng::GameObject::Create("Mirror", car->transform());
    auto* v = car->AddComponent<VehicleItemBaseCtrl>();
    v->Body = body;
    v->CameraTarget = t->transform();
    v->MirrorCamera = mirror;
    eng::GameObject::EndConstruction();
    // With a vehicle attached, SetCameraAngle passes the view on to it. The camera's own numbers
    // are not enough, because the target's yaw and the visibility of body and mirror belong to the
    // car.
    cam->vehicle = v;
    cam->SetCameraAngle(View::SIDE);
    EXPECT_NEAR(t->transform()->localEulerAngles().y, 90, 1e-3f);
    EXPECT_TRUE(body->activeSelf());
    EXPECT_FALSE(mirror->activeSelf()) << "the mirror only shows inside";
    cam->SetCameraAngle(View::INTERIOR);
    EXPECT_FALSE(body->activeSelf());
    EXPECT_TRUE(mirror->activeSelf());
    cam->ChangeCamera();
    EXPECT_TRUE(body->activeSelf());
}

TEST_F(CameraFixture, FollowPlacesTheCameraBehindTheTargetAndWidensWithSpeed) {
    auto* carGo = eng::GameObject::Create("Car");
    auto* body = carGo->AddComponent<eng::Rigidbody>();
    // Without this the body would fall and gain speed, and the field of view below depends on
    // speed.
    body->useGravity = false;
    cam->carRigidBody = body;
    // Selects the follow mode, which also needs the rigid body set above. The glide test clears
    // this flag to get the other mode.
    cam->isInitialized = true;
    // A yaw of 90 degrees turns the heading from +Z to +X, so seven units behind the target is x =
    // -7 with z = 0.
    target->transform()->SetEulerAngles({0, 90, 0}); // heading +X
    cam->SetCameraAngle(View::BACK);                 // dampings 100: lands at once
    Frames(2);
    glm::vec3 p = cam->transform()->position();
    EXPECT_NEAR(p.x, -7, 1e-3f);
    EXPECT_NEAR(p.y, 4, 1e-3f) << "target height 1 + height 3";
    EXPECT_NEAR(p.z, 0, 1e-3f);
    auto* camera = cam->GetComponent<eng::Camera>();
    cam->currentCamera = camera;
    // The factor converts metres per second to miles per hour, so 70 mph is about 31.3 m/s. The
    // target is not a child of this body and stays where it is while the body moves away.
    body->SetVelocity({0, 0, 70 / 2.2369363f});
    Frames(120);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 74) << "70 mph or more: the widest view";
    EXPECT_NEAR(cam->speed, 70, 0.01f);
    body->SetVelocity({0, 0, 0});
    Frames(120);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60) << "standing still: back to 60";

    cam->carRigidBody.Reset();
    // With the target at x = 50, following would carry the camera toward x = 43. Staying at -7
    // shows that the step was skipped.
    target->transform()->localPosition = {50, 1, 0};
    Frames(10);
    EXPECT_NEAR(cam->transform()->position().x, -7, 1e-3f) << "no body: the follow mode does nothing";
}

// The camera starts about 23 units from its goal. The distance is measured after one frame and
// again 200 frames later, and must have shrunk to less than a tenth. The test asks for an
// approach, not for an exact arrival.
TEST_F(CameraFixture, GlideEasesTowardWhateverTargetItHas) {
    cam->isInitialized = false;
    cam->transform()->SetPosition({0, 0, -30});
    Frames(1);
    float d0 = glm::length(cam->transform()->position() - glm::vec3(0, 4, -7));
    Frames(200);
    float d1 = glm::length(cam->transform()->position() - glm::vec3(0, 4, -7));
    EXPECT_LT(d1, d0 * 0.1f) << "closes in on the point behind and above the target";
    glm::vec3 fwd = cam->transform()->forward();
    // A dot product above 0.99 means the view direction is within about 8 degrees of the target.
    EXPECT_GT(glm::dot(fwd, glm::normalize(target->transform()->position() - cam->transform()->position())), 0.99f)
        << "and turns to look at it";
    cam->target.Reset();
    glm::vec3 still = cam->transform()->position();
    Frames(10);
    EXPECT_EQ(cam->transform()->position(), still) << "without a target it stays";
}

TEST_F(CameraFixture, MenuPanGoesOutAndBackAndDoesNotRestart) {
    // Removes the target so that the pan is the only thing moving the camera and the positions
    // below can be compared with the start.
    cam->target.Reset();
    cam->transform()->SetPosition({1, 2, 3});
    cam->StartCameraPanTween();
    EXPECT_TRUE(cam->IsPanning());
    // The pan takes x from 1 to 1.5 in 5 s and back in another 5 s, so after 160 frames, 2.5 s, it
    // is near 1.25.
    Frames(160); // 2.5 s: half way out
    float x = cam->transform()->position().x;
    EXPECT_NEAR(x, 1.25f, 0.02f);
    cam->StartCameraPanTween(); // e.g. the hub switches vehicles
    Frames(160);
    EXPECT_NEAR(cam->transform()->position().x, 1.5f, 1e-3f) << "the running pan went on instead of restarting";
    // This makes 640 frames since the first call, one whole cycle of 10 s. Ending at 1.0 shows
    // that the pan kept both its clock and its starting point from the first call, although the
    // second came when x was 1.25.
    Frames(320);
    EXPECT_NEAR(cam->transform()->position().x, 1.0f, 1e-3f) << "and back after 5 s more";
    EXPECT_TRUE(cam->IsPanning()) << "then pans again";
    cam->StopCameraPanTween();
    EXPECT_FALSE(cam->IsPanning());
    glm::vec3 p = cam->transform()->position();
    Frames(30);
    EXPECT_EQ(cam->transform()->position(), p);
}
