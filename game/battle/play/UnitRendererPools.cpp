/*
 * Fills the scene controller's two pooler lists, pixel sprites and prefabs, with a pool for each
 * battle render name that has a usable template. The child object that holds the pools doubles as
 * the mark that the work is done.
 */
#include "battle/play/UnitRendererPools.h"

#include "battle/play/GameObjectPooler.h"
#include "battle/units/RendererTemplates.h"
#include "core/SceneController.h"
#include "data/Items.h"
#include "engine/templates/templates.h"

namespace {
constexpr const char* kContainer = "UnitRendererPools";
constexpr int kCopies = 2; // the pool grows by as many when all are lent

bool HasPool(const std::vector<eng::Handle<GameObjectPooler>>& family, const std::string& name) {
    for (const auto& h : family)
        if (const GameObjectPooler* p = h.Get(); p && p->NameView() == name) return true;
    return false;
}

void AddPool(std::vector<eng::Handle<GameObjectPooler>>& family, eng::GameObject* container, const std::string& name,
             const std::vector<std::string>& candidates) {
    // A pool already in the list wins, whatever template it uses.
    if (HasPool(family, name)) return;
    for (const std::string& path : candidates) {
        // The order of the candidates decides: the first path with a template gets the pool and
        // the search ends. If none exists, the name is left without a pool and nothing is logged.
        if (!eng::Templates::Exists(path)) continue;
        eng::GameObject* go = eng::GameObject::Create(name + "Pooler", container->transform());
        auto* pool = go->AddComponent<GameObjectPooler>();
        pool->itemToPool = path;
        pool->amountToPool = kCopies;
        pool->container = container;
        family.emplace_back(pool);
        return;
    }
}
} // namespace

void AddUnitRendererPools(SceneController& sc) {
    // AddSceneItem asks for the pools on every drop: the container says done.
    if (sc.transform()->Find(kContainer) || !Items::instance) return;
    // Created before the loop, so even a run that adds no pool counts as done. Returning earlier
    // for a missing catalogue leaves no mark, and a later call tries again.
    eng::GameObject* container = eng::GameObject::Create(kContainer, sc.transform());
    for (const RendererTemplates::RenderName& r : RendererTemplates::BattleRenderNames(*Items::instance)) {
        auto& family = r.kind == RendererTemplates::Kind::Pixel ? sc.sceneItemPixelSpritesPoolers : sc.sceneItemPrefabsPoolers;
        AddPool(family, container, r.name, RendererTemplates::Candidates(r.kind, r.name));
    }
}
