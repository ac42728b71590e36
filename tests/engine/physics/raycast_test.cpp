/*
 * Checks ray queries against colliders: nearest hit, layer masks, reach, triggers, and which part
 * of a compound body is reported. Most scenes are a ground or a box on an axis, so expected
 * distances follow from the box faces. The fixture names one layer before each test and resets it
 * afterwards, and tests turn that name into a mask. Several queries run without any engine step,
 * because a ray has to see colliders where the transforms put them at that moment.
 */
#include <gtest/gtest.h>

#include "engine/physics/layers.h"
#include "physics_fixture.h"

using namespace eng;
using namespace physicstest;

namespace {

struct RaycastTest : PhysicsFixture {
    int groundLayer = 8;
    void SetUp() override {
        // The engine comes up before the layer is named, and TearDown undoes the two in reverse
        // order.
        PhysicsFixture::SetUp();
        LayerMask::SetName(groundLayer, "RaycastCollider");
    }
    void TearDown() override {
        LayerMask::SetName(groundLayer, "");
        PhysicsFixture::TearDown();
    }
};

// Shaped like the camera's screen-point ray.
struct CameraRay {
    // Raycast accepts this type although it is declared only in this test, so the overload works
    // from the shape of the ray and not from a fixed class. The braces at the call fill origin
    // first, then direction.
    glm::vec3 origin, direction;
};

TEST_F(RaycastTest, HitsTheNearestColliderOnTheMaskedLayerWithinReach) {
    auto* ground = Ground(0.0f);
    ground->gameObject()->layer = groundLayer;
    auto* crate = DynamicBox("Crate", {0, 0.5f, 0});
    StepSeconds(0.1f);
    const int groundMask = LayerMask::GetMask({"RaycastCollider"});
    ASSERT_EQ(groundMask, 1 << groundLayer);

    RaycastHit hit;
    // The crate is a unit box centred at 0.5, so its top is at y = 1 and a ray from y = 10 travels
    // 9 m to reach it.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 1000, LayerMask::kAll, &hit));
    EXPECT_EQ(hit.collider, crate->GetComponent<Collider>()) << "the crate is nearest";
    EXPECT_EQ(hit.rigidbody, crate);
    EXPECT_NEAR(hit.distance, 9.0f, 0.01f);
    EXPECT_NEAR(hit.point.y, 1.0f, 0.01f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

    // The same ray and the same hit object as before: the crate's rigidbody must be replaced by
    // null, not left over from the first cast.
    ASSERT_TRUE(Physics::Raycast(CameraRay{{0, 10, 0}, {0, -1, 0}}, 1000, groundMask, &hit));
    EXPECT_EQ(hit.collider, ground) << "the crate's layer is not in the mask";
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.point.y, 0.0f, 0.01f);
    EXPECT_EQ(hit.transform(), ground->transform());
}

TEST_F(RaycastTest, AMissReportsNoHitAndLeavesTheResultAlone) {
    Ground(0.0f)->gameObject()->layer = groundLayer;
    const int groundMask = LayerMask::GetMask({"RaycastCollider"});
    struct Miss {
        const char* why;
        glm::vec3 origin, direction;
        float maxDistance;
        int mask;
    };
    // Each row changes one thing about a ray that would hit, namely from y = 10 straight down onto
    // a ground 10 m away. The second row's reach of 9.5 ends half a metre short.
    const Miss misses[] = {
        {"pointing away", {0, 10, 0}, {0, 1, 0}, 1000, groundMask},
        {"beyond the maximum distance", {0, 10, 0}, {0, -1, 0}, 9.5f, groundMask},
        {"layer not in the mask", {0, 10, 0}, {0, -1, 0}, 1000, 1 << 3},
        {"zero direction", {0, 10, 0}, {0, 0, 0}, 1000, groundMask},
        {"zero distance", {0, 10, 0}, {0, -1, 0}, 0, groundMask},
    };
    for (const Miss& m : misses) {
        RaycastHit hit;
        // No real hit can have a negative distance, so any write to the result would show.
        hit.distance = -7;
        EXPECT_FALSE(Physics::Raycast(m.origin, m.direction, m.maxDistance, m.mask, &hit)) << m.why;
        EXPECT_EQ(hit.distance, -7) << m.why;
    }
    // Also the counterpart to the table: the ground is there and in the mask, so the rows above
    // miss for the reasons they name.
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -2, 0}, 10.5f, groundMask)) << "direction need not be unit length";
}

TEST_F(RaycastTest, TriggersAreSkippedUnlessAskedFor) {
    Ground(0.0f);
    auto* zone = GameObject::Create("Zone");
    // The zone spans y = 1.5 to 2.5, so the ray passes through it before it gets to the ground.
    zone->transform()->localPosition = {0, 2, 0};
    auto* box = zone->AddComponent<BoxCollider>();
    box->isTrigger = true;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100, LayerMask::kAll, &hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Ground");
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100, LayerMask::kAll, &hit, QueryTriggers::Collide));
    EXPECT_EQ(hit.collider, box);
}

TEST_F(RaycastTest, SeesCollidersWhereCodeJustPutThemBeforeAnyStep) {
    auto* wall = GameObject::Create("Wall");
    wall->AddComponent<BoxCollider>();
    EXPECT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, 10, LayerMask::kAll)) << "a new collider is there at once";
    // No frame runs between this move and the next query, so the query itself has to pick up the
    // new transform.
    wall->transform()->localPosition = {20, 0, 0};
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, 10, LayerMask::kAll)) << "moved away";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({20, 0, -5}, {0, 0, 1}, 10, LayerMask::kAll, &hit));
    // The ray starts at z = -5 and the unit box's near face is at z = -0.5, hence 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
    EXPECT_FALSE(Physics::Raycast({20, 0, 5}, {0, 0, 1}, 10, LayerMask::kAll)) << "starting beyond it";
}

TEST_F(RaycastTest, ReportsThePartOfABodyThatWasHit) {
    auto* root = GameObject::Create("Truck");
    root->AddComponent<Rigidbody>()->useGravity = false;
    auto* cab = GameObject::Create("Cab", root->transform());
    cab->transform()->localPosition = {0, 0, 2};
    cab->AddComponent<BoxCollider>();
    auto* bed = GameObject::Create("Bed", root->transform());
    bed->transform()->localPosition = {0, 0, -2};
    // The layer is set on this child alone; the cab keeps its own, which the masked query below
    // depends on.
    bed->layer = groundLayer;
    auto* bedBox = bed->AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, -2}, {0, -1, 0}, 10, LayerMask::kAll, &hit));
    EXPECT_EQ(hit.collider, bedBox);
    EXPECT_FALSE(Physics::Raycast({0, 5, 2}, {0, -1, 0}, 10, 1 << groundLayer)) << "the cab is on another layer";
    ASSERT_TRUE(Physics::Raycast({0, 5, 2}, {0, -1, 0}, 10, LayerMask::kAll, &hit));
    EXPECT_EQ(hit.collider->gameObject(), cab);
}

// Runs without the fixture, so the layer names have to work with no engine started.
TEST(LayerMaskTest, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    LayerMask::SetName(9, "Units");
    // A mask is an int with one bit per layer, so 40 lies out of range and naming it has no
    // effect.
    LayerMask::SetName(40, "Ignored");
    EXPECT_EQ(LayerMask::LayerToName(9), "Units");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // The unknown name adds no bit: 1 | 512 = 513.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Units", "Nowhere"}), 1 | (1 << 9));
    LayerMask::SetName(9, "");
    EXPECT_EQ(LayerMask::NameToLayer("Units"), -1);
}

} // namespace
