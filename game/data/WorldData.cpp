/*
 * Fills the world and progression records, each on its own, from a JSON item or, for localisation,
 * from a row already split into columns. Each SetData calls Fill::ReadHeader before its other
 * lookups, since they go through the data pointer, and returns false at the first value it must
 * reject. Missing optional keys fall back to the defaults given in the calls. Only
 * LocationItemData resets the whole record first; the others overwrite field by field, so a new
 * field needs its own assignment or clearing there.
 */
#include "data/WorldData.h"

#include <cmath>

#include "data/ContentConfig.h"

namespace Data {

using JsonPath::GetBool;
using JsonPath::GetFloat;
using JsonPath::GetInt;
using JsonPath::GetObject;
using JsonPath::GetOptString;
using JsonPath::GetString;

// The upgrade costs are mandatory, unlike the other texts: a missing or empty "upc" fails the
// record.
bool KingdomItemData::SetData(const Json& item, std::string* error) {
    if (!Fill::ReadHeader(item, itemId, data, false, error)) return false;
    name = Fill::DisplayString(data, {"C", "n"});
    prefabName = GetString(data, {"C", "pn"}, "");
    thumb = GetString(data, {"C", "th"}, "");
    // Fewer than ten costs are accepted and the rest stay 0: "100,200" fills slots 0 and 1 only.
    // Zeroing first also removes costs from an earlier fill.
    upgradeCosts.fill(0);
    const std::string upc = GetString(data, {"C", "upc"}, "");
    if (upc.empty()) return Fill::Fail(error, "\"C\"/\"upc\" (the ten upgrade costs) is missing");
    auto parts = ContentText::Split(upc, ',');
    // This must come before the loop, which would otherwise write past the end of the fixed array.
    if (parts.size() > upgradeCosts.size())
        return Fill::Fail(error, "\"C\"/\"upc\" holds more than ten costs");
    for (size_t i = 0; i < parts.size(); ++i)
        if (!ContentText::ParseIntTrimmed(parts[i], upgradeCosts[i]))
            return Fill::Fail(error, "\"C\"/\"upc\": \"" + parts[i] + "\" is not an integer");
    analyticsEventName = GetOptString(data, {"AN", "aen"});
    return true;
}

// Both prefab texts become empty when their key is missing, so a refill does not keep old ones.
bool PetItemData::SetData(const Json& item, std::string* error) {
    if (!Fill::ReadHeader(item, itemId, data, false, error)) return false;
    name = Fill::DisplayString(data, {"C", "n"});
    prefabName = GetString(data, {"C", "pn"}, "");
    petWorldName = GetString(data, {"C", "pwn"}, "");
    return true;
}

// The reset matters for locationType, which is assigned only when "lt" matches a known text;
// without it a refilled record could keep its previous type.
bool LocationItemData::SetData(const Json& item, std::string* error) {
    *this = LocationItemData{};
    if (!Fill::ReadHeader(item, itemId, data, false, error)) return false;
    name = Fill::DisplayString(data, {"C", "n"});
    thumb = GetString(data, {"C", "th"}, "");
    // -1 marks a missing start or end mission, leaving 0 usable as a real value.
    startMisison = GetInt(data, {"C", "sm"}, -1);
    endMission = GetInt(data, {"C", "em"}, -1);
    eventName = GetString(data, {"C", "evtn"}, "");
    storeField = GetString(data, {"C", "sf"}, "");
    unlockRank = GetInt(data, {"C", "ur"}, 0);
    cost.SetData(GetObject(data, {"C", "c"}));
    // Matched against fixed texts, not member names: "INTENSE_WW" is INTENSE_WAR.
    const std::string lt = GetString(data, {"C", "lt"}, "");
    // A missing or unknown text matches no branch and leaves LOCATION_1 from the reset.
    if (lt == "LOCATION_1") locationType = LocationType::LOCATION_1;
    else if (lt == "LOCATION_2") locationType = LocationType::LOCATION_2;
    else if (lt == "LOCATION_3") locationType = LocationType::LOCATION_3;
    else if (lt == "LOCATION_4") locationType = LocationType::LOCATION_4;
    else if (lt == "COLDWAR") locationType = LocationType::COLDWAR;
    else if (lt == "INTENSE_WW") locationType = LocationType::INTENSE_WAR;
    return true;
}

// A missing thumbnail becomes an empty text here, while LessonItemData keeps it as an absent
// optional.
bool MapItemData::SetData(const Json& item, std::string* error) {
    if (!Fill::ReadHeader(item, itemId, data, false, error)) return false;
    name = Fill::DisplayString(data, {"C", "n"});
    thumb = GetString(data, {"C", "th"}, "");
    return true;
}

bool LessonItemData::SetData(const Json& item, std::string* error) {
    if (!Fill::ReadHeader(item, itemId, data, false, error)) return false;
    name = Fill::DisplayString(data, {"C", "n"});
    description = Fill::DisplayString(data, {"C", "dsc"});
    thumbName = GetOptString(data, {"C", "th"});
    return true;
}

// A missing "tm" gives mission 0, not -1 as in the location record.
bool TutorialItemData::SetData(const Json& item, std::string* error) {
    if (!Fill::ReadHeader(item, itemId, data, false, error)) return false;
    targettedMission = GetInt(data, {"C", "tm"}, 0);
    eventName = GetString(data, {"C", "evtn"}, "");
    return true;
}

// One text holds all the lines, separated by commas, so a line cannot contain a comma of its own.
bool DialoguesData::SetData(const Json& item, std::string* error) {
    if (!Fill::ReadHeader(item, itemId, data, false, error)) return false;
    std::string text = Fill::DisplayString(data, {"C", "dsc"});
    std::string lines;
    lines.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Turns the two characters backslash and n into one real line break: "Hi\nthere,Go" ends
        // up as two lines, the first with a break inside. The bounds test lets a backslash at the
        // very end be copied unchanged.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            lines += '\n';
            // Steps over the n, which would otherwise be copied after the line break.
            ++i;
        } else {
            lines += text[i];
        }
    }
    dialogues = ContentText::Split(lines, ',');
    return true;
}

bool LocalNotificationData::SetData(const Json& item, std::string* error) {
    if (!Fill::ReadHeader(item, itemId, data, false, error)) return false;
    isTimeFromInstall = GetBool(data, {"C", "itfi"}, false);
    isLapseNotification = GetBool(data, {"C", "iln"}, false);
    // Both time and day use -1 for a missing key, since 0 can be a real time.
    time = GetFloat(data, {"C", "t"}, -1.0f);
    day = GetInt(data, {"C", "dy"}, -1);
    // Title and text get an extra decoding step for escaped non-ASCII characters, which the other
    // records here do not apply to their names.
    name = ContentText::DecodeEncodedNonAsciiCharacters(Fill::DisplayString(data, {"C", "n"}));
    description = ContentText::DecodeEncodedNonAsciiCharacters(Fill::DisplayString(data, {"C", "dsc"}));
    analyticsEventName = GetOptString(data, {"AN", "aen"});
    return true;
}

// The speed is stored as written, without the slowness and multiplier that scene items apply. The
// attack sound comes from "C", not from "A" as it does there.
bool ProjectileItemData::SetData(const Json& item, std::string* error) {
    if (!Fill::ReadHeader(item, itemId, data, false, error)) return false;
    prefabName = GetString(data, {"C", "pn"}, "");
    height = GetFloat(data, {"C", "hgt"}, 0.0f);
    speed = GetFloat(data, {"C", "s"}, 0.0f);
    entryTime = GetFloat(data, {"C", "et"}, 0.0f);
    alignWithDirection = GetBool(data, {"C", "awd"}, true);
    attackSound = GetOptString(data, {"C", "as"});
    return true;
}

bool BossItemData::SetData(const Json& item, std::string* error) {
    // The render hints are looked up inside "data" directly, so it is required.
    if (!Fill::ReadHeader(item, itemId, data, true, error)) return false;
    name = Fill::DisplayString(data, {"C", "n"});
    // The id is the first key of the object, so {"31": 1} gives 31. A missing or non-object value
    // gives -1, and a first key that is not an integer gives 0.
    auto link = [&](std::string_view key) {
        const Json* n = GetObject(data, {"C", key});
        if (!n || !n->is_object()) return -1;
        int v = 0;
        return Fill::FirstKeyAsInt(n, v) ? v : 0;
    };
    linkedUnit = link("lu");
    linkedMission = link("lm");
    levelUnlocks.Clear();
    if (!Fill::ReadIdCountMap(data, {"C", "lvlu"}, levelUnlocks, "\"C\"/\"lvlu\"", error)) return false;
    // Starts from fresh hints because this method does not reset the record as a whole.
    renderData = RenderData{};
    renderData.SetData(GetObject(data, {"R"}));
    rewards.Clear();
    // Boss rewards are stored unscaled, unlike the experience in unit-level rewards.
    return Fill::ReadIdCountMap(data, {"C", "r"}, rewards, "\"C\"/\"r\"", error);
}

bool UnitLevelItemData::SetData(const Json& item, std::string* error) {
    if (!Fill::ReadHeader(item, itemId, data, false, error)) return false;
    // The level number is in the item's own name, not in its data, so the lookup starts from item.
    const std::string itemName = GetString(&item, {"name"}, "");
    const size_t first = itemName.find('_');
    std::string_view part;
    if (first != std::string::npos) {
        part = std::string_view(itemName).substr(first + 1);
        // Keeps what lies between the first and second underscore, or everything after the first
        // if there is no second: both "LEVEL_3" and "LEVEL_3_X" give "3". The view points into
        // itemName, which must outlive it.
        part = part.substr(0, part.find('_'));
    }
    // Without an underscore the part is empty, so that case is rejected before parsing.
    if (first == std::string::npos || !ContentText::ParseInt(part, level))
        return Fill::Fail(error, "the level name \"" + itemName + "\" must hold \"_\" followed by an integer");
    cost.SetData(GetObject(data, {"C", "c"}));
    IdCountMap raw;
    if (!Fill::ReadIdCountMap(data, {"C", "r"}, raw, "\"C\"/\"r\"", error)) return false;
    rewards.Clear();
    for (const auto& [id, v] : raw)
        rewards.Append(id, id == 155 ? Fill::ScaleReward(v, ContentConfig::rewardsMultiplier) : v);
    const float rank = static_cast<float>(GetInt(data, {"C", "ur"}, 1));
    const float scaled = ContentConfig::unitLevelUpgradeMultiplier * rank;
    // Rounds up, so a fractional rank never unlocks early: rank 5 at a multiplier of 0.5 is 2.5
    // and becomes 3. A missing rank counts as 1 before scaling.
    unlockRank = JsonPath::TruncateToInt(std::ceil(scaled));
    return true;
}

bool PlayerLevelItemData::SetData(const Json& item, std::string* error) {
    if (!Fill::ReadHeader(item, itemId, data, false, error)) return false;
    // A missing requirement becomes 999999, the same as the field's initial value, so the rank
    // does not come for free.
    requiredXP = GetInt(data, {"C", "rxp"}, 999999);
    return true;
}

bool MenuItemData::SetData(const Json& item, std::string* error) {
    if (!Fill::ReadHeader(item, itemId, data, false, error)) return false;
    name = Fill::DisplayString(data, {"C", "n"});
    // The sprite name goes through DisplayString, whereas kingdoms, locations and maps read "th"
    // as a plain string.
    spriteName = Fill::DisplayString(data, {"C", "th"});
    return true;
}

// The carets are replaced only after the row has been split; doing it earlier would turn them into
// column breaks. "Hello^ you" becomes "Hello, you". The key in column 0 is treated the same way.
LocalizationData::LocalizationData(std::vector<std::string> row) : translations(std::move(row)) {
    for (std::string& t : translations)
        for (char& c : t)
            if (c == '^') c = ',';
}

} // namespace Data
