// The battle units' content checks: what a unit, strike or projectile needs
// to act under the live rules, and that every sound and particle it names
// exists.
#include <filesystem>
#include <set>

#include "data/ContentValidator.h"
#include "data/Items.h"
#include "data/SceneItemData.h"
#include "data/WorldData.h"

namespace ContentValidator {

namespace {
std::string Unit(const Data::SceneItemData& s) { return "scene item " + std::to_string(s.itemId); }

// Sound names found under a Sounds folder of the data folders (the
// synthesised ones included), without their extension.
std::set<std::string> SoundNames(const std::vector<std::string>& roots) {
    std::set<std::string> names;
    for (const std::string& root : roots) {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(root) / "Sounds", ec))
            names.insert(e.path().stem().string());
    }
    return names;
}
} // namespace

std::vector<std::string> ValidateBattleUnits(const Items& items, const std::vector<std::string>& soundRoots) {
    std::vector<std::string> out;
    auto expect = [&](bool ok, const std::string& text) {
        if (!ok) out.push_back(text);
    };
    const std::set<std::string> sounds = SoundNames(soundRoots);
    std::set<std::string> reported; // one line per missing sound, naming its first user
    auto sound = [&](const std::optional<std::string>& name, const std::string& owner) {
        if (sounds.empty() || !name || name->empty() || sounds.count(*name) || !reported.insert(*name).second) return;
        out.push_back(owner + ": sound \"" + *name + "\" is not made");
    };
    for (const char* fixed : {"aircraft", "cashbox_pickup", "whistle"}) sound(std::string(fixed), "the battle");
    for (const Data::SceneItemData& s : items.GetAllSceneItems()) {
        const std::string u = Unit(s);
        sound(s.attackSound, u);
        sound(s.dropSound, u);
        sound(s.walkSound, u);
        sound(s.deadSound, u);
        if (s.isProjectile || s.linkedProjectile != -1) {
            const Data::ProjectileItemData* p = items.GetProjectileItem(s.linkedProjectile);
            expect(p != nullptr, u + ": fires projectile " + std::to_string(s.linkedProjectile) + ", which has no record");
            if (p) {
                expect(p->speed > 0.0f, u + ": projectile " + std::to_string(p->itemId) + " has speed <= 0");
                sound(p->attackSound, "projectile " + std::to_string(p->itemId));
            }
        }
        const int id = s.itemId;
        const bool namedRun = id == 141 || id == 411 || id == 195 || id == 76 || id == 66;
        // A drag-and-drop item that is neither a named run nor a mine strikes.
        const bool deals = s.hitPoints >= 1 || s.airHitPoints >= 1;
        if (s.dragAndDrop && !namedRun && !s.isTriggerItem && deals) {
            expect(s.airWavesCount >= 1, u + ": an air strike without waves (\"AAIR\"/\"mwc\")");
            expect(s.airSplashAttackRadius > 0.0f, u + ": an air strike without a blast radius (\"AAIR\"/\"sar\")");
            // Its "ht" unloads it; one shorter than the wait and the first
            // wave's 0.5 s takes it off before anything lands.
            expect(s.hitTime <= 0.0f || s.hitTime >= s.airAttackWaitTime + 0.5f,
                   u + ": an air strike that leaves before its first blast (\"A\"/\"ht\" below the wait + 0.5 s)");
        }
        // Gas hurts by its own hit points; every other drag-and-drop blast by its air damage.
        if (s.dragAndDrop && id != 66 && (s.splashAttackRadius > 0.0f || s.airSplashAttackRadius > 0.0f))
            expect(s.airHitPoints >= 1, u + ": a drag-and-drop splash without air damage (\"AAIR\"/\"hp\"); it would deal 0");
        if (id == 141 || id == 411) {
            expect(s.attackCycles >= 1, u + ": a jet or bomber without attack cycles (\"A\"/\"atv\")");
            expect(s.airHitSpeed > 0.0f, u + ": a jet or bomber without an air hit speed (\"AAIR\"/\"hs\")");
        }
        if (id == 66) expect(s.hitTime > 0.0f, u + ": a gas cloud that lives 0 s");
        if (s.attackFXs)
            for (const std::string& fx : *s.attackFXs) expect(!fx.empty(), u + ": an empty attack particle name");
    }
    return out;
}

} // namespace ContentValidator
