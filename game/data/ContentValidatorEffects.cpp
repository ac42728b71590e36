// The battle picture's content checks: every background, particle,
// projectile and weather name the code or the catalogue asks for resolves to
// a shipped template that exists.
#include <filesystem>
#include <set>

#include "battle/play/BattleEffectTemplates.h"
#include "config/__Config.h"
#include "data/ContentValidator.h"
#include "data/Items.h"
#include "data/MissionData.h"
#include "data/SceneItemData.h"
#include "data/WorldData.h"

namespace ContentValidator {

std::vector<std::string> ValidateBattleEffects(const Items& items, const std::string& assetsDir) {
    namespace B = BattleEffectTemplates;
    std::vector<std::string> out;
    std::error_code ec;
    // A data folder without templates (a content-only copy) is not checked.
    if (!std::filesystem::is_directory(std::filesystem::path(assetsDir) / "Prefabs" / "Battle", ec)) return out;
    auto names = [&](const std::vector<std::string>& paths, const char* kind) {
        std::set<std::string> found;
        for (const std::string& p : paths) {
            if (std::filesystem::is_regular_file(std::filesystem::path(assetsDir) / (p + ".json"), ec)) found.insert(B::NameOf(p));
            else out.push_back(std::string(kind) + " template \"" + p + "\" does not exist");
        }
        return found;
    };
    auto pooled = [&](const std::vector<B::Pooled>& list, const char* kind) {
        std::vector<std::string> paths;
        for (const auto& t : list) paths.push_back(t.path);
        return names(paths, kind);
    };
    const std::set<std::string> backgrounds = names(B::Backgrounds(), "background");
    const std::set<std::string> dynamics = names(B::Dynamics(), "dynamics");
    const std::set<std::string> particles = pooled(B::Particles(), "particle");
    const std::set<std::string> projectiles = pooled(B::Projectiles(), "projectile");
    auto expect = [&](const std::set<std::string>& set, const std::string& name, const std::string& user, const char* kind) {
        if (!set.count(name)) out.push_back(user + ": " + kind + " \"" + name + "\" has no template");
    };
    for (const std::string& n : B::ParticleNamesOfTheCode()) expect(particles, n, "the battle", "particle");
    for (const std::string& n : B::DynamicsNamesOfTheCode()) expect(dynamics, n, "the battle", "dynamics item");
    for (const std::string& n : B::BackgroundNamesOfTheCode()) expect(backgrounds, n, "the battle", "background");
    for (const Data::SceneItemData& s : items.GetAllSceneItems())
        if (s.attackFXs)
            for (const std::string& fx : *s.attackFXs)
                if (!fx.empty()) expect(particles, fx, "scene item " + std::to_string(s.itemId), "attack particle");
    for (const Data::ProjectileItemData& p : items.GetAllProjectileItems())
        expect(projectiles, p.prefabName, "projectile " + std::to_string(p.itemId), "projectile");
    // Under the shipped rules the mission number picks the background and the
    // record's own name is not read (SceneController::ActivateStageItemBG).
    if (!__Config::newWorldOrder)
        for (const Data::MissionItemData& m : items.GetAllMissionItems())
            if (!m.bgPrefabName.empty())     expect(backgrounds, m.bgPrefabName, "mission " + std::to_string(m.itemId), "background");
    return out;
}

} // namespace ContentValidator
