#pragma once
// Progress of one quest inside the player record (StoreData::quests).
#include <cstdint>

struct QuestStoreData {
    int32_t id = 0;    // the quest's catalogue item id
    int32_t value = 0; // progress
    bool claimed = false; // reward taken

    bool operator==(const QuestStoreData&) const = default;
};
