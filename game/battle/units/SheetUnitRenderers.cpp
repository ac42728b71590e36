/*
 * Builds the template documents for units drawn from sprite atlases and sets up the pools that
 * lend copies of them. Template composes its document from the path helpers, so templates and
 * atlases agree on folder names. AddPools takes the names from RenderNames, skips those already
 * pooled or without a template, and sizes each new pool with PoolAmount.
 */
#include "battle/units/SheetUnitRenderers.h"

#include <algorithm>
#include <set>

#include "battle/play/GameObjectPooler.h"
#include "battle/units/SpriteAtlas.h"
#include "core/SceneController.h"
#include "data/Items.h"
#include "data/SceneItemData.h"
#include "engine/templates/templates.h"

namespace SheetUnitRenderers {

namespace {
using json = nlohmann::ordered_json;

json AtlasMaterial(const std::string& atlas) {
    return {{"shader", "Sprite"}, {"texture", AtlasTexture(atlas)}, {"transparent", true}};
}

} // namespace

std::string TemplatePath(const std::string& name) { return std::string(kTemplateFolder) + "/" + name; }
std::string AtlasData(const std::string& atlas) { return std::string(kAtlasFolder) + "/" + atlas + "/TextureData.json"; }
std::string AtlasTexture(const std::string& atlas) { return std::string(kAtlasFolder) + "/" + atlas + "/Texture.png"; }

// The keys must match the names in SceneItemSpriteCtrl::Fields, and the GunPoint, HeadPoint and
// Mask values repeat the names of the children made below. The enemy material differs only in its
// atlas, "<name>Enemy"; textureData is that of the plain atlas, so both pictures need the same
// layout.
json Template(const std::string& name, bool withMask) {
    json renderer = {{"type", "SceneItemSpriteCtrl"},
                     {"textureData", AtlasData(name)},
                     {"material", AtlasMaterial(name)},
                     {"enemyMaterial", AtlasMaterial(name + "Enemy")},
                     {"GunPoint", "GunPoint"},
                     {"HeadPoint", "HeadPoint"}};
    json children = json::array({json{{"name", "GunPoint"}}, json{{"name", "HeadPoint"}}});
    if (withMask) {
        // Placed on the face frame by frame from the baked anchors.
        renderer["Mask"] = "Mask";
        children.push_back({{"name", "Mask"},
                            {"active", false},
                            {"components", json::array({json{{"type", "SpriteRenderer"}, {"sprite", kMaskSprite}}})}});
    }
    return {{"name", name}, {"components", json::array({renderer})}, {"children", children}};
}

std::vector<std::string> RenderNames(const Items& items) {
    // The set both sorts the names and drops repeats, as several items may share one sprite.
    std::set<std::string> names;
    for (const Data::SceneItemData& s : items.GetAllSceneItems())
        if (s.renderData.prefabSpriteName && !s.renderData.prefabSpriteName->empty())
            names.insert(*s.renderData.prefabSpriteName);
    return {names.begin(), names.end()};
}

// Sizes the pool for the most demanding item that uses the sprite, not for the sum of them. A
// bunchCount of 3 gives 9 a side and 18 for both, a vehicle gives 4, and a bunchCount of 5 would
// give 30 but is held to 24. A name that no item uses still gets 2.
int PoolAmount(const Items& items, const std::string& name) {
    // A drop brings `bunchCount` units; a side fields a few drops of foot
    // soldiers at once and one or two vehicles or buildings.
    int amount = 0;
    for (const Data::SceneItemData& s : items.GetAllSceneItems()) {
        if (!s.renderData.prefabSpriteName || *s.renderData.prefabSpriteName != name) continue;
        // A bunchCount below 1 counts as one unit.
        const int perSide = s.isVehicle || s.isAttackBuilding ? 2 : 3 * std::max(1, s.bunchCount);
        amount = std::max(amount, 2 * perSide);
    }
    return std::clamp(amount, 2, 24);
}

void AddPools(SceneController& sc, const Items& items) {
    // Once a scene controller (the set-up runs before every unit's drop).
    static constexpr const char* kContainer = "SpritePrefabsPoolContainer";
    // The container doubles as the mark that the pools were added, so a later call on the same
    // controller returns here.
    if (sc.transform()->Find(kContainer)) return;
    eng::GameObject* box = eng::GameObject::Create(kContainer, sc.transform());
    for (const std::string& name : RenderNames(items)) {
        // A pooler that the scene already has for this name is kept and no second one is made.
        const bool present = std::any_of(sc.sceneItemSpritesPoolers.begin(), sc.sceneItemSpritesPoolers.end(),
                                         [&](const auto& h) { return h.Get() && h.Get()->NameView() == name; });
        // Without the build's art (a content-only folder) there is nothing
        // to lend; --validate-content names what is missing.
        if (present || !eng::Templates::Exists(TemplatePath(name))) continue;
        eng::GameObject* go = eng::GameObject::Create(name + "Pooler", box->transform());
        GameObjectPooler* pool = go->AddComponent<GameObjectPooler>();
        pool->itemToPool = TemplatePath(name);
        pool->amountToPool = PoolAmount(items, name);
        // All pools made here share the one container.
        pool->container = box;
        sc.sceneItemSpritesPoolers.emplace_back(pool);
    }
}

} // namespace SheetUnitRenderers
