/*
 * Gives physics tests a fresh engine, builders for simple scenes, a recorder of callbacks and a
 * drivable car. Init and Shutdown bracket each test, and the raw pointers the builders return are
 * meant for use between the two. Time moves only through engine frames, which StepSeconds runs in
 * bulk; callbacks raised along the way land in an EventLog, which has to be attached before the
 * event it should catch. Car controls are plain values on the wheels and stay in force until
 * written again.
 */
#pragma once
// Shared set-up for the physics tests: a headless engine (1/64 s frames,
// 0.02 s fixed steps), ground and a small four-wheel test car.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_listener.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace physicstest {

using namespace eng;

struct PhysicsFixture : testing::Test {
    void SetUp() override { Engine::Init({}); }
    void TearDown() override { Engine::Shutdown(); }

    static void StepSeconds(float seconds) {
        // Rounds to the nearest whole frame: 0.1 s becomes int(6.9) = 6 frames, or 0.094 s, so
        // short waits can be slightly less than asked for.
        int frames = int(seconds * 64.0f + 0.5f);
        for (int i = 0; i < frames; ++i) Engine::Step();
    }

    // A static box whose top face is at y = topY.
    static BoxCollider* Ground(float topY = 0.0f, glm::vec3 size = {200, 1, 200}) {
        auto* g = GameObject::Create("Ground");
        g->tag = "Ground";
        // The transform marks the box's centre, so it sits half the height below topY: with the
        // defaults at y = -0.5, spanning -1 to 0.
        g->transform()->localPosition = {0, topY - size.y / 2, 0};
        auto* box = g->AddComponent<BoxCollider>();
        box->size = size;
        return box;
    }

    // The position is the box's centre: a unit box at y = 0.5 stands exactly on a ground at 0.
    static Rigidbody* DynamicBox(const std::string& name, glm::vec3 pos, glm::vec3 size = glm::vec3(1.0f), float mass = 1.0f) {
        auto* go = GameObject::Create(name);
        go->transform()->localPosition = pos;
        auto* rb = go->AddComponent<Rigidbody>();
        rb->mass = mass;
        go->AddComponent<BoxCollider>()->size = size;
        return rb;
    }
};

// Records every callback with the other collider's object name.
class EventLog : public Component, public PhysicsListener {
public:
    // Kept in order of arrival with duplicates, so comparing the whole list checks order and count
    // together.
    std::vector<std::string> events;
    // Copies of enters only, so tests can read speeds and contacts after the callback has
    // returned; exits leave just a line in events.
    std::vector<Collision> collisions;
    void OnTriggerEnter(Collider& other) override { events.push_back("TriggerEnter " + other.gameObject()->name); }
    void OnTriggerExit(Collider& other) override { events.push_back("TriggerExit " + other.gameObject()->name); }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("CollisionEnter " + c.name());
        collisions.push_back(c);
    }
    void OnCollisionExit(const Collision& c) override { events.push_back("CollisionExit " + c.name()); }
    int Count(const std::string& e) const { return int(std::count(events.begin(), events.end(), e)); }
};

// A 1200 kg car: chassis box 1.8 × 0.6 × 4 m, wheels of radius 0.35 m with
// 0.3 m travel at (±0.8, 0.3, ±1.4). Wheels 0, 1 front (left, right), 2, 3 rear.
struct TestCar {
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    std::vector<WheelCollider*> wheels;

    static TestCar Make(glm::vec3 position, float yawDegrees = 0.0f) {
        TestCar car;
        car.root = GameObject::Create("Car");
        car.root->transform()->localPosition = position;
        car.root->transform()->SetLocalEulerAngles({0, yawDegrees, 0});
        car.body = car.root->AddComponent<Rigidbody>();
        car.body->mass = 1200.0f;
        // Level with the wheel mounts, and lower than the chassis box's own centre at 0.6.
        car.body->SetCenterOfMass({0, 0.3f, 0});
        auto* chassis = GameObject::Create("Chassis", car.root->transform());
        chassis->tag = "Player";
        chassis->transform()->localPosition = {0, 0.6f, 0};
        chassis->AddComponent<BoxCollider>()->size = {1.8f, 0.6f, 4.0f};
        // The order matters: Drive steers indices 0 and 1, so the front pair has to come first.
        const glm::vec3 mounts[4] = {{-0.8f, 0.3f, 1.4f}, {0.8f, 0.3f, 1.4f}, {-0.8f, 0.3f, -1.4f}, {0.8f, 0.3f, -1.4f}};
        const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
        for (int i = 0; i < 4; ++i) {
            auto* w = GameObject::Create(names[i], car.root->transform());
            w->transform()->localPosition = mounts[i];
            // Radius and travel are not set here; the 0.35 m and 0.3 m that tests count on are the
            // component's defaults.
            car.wheels.push_back(w->AddComponent<WheelCollider>());
        }
        return car;
    }

    // Overwrites all three controls on each wheel, so a call that passes zero releases whatever an
    // earlier call had set. Negative steer turns left.
    void Drive(float motor, float brake, float steer) {
        for (int i = 0; i < 4; ++i) {
            wheels[size_t(i)]->motorTorque = motor;
            wheels[size_t(i)]->brakeTorque = brake;
            wheels[size_t(i)]->steerAngle = i < 2 ? steer : 0.0f;
        }
    }
    // Signed speed along the car's nose: negative when reversing, and sideways sliding does not
    // count.
    float ForwardSpeed() const { return glm::dot(body->velocity(), root->transform()->forward()); }
};

} // namespace physicstest
