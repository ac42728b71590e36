#pragma once
// One kind of battlefield thing (unit, building, special item) or vehicle
// of the group "SCENE_ITEMS". Sections of its "data": "A" attack, "AB"
// attackable / attacking building, "W" walking, "C" common, "SI" special
// item, "R" render, "NPC" computer opponent, "AAIR" anti-air, "AN" usage
// events. Times are seconds; speeds are lane units per second after the
// build's slowness and speed multipliers.
#include <optional>
#include <string>
#include <vector>

#include "data/DataShared.h"

class Items;

namespace Data {

struct SceneItemData {
    int itemId = 0;
    const Json* data = nullptr;
    std::string name;
    std::string description;
    CostData cost;                    // always present
    std::optional<CostData> hireCost; // only when "C"/"hc" exists
    IdCountMap hireRewards;           // experience (155) scaled by the rewards multiplier
    int bunchCount = 1;
    bool dragAndDrop = false;
    bool dragRangeFromFrontUnit = false;
    float entryTime = 0.0f;
    bool avoidTrench = false;
    bool hasShield = false;
    // Parallel arrays: slot i of both describes the i-th kept "C"/"gr" entry.
    std::vector<const ResourceItemData*> gainResources;
    std::vector<int> gainResourceCounts;
    bool isWalkable = false;
    bool isAttackBuilding = false;
    bool runAndHit = false;
    bool inTrenchAttack = false;
    bool isAttackableByUnits = true;
    bool isAttackableByGas = true;
    float speed = 0.0f;
    bool crossBorder = true;
    bool walkAboveTrench = false;
    float attackRange = 0.0f;
    float attackRangeMax = 0.0f;
    float hitSpeed = 0.0f;
    bool isTriggerItem = false;
    int healthPoints = 0;
    int healthPointsMax = 0;
    float initialShieldTime = 0.0f;
    int hitPoints = 0;
    int hitPointsMax = 0;
    bool isVehicle = false;
    bool isAirUnit = false;
    float hitTime = 0.0f;
    float cooldownTime = 0.0f;
    float guardDistance = 0.0f;
    std::optional<std::string> attackSound;
    float attackSoundVolume = 1.0f;
    std::optional<std::vector<std::string>> attackFXs; // absent when "A"/"af" is missing
    std::optional<std::string> dropSound;
    std::optional<std::string> walkSound;
    std::optional<std::string> deadSound;
    int morale = 0;
    IdCountMap attackAffinity; // target id -> priority, lowest first
    float prepareTime = 0.0f;
    float prepareTimeNew = 0.0f;
    int unlockRank = 1;
    int parentLevel = 0;
    int nextLevel = 0;
    bool destroyAfterKill = true;
    float splashAttackRadius = 0.0f;
    float splashAttackRadiusSpeed = 0.0f;
    float attackStartTimeMin = 0.0f;
    float attackStartTimeMax = 0.0f;
    int attackCycles = -1;
    bool isProjectile = false;
    std::optional<std::string> projectileName;
    int linkedProjectile = -1;
    bool attackTrenchOnly = false;
    float specialItemDuration = 0.0f;
    float radius = 0.0f;
    std::vector<int> requiredItems;
    std::vector<int> numberOfItemsRequired;
    float specialItemTime = 0.0f;
    float npcPrepareTime = 0.0f;
    int npcItemLimit = -1; // 0 or less: no limit
    IdCountMap npcUnitUpgrades;
    float probablility = 0.0f;
    int npcUnlockRank = 1;
    std::optional<std::string> analyticsEventName;
    RenderData renderData;
    float airHitSpeed = 0.0f;
    int airWavesCount = 0;
    float airAttackWaitTime = 0.0f;
    float airAttackRange = 0.0f;
    float airSplashAttackRadius = 0.0f;
    int airHitPoints = 0;

    // Resource records are looked up through `catalogue` while filling
    // (Items::instance when null); a catalogue without them keeps no gain.
    bool SetData(const Json& item, std::string* error = nullptr, const Items* catalogue = nullptr);
    bool SetGainResources(const Json* data, const Items* catalogue, std::string* error = nullptr);
};

} // namespace Data
