// parkhaven_vehicle_scene: a window with one drivable vehicle in a car park.
//
//   parkhaven_vehicle_scene [--vehicle N] [--shots DIR] [--frames N]
//
// Arrow keys drive (up accelerates, left/right steer), space is the hand
// brake, R flips the reverse gear, C cycles the camera views. --shots drives
// a few seconds by itself and writes one PNG per camera view (back.png,
// top.png, front.png, side.png, interior.png) to DIR, then quits.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/presentation.h"
#include "engine/templates/assets.h"
#include "vehicle/CameraSmoothFollow.h"
#include "vehicle/VehicleItemBaseCtrl.h"
#include "vehicle/VehicleTestScene.h"

namespace {
int Usage() {
    std::fprintf(stderr, "usage: parkhaven_vehicle_scene [--vehicle 0..5] [--shots DIR] [--frames N]\n");
    return 2;
}

// Scripted frames advance a fixed 1/60 s each, however fast they draw.
bool Steps(int frames) {
    for (int i = 0; i < frames; ++i) {
        eng::Engine::Step(1.0f / 60.0f);
        if (eng::Engine::QuitRequested()) return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv) {
    int vehicleIndex = 0;
    long frames = 0;
    std::string shots;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--vehicle" && i + 1 < argc) {
            char* end = nullptr;
            vehicleIndex = int(std::strtol(argv[++i], &end, 10));
            if (*end || vehicleIndex < 0 || vehicleIndex >= int(VehicleTestScene::VehicleTemplates().size())) return Usage();
        } else if (a == "--shots" && i + 1 < argc) {
            shots = argv[++i];
        } else if (a == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            frames = std::strtol(argv[++i], &end, 10);
            if (*end || frames < 0) return Usage();
        } else {
            return Usage();
        }
    }

    eng::EngineConfig cfg;
    cfg.headless = false;
    eng::Engine::Init(cfg);
    eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
    eng::Assets::AddOverlayRoot(PARKHAVEN_GEN_ASSETS);
    eng::Engine::SetBackend(eng::CreateSdlBackend(1280, 720, "Parkhaven - vehicle test"));
    eng::InstallPresentation();

    VehicleItemBaseCtrl* vehicle = nullptr;
    eng::SceneManager::Register("VehicleTest", [&](eng::Scene&) { vehicle = VehicleTestScene::Build(vehicleIndex); });
    eng::SceneManager::LoadScene("VehicleTest");
    if (!vehicle) {
        eng::Engine::Shutdown();
        return 1;
    }

    int rc = 0;
    if (!shots.empty()) {
        std::filesystem::create_directories(shots);
        // Drive off a little so the wheels turn and the views see a moving car.
        if (auto* driver = eng::GameObject::Find("VehicleTest"))
            if (auto* d = driver->GetComponent<VehicleTestScene::VehicleTestDriver>()) d->autoDrive = true;
        Steps(240);
        const char* names[] = {"back", "top", "front", "side", "interior"};
        auto* cam = CameraSmoothFollow::instance.Get();
        for (int v = 0; v < 5 && cam; ++v) {
            cam->SetCameraAngle(static_cast<CameraSmoothFollow::CameraAngleType>(v));
            if (!Steps(60)) break;
            std::string path = (std::filesystem::path(shots) / (std::string(names[v]) + ".png")).string();
            if (!eng::CaptureFrame(path)) rc = 1;
            else std::printf("wrote %s\n", path.c_str());
        }
    } else {
        eng::Engine::Run(frames, 0.0);
    }
    eng::Engine::Shutdown();
    return rc;
}
