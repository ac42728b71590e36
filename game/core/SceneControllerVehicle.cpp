// SceneController, vehicle half: the pieces the level flow relies on (removing
// the driven vehicle, the camera hand-back, pose recording, hiding the menu
// scene). The driving stage fills in the rest of this half.
#include "core/SceneController.h"
#include "vehicle/CameraSmoothFollow.h"
#include "vehicle/VehicleItemBaseCtrl.h"

void SceneController::UnloadCurrentVehicle() {
    VehicleItemBaseCtrl* v = currentVehicle.Get();
    // With no vehicle the camera is not touched here; UnloadMission calls SceneCameraUnload
    // separately for that case.
    if (!v) return;
    eng::GameObject::Destroy(v->gameObject());
    currentVehicle.Reset();
    if (CameraSmoothFollow* cam = CameraSmoothFollow::instance.Get()) {
        // The followed vehicle is being destroyed, so the camera lets go of it before it unloads.
        cam->target.Reset();
        cam->Unload();
    }
}

void SceneController::SceneCameraUnload() {
    if (CameraSmoothFollow* cam = CameraSmoothFollow::instance.Get()) cam->isInitialized = false;
}

void SceneController::StartStoreVehiclePositionAndDirection() {
    // The method is found by this text, so it must match the method's name and the text in
    // CancelInvoke. First call after 2 seconds, then every 2 seconds.
    InvokeRepeating("_StoreVehiclePositionAndDirection", 2.0f, 2.0f);
}

void SceneController::StopStoreVehiclePositionAndDirection() { CancelInvoke("_StoreVehiclePositionAndDirection"); }

void SceneController::_StoreVehiclePositionAndDirection() {
    // Trimming before adding keeps at most two poses: with those from seconds 2 and 4 stored, the
    // call at second 6 drops the first and keeps 4 and 6.
    if (_storedVehiclePositions.size() > 1) {
        _storedVehiclePositions.erase(_storedVehiclePositions.begin());
        if (!_storedVehicleDirections.empty()) _storedVehicleDirections.erase(_storedVehicleDirections.begin());
    }
    VehicleItemBaseCtrl* v = currentVehicle.Get();
    if (!v) return;
    _storedVehiclePositions.push_back(v->transform()->position());
    _storedVehicleDirections.push_back(v->transform()->forward());
}

void SceneController::_UnloadMainMenuVehicle() {
    if (VehicleItemBaseCtrl* v = currentMainMenuVehicle.Get()) eng::GameObject::Destroy(v->gameObject());
}

void SceneController::UnloadMainMenuScene() {
    _UnloadMainMenuVehicle();
    if (CameraSmoothFollow* cam = CameraSmoothFollow::instance.Get()) cam->StopCameraPanTween();
}

void SceneController::DeactivateMainMenuScene() {
    if (eng::GameObject* m = MainMenuSceneContainer.Get()) m->SetActive(false);
    // The container is only hidden, but the menu vehicle is destroyed.
    UnloadMainMenuScene();
}
