/*
 * Runs rigid bodies and colliders through the engine loop and checks where they end up. Frames
 * last 1/64 s while physics advances in fixed steps of 0.02 s, so some frames contain no step, and
 * exact expectations are based on Physics::StepCount(). Poses travel both ways: a step moves the
 * transform of a dynamic body, and moving a transform or its parent moves the body. Gravity is
 * global, so a test that turns it off puts it back at its end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "physics_fixture.h"

using namespace eng;
using namespace physicstest;

namespace {
using BodyTest = PhysicsFixture;

struct RestCase {
    const char* name;
    float expectedY; // centre height at rest on ground at y = 0
    // A plain function pointer, so the lambdas in the table cannot capture anything. It runs after
    // the Rigidbody has been added.
    void (*add)(GameObject*);
    // A lying capsule may keep rolling about its long axis, so its height is checked but not its
    // speed.
    bool mayRoll = false;
};

TEST_F(BodyTest, ShapesDroppedOnTheGroundComeToRestAtTheirHeight) {
    // The expected height is half the shape's vertical extent: 0.4 / 2 = 0.2 for the flat box, and
    // 1 m scaled by 2, halved, is 1.0. The capsule lies along X, so its radius alone counts.
    const RestCase cases[] = {
        {"box 1 m", 0.5f, [](GameObject* g) { g->AddComponent<BoxCollider>(); }},
        {"flat box 2 × 0.4 × 2", 0.2f, [](GameObject* g) { g->AddComponent<BoxCollider>()->size = {2, 0.4f, 2}; }},
        {"sphere r 0.3", 0.3f, [](GameObject* g) { g->AddComponent<SphereCollider>()->radius = 0.3f; }},
        {"lying capsule", 0.25f, [](GameObject* g) {
             auto* c = g->AddComponent<CapsuleCollider>();
             c->radius = 0.25f;
             c->direction = CapsuleDirection::X;
         }, true},
        {"box scaled by its object", 1.0f, [](GameObject* g) {
             g->transform()->localScale = {2, 2, 2};
             g->AddComponent<BoxCollider>();
         }},
    };
    Ground();
    std::vector<Rigidbody*> bodies;
    float x = 0;
    for (auto& c : cases) {
        auto* go = GameObject::Create(c.name);
        go->transform()->localPosition = {x, 3.0f, 0};
        // 5 m between the bodies keeps them from touching each other.
        x += 5;
        go->AddComponent<Rigidbody>()->mass = 2.0f;
        c.add(go);
        bodies.push_back(go->GetComponent<Rigidbody>());
    }
    // The fall from 3 m takes less than 0.8 s; the rest of the time is for settling.
    StepSeconds(4.0f);
    for (size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_NEAR(bodies[i]->transform()->position().y, cases[i].expectedY, 0.02f) << cases[i].name << " rests on the ground";
        if (!cases[i].mayRoll) EXPECT_LT(glm::length(bodies[i]->velocity()), 0.01f) << cases[i].name << " is at rest";
    }
}

TEST_F(BodyTest, ABodyAtRestStaysPutAndFallsAsleep) {
    Ground();
    auto* box = DynamicBox("Crate", {0, 0.6f, 0});
    // The crate starts 0.1 m above its resting height, so it lands and settles before the
    // reference position is taken.
    StepSeconds(2.0f);
    glm::vec3 before = box->transform()->position();
    StepSeconds(3.0f);
    EXPECT_LT(glm::length(box->transform()->position() - before), 1e-4f) << "no jitter or drift at rest";
    EXPECT_TRUE(box->IsSleeping());
    box->AddForce({0, 0, 50.0f}, ForceMode::Impulse);
    EXPECT_FALSE(box->IsSleeping()) << "a push wakes the body";
    StepSeconds(0.5f);
    EXPECT_GT(box->transform()->position().z, before.z + 1.0f);
}

TEST_F(BodyTest, VelocitySetBeforeTheFirstStepIsKeptAndDragSlowsTheBody) {
    Physics::SetGravity({0, 0, 0});
    auto* free = DynamicBox("Free", {0, 0, 0});
    auto* dragged = DynamicBox("Dragged", {0, 5, 0});
    dragged->drag = 1.0f;
    free->SetVelocity({2, 0, 0});
    dragged->SetVelocity({2, 0, 0});
    EXPECT_EQ(free->velocity(), glm::vec3(2, 0, 0)) << "read back before the body exists";
    StepSeconds(1.0f);
    EXPECT_NEAR(free->velocity().x, 2.0f, 1e-4f);
    // Distance is speed times steps times 0.02 s: 50 steps at 2 m/s give 2 m. Counting steps
    // avoids guessing how many fit into the frames that ran.
    EXPECT_NEAR(free->transform()->position().x, 2.0f * Physics::StepCount() * 0.02f, 1e-3f);
    // 1 - drag·dt per step: (1 - 0.02)^steps.
    EXPECT_NEAR(dragged->velocity().x, 2.0f * std::pow(0.98f, float(Physics::StepCount())), 1e-3f);
    Physics::SetGravity({0, -9.81f, 0});
}

TEST_F(BodyTest, MovingTheTransformTeleportsAndKeepsTheVelocity) {
    Physics::SetGravity({0, 0, 0});
    auto* box = DynamicBox("Box", {0, 0, 0});
    box->SetVelocity({1, 0, 0});
    StepSeconds(0.5f);
    // The body goes on from x = 10 at 1 m/s, so 0.1 s later it should be near 10.1. The bounds on
    // both sides allow for one step more or less.
    box->transform()->SetPosition({10, 0, 0});
    StepSeconds(0.1f);
    EXPECT_GT(box->transform()->position().x, 10.05f);
    EXPECT_LT(box->transform()->position().x, 10.15f);
    EXPECT_NEAR(box->velocity().x, 1.0f, 1e-4f);
    // A moving parent carries the body along (a lift platform).
    auto* platform = GameObject::Create("Platform");
    // The true keeps the world pose, so attaching the box does not move it; only the later change
    // of the parent does.
    box->transform()->SetParent(platform->transform(), true);
    box->SetVelocity({0, 0, 0});
    platform->transform()->localPosition = {0, 3, 0};
    StepSeconds(0.1f);
    EXPECT_NEAR(box->transform()->position().y, 3.0f, 1e-3f) << "the body follows its moving parent";
    // This reads the pose of the body itself, so the simulation must have followed and not just
    // the transform.
    EXPECT_NEAR(box->position().y, 3.0f, 1e-3f);
    Physics::SetGravity({0, -9.81f, 0});
}

TEST_F(BodyTest, InterpolationShowsInBetweenPosesOnFramesWithoutAStep) {
    Physics::SetGravity({0, 0, 0});
    auto* plain = DynamicBox("Plain", {0, 0, 0});
    auto* smooth = DynamicBox("Smooth", {0, 5, 0});
    smooth->interpolation = RigidbodyInterpolation::Interpolate;
    plain->SetVelocity({1, 0, 0});
    smooth->SetVelocity({1, 0, 0});
    // A short run first gives the interpolated body stepped poses to blend between before frames
    // are compared.
    StepSeconds(0.25f);
    int plainRepeats = 0, smoothRepeats = 0;
    float lastPlain = plain->transform()->position().x, lastSmooth = smooth->transform()->position().x;
    // 32 frames cover 0.5 s, which is 25 steps, so the plain body repeats its position in about 7
    // of them.
    for (int i = 0; i < 32; ++i) {
        Engine::Step();
        float p = plain->transform()->position().x, s = smooth->transform()->position().x;
        plainRepeats += p == lastPlain;
        smoothRepeats += s == lastSmooth;
        EXPECT_GE(s, lastSmooth);
        EXPECT_LE(s, p + 1e-5f) << "the shown pose never runs ahead of the stepped one";
        lastPlain = p;
        lastSmooth = s;
    }
    EXPECT_GT(plainRepeats, 0) << "64 Hz frames over 50 Hz steps: some frames have no step";
    EXPECT_EQ(smoothRepeats, 0) << "interpolation moves the transform every frame";
    EXPECT_NEAR(smooth->position().x, plain->position().x, 1e-5f) << "the stepped pose is the same";
    Physics::SetGravity({0, -9.81f, 0});
}

TEST_F(BodyTest, AKinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    Ground();
    auto* crate = DynamicBox("Crate", {0, 0.5f, 0});
    // The pusher is 3 m wide across its path, so the crate cannot slip past its side.
    auto* pusher = DynamicBox("Pusher", {-2, 0.5f, 0}, {1, 1, 3});
    pusher->isKinematic = true;
    StepSeconds(0.5f);
    // 64 frames of 2/64 m move the pusher from x = -2 to 0. Its front face is then at 0.5, which
    // puts the centre of the 1 m crate at about 1.0 or beyond.
    for (int i = 0; i < 64; ++i) {
        pusher->transform()->localPosition.x += 2.0f / 64; // 2 m/s
        Engine::Step();
    }
    EXPECT_NEAR(pusher->transform()->position().x, 0.0f, 1e-4f) << "kinematic bodies are not moved by physics";
    EXPECT_GT(crate->transform()->position().x, 0.9f) << "the crate was pushed ahead";
}

TEST_F(BodyTest, CollidersBelowABodyFormOneShapeWithItsCentreOfMass) {
    Ground();
    auto* root = GameObject::Create("Dumbbell");
    root->transform()->localPosition = {0, 2, 0};
    auto* rb = root->AddComponent<Rigidbody>();
    for (float x : {-1.0f, 1.0f}) {
        // The spheres sit on child objects without a Rigidbody of their own, so they join the body
        // of the root.
        auto* end = GameObject::Create("End", root->transform());
        end->transform()->localPosition = {x, 0, 0};
        end->AddComponent<SphereCollider>()->radius = 0.25f;
    }
    Engine::Step();
    EXPECT_NEAR(glm::length(rb->centerOfMass()), 0.0f, 1e-5f) << "centred between equal spheres";
    StepSeconds(3.0f);
    // Resting height is the sphere radius, since the root lies on the line between the two
    // centres.
    EXPECT_NEAR(root->transform()->position().y, 0.25f, 0.02f) << "rests on both spheres";
    EXPECT_NEAR(root->transform()->up().y, 1.0f, 1e-3f) << "level";
    // Choosing a centre by hand switches off the computed one.
    rb->SetCenterOfMass({0.5f, 0, 0});
    EXPECT_FALSE(rb->autoCenterOfMass);
    EXPECT_EQ(rb->centerOfMass(), glm::vec3(0.5f, 0, 0));
}

TEST_F(BodyTest, TheWorldIsBuiltForTheFirstColliderAndDroppedWithTheLast) {
    EXPECT_FALSE(Physics::WorldExists());
    auto* g = Ground()->gameObject();
    // Adding the collider creates the world at once, before any frame has run.
    EXPECT_TRUE(Physics::WorldExists());
    auto* box = DynamicBox("Box", {0, 3, 0});
    StepSeconds(0.5f);
    EXPECT_GT(Physics::StepCount(), 0);
    GameObject::Destroy(g);
    GameObject::Destroy(box->gameObject());
    // The destroyed objects are gone after this frame, and the world with them.
    Engine::Step();
    EXPECT_FALSE(Physics::WorldExists()) << "nothing left to simulate";
    Ground();
    // The step count belongs to the world, so it starts again from zero.
    EXPECT_EQ(Physics::StepCount(), 0) << "a fresh world";
}

TEST_F(BodyTest, ABodyWithoutItsRigidbodyBecomesStatic) {
    Ground();
    auto* box = DynamicBox("Box", {0, 3, 0});
    StepSeconds(0.2f);
    // After 0.2 s the box is still high in the air, so staying at exactly this height shows that
    // it no longer falls.
    float y = box->transform()->position().y;
    box->SetEnabled(false);
    StepSeconds(1.0f);
    EXPECT_EQ(box->transform()->position().y, y) << "its collider stays where it was, static";
    box->SetEnabled(true);
    StepSeconds(2.0f);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f) << "falls again once re-enabled";
}

TEST_F(BodyTest, MeshCollidersCollideByTrianglesOrAsConvexHulls) {
    // A 10 m square floor of two triangles, wound either way.
    auto* floor = GameObject::Create("MeshFloor")->AddComponent<MeshCollider>();
    const glm::vec3 quad[] = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // Seen from above, the two triangles turn in opposite directions: the first faces down and the
    // second up.
    const uint32_t tris[] = {0, 1, 2, 0, 3, 2};
    floor->SetMesh(quad, tris);
    auto* crate = DynamicBox("Crate", {0, 2, 0});
    // A tetrahedron on a body becomes its convex hull.
    auto* rock = GameObject::Create("Rock");
    rock->transform()->localPosition = {2, 2, 0};
    rock->AddComponent<Rigidbody>();
    // A mesh on an object with a Rigidbody is simulated as a hull, while the floor has none and
    // keeps its triangles.
    auto* hull = rock->AddComponent<MeshCollider>();
    const glm::vec3 tet[] = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0, 0, 0.5f}, {0, 0.8f, 0}};
    const uint32_t faces[] = {0, 1, 2, 0, 1, 3, 1, 2, 3, 2, 0, 3};
    hull->SetMesh(tet, faces);
    StepSeconds(2.5f);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    // The base of the tetrahedron is at local y = 0, so resting upright reads about 0; the upper
    // bound leaves room for it to tip over.
    EXPECT_GT(rock->transform()->position().y, -0.05f) << "the hull rests on the floor";
    EXPECT_LT(rock->transform()->position().y, 0.5f);

    // A broken mesh collides with nothing but does not stop the world.
    auto* broken = GameObject::Create("Broken")->AddComponent<MeshCollider>();
    // The triangle refers to vertices 1 and 2, but just one vertex exists.
    broken->vertices = {{0, 0, 0}};
    broken->triangles = {0, 1, 2};
    StepSeconds(0.1f);
    RaycastHit hit;
    // The ray comes down at x = 1, z = 1, clear of the crate, whose half width is 0.5.
    ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, 10, LayerMask::kAll, &hit));
    EXPECT_EQ(hit.collider, floor);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f) << "normal faces the ray whatever the winding";
}

TEST_F(BodyTest, ConstraintsFreezeAxes) {
    Physics::SetGravity({0, 0, 0});
    auto* box = DynamicBox("Box", {0, 0, 0});
    box->constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX;
    Engine::Step();
    // The impulse pushes along x and z, and at this offset it would also turn the box: (0.5, 0.5,
    // 0) × (3, 0, 3) is (1.5, -1.5, -1.5). Both the frozen axis and the frozen rotation are
    // therefore put to the test.
    box->AddForceAtPosition({3, 0, 3}, {0.5f, 0.5f, 0}, ForceMode::Impulse);
    StepSeconds(0.5f);
    EXPECT_EQ(box->transform()->position().x, 0.0f);
    EXPECT_GT(box->transform()->position().z, 0.5f);
    EXPECT_LT(glm::length(box->angularVelocity()), 1e-6f);
    box->constraints = RigidbodyConstraints::None;
    box->AddTorque({0, 2, 0}, ForceMode::Impulse);
    StepSeconds(0.1f);
    EXPECT_GT(box->angularVelocity().y, 0.5f) << "free again";
    Physics::SetGravity({0, -9.81f, 0});
}

// Moves its object up at 1 m/s in Update, like a tweened lift.
struct Lifter : Component {
    // Update runs once a frame, so the object also moves on frames without a physics step.
    void Update() override { transform()->localPosition.y += Time::deltaTime(); }
};

TEST_F(BodyTest, AnInterpolatedBodyRidesAPlatformMovedInUpdate) {
    Physics::SetGravity({0, 0, 0});
    auto* platform = GameObject::Create("Platform");
    auto* box = DynamicBox("Box", {0, 0, 0});
    box->interpolation = RigidbodyInterpolation::Interpolate;
    // Interpolation writes the box's transform between steps while its parent moves as well, so
    // both movements have to be combined.
    box->transform()->SetParent(platform->transform(), true);
    StepSeconds(0.1f);
    platform->AddComponent<Lifter>();
    StepSeconds(1.0f);
    // 1 s at 1 m/s is 1 m; the tolerance is a little more than one frame's travel of 1/64 m.
    EXPECT_NEAR(platform->transform()->position().y, 1.0f, 0.02f);
    EXPECT_NEAR(box->transform()->position().y, platform->transform()->position().y, 1e-4f)
        << "the platform's moves are not lost to interpolation";
    Physics::SetGravity({0, -9.81f, 0});
}

} // namespace
