// One physics step (Phase::FixedStep: sync, wheels, world step, events) with
// one four-wheel vehicle driving circles among 200 static boxes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace {
using namespace eng;

// Times the physics phase alone in a scene that is built once per call and never reset between
// iterations, so the car keeps moving while it is measured. The engine must be initialised before
// the stage and vehicle are created, and is shut down after the loop. The vehicle builder hands
// back its wheels front pair first, an order the steering set-up depends on.
void BuildStage() {
    auto* ground = GameObject::Create("Ground");
    ground->transform()->localPosition = {0, -0.5f, 0};
    ground->AddComponent<BoxCollider>()->size = {400, 1, 400};
    // A parking lot of props around the driving area.
    for (int i = 0; i < 199; ++i) {
        auto* box = GameObject::Create("Prop");
        // 199 steps of 0.0316 rad come to about 6.29, one full turn, while the radius cycles
        // through 14, 17, 20, 23 and 26. With the ground, that makes 200 boxes.
        float angle = float(i) * 0.0316f;
        float radius = 14.0f + float(i % 5) * 3.0f;
        box->transform()->localPosition = {radius * std::cos(angle), 0.5f, radius * std::sin(angle)};
        box->AddComponent<BoxCollider>()->size = {1.5f, 1.0f, 2.5f};
    }
}

std::vector<WheelCollider*> BuildVehicle() {
    auto* car = GameObject::Create("Car");
    car->transform()->localPosition = {0, 0.3f, 0};
    auto* rb = car->AddComponent<Rigidbody>();
    rb->mass = 1200;
    rb->SetCenterOfMass({0, 0.3f, 0});
    auto* chassis = GameObject::Create("Chassis", car->transform());
    chassis->transform()->localPosition = {0, 0.6f, 0};
    chassis->AddComponent<BoxCollider>()->size = {1.8f, 0.6f, 4.0f};
    for (float end : {1.0f, -1.0f}) { // the two parking markers
        auto* marker = GameObject::Create("Marker", car->transform());
        // At 1.8 from the centre with radius 0.2, each sphere reaches 2.0, level with the end of
        // the 4.0 long chassis.
        marker->transform()->localPosition = {0, 0.6f, 1.8f * end};
        auto* m = marker->AddComponent<SphereCollider>();
        m->isTrigger = true;
        m->radius = 0.2f;
    }
    std::vector<WheelCollider*> wheels;
    for (float z : {1.4f, -1.4f})
        for (float x : {-0.8f, 0.8f}) {
            auto* w = GameObject::Create("Wheel", car->transform());
            w->transform()->localPosition = {x, 0.3f, z};
            wheels.push_back(w->AddComponent<WheelCollider>());
        }
    return wheels;
}

void BM_PhysicsStepVehicleAnd200Boxes(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine::Init({});
    BuildStage();
    auto wheels = BuildVehicle();
    for (int i = 0; i < 4; ++i) {
        wheels[size_t(i)]->motorTorque = 150;
        // Indices 0 and 1 are the wheels at z = 1.4, so those steer while the rear pair stays
        // straight; all four are driven.
        wheels[size_t(i)]->steerAngle = i < 2 ? -25.0f : 0.0f;
    }
    for (int i = 0; i < 128; ++i) Engine::Step(); // settled and rolling
    Physics& physics = Physics::Get();
    // Calling the phase directly keeps the rest of the engine step out of the timing.
    for (auto _ : state) physics.Run(Phase::FixedStep);
    state.SetItemsProcessed(state.iterations());
    Engine::Shutdown();
}
// The function runs anew for each repetition, so every one starts from a rebuilt scene.
BENCHMARK(BM_PhysicsStepVehicleAnd200Boxes)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
