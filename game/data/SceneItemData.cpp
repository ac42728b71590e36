/*
 * Fills one battlefield record from a JSON item, section by section, applying the build's
 * multipliers on the way. SceneItemData::SetData resets the record, has Fill::ReadHeader set the
 * data pointer, and reads the sections through it. A list or number text that fails to parse ends
 * the work with false, so fields later in the order keep their defaults. SetGainResources turns
 * resource ids into pointers to catalogue records, so those records must be in the catalogue
 * before this runs. The record does not own them, and they must stay in place while it is in use.
 */
#include "data/SceneItemData.h"

#include "data/ContentConfig.h"
#include "data/Items.h"

namespace Data {

using JsonPath::GetBool;
using JsonPath::GetFloat;
using JsonPath::GetInt;
using JsonPath::GetObject;
using JsonPath::GetOptString;

// Numbers and flags take the fallback given in each call when their key is missing. Those
// fallbacks repeat the field initialisers in the header, so change both together.
bool SceneItemData::SetData(const Json& item, std::string* error, const Items* catalogue) {
    *this = SceneItemData{}; // fields whose key is missing keep the constructor's value
    // The render hints are looked up inside "data" directly, so it is required.
    if (!Fill::ReadHeader(item, itemId, data, true, error)) return false;

    // Section "A".
    if (auto af = GetOptString(data, {"A", "af"})) attackFXs = ContentText::Split(*af, ',');
    attackRange = GetFloat(data, {"A", "ar"}, 0.0f);
    attackRangeMax = GetFloat(data, {"A", "armx"}, 0.0f);
    attackSound = GetOptString(data, {"A", "as"});
    attackSoundVolume = GetFloat(data, {"A", "asv"}, 1.0f);
    // "0.5:1.5:3" gives a start time between 0.5 and 1.5 and 3 cycles. Without the key the times
    // stay 0 and the cycles stay -1.
    if (auto atv = GetOptString(data, {"A", "atv"})) {
        auto parts = ContentText::Split(*atv, ':');
        if (parts.size() < 3 || !ContentText::ParseFloat(parts[0], attackStartTimeMin) ||
            !ContentText::ParseFloat(parts[1], attackStartTimeMax) ||
            !ContentText::ParseIntTrimmed(parts[2], attackCycles))
            return Fill::Fail(error, "\"A\"/\"atv\" must be minimum:maximum:cycles, got \"" + *atv + "\"");
    }
    attackAffinity.Clear();
    if (!Fill::ReadIdCountMap(data, {"A", "aaf"}, attackAffinity, "\"A\"/\"aaf\"", error)) return false;
    isProjectile = GetBool(data, {"A", "ip"}, false);
    projectileName = GetOptString(data, {"A", "prn"});
    // Three outcomes: -1 when "lp" is missing or not an object, 0 when its first key does not read
    // as an integer, otherwise that key. {"12": 1} gives 12; the value beside the key is not used.
    linkedProjectile = -1;
    if (const Json* lp = GetObject(data, {"A", "lp"}); lp && lp->is_object()) {
        int v = 0;
        linkedProjectile = Fill::FirstKeyAsInt(lp, v) ? v : 0;
    }
    attackTrenchOnly = GetBool(data, {"A", "ato"}, false);

    analyticsEventName = GetOptString(data, {"AN", "aen"});
    // These two come from the attack section and are separate from healthPoints and
    // healthPointsMax, which are read from "C".
    hitPoints = GetInt(data, {"A", "hp"}, 0);
    hitPointsMax = GetInt(data, {"A", "hpmx"}, 0);
    hitSpeed = GetFloat(data, {"A", "hs"}, 0.0f);
    hitTime = GetFloat(data, {"A", "ht"}, 0.0f);
    cooldownTime = GetFloat(data, {"A", "ct"}, 0.0f);
    isTriggerItem = GetBool(data, {"A", "itr"}, false);
    isAttackBuilding = GetBool(data, {"AB", "iab"}, false);
    // Defaults to true, so an item has to opt out explicitly; crossBorder, destroyAfterKill and
    // isAttackableByGas work the same way.
    isAttackableByUnits = GetBool(data, {"AB", "iabu"}, true);
    inTrenchAttack = GetBool(data, {"A", "ita"}, false);
    runAndHit = GetBool(data, {"A", "rh"}, false);
    splashAttackRadius = GetFloat(data, {"A", "sar"}, 0.0f);
    splashAttackRadiusSpeed = GetFloat(data, {"A", "sars"}, 0.0f);

    // Section "W".
    isWalkable = GetBool(data, {"W", "iw"}, false);
    {
        const float s = GetFloat(data, {"W", "s"}, 0.0f);
        const float slowed = s * ContentConfig::slowness;
        // With a raw speed of 2, a slowness of 0.5 and a multiplier of 1.5, the stored speed is
        // 1.5. The raw value is not kept in a field.
        speed = slowed * ContentConfig::speedMultiplier;
    }
    crossBorder = GetBool(data, {"W", "cb"}, true);
    avoidTrench = GetBool(data, {"W", "at"}, false);
    walkAboveTrench = GetBool(data, {"W", "wat"}, false);

    // Section "C".
    name = Fill::DisplayString(data, {"C", "n"});
    description = Fill::DisplayString(data, {"C", "dsc"});
    cost.SetData(GetObject(data, {"C", "c"}));
    // An absent hireCost means there is no "hc" at all, which differs from a hire cost that is
    // present but empty.
    hireCost.reset();
    if (const Json* hc = GetObject(data, {"C", "hc"})) {
        hireCost.emplace();
        hireCost->SetData(hc);
    }
    hireRewards.Clear();
    {
        IdCountMap raw;
        if (!Fill::ReadIdCountMap(data, {"C", "hr"}, raw, "\"C\"/\"hr\"", error)) return false;
        // Only experience is scaled here, whereas mission rewards also scale id 148.
        for (const auto& [id, v] : raw)
            hireRewards.Append(id, id == 155 ? Fill::ScaleReward(v, ContentConfig::rewardsMultiplier) : v);
    }
    // Uses the shared catalogue when the caller passes none. If that is null too, the item simply
    // has no gains and filling goes on.
    if (!SetGainResources(data, catalogue ? catalogue : Items::instance, error)) return false;
    healthPoints = GetInt(data, {"C", "h"}, 0);
    healthPointsMax = GetInt(data, {"C", "hmx"}, 0);
    isVehicle = GetBool(data, {"C", "iv"}, false);
    isAirUnit = GetBool(data, {"C", "iau"}, false);
    initialShieldTime = GetFloat(data, {"C", "ist"}, 0.0f);
    guardDistance = GetFloat(data, {"C", "gd"}, 0.0f);
    dropSound = GetOptString(data, {"C", "ds"});
    walkSound = GetOptString(data, {"C", "ws"});
    deadSound = GetOptString(data, {"C", "dds"});
    morale = GetInt(data, {"C", "mrl"}, 0);
    prepareTime = GetFloat(data, {"C", "pt"}, 0.0f);
    {
        const float ptn = GetFloat(data, {"C", "ptn"}, 0.0f);
        const float inverse = 1.0f / ContentConfig::speedMultiplier;
        // Dividing by the speed multiplier keeps preparation in step with movement: at a
        // multiplier of 2, a "ptn" of 10 becomes 5. prepareTime above stays unscaled.
        prepareTimeNew = ptn * inverse;
    }
    unlockRank = GetInt(data, {"C", "ur"}, 1);
    destroyAfterKill = GetBool(data, {"C", "dak"}, true);
    isAttackableByGas = GetBool(data, {"C", "iag"}, true);
    // Reads the linked level's id from the first key of the object: {"57": 1} gives 57. Here 0
    // means no link and -1 a key that is not an integer, the reverse of linkedProjectile, so the
    // two must not be tested alike.
    auto levelLink = [&](std::string_view key) {
        const Json* n = GetObject(data, {"C", key});
        if (!n) return 0;
        int v = 0;
        return Fill::FirstKeyAsInt(n, v) ? v : -1;
    };
    nextLevel = levelLink("nl");
    parentLevel = levelLink("pl");
    bunchCount = GetInt(data, {"C", "bc"}, 1);
    dragAndDrop = GetBool(data, {"C", "dd"}, false);
    dragRangeFromFrontUnit = GetBool(data, {"C", "drffu"}, false);
    entryTime = GetFloat(data, {"C", "et"}, 0.0f);
    hasShield = GetBool(data, {"C", "hsh"}, false);

    // Section "SI"; "ri" may repeat ids: it fills two parallel lists.
    specialItemDuration = GetFloat(data, {"SI", "d"}, 0.0f);
    radius = GetFloat(data, {"SI", "r"}, 0.0f);
    requiredItems.clear();
    numberOfItemsRequired.clear();
    specialItemTime = GetFloat(data, {"SI", "t"}, 0.0f);
    {
        std::vector<IdCountMap::Entry> ri;
        if (!Fill::ReadIdCountEntries(GetObject(data, {"SI", "ri"}), ri, false, "\"SI\"/\"ri\"", error))
            return false;
        // Entries (12, 2) and (12, 1) stay separate, giving ids 12, 12 and amounts 2, 1. Both
        // lists grow together, so one index serves both.
        for (const auto& [id, n] : ri) {
            requiredItems.push_back(id);
            numberOfItemsRequired.push_back(n);
        }
    }

    renderData = RenderData{};
    renderData.SetData(GetObject(data, {"R"}));

    npcPrepareTime = GetFloat(data, {"NPC", "pt"}, 0.0f);
    npcItemLimit = GetInt(data, {"NPC", "l"}, -1);
    probablility = GetFloat(data, {"NPC", "prbl"}, 0.0f);
    npcUnlockRank = GetInt(data, {"NPC", "ur"}, 1);
    npcUnitUpgrades.Clear();
    if (!Fill::ReadIdCountMap(data, {"NPC", "uu"}, npcUnitUpgrades, "\"NPC\"/\"uu\"", error)) return false;

    airHitSpeed = GetFloat(data, {"AAIR", "hs"}, 0.0f);
    airWavesCount = GetInt(data, {"AAIR", "mwc"}, 0);
    airAttackWaitTime = 0.0f;
    // Numbers are tried first, then text. The is_string test must precede get_ref, which throws
    // when the value has another type. A missing key leaves the wait at 0.
    if (const Json* wt = GetObject(data, {"AAIR", "wt"})) {
        // Written as a text; a plain number is accepted as well.
        if (auto n = JsonPath::NumberAsFloat(*wt)) {
            airAttackWaitTime = *n;
        } else if (!wt->is_string() || !ContentText::ParseFloat(wt->get_ref<const std::string&>(), airAttackWaitTime)) {
            return Fill::Fail(error, "\"AAIR\"/\"wt\" is not a decimal number: " + wt->dump());
        }
    }
    airAttackRange = GetFloat(data, {"AAIR", "ar"}, 0.0f);
    airSplashAttackRadius = GetFloat(data, {"AAIR", "sar"}, 0.0f);
    airHitPoints = GetInt(data, {"AAIR", "hp"}, 0);
    return true;
}

// Empties both lists first, so it can be called again with another catalogue without doubling the
// gains. The entries are parsed before the catalogue is consulted, so a malformed list fails even
// when the catalogue is null.
bool SceneItemData::SetGainResources(const Json* d, const Items* catalogue, std::string* error) {
    gainResources.clear();
    gainResourceCounts.clear();
    std::vector<IdCountMap::Entry> gr;
    if (!Fill::ReadIdCountEntries(GetObject(d, {"C", "gr"}), gr, true, "\"C\"/\"gr\"", error)) return false;
    for (const auto& [id, count] : gr) {
        // If 5 has a record and 9 has none, entries (5, 10) and (9, 4) leave one resource with the
        // count 10. Skipping before either push keeps the slots aligned.
        const ResourceItemData* res = catalogue ? catalogue->GetResourceItem(id) : nullptr;
        if (!res) continue; // ids without a resource record are left out of both arrays
        gainResources.push_back(res);
        gainResourceCounts.push_back(count);
    }
    return true;
}

} // namespace Data
