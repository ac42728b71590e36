/*
 * Supplies the asset paths of battle backgrounds, moving scenery, particles and projectiles, along
 * with the short names by which battle code asks for some of them. Each list is a static local
 * built on first use and returned by const reference, so callers may keep the reference but can't
 * change it. NameOf links the two forms by cutting a path down to its last part. A short name is
 * therefore of use only if some path ends in it, and both lists must be edited together.
 */
#include "battle/play/BattleEffectTemplates.h"

namespace BattleEffectTemplates {

const std::vector<std::string>& Backgrounds() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> out;
        // Runs from 1 to 5 inclusive and yields BG_1 to BG_5, the same five names that
        // BackgroundNamesOfTheCode lists.
        for (int i = 1; i <= 5; ++i) out.push_back("Prefabs/Battle/Backgrounds/BG_" + std::to_string(i));
        return out;
    }();
    return v;
}

const std::vector<std::string>& Dynamics() {
    static const std::vector<std::string> v{"Prefabs/Battle/Dynamics/RainItem", "Prefabs/Battle/Dynamics/LeafItem",
                                            "Prefabs/Battle/Dynamics/SmokeItem", "Prefabs/Battle/Dynamics/BirdItem"};
    return v;
}

const std::vector<Pooled>& Particles() {
    // Hits and falls come often; the rest a few at a time.
    static const std::vector<Pooled> v{
        {"Prefabs/Battle/Particles/BloodSplatterFX", 16}, {"Prefabs/Battle/Particles/BloodSplashFX", 16},
        {"Prefabs/Battle/Particles/SmokeParticleSystem", 2}, {"Prefabs/Battle/Particles/Trail01", 8},
        {"Prefabs/Battle/Particles/flame_fx", 4},           {"Prefabs/Battle/Particles/smoke_fx", 4},
        {"Prefabs/Battle/Particles/ExplosionFX", 8},        {"Prefabs/Battle/Particles/BigExplosionFX", 4},
        {"Prefabs/Battle/Particles/GasExplosionFX", 4},     {"Prefabs/Battle/Particles/MuzzleFlashFX", 16},
        {"Prefabs/Battle/Particles/DirtPuffFX", 8},         {"Prefabs/Battle/Particles/GasPuffFX", 4},
    };
    return v;
}

const std::vector<Pooled>& Projectiles() {
    static const std::vector<Pooled> v{{"Prefabs/Battle/Projectiles/ProjectileBomb", 4},
                                       {"Prefabs/Battle/Projectiles/ProjectileShell", 8},
                                       {"Prefabs/Battle/Projectiles/ProjectileMortar", 8},
                                       {"Prefabs/Battle/Projectiles/ProjectileGrenade", 8}};
    return v;
}

// Each name here is the last part of a path in Particles; renaming one there without the other
// breaks the match.
const std::vector<std::string>& ParticleNamesOfTheCode() {
    // SceneItemBaseCtrl (hits, falls), the bomber run, the fighter's tracer,
    // a landing shell (ProjectileCtrl).
    static const std::vector<std::string> v{"BloodSplatterFX", "BloodSplashFX", "SmokeParticleSystem", "Trail01",
                                            "ExplosionFX"};
    return v;
}

const std::vector<std::string>& DynamicsNamesOfTheCode() {
    static const std::vector<std::string> v{"RainItem", "LeafItem", "SmokeItem", "BirdItem"};
    return v;
}

const std::vector<std::string>& BackgroundNamesOfTheCode() {
    // The campaign's choice by mission number, the custom battle's buttons
    // and the default.
    static const std::vector<std::string> v{"BG_1", "BG_2", "BG_3", "BG_4", "BG_5"};
    return v;
}

// "Prefabs/Battle/Dynamics/RainItem" gives "RainItem". A path without a slash comes back whole,
// and one ending in a slash gives an empty string.
std::string NameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace BattleEffectTemplates
