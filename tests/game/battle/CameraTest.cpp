// The battle camera: taps, pans, drags of an armed item, clamping, inertia,
// the shake, and that it acts only during a battle.
#include "StageFixture.h"
#include "battle/play/CameraController.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "vehicle/CameraSmoothFollow.h"

class CameraTest : public StageTest {
public:
    CameraController* cam = nullptr;
    eng::Camera* view = nullptr;
    std::vector<glm::vec3> taps, drags, drops;
    int pans = 0;

    void SetUp() override {
        StageTest::SetUp();
        eng::Screen::SetSize(1280, 720);
        // The controller's MainCamera is filled in before construction ends, so the two objects
        // come up already linked.
        eng::GameObject::BeginConstruction();
        eng::GameObject* root = eng::GameObject::Create("CameraController");
        cam = root->AddComponent<CameraController>();
        eng::GameObject* main = eng::GameObject::Create("MainCamera");
        main->tag = "MainCamera";
        view = main->AddComponent<eng::Camera>();
        view->fieldOfView = 50.0f;
        main->transform()->SetPosition({3.0f, 14.0f, -34.0f});
        main->AddComponent<CameraSmoothFollow>();
        cam->MainCamera = main;
        eng::GameObject::EndConstruction();
        // The stage's ground for the rays.
        eng::GameObject* ground = eng::GameObject::Create("RaycastCollider", stage->transform());
        ground->layer = CameraController::RaycastColliderLayer;
        ground->transform()->SetPosition({20.0f, 1.5f, 1.0f});
        // 400 wide around x 20 covers -180 to 220, so no ray in these tests passes beside the
        // ground.
        ground->AddComponent<eng::BoxCollider>()->size = {400.0f, 40.0f, 0.5f};
        Battle(7, "--T---T---T--"); // clamps at -6 and the lane's end
        cam->OnTapGround.Subscribe([this](const CameraEvent& e) { taps.push_back(e.point); });
        cam->OnDragAndDropPoint.Subscribe([this](const CameraEvent& e) { drags.push_back(e.point); });
        cam->OnDropPoint.Subscribe([this](const CameraEvent& e) { drops.push_back(e.point); });
        cam->OnUpdateScenePan.Subscribe([this] { ++pans; });
        eng::Engine::Step();
    }
    void TearDown() override {
        // Input is shared by the whole process; a button or finger still down would carry over
        // into the next test.
        eng::Input::Reset();
        StageTest::TearDown();
    }

    // Screen x of a world x, and back (0.01 units a pixel at size 3.6 on 720 px).
    float ScreenX(float worldX) const { return view->WorldToScreenPoint({worldX, 0, 0}).x; }
    float CamX() const { return view->transform()->position().x; }
    // Loading a mission sends the camera on a ride. It is stopped here and the boundary flag
    // cleared, so that a test can place the view by hand and have it stay.
    void Start() {
        cam->OnMissionLoaded();
        cam->StopMoveCameraToMission();
        cam->_outOfRightBoundary = false;
    }
    void Press(glm::vec2 p) {
        eng::Input::InjectMouseButton(0, true, p);
        eng::Engine::Step();
    }
    void Move(glm::vec2 p) {
        eng::Input::InjectMouseMove(p);
        eng::Engine::Step();
    }
    void Release(glm::vec2 p) {
        eng::Input::InjectMouseButton(0, false, p);
        eng::Engine::Step();
    }
};

TEST_F(CameraTest, BattleStartTurnsTheViewOrthographicAndUnloadGivesItBack) {
    // One frame with a target lets the follow camera settle the view, which gives the position
    // that unloading must restore. The target is then set once more, because Start has to be seen
    // removing it.
    CameraSmoothFollow::instance->target = stage->transform();
    eng::Engine::Step();
    CameraSmoothFollow::instance->target.Reset();
    const glm::vec3 before = view->transform()->position();
    CameraSmoothFollow::instance->target = stage->transform();
    Start();
    EXPECT_TRUE(view->orthographic);
    EXPECT_EQ(view->transform()->parent(), cam->transform()) << "the main camera is the controller's child";
    EXPECT_NEAR(glm::dot(view->transform()->forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-5f) << "looking along +z";
    EXPECT_FALSE(CameraSmoothFollow::instance->target) << "the follow camera lets go";
    EXPECT_EQ(cam->CameraClampRight.Get(), stage->CameraClampRight.Get()) << "the stage's markers";
    EXPECT_NEAR(ScreenX(stage->CameraClampLeft->position().x), 100.0f, 0.5f) << "the left marker 100 px inside";
    cam->ShakeCamera(0.3f, 1.0f, 0.0f);
    // The shake of 1 s is still running when the mission unloads, so the check on the origin also
    // shows that no shake offset is left behind.
    StepSeconds(0.25f);

    stage->OnMissionUnloaded();
    EXPECT_FALSE(cam->battleActive());
    EXPECT_FALSE(view->orthographic);
    EXPECT_EQ(cam->transform()->position(), glm::vec3(0.0f)) << "the controller back at the origin";
    EXPECT_NEAR(glm::distance(view->transform()->position(), before), 0.0f, 1e-4f);
}

// Start is left out, and a drag of 300 px, far beyond a tap, has no effect.
TEST_F(CameraTest, OutsideABattleADragMovesNothing) {
    const glm::vec3 before = view->transform()->position();
    Press({600, 300});
    Move({300, 300});
    Release({300, 300});
    EXPECT_EQ(view->transform()->position(), before);
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(pans, 0);
}

TEST_F(CameraTest, ShortTouchTapsTheGroundALongerOnePans) {
    Start();
    view->transform()->localPosition.x = 8.0f;
    // 15 px is 0.15 units: still a tap.
    Press({640, 300});
    Move({655, 300});
    Release({655, 300});
    ASSERT_EQ(taps.size(), 1u);
    // The tap reports where the finger was lifted: 8 + 15 x 0.01 = 8.15.
    EXPECT_NEAR(taps[0].x, 8.15f, 0.02f);
    EXPECT_NEAR(CamX(), 8.0f, 1e-4f);

    // 300 px is 3 units: a pan keeps the ground point under the finger.
    Press({640, 300});
    Move({700, 300});
    Move({940, 300});
    // The view follows by 2.4, not 3: the move to 700 only turns the touch into a pan, and the 240
    // px from there to 940 are what the view makes up for.
    EXPECT_NEAR(CamX(), 8.0f - 2.4f, 0.02f) << "the point first touched stays under the finger";
    Release({940, 300});
    EXPECT_EQ(taps.size(), 1u) << "a pan raises no tap";
}

TEST_F(CameraTest, ThreeTouchesLeaveTheViewAlone) {
    Start();
    view->transform()->localPosition.x = 8.0f;
    eng::Input::InjectFingerDown(1, {500, 300});
    eng::Input::InjectFingerDown(2, {600, 300});
    eng::Input::InjectFingerDown(3, {700, 300});
    eng::Engine::Step();
    for (int i = 0; i < 5; ++i) {
        // This finger travels 240 px in the end, which would pan the view if it were alone.
        eng::Input::InjectFingerMove(1, {500.0f + 60.0f * float(i), 300});
        eng::Engine::Step();
    }
    EXPECT_NEAR(CamX(), 8.0f, 1e-4f);
    EXPECT_FALSE(cam->_isPanningScene);
}

TEST_F(CameraTest, ArmedItemDragsFromTheFirstFrameAndDropsAtTheLastPoint) {
    Start();
    view->transform()->localPosition.x = 8.0f;
    cam->dragAndDropSceneItem = true;
    Press({640, 300});
    EXPECT_EQ(drags.size(), 1u) << "the first frame of the touch is already a drag";
    Move({700, 300});
    Move({760, 300});
    Release({760, 300});
    ASSERT_EQ(drops.size(), 1u);
    // 760 is 120 px right of the middle, so the point is 8 + 1.2.
    EXPECT_NEAR(drops[0].x, 9.2f, 0.02f);
    EXPECT_NEAR(CamX(), 8.0f, 1e-4f) << "an armed drag pans nothing";
    EXPECT_TRUE(taps.empty());
}

TEST_F(CameraTest, MarkerInsideTheMarginIsCorrectedOrPushedOut) {
    Start();
    const float left = stage->CameraClampLeft->position().x;
    // A pan that brings the left marker 150 px into the screen: back to 100 px at once.
    cam->_previousDragPoint = {0, 0, 0};
    // Half the screen is 6.4 units, so a view at left + 6.4 has the marker at pixel 0; going back
    // 1.5 brings it to pixel 150.
    view->transform()->localPosition.x = left + 6.4f - 1.5f;
    cam->_isPanningScene = true;
    // The point equals the previous one, so the pan itself moves nothing and what remains is the
    // correction.
    cam->OnScenePan(CameraEvent{{0, 0, 0}});
    EXPECT_NEAR(ScreenX(left), 100.0f, 0.5f);
    cam->_isPanningScene = false;

    // At 60 px with the finger off: pushed at 10 units a second.
    view->transform()->localPosition.x = left + 6.4f - 0.6f;
    cam->_clampSpeed = 10.0f;
    const float x0 = CamX();
    eng::Engine::Step();
    // One frame at this speed is about 0.16 units or 16 px, so the 60 px take about four frames.
    EXPECT_NEAR(CamX() - x0, 10.0f / 64.0f, 1e-4f);
    EXPECT_TRUE(cam->_outOfLeftBoundary);
    StepSeconds(0.25f);
    // The push goes in whole frames, so the marker may stop up to one frame's move short of the
    // edge.
    EXPECT_LE(ScreenX(left), 0.0f + 10.0f / 64.0f * 100.0f) << "pushed off the screen";
    EXPECT_FALSE(cam->_outOfLeftBoundary);
}

TEST_F(CameraTest, InertiaStopsBelowAThresholdAndDecaysAboveIt) {
    Start();
    view->transform()->localPosition.x = 10.0f;
    // Slow enough to be cut to zero at once, before it moves the view.
    cam->_panVelocity = {0.04f, 0, 0};
    eng::Engine::Step();
    EXPECT_EQ(cam->_panVelocity, glm::vec3(0.0f));
    EXPECT_NEAR(CamX(), 10.0f, 1e-5f);

    cam->_panVelocity = {0.5f, 0, 0};
    eng::Engine::Step();
    // k is 0.96875. The speed is reduced first and then added to x as a distance per frame, so 0.5
    // moves the view by 0.484.
    const float k = 1.0f - 2.0f / 64.0f;
    EXPECT_NEAR(cam->_panVelocity.x, 0.5f * k, 1e-5f);
    EXPECT_NEAR(CamX(), 10.0f + 0.5f * k, 1e-4f);
    eng::Engine::Step();
    EXPECT_NEAR(cam->_panVelocity.x, 0.5f * k * k, 1e-5f);
}

TEST_F(CameraTest, ShakeDuringAShakeRetunesTheRunningOne) {
    Start();
    const glm::vec3 rest = cam->transform()->localPosition;
    cam->ShakeCamera(0.1f, 0.5f, 0.25f);
    // Still within the first shake's delay of 0.25 s, so nothing has moved yet.
    StepSeconds(0.1f);
    cam->ShakeCamera(0.4f, 1.0f, 0.0f); // during the first one's delay
    StepSeconds(0.3f);
    EXPECT_TRUE(cam->isShaking);
    EXPECT_FLOAT_EQ(cam->shakeAmount, 0.4f);
    const float d = glm::distance(cam->transform()->localPosition, rest);
    EXPECT_GT(d, 0.0f);
    EXPECT_LE(d, 0.4f + 1e-5f) << "inside the sphere of the amount";
    // The time left is replaced, not added to: the shake of 1 s now ends within 0.25 s.
    cam->ShakeCamera(0.2f, 0.2f, 0.0f); // while shaking: new strength and time left
    StepSeconds(0.25f);
    EXPECT_FALSE(cam->isShaking);
    // A second routine begun in mid-shake would have taken a displaced position for the resting
    // one and returned there.
    EXPECT_EQ(cam->transform()->localPosition, rest) << "one routine: the rest position is the real one";
}
