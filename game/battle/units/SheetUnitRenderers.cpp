#include "battle/units/SheetUnitRenderers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "battle/play/GameObjectPooler.h"
#include "battle/units/SpriteAtlas.h"
#include "battle/units/SpriteSet.h"
#include "core/SceneController.h"
#include "data/Items.h"
#include "data/SceneItemData.h"
#include "engine/render/texture.h"

namespace SheetUnitRenderers {

namespace {
using json = nlohmann::ordered_json;

json AtlasMaterial(const std::string& atlas) {
    return {{"shader", "Sprite"}, {"texture", AtlasTexture(atlas)}, {"transparent", true}};
}

std::optional<json> ReadJsonFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    json j = json::parse(ss.str(), nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

// The first root holding `rel`, else empty.
std::filesystem::path Find(const std::vector<std::string>& roots, const std::string& rel) {
    std::error_code ec;
    for (const std::string& r : roots)
        if (std::filesystem::path p = std::filesystem::path(r) / rel; std::filesystem::is_regular_file(p, ec)) return p;
    return {};
}

// The texture path a template's material names, else empty.
std::string MaterialTexture(const json& c, const char* key) {
    auto m = c.find(key);
    if (m == c.end() || !m->is_object()) return {};
    auto t = m->find("texture");
    return t != m->end() && t->is_string() ? t->get<std::string>() : std::string();
}
} // namespace

std::string TemplatePath(const std::string& name) { return std::string(kTemplateFolder) + "/" + name; }
std::string AtlasData(const std::string& atlas) { return std::string(kAtlasFolder) + "/" + atlas + "/TextureData.json"; }
std::string AtlasTexture(const std::string& atlas) { return std::string(kAtlasFolder) + "/" + atlas + "/Texture.png"; }

json Template(const std::string& name) {
    json renderer = {{"type", "SceneItemSpriteCtrl"},
                     {"textureData", AtlasData(name)},
                     {"material", AtlasMaterial(name)},
                     {"enemyMaterial", AtlasMaterial(name + "Enemy")},
                     {"GunPoint", "GunPoint"},
                     {"HeadPoint", "HeadPoint"}};
    return {{"name", name},
            {"components", json::array({renderer})},
            {"children", json::array({json{{"name", "GunPoint"}}, json{{"name", "HeadPoint"}}})}};
}

std::vector<std::string> RenderNames(const Items& items) {
    std::set<std::string> names;
    for (const Data::SceneItemData& s : items.GetAllSceneItems())
        if (s.renderData.prefabSpriteName && !s.renderData.prefabSpriteName->empty())
            names.insert(*s.renderData.prefabSpriteName);
    return {names.begin(), names.end()};
}

int PoolAmount(const Items& items, const std::string& name) {
    // A drop brings `bunchCount` units; a side fields a few drops of foot
    // soldiers at once and one or two vehicles or buildings.
    int amount = 0;
    for (const Data::SceneItemData& s : items.GetAllSceneItems()) {
        if (!s.renderData.prefabSpriteName || *s.renderData.prefabSpriteName != name) continue;
        const int perSide = s.isVehicle || s.isAttackBuilding ? 2 : 3 * std::max(1, s.bunchCount);
        amount = std::max(amount, 2 * perSide);
    }
    return std::clamp(amount, 2, 24);
}

void AddPools(SceneController& sc, const Items& items) {
    eng::GameObject* parent = sc.gameObject();
    eng::GameObject* box = nullptr;
    for (const std::string& name : RenderNames(items)) {
        const bool present = std::any_of(sc.sceneItemSpritesPoolers.begin(), sc.sceneItemSpritesPoolers.end(),
                                         [&](const auto& h) { return h.Get() && h.Get()->Name() == name; });
        if (present) continue;
        if (!box) box = eng::GameObject::Create("SpritePrefabsPoolContainer", parent->transform());
        eng::GameObject* go = eng::GameObject::Create(name + "Pooler", box->transform());
        GameObjectPooler* pool = go->AddComponent<GameObjectPooler>();
        pool->itemToPool = TemplatePath(name);
        pool->amountToPool = PoolAmount(items, name);
        pool->container = box;
        sc.sceneItemSpritesPoolers.emplace_back(pool);
    }
}

std::vector<std::string> Validate(const Items& items, const std::vector<std::string>& roots) {
    std::vector<std::string> out;
    std::error_code ec;
    const bool baked = std::any_of(roots.begin(), roots.end(), [&](const std::string& r) {
        return std::filesystem::is_directory(std::filesystem::path(r) / kAtlasFolder, ec);
    });
    if (!baked) return out;
    for (const std::string& name : RenderNames(items)) {
        const std::string who = "sheet render name \"" + name + "\"";
        const std::filesystem::path file = Find(roots, TemplatePath(name) + ".json");
        if (file.empty()) {
            out.push_back(who + ": no template " + TemplatePath(name));
            continue;
        }
        std::optional<json> t = ReadJsonFile(file);
        const json* renderer = nullptr;
        if (t && t->is_object())
            if (auto comps = t->find("components"); comps != t->end() && comps->is_array())
                for (const json& c : *comps)
                    if (c.is_object() && c.value("type", "") == "SceneItemSpriteCtrl") renderer = &c;
        if (!renderer) {
            out.push_back(who + ": template " + TemplatePath(name) + " has no SceneItemSpriteCtrl");
            continue;
        }
        const std::string dataPath = renderer->value("textureData", "");
        const std::filesystem::path data = dataPath.empty() ? std::filesystem::path() : Find(roots, dataPath);
        std::optional<json> d = data.empty() ? std::nullopt : ReadJsonFile(data);
        std::string error;
        std::optional<SpriteGroup> group = d ? SpriteGroup::ReadAtlasData(*d, dataPath, error) : std::nullopt;
        if (!d) out.push_back(who + ": textureData \"" + dataPath + "\" does not read");
        else if (!group) out.push_back(who + ": " + error);
        for (const char* key : {"material", "enemyMaterial"}) {
            const std::string png = MaterialTexture(*renderer, key);
            const std::filesystem::path p = png.empty() ? std::filesystem::path() : Find(roots, png);
            auto tex = p.empty() ? nullptr : eng::Texture::LoadPNG(p.string());
            if (!tex) {
                out.push_back(who + ": " + key + " texture \"" + png + "\" does not read");
                continue;
            }
            // The enemy's atlas shares the player's layout (one description
            // serves both).
            if (std::string(key) == "enemyMaterial" && group) {
                const std::string enemyData = AtlasData(name + "Enemy");
                const std::filesystem::path ep = Find(roots, enemyData);
                std::optional<json> ej = ep.empty() ? std::nullopt : ReadJsonFile(ep);
                std::optional<SpriteGroup> eg = ej ? SpriteGroup::ReadAtlasData(*ej, enemyData, error) : std::nullopt;
                if (!eg) out.push_back(who + ": " + enemyData + " does not read back");
                else if (eg->spriteSets.size() != group->spriteSets.size())
                    out.push_back(who + ": " + enemyData + " has another layout than the player's atlas");
                else
                    for (size_t i = 0; i < eg->spriteSets.size(); ++i) {
                        const SpriteSet &a = group->spriteSets[i], &b = eg->spriteSets[i];
                        if (a.name != b.name || a.frames != b.frames || a.rect.x != b.rect.x || a.rect.y != b.rect.y ||
                            a.rect.width != b.rect.width || a.rect.height != b.rect.height) {
                            out.push_back(who + ": " + enemyData + ": set " + b.name + " lies elsewhere than the player's");
                            break;
                        }
                    }
            }
        }
    }
    return out;
}

} // namespace SheetUnitRenderers
