// The battle services the core and the window framework reach before the
// trench battle itself is built: camera pan notification, pools, stage
// backgrounds.
#include "battle/play/StageItemBgPrefabCtrl.h"
#include "battle/play/CameraController.h"
#include "battle/play/ParallaxLayerCtrl.h"
#include "battle/units/BattleScenery.h"
#include "engine/render/camera.h"
#include "core/Utils.h"

// Records where each layer starts, in world x. It has to run before the first parallax update and
// while the layers are still at their authored places, because every later position is worked out
// from these values.
void StageItemBgPrefabCtrl::Init() {
    // A missing layer keeps 0.
    _parallaxLayersInitialPositions.assign(ParallaxLayers.size(), 0.0f);
    for (size_t i = 0; i < ParallaxLayers.size(); ++i)
        if (ParallaxLayerCtrl* l = ParallaxLayers[i].Get()) _parallaxLayersInitialPositions[i] = l->transform()->position().x;
}
void StageItemBgPrefabCtrl::UpdateParallaxEffect() {
    float cameraX = 0.0f;
    // The camera's x comes from the controller's MainCamera object, then from the controller
    // itself, then from the engine's main camera; with none of them it stays 0.
    if (CameraController* cam = CameraController::instance.Get()) {
        if (eng::GameObject* main = cam->MainCamera.Get()) cameraX = main->transform()->position().x;
        else cameraX = cam->transform()->position().x;
    } else if (eng::Camera* c = eng::Camera::main()) {
        cameraX = c->transform()->position().x;
    }
    UpdateParallaxEffect(cameraX);
}
void StageItemBgPrefabCtrl::UpdateParallaxEffect(float cameraX) {
    ++updateCount;
    // The second bound covers a call before Init: the list of starts is still empty then, so no
    // layer moves.
    for (size_t i = 0; i < ParallaxLayers.size() && i < _parallaxLayersInitialPositions.size(); ++i) {
        ParallaxLayerCtrl* l = ParallaxLayers[i].Get();
        if (!l || !l->gameObject()->activeInHierarchy()) continue;
        glm::vec3 p = l->transform()->position();
        // Worked out from the stored start and not from the current position, so repeated updates
        // do not drift. With start 10, camera x 20 and relativeVelocity 0.25 the layer lands at 10
        // + 20 * 0.75 = 25. A velocity of 1 leaves it at its start, and 0 moves it along with the
        // camera.
        p.x = _parallaxLayersInitialPositions[i] + cameraX * (1.0f - l->relativeVelocity);
        l->transform()->SetPosition(p);
    }
}
void StageItemBgPrefabCtrl::StartDynamics() {
    DynamicsHelperCtrl* d = dynamicsHelper.Get();
    if (!d) return;
    if (wind) d->StartWind();
    if (distantSmoke) d->StartDistantSmoke();
    if (birds) d->StartBirdsFlying(true);
}
void StageItemBgPrefabCtrl::StopDynamics() {
    if (DynamicsHelperCtrl* d = dynamicsHelper.Get()) {
        d->UnloadMission();
        d->instances.clear();
    }
}
const eng::FieldTable& StageItemBgPrefabCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<StageItemBgPrefabCtrl>()
                                             .Add("ParallaxLayers", &StageItemBgPrefabCtrl::ParallaxLayers)
                                             .Add("dynamicsHelper", &StageItemBgPrefabCtrl::dynamicsHelper)
                                             .Add("birds", &StageItemBgPrefabCtrl::birds)
                                             .Add("wind", &StageItemBgPrefabCtrl::wind)
                                             .Add("distantSmoke", &StageItemBgPrefabCtrl::distantSmoke);
    return table;
}
PARKHAVEN_COMPONENT(StageItemBgPrefabCtrl);


