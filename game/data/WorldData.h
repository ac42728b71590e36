#pragma once
// World and progression records: kingdoms, pets, campaign locations and
// maps, driving-school lessons, tutorials, speech-bubble lines, local
// notifications, projectiles, bosses, unit and boss levels, player ranks,
// menu entries, and two records that are not catalogue entries (a player as
// shown to an opponent, one localisation row). Values are read from section
// "C" unless noted.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/DataEnums.h"
#include "data/DataShared.h"

namespace Data {

struct KingdomItemData {
    int itemId = 0;
    const Json* data = nullptr;
    std::string name;
    std::string prefabName;
    std::array<int, 10> upgradeCosts{}; // coins of the ten house upgrades
    std::string thumb;
    std::optional<std::string> analyticsEventName;
    bool SetData(const Json& item, std::string* error = nullptr);
};

struct PetItemData {
    int itemId = 0;
    const Json* data = nullptr;
    std::string name;
    std::string prefabName;
    std::string petWorldName;
    bool SetData(const Json& item, std::string* error = nullptr);
};

struct LocationItemData {
    int itemId = 0;
    const Json* data = nullptr;
    std::string name;
    std::string thumb;
    std::string eventName; // stored unlock flag: eventName + "_unlocked"
    LocationType locationType = LocationType::LOCATION_1;
    std::string storeField;
    int unlockRank = 0;
    CostData cost;
    int startMisison = -1;
    int endMission = -1;
    bool SetData(const Json& item, std::string* error = nullptr);
};

struct MapItemData {
    int itemId = 0;
    const Json* data = nullptr;
    std::string name;
    std::string thumb;
    bool SetData(const Json& item, std::string* error = nullptr);
};

struct LessonItemData {
    int itemId = 0;
    const Json* data = nullptr;
    std::string name;
    std::string description;
    std::optional<std::string> thumbName;
    bool SetData(const Json& item, std::string* error = nullptr);
};

struct TutorialItemData {
    int itemId = 0;
    const Json* data = nullptr;
    int targettedMission = 0;
    std::string eventName;
    bool SetData(const Json& item, std::string* error = nullptr);
};

struct DialoguesData {
    int itemId = 0;
    const Json* data = nullptr;
    std::vector<std::string> dialogues; // always at least one line
    bool SetData(const Json& item, std::string* error = nullptr);
};

struct LocalNotificationData {
    int itemId = 0;
    const Json* data = nullptr;
    bool isTimeFromInstall = false;
    bool isLapseNotification = false;
    float time = -1.0f; // minutes, or hours.minutes of a clock record
    int day = -1;
    std::string name;        // title, escapes decoded
    std::string description; // text, escapes decoded
    std::optional<std::string> analyticsEventName;
    bool SetData(const Json& item, std::string* error = nullptr);
};

struct ProjectileItemData {
    int itemId = 0;
    const Json* data = nullptr;
    std::string prefabName;
    float height = 0.0f;
    float speed = 0.0f; // not scaled
    float entryTime = 0.0f;
    bool alignWithDirection = true;
    std::optional<std::string> attackSound;
    std::optional<RenderData> renderData; // never filled
    bool SetData(const Json& item, std::string* error = nullptr);
};

struct BossItemData {
    int itemId = 0;
    const Json* data = nullptr;
    std::string name;
    int linkedUnit = -1;    // scene item the boss fights as
    int linkedMission = -1; // item id of the boss battle's mission record
    IdCountMap levelUnlocks; // boss level record id -> player rank needed
    IdCountMap rewards;
    RenderData renderData;
    bool SetData(const Json& item, std::string* error = nullptr);
};

struct UnitLevelItemData {
    int itemId = 0;
    const Json* data = nullptr;
    int level = 0; // from the item name: "LEVEL_3" gives 3
    CostData cost;
    IdCountMap rewards; // experience scaled by the rewards multiplier
    int unlockRank = 1; // scaled by the unit-level upgrade multiplier
    bool SetData(const Json& item, std::string* error = nullptr);
};

struct PlayerLevelItemData {
    int itemId = 0;
    const Json* data = nullptr;
    int requiredXP = 999999;
    bool SetData(const Json& item, std::string* error = nullptr);
};

struct MenuItemData {
    int itemId = 0;
    const Json* data = nullptr;
    std::string name;
    std::string spriteName;
    bool SetData(const Json& item, std::string* error = nullptr);
};

// A player as shown to the other side of a local or simulated game.
struct UserData {
    std::string id;
    std::string gpgUid;
    std::string nickname;
    int xp = 0;
    int missionWins = 0;
    int coinCount = 0;
    std::string troops;
    Json itemLevels;
    Json dailyRewards;
    Json boosterPacks;
    bool isSoundEffectsOn = false;
    bool isMusicOn = false;
    std::string xAuth;

    UserData() = default;
    UserData(std::string id, std::string name) : id(std::move(id)), nickname(std::move(name)) {}
};

// One localisation row: column 0 the key, then one text per language.
struct LocalizationData {
    std::vector<std::string> translations;
    // `row` is already split at ","; each "^" stands for a comma.
    explicit LocalizationData(std::vector<std::string> row);
};

} // namespace Data
