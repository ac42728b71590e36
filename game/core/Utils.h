#pragma once
// Small shared operations: JSON path getters, object helpers, level values of
// battle units, lock rules, text escapes and a real-time wait. Stateless; every
// operation is class-wide and runs on the main thread.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/datetime.h"
#include "engine/core/routine.h"

namespace eng {
class GameObject;
class Transform;
class Text;
} // namespace eng

namespace Data {
struct SceneItemData;
}

class ConfigurationItemComponentCtrl;

class Utils {
public:
    using Json = nlohmann::ordered_json;
    using Path = std::initializer_list<std::string_view>;

    // JSON path getters. The path's keys are walked from `data`; an absent
    // start node, a start node that is neither object nor array, or a key
    // missing on the way (a node without members has no keys) gives `def`.
    // An empty path converts `data` itself. Numbers are read as 32-bit floats,
    // as the content reader holds them.
    static const Json* GetObject(const Json* data, Path path, const Json* def = nullptr);
    static std::string GetString(const Json* data, Path path, std::string def);
    static float GetFloat(const Json* data, Path path, float def);
    // The number truncated toward zero (saturated to the 32-bit range).
    static int GetInt(const Json* data, Path path, int def);
    // True exactly when the number truncated toward zero equals 1.
    static bool GetBool(const Json* data, Path path, bool def);
    // Same walks with a path built at run time.
    static const Json* GetObject(const Json* data, const std::vector<std::string>& path, const Json* def = nullptr);

    // A copy of the template at resource path `templatePath` ("Prefabs/Stage7")
    // under `parent`, with the template's local placement; `isActive` is applied
    // before any of its components wake. No template: nullptr, nothing created.
    static eng::GameObject* CreateInstance(std::string_view templatePath, eng::Transform* parent, bool isActive);
    // The same from a live object (a deep copy of it).
    static eng::GameObject* CreateInstance(const eng::GameObject* original, eng::Transform* parent, bool isActive);
    // Destroys (end of frame) every direct child of `parent`.
    static void ClearAllChildren(eng::Transform* parent);
    // A horizontal row whose children (active, not being destroyed) need more
    // than `width` is widened to hold them and scaled down to take `width`;
    // otherwise it is `width` wide at scale 1.
    static void FitRowToWidth(eng::GameObject* row, float width);
    // Sets a label's text; through its localisation component when it has
    // one. No label: nothing happens.
    static void ChangeText(eng::Text* textComponent, const std::string& text);

    // One statistic of a battle unit at `level`: base + (max - base) / levels x
    // (level - b), b = 1 for a boss item, 0 otherwise; levels is the number of
    // boss or unit level records. With no level records the base value.
    // `type` is a ConfigurationItemComponentCtrl::Type value.
    static float GetLevelItemValue(const Data::SceneItemData& sceneItemData, int level, bool isBossItem, int type);

    // Equal to the second (fractions and the kind are ignored).
    static bool IsDateTimeEquals(const eng::DateTime& dt1, const eng::DateTime& dt2);

    // Lock rules on the catalogue and the profile.
    static int GetBossItemFromUnit(int unitId);
    static bool IsItemLocked(int itemId);
    static bool IsVehicleUnlocked(int vehicleIndex);
    static void UnlockVehicle(int vehicleIndex);
    static bool IsBossUnlocked(int bossId);
    // The level a boss fights at and its card shows: the preference
    // "boss_level_" + id, 1 when absent; a won boss battle raises it by one.
    static int GetBossLevel(int bossId);
    // A booster pack is open from its unlock rank on (it is no scene item).
    static bool IsBoosterPackUnlocked(int packId);
    static void RaiseBossLevel(int bossId);

    // Longest first; equal lengths keep their input order.
    static std::vector<std::string> SortByLength(const std::vector<std::string>& e);
    static int GetCharacterCountInString(std::string_view str, char ch);
    static int GetCharacterCountInString(const std::vector<char>& str, char ch);

    // Every UTF-16 code unit of 128 or more becomes "\u" and four lower-case
    // hex digits (characters beyond the basic plane as two escaped
    // surrogates). Texts are UTF-8 in and out.
    static std::string EncodeNonAsciiCharacters(std::string_view value);
    // "\u" followed by four hex digits becomes that UTF-16 unit; surrogate
    // pairs join into one character. A "\u" whose next four characters are not
    // all hex digits is copied unchanged; a lone surrogate becomes U+FFFD.
    static std::string DecodeEncodedNonAsciiCharacters(std::string_view value);

    // Ends once `delay` seconds of real time have passed, whatever the time
    // scale; checked once per frame. delay <= 0 ends on the first step.
    static eng::Routine WaitForRealTime(float delay);
};
