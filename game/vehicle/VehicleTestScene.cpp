/*
 * Builds a car park out of boxes, cones and vehicle templates, then puts one drivable car and a
 * follow camera in it. Build places the static scenery first, then the parked cars, the driven
 * car, the camera, and last a marker object carrying both VehicleTest and VehicleTestDriver. From
 * then on the driver's Update finds the car through that marker, gathers keys or scripted input
 * into InputSystem::Controls, and passes the combined result to the car's Move.
 */
#include "vehicle/VehicleTestScene.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderers.h"
#include "engine/templates/templates.h"
#include "vehicle/CameraSmoothFollow.h"
#include "vehicle/InputSystem.h"
#include "vehicle/VehicleItemAudioCtrl.h"
#include "vehicle/VehicleItemBaseCtrl.h"
#include "vehicle/VehicleTest.h"

namespace VehicleTestScene {

// The order matters: Build's argument and the second number of each parked pair are positions in
// this list.
const std::vector<std::string>& VehicleTemplates() {
    static const std::vector<std::string> list = {
        "Prefabs/Vehicles/VehicleCityHatch", "Prefabs/Vehicles/VehicleDeliveryVan", "Prefabs/Vehicles/VehiclePickup",
        "Prefabs/Vehicles/VehicleSportsCoupe", "Prefabs/Vehicles/VehicleSchoolBus", "Prefabs/Vehicles/VehicleFireTruck"};
    return list;
}

namespace {
eng::GameObject* Block(const char* name, glm::vec3 size, glm::vec3 position, eng::Color color, const char* tag,
                       bool collide) {
    auto* go = eng::GameObject::Create(name);
    go->tag = tag;
    go->transform()->localPosition = position;
    auto* r = go->AddComponent<eng::MeshRenderer>();
    r->mesh = eng::Mesh::Box(size);
    r->material = std::make_shared<eng::Material>(eng::ShaderKind::Lit);
    r->material->color = color;
    if (collide) go->AddComponent<eng::BoxCollider>()->size = size;
    return go;
}

eng::GameObject* Cone(glm::vec3 position) {
    auto* go = eng::GameObject::Create("Cone");
    go->tag = "IgnoreCollision";
    go->transform()->localPosition = position;
    auto* r = go->AddComponent<eng::MeshRenderer>();
    auto mesh = eng::Mesh::Cylinder(0.18f, 0.6f, 12);
    r->mesh = mesh;
    r->material = std::make_shared<eng::Material>(eng::ShaderKind::Lit);
    r->material->color = eng::Color::Hex(0xff7a1a);
    go->AddComponent<eng::BoxCollider>()->size = {0.36f, 0.6f, 0.36f};
    return go;
}
} // namespace

VehicleItemBaseCtrl* Build(int vehicleIndex) {
    const auto& templates = VehicleTemplates();
    // An index outside the list falls back to the first vehicle instead of failing.
    if (vehicleIndex < 0 || vehicleIndex >= int(templates.size())) vehicleIndex = 0;

    eng::RenderSettings::ambientLight = eng::Color(0.46f, 0.48f, 0.52f);
    auto* sun = eng::GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50.0f, -35.0f, 0.0f});
    sun->AddComponent<eng::Light>()->intensity = 0.9f;

    // Asphalt with a grass verge, bays ahead of the car and a wall behind them.
    Block("Ground", {240, 1, 240}, {0, -0.5f, 0}, eng::Color::Hex(0x4a4e55), "Ground", true);
    // The top lies at -0.56 + 0.45 = -0.11, below the ground's top at 0, so the verge shows only
    // beyond the 240-wide asphalt. It has no collider.
    Block("Verge", {400, 0.9f, 400}, {0, -0.56f, 0}, eng::Color::Hex(0x5d8a3f), "Ground", false);
    // Nine lines from x = -12 to 12, 3 apart, bound eight bays. Each runs from z = 15.4 to 20.6,
    // where BayFront closes them.
    for (int i = 0; i <= 8; ++i) {
        float x = -12.0f + 3.0f * float(i);
        Block("BayLine", {0.12f, 0.02f, 5.2f}, {x, 0.01f, 18.0f}, eng::Color::Hex(0xf2f2f2), "Ground", false);
    }
    Block("BayFront", {24.1f, 0.02f, 0.12f}, {0, 0.01f, 20.6f}, eng::Color::Hex(0xf2f2f2), "Ground", false);
    Block("Wall", {30, 1.2f, 0.4f}, {0, 0.6f, 23.0f}, eng::Color::Hex(0xb7b2a8), "Untagged", true);
    for (int i = 0; i < 6; ++i) Cone({-5.0f, 0.3f, -2.0f + 2.5f * float(i)});

    // Parked cars in some bays (not driven, engines off).
    const int parked[][2] = {{0, 3}, {2, 1}, {4, 5}, {6, 2}}; // bay, vehicle index
    for (auto& p : parked) {
        eng::GameObject::BeginConstruction();
        eng::GameObject* car = eng::Templates::Instantiate(templates[size_t(p[1])]);
        if (car) {
            car->tag = "PropsVehicle";
            // The extra 1.5 centres the car between two lines: bay 2 gives -12 + 6 + 1.5 = -4.5.
            car->transform()->localPosition = {-12.0f + 3.0f * float(p[0]) + 1.5f, 0.02f, 18.2f};
            if (auto* a = car->GetComponent<VehicleItemAudioCtrl>()) a->SetEnabled(false);
        }
        // Outside the null test, so the Begin/End pair stays balanced when a template does not
        // load.
        eng::GameObject::EndConstruction();
    }

    eng::GameObject* car = eng::Templates::Instantiate(templates[size_t(vehicleIndex)]);
    // The scenery and parked cars already stand at this point; only the camera, marker and driver
    // are left out.
    if (!car) {
        eng::Log::Error("VehicleTestScene: cannot load " + templates[size_t(vehicleIndex)]);
        return nullptr;
    }
    car->transform()->localPosition = {0, 0.02f, -6.0f};
    auto* vehicle = car->GetComponent<VehicleItemBaseCtrl>();

    auto* camGo = eng::GameObject::Create("MainCamera");
    camGo->tag = "MainCamera";
    eng::GameObject::BeginConstruction();
    auto* camera = camGo->AddComponent<eng::Camera>();
    camera->farClipPlane = 600.0f;
    camera->backgroundColor = eng::Color::Hex(0x9cc3e6);
    auto* follow = camGo->AddComponent<CameraSmoothFollow>();
    follow->distance = 8.0f;
    follow->height = 3.2f;
    eng::GameObject::EndConstruction();
    // Starts where following would put it: the car's z of -6 less the distance of 8 gives -14, at
    // the follow height of 3.2.
    camGo->transform()->SetPosition({0, 3.2f, -14.0f});
    follow->currentCamera = camera;
    follow->vehicle = vehicle;
    // The vehicle's own Awake may still be held back by the scene build.
    follow->carRigidBody = vehicle->GetComponent<eng::Rigidbody>();
    follow->target = vehicle->CameraTarget;
    follow->SetCameraAngle(CameraSmoothFollow::CameraAngleType::BACK);
    // Set last, once the camera, vehicle, body and target are all assigned.
    follow->isInitialized = true;

    auto* marker = eng::GameObject::Create("VehicleTest");
    // Both components must share one object, because the driver looks up VehicleTest with
    // GetComponent on its own object.
    marker->AddComponent<VehicleTest>()->Vehicle = vehicle;
    marker->AddComponent<VehicleTestDriver>();
    return vehicle;
}

const eng::FieldTable& VehicleTestDriver::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<VehicleTestDriver>()
        .Add("reversing", &VehicleTestDriver::reversing)
        .Add("autoDrive", &VehicleTestDriver::autoDrive);
    return table;
}

void VehicleTestDriver::Update() {
    auto* marker = GetComponent<VehicleTest>();
    VehicleItemBaseCtrl* v = marker ? marker->Vehicle.Get() : nullptr;
    // Without a marker, or once its handle no longer yields a vehicle, the driver does nothing.
    if (!v) return;
    auto* cam = CameraSmoothFollow::instance.Get();
    if (eng::Input::GetKeyDown(eng::KeyCode::C) && cam) cam->ChangeCamera();
    if (eng::Input::GetKeyDown(eng::KeyCode::R)) {
        reversing = !reversing;
        // As the scene controller does on the gear selector: look the way the car goes.
        if (cam && cam->GetCurrentCameraAngle() != CameraSmoothFollow::CameraAngleType::INTERIOR)
            cam->target = reversing ? v->ReverseCameraTarget : v->CameraTarget;
    }
    InputSystem::Controls c;
    c.up = eng::Input::GetKey(eng::KeyCode::UpArrow);
    c.right = eng::Input::GetKey(eng::KeyCode::RightArrow);
    c.left = eng::Input::GetKey(eng::KeyCode::LeftArrow);
    c.space = eng::Input::GetKey(eng::KeyCode::Space);
    if (autoDrive) {
        // Advances only while autoDrive is set and is never reset here, so the script plays once
        // and then holds the brake.
        _time += eng::Time::deltaTime();
        c.hud = true;
        // A short S-bend at walking pace, then a stop with the wheels turned.
        const bool rolling = _time < 3.0f;
        // Throttle is cut at a speed of 7 and returns below it, which holds a slow roll for the
        // first 3 seconds.
        c.hudThrottle = rolling && v->currentSpeed < 7.0f;
        c.hudBrake = !rolling;
        // Swings between -0.4 and 0.4 about every 3.14 seconds, and goes on after the brake is
        // applied.
        c.hudSteer = 0.4f * std::sin(_time * 2.0f);
    }
    InputSystem::Result r = InputSystem::Combine(c, reversing);
    // Runs every frame even with no key held, so letting go of a key reaches the car too.
    v->Move(r.motor, r.steer, r.hand);
}

} // namespace VehicleTestScene

PARKHAVEN_COMPONENT(VehicleTestScene::VehicleTestDriver);
