/*
 * Turns the player's record into a JSON document and back. Writing goes from ToJson to text in
 * Serialize; reading goes from text in Deserialize through FromJson, which fetches each value with
 * a small reader that falls back to zero, false or an empty string. The two directions share
 * nothing but the key names, so a new field has to be added to both under the same key.
 */
#include "core/StoreData.h"

#include <cmath>
#include <limits>

namespace {
using Json = nlohmann::ordered_json;

// Brings any JSON number into the int32 range by clamping, never by wrapping round. The three
// branches match the three ways the JSON library stores a number.
int32_t ReadInt(const Json& doc, const char* key) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_number()) return 0;
    if (it->is_number_float()) {
        double d = it->get<double>();
        if (!std::isfinite(d)) return 0;
        // Cuts towards zero, so 3.9 reads as 3 and -3.9 as -3. The range checks must come before
        // the cast, because converting a double outside the int32 range is undefined in C++.
        d = std::trunc(d);
        if (d < double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
        if (d > double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
        return int32_t(d);
    }
    // Parsed whole numbers without a minus sign are stored as unsigned, so saved counts normally
    // come this way. They are compared as uint64_t because a value above the int64 range would
    // turn negative in the signed branch; 5000000000 reads as 2147483647.
    if (it->is_number_unsigned()) {
        auto u = it->get<uint64_t>();
        return u > uint64_t(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max() : int32_t(u);
    }
    auto v = it->get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return int32_t(v);
}

bool ReadBool(const Json& doc, const char* key) {
    auto it = doc.find(key);
    if (it == doc.end()) return false;
    // Only a real JSON boolean counts; 1 or "true" reads as false.
    if (it->is_boolean()) return it->get<bool>();
    return false;
}

std::string ReadString(const Json& doc, const char* key) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_string()) return {};
    return it->get<std::string>();
}
} // namespace

Json StoreData::ToJson() const {
    Json doc = Json::object();
    doc["popAdsRemoved"] = popAdsRemoved;
    doc["allColorsUnlocked"] = allColorsUnlocked;
    doc["allVehiclesUnlocked"] = allVehiclesUnlocked;
    doc["allRimsUnlocked"] = allRimsUnlocked;
    doc["allStickersUnlocked"] = allStickersUnlocked;
    doc["allSteersUnlocked"] = allSteersUnlocked;
    doc["nickname"] = nickname;
    doc["isSoundEffectsOn"] = isSoundEffectsOn;
    doc["isMusicOn"] = isMusicOn;
    doc["currentRank"] = currentRank;
    doc["xp"] = xp;
    doc["keyCount"] = keyCount;
    doc["foodCount"] = foodCount;
    doc["tokenCount"] = tokenCount;
    doc["cashCount"] = cashCount;
    doc["coinCount"] = coinCount;
    doc["energyCount"] = energyCount;
    doc["wins"] = wins;
    doc["advanceWins"] = advanceWins;
    Json list = Json::array();
    for (const auto& q : quests) {
        Json e = Json::object();
        e["id"] = q.id;
        e["value"] = q.value;
        e["claimed"] = q.claimed;
        list.push_back(std::move(e));
    }
    doc["quests"] = std::move(list);
    return doc;
}

// A byte that is not UTF-8 is written as U+FFFD rather than failing the save.
std::string StoreData::Serialize() const { return ToJson().dump(-1, ' ', false, Json::error_handler_t::replace); }

StoreData StoreData::FromJson(const Json& doc) {
    StoreData s;
    if (!doc.is_object()) return s;
    s.popAdsRemoved = ReadBool(doc, "popAdsRemoved");
    s.allColorsUnlocked = ReadBool(doc, "allColorsUnlocked");
    s.allVehiclesUnlocked = ReadBool(doc, "allVehiclesUnlocked");
    s.allRimsUnlocked = ReadBool(doc, "allRimsUnlocked");
    s.allStickersUnlocked = ReadBool(doc, "allStickersUnlocked");
    s.allSteersUnlocked = ReadBool(doc, "allSteersUnlocked");
    s.nickname = ReadString(doc, "nickname");
    s.isSoundEffectsOn = ReadBool(doc, "isSoundEffectsOn");
    s.isMusicOn = ReadBool(doc, "isMusicOn");
    s.currentRank = ReadInt(doc, "currentRank");
    s.xp = ReadInt(doc, "xp");
    s.keyCount = ReadInt(doc, "keyCount");
    s.foodCount = ReadInt(doc, "foodCount");
    s.tokenCount = ReadInt(doc, "tokenCount");
    s.cashCount = ReadInt(doc, "cashCount");
    s.coinCount = ReadInt(doc, "coinCount");
    s.energyCount = ReadInt(doc, "energyCount");
    s.wins = ReadInt(doc, "wins");
    s.advanceWins = ReadInt(doc, "advanceWins");
    if (auto it = doc.find("quests"); it != doc.end() && it->is_array()) {
        for (const Json& e : *it) {
            // An entry that is not an object is skipped, while an object lacking a key is kept
            // with zero there: {"id": 3} becomes quest 3 with value 0, unclaimed.
            if (!e.is_object()) continue;
            s.quests.push_back({ReadInt(e, "id"), ReadInt(e, "value"), ReadBool(e, "claimed")});
        }
    }
    return s;
}

std::optional<StoreData> StoreData::Deserialize(std::string_view text) {
    // The last argument turns exceptions off, so broken or empty text comes back as a discarded
    // value. "{}" still gives a record with every field at zero, while "[]" gives nullopt.
    Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    return FromJson(doc);
}
