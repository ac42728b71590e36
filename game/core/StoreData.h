#pragma once
// The player's persistent record, saved as one JSON document under
// "ParkingStoreKey" after every change. The field order is the key order of
// the document; a key missing from a saved document leaves its field at the
// zero value of a new record.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/QuestStoreData.h"

struct StoreData {
    using QuestStoreData = ::QuestStoreData;

    bool popAdsRemoved = false;
    bool allColorsUnlocked = false;
    bool allVehiclesUnlocked = false;
    bool allRimsUnlocked = false;
    bool allStickersUnlocked = false;
    bool allSteersUnlocked = false;
    std::string nickname;
    bool isSoundEffectsOn = false;
    bool isMusicOn = false;
    int32_t currentRank = 0;
    int32_t xp = 0;          // experience (155); kingdom index = xp / 10
    int32_t keyCount = 0;    // 678
    int32_t foodCount = 0;   // 792
    int32_t tokenCount = 0;  // 793
    int32_t cashCount = 0;   // 272
    int32_t coinCount = 0;   // 148
    int32_t energyCount = 0; // 257
    int32_t wins = 0;        // highest classic level won
    int32_t advanceWins = 0; // highest advanced level won, 1 to 50
    std::vector<QuestStoreData> quests;

    // The document, keys in field order; `quests` is always written (an empty
    // list when there is none).
    nlohmann::ordered_json ToJson() const;
    std::string Serialize() const;
    // A record from a document. nullopt when the text is not JSON or not an
    // object (not a profile document). A value of the wrong kind under a key
    // reads as that field's zero value.
    static std::optional<StoreData> Deserialize(std::string_view text);
    static StoreData FromJson(const nlohmann::ordered_json& doc);

    bool operator==(const StoreData&) const = default;
};
