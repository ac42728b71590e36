// SceneController, battle half: the pool families (looked up by template
// name), particles, projectiles, stage backgrounds, and the built-in unit
// pools a scene without configured ones gets.
#include <cmath>

#include "battle/play/BattleEffectTemplates.h"
#include "battle/play/CameraController.h"
#include "battle/play/GameObjectPooler.h"
#include "battle/play/SceneItemPooler.h"
#include "battle/play/StageItemBgPrefabCtrl.h"
#include "battle/play/UnitRendererPools.h"
#include "battle/units/ParticleItemCtrl.h"
#include "battle/units/ProjectileCtrl.h"
#include "battle/units/SceneItemAttackHelperCtrl.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "battle/units/SceneItemPixelSpriteCtrl.h"
#include "battle/units/SceneItemPrefabCtrl.h"
#include "battle/units/SceneItemRenderHelperCtrl.h"
#include "battle/units/SceneItemSpecialHelperCtrl.h"
#include "battle/units/SceneItemSpriteCtrl.h"
#include "battle/units/SceneItemUIHelperCtrl.h"
#include "battle/units/SceneItemWalkHelperCtrl.h"
#include "battle/units/SheetUnitRenderers.h"
#include "battle/units/UnitOverlays.h"
#include "engine/render/renderers.h"
#include "config/__Config.h"
#include "core/SceneController.h"
#include "core/Utils.h"
#include "data/Items.h"
#include "data/MissionData.h"
#include "data/WorldData.h"
#include "engine/core/log.h"
#include "engine/templates/templates.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {
// Takes an item from the first pool whose name matches. If that pool has none to give, the result
// is null and later pools are not tried. The component is looked for on the object itself, then
// among its children, inactive ones included.
template <class T>
T* GetFrom(const std::vector<eng::Handle<GameObjectPooler>>& family, const std::string& name) {
    for (const auto& h : family) {
        GameObjectPooler* pool = h.Get();
        if (!pool || pool->NameView() != name) continue;
        eng::GameObject* go = pool->GetPooledItem();
        if (!go) return nullptr;
        T* c = go->GetComponent<T>();
        if (!c) c = go->GetComponentInChildren<T>(true);
        return c;
    }
    return nullptr;
}

// Finds the way home by comparing the object's name with the pool's, so an object must not be
// renamed while it is out. Null is ignored, and without a matching pool nothing happens to the
// object.
void GiveBack(const std::vector<eng::Handle<GameObjectPooler>>& family, eng::Component* item) {
    if (!item) return;
    eng::GameObject* go = item->gameObject();
    for (const auto& h : family)
        if (GameObjectPooler* pool = h.Get(); pool && pool->NameView() == go->name) pool->ReturnPooledItem(go);
}

void InitAll(const std::vector<eng::Handle<GameObjectPooler>>& family) {
    for (const auto& h : family)
        if (GameObjectPooler* pool = h.Get()) pool->Init();
}

// The generic unit: the item, its five helpers, a render container and a UI
// container, as the unit template would carry them.
eng::GameObject* MakeUnit(eng::Transform* parent) {
    // Serves as the factory of the unit pools. The object is set inactive before its components
    // are added and is returned that way. The item is added first because the edge detectors need
    // it as their parent.
    eng::GameObject* go = eng::GameObject::Create("SceneItem", parent);
    go->SetActive(false);
    eng::GameObject* render = eng::GameObject::Create("RenderContainer", go->transform());
    eng::GameObject* ui = eng::GameObject::Create("UIContainer", go->transform());
    auto* item = go->AddComponent<SceneItemBaseCtrl>();
    auto* rh = go->AddComponent<SceneItemRenderHelperCtrl>();
    auto* uh = go->AddComponent<SceneItemUIHelperCtrl>();
    auto* wh = go->AddComponent<SceneItemWalkHelperCtrl>();
    auto* ah = go->AddComponent<SceneItemAttackHelperCtrl>();
    auto* sh = go->AddComponent<SceneItemSpecialHelperCtrl>();
    rh->RenderContainer = render->transform();
    // Two edge detectors beside (never under) the render container.
    for (bool left : {true, false}) {
        eng::GameObject* edge = eng::GameObject::Create(left ? "LeftVisibility" : "RightVisibility", go->transform());
        edge->transform()->localPosition = {left ? -0.3f : 0.3f, 0.5f, 0.0f};
        edge->AddComponent<eng::VisibilityBox>();
        auto* d = edge->AddComponent<VisiblityDetectorCtrl>();
        d->parent = item;
        d->isLeft = left;
    }
    uh->UIContainer = ui->transform();
    // The battle code reaches the helpers through these members and skips an empty one without
    // complaint: a unit without WalkHelper, for example, would be dropped but not told to walk.
    item->RenderHelper = rh;
    item->UIHelper = uh;
    item->WalkHelper = wh;
    item->AttackHelper = ah;
    item->SpecialHelper = sh;
    return go;
}
} // namespace

void SceneController::EnsureBattlePools() {
    // Creates the container if the handle is empty and stores it there, so a container set up by
    // the scene, or by an earlier call, is kept.
    auto container = [&](eng::Handle<eng::GameObject>& h, const char* name) {
        if (!h) {
            eng::GameObject* go = eng::GameObject::Create(name, transform());
            h = go;
        }
        return h.Get();
    };
    eng::GameObject* units = container(SceneItemContainer, "SceneItemContainer");
    container(ArmaturePrefabsPoolContainer, "ArmaturePrefabsPoolContainer");
    // Gives one side its pool of 50 generic units, unless the scene already has one. Both sides'
    // units share the same container; isEnemyPool is what tells the pools apart.
    auto make = [&](eng::Handle<SceneItemPooler>& h, bool enemy) {
        if (h) return;
        eng::GameObject* go = eng::GameObject::Create(enemy ? "EnemyUnitsPooler" : "UserUnitsPooler", transform());
        SceneItemPooler* pool = go->AddComponent<SceneItemPooler>();
        pool->amountToPool = 50;
        pool->factory = MakeUnit;
        pool->isEnemyPool = enemy;
        pool->container = units;
        h = pool;
    };
    make(userUnitsPooler, false);
    make(enemyUnitsPooler, true);
    // The effect objects' armature renderers, when the scene configures none.
    if (sceneItemPrefabsPoolers.empty()) {
        eng::GameObject* armatures = container(ArmaturePrefabsPoolContainer, "ArmaturePrefabsPoolContainer");
        // Template name and number of copies. The name completes the template path and also names
        // the pool's object, so it has to match the template exactly.
        static const std::pair<const char*, int> kEffects[] = {{"FighterJet", 2}, {"Bomber", 2}, {"GasCloud", 2},
                                                               {"CashBox", 2},    {"SandbagNest", 4}, {"ArtilleryPiece", 1},
                                                               {"SupplyTruck", 2}};
        for (const auto& [name, count] : kEffects) {
            eng::GameObject* go = eng::GameObject::Create(std::string(name) + "Pooler", armatures->transform());
            GameObjectPooler* pool = go->AddComponent<GameObjectPooler>();
            pool->itemToPool = std::string("Prefabs/Battle/Effects/") + name;
            pool->amountToPool = count;
            pool->container = armatures;
            sceneItemPrefabsPoolers.emplace_back(pool);
        }
    }
    // The sheet units' renderers, one pool per render name of the content.
    if (Items::instance) SheetUnitRenderers::AddPools(*this, *Items::instance);
    AddUnitRendererPools(*this);
    // For pools that the scene brought along with neither a factory nor a template: they would
    // have nothing to build from. Those made above already have MakeUnit.
    for (auto* h : {&userUnitsPooler, &enemyUnitsPooler})
        if (SceneItemPooler* p = h->Get(); p && !p->factory && p->itemToPool.empty()) p->factory = MakeUnit;
}

void SceneController::AddDefaultBattleEffects() {
    // Keeps the paths whose template exists, in their order, so the preload does not try to create
    // a background that is not there.
    auto existing = [](const std::vector<std::string>& paths) {
        std::vector<std::string> out;
        for (const std::string& p : paths)
            if (eng::Templates::Exists(p)) out.push_back(p);
        return out;
    };
    if (stageItemBGPrefabs.empty()) stageItemBGPrefabs = existing(BattleEffectTemplates::Backgrounds());
    if (dynamicsItemPrefabs.empty()) dynamicsItemPrefabs = existing(BattleEffectTemplates::Dynamics());
    // Pools are filled on first use, so an idle hub makes no copies.
    auto pools = [&](std::vector<eng::Handle<GameObjectPooler>>& family, const char* containerName,
                     const std::vector<BattleEffectTemplates::Pooled>& templates) {
        // A family the scene has configured is left as it is, with no defaults mixed in. Otherwise
        // each template that exists gets a pool; one that is missing is passed over, and asking
        // for it by name later gives null.
        if (!family.empty()) return;
        eng::GameObject* container = eng::GameObject::Create(containerName, transform());
        for (const auto& t : templates) {
            if (!eng::Templates::Exists(t.path)) continue;
            eng::GameObject* go = eng::GameObject::Create(BattleEffectTemplates::NameOf(t.path) + "Pooler", container->transform());
            GameObjectPooler* pool = go->AddComponent<GameObjectPooler>();
            pool->itemToPool = t.path;
            pool->amountToPool = t.amount;
            pool->container = container;
            family.emplace_back(pool);
        }
    };
    pools(particlesPooler, "ParticlesPoolContainer", BattleEffectTemplates::Particles());
    pools(projectilesPooler, "ProjectilesPoolContainer", BattleEffectTemplates::Projectiles());
}

// Null when no pool has that name or the pool gives nothing. This and the getters below share
// GetFrom, and each has a Return method that must be given items of the same family.
SceneItemPrefabCtrl* SceneController::GetSceneItemPrefabByName(const std::string& name) {
    return GetFrom<SceneItemPrefabCtrl>(sceneItemPrefabsPoolers, name);
}
void SceneController::ReturnSceneItemPrefab(SceneItemPrefabCtrl* item) { GiveBack(sceneItemPrefabsPoolers, item); }
void SceneController::ResetSceneItemPrefabsPooler() { InitAll(sceneItemPrefabsPoolers); }

SceneItemSpriteCtrl* SceneController::GetSceneItemSpriteByName(const std::string& name) {
    return GetFrom<SceneItemSpriteCtrl>(sceneItemSpritesPoolers, name);
}
void SceneController::ReturnSceneItemSprite(SceneItemSpriteCtrl* item) { GiveBack(sceneItemSpritesPoolers, item); }
void SceneController::ResetSceneItemSpritesPooler() { InitAll(sceneItemSpritesPoolers); }

SceneItemPixelSpriteCtrl* SceneController::GetSceneItemPixelSpriteByName(const std::string& name) {
    return GetFrom<SceneItemPixelSpriteCtrl>(sceneItemPixelSpritesPoolers, name);
}
void SceneController::ReturnSceneItemPixelSprite(SceneItemPixelSpriteCtrl* item) {
    GiveBack(sceneItemPixelSpritesPoolers, item);
}
void SceneController::ResetSceneItemPixelSpritesPooler() { InitAll(sceneItemPixelSpritesPoolers); }

SceneItemUICtrl* SceneController::GetSceneItemUIByName(const std::string& name) {
    return GetFrom<SceneItemUICtrl>(sceneItemUIPooler, name);
}
void SceneController::ReturnSceneItemUI(SceneItemUICtrl* item) {
    if (item) GiveBack(sceneItemUIPooler, item);
}
void SceneController::ResetSceneItemUIPooler() { InitAll(sceneItemUIPooler); }

ParticleItemCtrl* SceneController::GetParticleByName(const std::string& name) {
    return GetFrom<ParticleItemCtrl>(particlesPooler, name);
}
void SceneController::ReturnParticle(ParticleItemCtrl* item) {
    // Needed besides the check in GiveBack, because the item is used again after that call.
    if (!item) return;
    GiveBack(particlesPooler, item);
    // A particle whose pool is gone still leaves the field.
    if (item->gameObject()->activeSelf()) item->gameObject()->SetActive(false);
}
void SceneController::ResetParticlesPooler() { InitAll(particlesPooler); }

ProjectileCtrl* SceneController::GetProjectileByName(const std::string& name) {
    return GetFrom<ProjectileCtrl>(projectilesPooler, name);
}
void SceneController::ReturnProjectile(ProjectileCtrl* item) {
    if (!item) return;
    GiveBack(projectilesPooler, item);
    // Covers a projectile that no pool took back, as for particles; one that its pool has already
    // switched off is left alone.
    if (item->gameObject()->activeSelf()) item->gameObject()->SetActive(false);
}
void SceneController::ResetProjectilesPooler() { InitAll(projectilesPooler); }

// Position and rotation are set before Show, so the particle starts in place. angle is in degrees
// and turns it about z: 90 becomes about 1.571 radians. The rotation about y is kept from the
// pooled object and the one about x is cleared. Without a matching pool the result is null.
ParticleItemCtrl* SceneController::ShowParticle(const std::string& name, const glm::vec3& position, float angle,
                                                float time) {
    ParticleItemCtrl* p = GetParticleByName(name);
    if (!p) return nullptr;
    eng::Transform* t = p->transform();
    t->SetPosition(position);
    const glm::vec3 euler = glm::eulerAngles(t->localRotation);
    t->localRotation = glm::quat(glm::vec3(0.0f, euler.y, glm::radians(angle)));
    p->Show(time);
    return p;
}

// Null has two meanings here. An unknown id does nothing at all, while a known one without a
// pooled projectile reports its arrival at the target to the parent's attack helper at once.
// Callers must not read null as a shot that missed.
ProjectileCtrl* SceneController::DropProjectile(int projectileId, SceneItemBaseCtrl* parent, const glm::vec3& target) {
    const Data::ProjectileItemData* record = Items::instance ? Items::instance->GetProjectileItem(projectileId) : nullptr;
    if (!record) return nullptr;
    ProjectileCtrl* p = GetProjectileByName(record->prefabName);
    if (!p) {
        // No projectile template in the scene: the shell lands at once, so
        // the shot still counts (the picture comes with the battle art).
        if (parent)
            if (SceneItemAttackHelperCtrl* a = parent->AttackHelper.Get()) a->OnArrivedProjectile(target);
        return nullptr;
    }
    p->SetData(record, parent, target);
    return p;
}

// ---- backgrounds ----
void SceneController::_PreloadStageItemBGPrefabs() {
    // Earlier copies are destroyed first, so a second preload does not leave two backgrounds of
    // the same name.
    for (auto& h : _stageItemBGs)
        if (eng::GameObject* go = h.Get()) eng::GameObject::Destroy(go);
    _stageItemBGs.clear();
    if (!StageItemBGContainer) StageItemBGContainer = eng::GameObject::Create("StageItemBGContainer", transform());
    for (const std::string& path : stageItemBGPrefabs) {
        if (path.empty()) continue;
        eng::GameObject* go = Utils::CreateInstance(path, StageItemBGContainer->transform(), false);
        if (!go) continue;
        const size_t slash = path.find_last_of('/');
        // ActivateStageItemBG searches by this name, so the folders are cut off: "A/B/BG_2"
        // becomes "BG_2". A path without a slash is used whole.
        go->name = slash == std::string::npos ? path : path.substr(slash + 1);
        if (StageItemBgPrefabCtrl* bg = go->GetComponent<StageItemBgPrefabCtrl>()) bg->Init();
        _stageItemBGs.emplace_back(go);
    }
}

void SceneController::ActivateStageItemBG(std::string prefabName) {
    // The passed name is replaced by one worked out from the mission, changing every eight
    // missions and repeating after five: missions 1 to 8 give BG_1, 9 to 16 BG_2, 33 to 40 BG_5,
    // and 41 starts again with BG_1.
    if (__Config::newWorldOrder)
        prefabName = "BG_" + std::to_string(int(std::floor(float(currentMission - 1) * 0.125f)) % 5 + 1);
    StageItemBaseCtrl* s = stage.Get();
    // Comes after the rule above and so wins over it: mission item 642 shows selectedBG in either
    // mode. If that is empty, the next line falls back to BG_2.
    if (s && s->missionData() && s->missionData()->itemId == 642) prefabName = selectedBG;
    if (prefabName.empty()) prefabName = "BG_2";
    eng::Log::Info(prefabName);
    LogBattle("background", prefabName);
    // The old background goes first, so two are not shown together. It also means that an unknown
    // name leaves no background active.
    DeactivateStageItemBG();
    // The copies are made on the first activation and reused afterwards; later calls just switch
    // between them.
    if (_stageItemBGs.empty() && !stageItemBGPrefabs.empty()) _PreloadStageItemBGPrefabs();
    for (auto& h : _stageItemBGs) {
        eng::GameObject* go = h.Get();
        if (!go || go->name != prefabName) continue;
        go->SetActive(true);
        _activatedStageItemBG = go->GetComponent<StageItemBgPrefabCtrl>();
        if (StageItemBgPrefabCtrl* bg = _activatedStageItemBG.Get()) {
            // The layers stand where the camera already is, before its first pan.
            bg->UpdateParallaxEffect();
            bg->StartDynamics();
        }
        break;
    }
}

void SceneController::DeactivateStageItemBG() {
    if (StageItemBgPrefabCtrl* bg = _activatedStageItemBG.Get()) {
        // Stopped while the object is still active, then hidden. The handle is reset even if the
        // background has been destroyed, so later pans find nothing to move.
        bg->StopDynamics();
        bg->gameObject()->SetActive(false);
    }
    _activatedStageItemBG.Reset();
}

void SceneController::OnUpdateScenePan() {
    if (StageItemBgPrefabCtrl* bg = _activatedStageItemBG.Get()) bg->UpdateParallaxEffect();
}

StageItemBgPrefabCtrl* SceneController::GetActivatedStageItemBg() const { return _activatedStageItemBG.Get(); }
