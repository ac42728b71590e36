/*
 * Gathers the render names that the item catalogue uses and turns a name into prefab paths.
 * BattleRenderNames yields the kind and name of each item, and Candidates takes such a pair and
 * lists the paths to try.
 */
#include "battle/units/RendererTemplates.h"

#include "data/Items.h"
#include "data/SceneItemData.h"

namespace RendererTemplates {

std::vector<std::string> Candidates(Kind kind, const std::string& name) {
    if (kind == Kind::Pixel) return {"Prefabs/Battle/Pixel/" + name};
    return {"Prefabs/Battle/Effects/" + name, "Prefabs/Battle/Armatures/" + name};
}

std::vector<RenderName> BattleRenderNames(const Items& items) {
    std::vector<RenderName> out;
    for (const char* group : {"INFANTRY", "BATTLE_VEHICLES", "AIR_UNITS", "SPECIALS", "SUPPORT_ITEMS", "BOSS_UNITS"})
        for (const Data::ItemData* it : items.GetItemsByGroup(group)) {
            const Data::SceneItemData* s = it ? items.GetSceneItemById(it->id) : nullptr;
            if (!s) continue;
            const Data::RenderData& r = s->renderData;
            // A missing name and an empty one count the same.
            auto set = [](const std::optional<std::string>& n) { return n && !n->empty(); };
            if (set(r.prefabPixelSpriteName)) out.push_back({s->itemId, Kind::Pixel, *r.prefabPixelSpriteName});
            else if (!set(r.prefabSpriteName) && set(r.armaturePrefabName))
                out.push_back({s->itemId, Kind::Armature, *r.armaturePrefabName});
        }
    return out;
}

} // namespace RendererTemplates
