// SceneController, battle half: courage and rage points, the parallax pan,
// drag-and-drop disarm and the template pools' reset.
#include "battle/play/CameraController.h"
#include "battle/play/GameObjectPooler.h"
#include "battle/play/StageItemBgPrefabCtrl.h"
#include "core/SceneController.h"

void SceneController::SetCurrentCouragePoints(int value) {
    _currentCouragePoints = value;
    OnChangeCouragePointsCountEvent.Raise();
}

void SceneController::SetCurrentRagePoints(int value) {
    _currentRagePoints = value;
    OnChangeRagePointsEvent.Raise();
}

void SceneController::OnUpdateScenePan() {
    StageItemBgPrefabCtrl* bg = _activatedStageItemBG.Get();
    if (!bg) return;
    float cameraX = 0.0f;
    if (CameraController* cam = CameraController::instance.Get()) {
        if (eng::GameObject* main = cam->MainCamera.Get()) cameraX = main->transform()->position().x;
        else cameraX = cam->transform()->position().x;
    }
    bg->UpdateParallax(cameraX);
}

void SceneController::ReadyDragAndDropUnit(int itemId) {
    _readyDropUnit = itemId;
    if (itemId == -1) _specialItemData = nullptr;
    if (CameraController* cam = CameraController::instance.Get()) cam->dragAndDropSceneItem = _readyDropUnit != -1;
}

void SceneController::ResetSceneItemPrefabsPooler() {
    for (auto& pool : sceneItemPrefabsPoolers)
        if (GameObjectPooler* p = pool.Get()) p->Reset();
}

void SceneController::ResetSceneItemUIPooler() {
    for (auto& pool : sceneItemUIPooler)
        if (GameObjectPooler* p = pool.Get()) p->Reset();
}
