#pragma once
// The battle's shipped background, effect, projectile and weather templates
// (written by tools/stages/generate_battle_stages.py) and the names the
// game's code asks for. The scene controller pools these when its scene
// configures none; --validate-content checks that every name the code and
// the catalogue use resolves to one of them.
#include <string>
#include <vector>

namespace BattleEffectTemplates {

struct Pooled {
    std::string path; // template path; its last segment is the name asked for
    int amount;       // initial pool size and growth step
};

// "Prefabs/Battle/Backgrounds/BG_1" .. "BG_5": meadow, forest, snow, ruins, canyon.
const std::vector<std::string>& Backgrounds();
// RainItem, LeafItem, SmokeItem, BirdItem.
const std::vector<std::string>& Dynamics();
const std::vector<Pooled>& Particles();
const std::vector<Pooled>& Projectiles();

// Names the code shows or creates by name (the catalogue adds its attack
// effects and projectile prefab names).
const std::vector<std::string>& ParticleNamesOfTheCode();
const std::vector<std::string>& DynamicsNamesOfTheCode();
const std::vector<std::string>& BackgroundNamesOfTheCode();

// The last path segment ("Prefabs/Battle/Particles/ExplosionFX" -> "ExplosionFX").
std::string NameOf(const std::string& path);

} // namespace BattleEffectTemplates
