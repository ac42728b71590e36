// SceneController, vehicle half: creating and removing the driven vehicle,
// the camera hand-over, the reverse camera, counting collisions, recording
// the vehicle's pose every 2 s and restoring it after a lost drive, and the
// 3D menu scene the hub shows.
#include <glm/gtc/quaternion.hpp>

#include "battle/play/CameraController.h"
#include "core/CoreServices.h"
#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "core/SoundController.h"
#include "core/Utils.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/UIController.h"
#include "ui/VillageWindowCtrl.h"
#include "vehicle/CameraSmoothFollow.h"
#include "vehicle/InputSystem.h"
#include "vehicle/StageItemBaseCtrl.h"
#include "vehicle/VehicleItemBaseCtrl.h"

namespace {
CameraSmoothFollow* Cam() { return CameraSmoothFollow::instance.Get(); }
GameOverlayWindowCtrl* Hud() { return GameOverlayWindowCtrl::instance.Get(); }

// A rotation that faces `direction` on the ground plane (+Z forward).
glm::quat FacingOnGround(glm::vec3 direction) {
    direction.y = 0.0f;
    if (glm::length(direction) < 1e-5f) return glm::quat(1, 0, 0, 0);
    direction = glm::normalize(direction);
    const float yaw = glm::degrees(std::atan2(direction.x, direction.z));
    return eng::Transform::Euler({0.0f, yaw, 0.0f});
}
} // namespace

// ---- the driven vehicle ----
void SceneController::InitVehicle(int vehicleIndex, const glm::vec3& position, const glm::vec3& direction) {
    UnloadCurrentVehicle();
    if (vehicleIndex < 0 || vehicleIndex >= int(Vehicles.size())) {
        eng::Log::Error("No vehicle template for vehicle index " + std::to_string(vehicleIndex));
        if (Vehicles.empty()) return;
        vehicleIndex = 0;
    }
    eng::GameObject* go = Utils::CreateInstance(Vehicles[size_t(vehicleIndex)], transform(), true);
    VehicleItemBaseCtrl* v = go ? go->GetComponent<VehicleItemBaseCtrl>() : nullptr;
    if (!v) {
        eng::Log::Error("Vehicle template has no VehicleItemBaseCtrl: " + Vehicles[size_t(vehicleIndex)]);
        if (go) eng::GameObject::Destroy(go);
        return;
    }
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(FacingOnGround(direction));
    currentVehicle = v;

    // Collisions count for the driven vehicle only (see OnVehicleCollision).
    if (_vehicleCollisionSubscription == 0) {
        eng::Handle<SceneController> self(this);
        _vehicleCollisionSubscription = VehicleItemBaseCtrl::onCollisionReported.Subscribe(
            [self](VehicleItemBaseCtrl& reporter) {
                SceneController* sc = self.Get();
                if (sc && sc->currentVehicle.Get() == &reporter) sc->OnVehicleCollision();
            },
            Id());
    }
    // A new vehicle starts with no marker in any slot.
    if (StageItemBaseCtrl* s = stage.Get()) s->ResetParkingMarkers();

    if (CameraSmoothFollow* cam = Cam()) {
        cam->target = v->CameraTarget;
        cam->Init();
    }
}

void SceneController::UnloadCurrentVehicle() {
    VehicleItemBaseCtrl* v = currentVehicle.Get();
    if (!v) return;
    // Out of the world at once: destruction waits for the end of the frame,
    // and a new vehicle placed at the same spot meanwhile would hit this one.
    v->gameObject()->SetActive(false);
    eng::GameObject::Destroy(v->gameObject());
    currentVehicle.Reset();
    if (CameraSmoothFollow* cam = Cam()) {
        cam->target.Reset();
        cam->Unload();
    }
}

std::string SceneController::GetVehicleItem(int vehicleIndex) const {
    if (vehicleIndex < 0 || vehicleIndex >= int(Vehicles.size())) return {};
    return Vehicles[size_t(vehicleIndex)];
}

// ---- camera ----
void SceneController::SceneCameraInitialized() {
    if (CameraSmoothFollow* cam = Cam()) cam->isInitialized = true;
    if (GameOverlayWindowCtrl* hud = Hud()) {
        if (eng::GameObject* c = hud->Container.Get()) c->SetActive(true);
        hud->OnChangeCameraAngle();
    }
}

void SceneController::SceneCameraUnload() {
    if (CameraSmoothFollow* cam = Cam()) cam->isInitialized = false;
}

void SceneController::OnToggleReverse() {
    InputSystem* input = InputSystem::instance.Get();
    const bool reverse = input && input->IsReversing();
    VehicleItemBaseCtrl* v = currentVehicle.Get();
    if (CameraSmoothFollow* cam = Cam(); cam && v) {
        const bool interior = cam->GetCurrentCameraAngle() == CameraSmoothFollow::CameraAngleType::INTERIOR;
        cam->target = reverse && !interior ? v->ReverseCameraTarget : v->CameraTarget;
    }
    if (SoundController* sound = SoundController::instance.Get()) {
        if (reverse) sound->PlayReverseSound();
        else sound->StopReverseSound();
    }
}

// ---- collisions ----
void SceneController::OnVehicleCollision() {
    eng::Input::Vibrate();
    // Only a running level counts (a collision during the pause after the
    // last slot, or after a defeat, changes nothing).
    if (!missionStarted) return;
    GameOverlayWindowCtrl* hud = Hud();
    if (!LocalStore::GetDataBool("collision_tip_showed", false) && hud) {
        hud->ShowCollisionTip();
        return;
    }
    if (currentMission < 3) return;
    ++_collisionCount;
    if (hud) hud->RefreshVehicleCollision();
    if (_collisionCount >= 2) Defeated();
}

// ---- pose recording and restore ----
void SceneController::StartStoreVehiclePositionAndDirection() {
    // One recording at a time: a second set-up (a restore) restarts it.
    CancelInvoke("_StoreVehiclePositionAndDirection");
    InvokeRepeating("_StoreVehiclePositionAndDirection", 2.0f, 2.0f);
}

void SceneController::StopStoreVehiclePositionAndDirection() { CancelInvoke("_StoreVehiclePositionAndDirection"); }

void SceneController::_StoreVehiclePositionAndDirection() {
    VehicleItemBaseCtrl* v = currentVehicle.Get();
    if (!v) return;
    // A pose against an obstacle would restore straight into another hit.
    if (v->IsTouchingObstacle()) return;
    if (_storedVehiclePositions.size() > 1) _storedVehiclePositions.erase(_storedVehiclePositions.begin());
    if (_storedVehicleDirections.size() > 1) _storedVehicleDirections.erase(_storedVehicleDirections.begin());
    _storedVehiclePositions.push_back(v->transform()->position());
    _storedVehicleDirections.push_back(v->transform()->forward());
}

void SceneController::RestoreVehiclePosition() {
    if (_storedVehiclePositions.size() < 2 || _storedVehicleDirections.size() < 2) {
        // Nothing to go back to: the level ends as a refused restore would.
        eng::Log::Warning("No recorded position to restore");
        OnCloseRestorePosiotionWindow();
        return;
    }
    const glm::vec3 position = _storedVehiclePositions.front();
    const glm::vec3 direction = _storedVehicleDirections.front();
    InitVehicle(LocalStore::GetDataInt("vehicle_index", 0), position, direction);
    // The HUD is set up again before anything touches it: its set-up resets
    // the collision count and restarts the recording, and hides the controls
    // that the camera hand-over shows again.
    if (UIController* ui = UIController::instance.Get()) ui->ShowGameOverlayWindow();
    SceneCameraInitialized();
    if (GameOverlayWindowCtrl* hud = Hud())
        if (eng::GameObject* c = hud->Container.Get()) c->SetActive(true);
    missionStarted = true;
}

// ---- menu scene ----
void SceneController::ActivateMainMenuScene() {
    if (!MainMenuSceneContainer && !resourceData.MainMenuSceneContainer.empty()) {
        MainMenuSceneContainer = Utils::CreateInstance(resourceData.MainMenuSceneContainer, transform(), true);
        if (eng::GameObject* m = MainMenuSceneContainer.Get()) {
            if (eng::Transform* t = m->transform()->FindDeepChild("MainMenuCameraPosition"))
                MainMenuCameraPosition = t->gameObject();
            if (eng::Transform* t = m->transform()->FindDeepChild("StickerSelectionCameraTarget"))
                StickerSelectionCameraTarget = t->gameObject();
        }
    }
    if (eng::GameObject* m = MainMenuSceneContainer.Get()) m->SetActive(true);
    CameraController* battleCam = CameraController::instance.Get();
    eng::GameObject* mainCam = battleCam ? battleCam->MainCamera.Get() : nullptr;
    if (eng::GameObject* pose = MainMenuCameraPosition.Get(); mainCam && pose) {
        mainCam->transform()->SetPosition(pose->transform()->position());
        mainCam->transform()->SetEulerAngles(pose->transform()->eulerAngles());
    }
    LoadMainMenuScene();
}

void SceneController::DeactivateMainMenuScene() {
    if (eng::GameObject* m = MainMenuSceneContainer.Get()) m->SetActive(false);
    UnloadMainMenuScene();
}

void SceneController::LoadMainMenuScene() {
    _UnloadMainMenuVehicle();
    // The hub's selection, which may be a locked vehicle being looked at.
    VillageWindowCtrl* village = VillageWindowCtrl::instance.Get();
    _LoadMainMenuVehicle(village ? village->GetSelectedVehicleIndex() : LocalStore::GetDataInt("vehicle_index", 0));
    if (CameraSmoothFollow* cam = Cam()) cam->StartCameraPanTween();
}

void SceneController::UnloadMainMenuScene() {
    _UnloadMainMenuVehicle();
    if (CameraSmoothFollow* cam = Cam()) cam->StopCameraPanTween();
}

void SceneController::_LoadMainMenuVehicle(int vehicleIndex) {
    eng::GameObject* menu = MainMenuSceneContainer.Get();
    eng::Transform* parent = menu ? menu->transform()->FindDeepChild("VehicleParent") : nullptr;
    const std::string path = GetVehicleItem(vehicleIndex);
    if (!parent || path.empty()) return;
    eng::GameObject* go = Utils::CreateInstance(path, parent, true);
    if (!go) return;
    go->transform()->localPosition = glm::vec3(0.0f);
    go->transform()->localScale = glm::vec3(1.0f);
    go->transform()->localRotation = glm::quat(1, 0, 0, 0);
    currentMainMenuVehicle = go->GetComponent<VehicleItemBaseCtrl>();
}

void SceneController::_UnloadMainMenuVehicle() {
    if (VehicleItemBaseCtrl* v = currentMainMenuVehicle.Get()) eng::GameObject::Destroy(v->gameObject());
}

void SceneController::LoadVehiclesForPromo() {
    VehicleItemBaseCtrl* current = currentVehicle.Get();
    if (!current) return;
    const struct {
        int index;
        float behind;
        bool right;
    } promo[] = {{0, 10.0f, true}, {2, 15.0f, false}};
    for (const auto& p : promo) {
        const std::string path = GetVehicleItem(p.index);
        if (path.empty()) continue;
        eng::GameObject* go = Utils::CreateInstance(path, transform(), true);
        VehicleItemBaseCtrl* v = go ? go->GetComponent<VehicleItemBaseCtrl>() : nullptr;
        if (!v) continue;
        if (auto* box = go->GetComponent<eng::BoxCollider>()) box->isTrigger = true;
        go->transform()->SetPosition(current->transform()->position() - p.behind * current->transform()->forward());
        go->transform()->SetEulerAngles(current->transform()->eulerAngles());
        if (p.right) v->DriveAutoForRight();
        else v->DriveAutoForLeft();
    }
}
