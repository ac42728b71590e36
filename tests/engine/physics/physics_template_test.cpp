/*
 * Checks that physics components can be described in template data: a small vehicle is parsed from
 * JSON, instantiated and compared field by field, then copied and compared again. A second test
 * feeds in descriptions with one bad value each and expects no object and at least one error.
 * Loading reports problems through the errors vector and a null result, so both are looked at.
 */
#include <gtest/gtest.h>

#include "engine/templates/templates.h"
#include "physics_fixture.h"

using namespace eng;
using namespace physicstest;

namespace {
using PhysicsTemplateTest = PhysicsFixture;

// A vehicle declares its body, colliders and wheels in data.
const char* kCarTemplate = R"({
  "name": "Van",
  "components": [{"type": "Rigidbody", "mass": 900, "drag": 0.1, "interpolation": "Interpolate",
                  "constraints": "None", "autoCenterOfMass": false, "centerOfMass": [0, 0.25, 0]}],
  "children": [
    {"name": "Body", "transform": {"position": [0, 0.6, 0]},
     "components": [{"type": "BoxCollider", "size": [1.6, 0.6, 3.6]}]},
    {"name": "FrontMarker", "tag": "ParkingTriggerFront", "transform": {"position": [0, 0.6, 1.7]},
     "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.2}]},
    {"name": "Wheel", "transform": {"position": [-0.7, 0.3, 1.2]},
     "components": [{"type": "WheelCollider", "radius": 0.32, "suspensionDistance": 0.25,
                     "suspensionSpring": {"spring": 30000, "damper": 4000},
                     "forwardFriction": {"extremumValue": 1.2, "stiffness": 0.9},
                     "sidewaysFriction": {"asymptoteValue": 0.6}}]}
  ]
})";

TEST_F(PhysicsTemplateTest, BodiesCollidersAndWheelsLoadFromTemplates) {
    std::vector<std::string> errors;
    GameObject* van = Templates::InstantiateJson(Json::parse(kCarTemplate), "test:Van", nullptr, &errors);
    // The message guards against an empty vector, since a null result without an error would
    // otherwise index past its end.
    ASSERT_NE(van, nullptr) << (errors.empty() ? "" : errors[0]);
    auto* rb = van->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->mass, 900);
    EXPECT_EQ(rb->interpolation, RigidbodyInterpolation::Interpolate);
    EXPECT_EQ(rb->centerOfMass(), glm::vec3(0, 0.25f, 0));
    auto* marker = van->transform()->Find("FrontMarker")->gameObject()->GetComponent<SphereCollider>();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->isTrigger);
    // The marker sits on a child without a body of its own, so this shows that a collider attaches
    // to the Rigidbody on its parent.
    EXPECT_EQ(marker->attachedRigidbody(), rb);
    auto* wheel = van->GetComponentInChildren<WheelCollider>();
    ASSERT_NE(wheel, nullptr);
    // Differs from the 0.35 that a wheel has when nothing is set, so a loader that skipped the
    // field would fail here. The f suffix matters: 0.32 as a double is not equal to the nearest
    // float.
    EXPECT_EQ(wheel->radius, 0.32f);
    EXPECT_EQ(wheel->suspensionSpring.spring, 30000);
    EXPECT_EQ(wheel->forwardFriction.extremumValue, 1.2f);
    EXPECT_EQ(wheel->forwardFriction.stiffness, 0.9f);
    // The template gives forwardFriction only extremumValue and stiffness, so a partly filled
    // block must not reset its other fields.
    EXPECT_EQ(wheel->forwardFriction.asymptoteSlip, 0.8f) << "unset fields keep their defaults";
    EXPECT_EQ(wheel->sidewaysFriction.asymptoteValue, 0.6f);

    // The copy a scene makes of a loaded vehicle keeps the same data.
    GameObject* copy = Templates::Instantiate(van);
    ASSERT_NE(copy, nullptr);
    // The centre of mass is reached through methods rather than a plain field such as mass, so the
    // copy is checked for it separately.
    EXPECT_EQ(copy->GetComponent<Rigidbody>()->centerOfMass(), glm::vec3(0, 0.25f, 0));
    EXPECT_EQ(copy->GetComponentInChildren<WheelCollider>()->suspensionSpring.damper, 4000);
}

TEST_F(PhysicsTemplateTest, BadPhysicsValuesAreLoadErrors) {
    // Each text is well-formed JSON, so parsing succeeds and the refusal has to come from the
    // loader: a negative mass, an unknown axis, an unknown key in a nested block and an unknown
    // enum name.
    const char* bad[] = {
        R"({"name": "A", "components": [{"type": "Rigidbody", "mass": -1}]})",
        R"({"name": "B", "components": [{"type": "CapsuleCollider", "direction": "W"}]})",
        R"({"name": "C", "components": [{"type": "WheelCollider", "forwardFriction": {"grip": 1}}]})",
        R"({"name": "D", "components": [{"type": "Rigidbody", "interpolation": "Sometimes"}]})",
    };
    for (const char* text : bad) {
        // A new vector for each case, so an error left by an earlier text cannot satisfy the check
        // for a later one.
        std::vector<std::string> errors;
        EXPECT_EQ(Templates::InstantiateJson(Json::parse(text), "test:bad", nullptr, &errors), nullptr) << text;
        EXPECT_FALSE(errors.empty()) << text;
    }
}

} // namespace
