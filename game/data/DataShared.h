#pragma once
// Records shared by the whole game (costs, raw items, resources, render
// hints, web responses) and the helpers every record fill uses.
//
// Every typed record is filled once by SetData(item) from its item object
// ({"id", "name", "data"}) and is read-only afterwards. SetData returns false
// on a content error and, when `error` is given, describes it (the key path
// and what is wrong); the catalogue adds the file, group and item.
//
// Ownership: a record's `data` points into the JSON document it was filled
// from. The catalogue keeps its document for as long as its records live;
// a caller filling a record from its own JSON must keep that JSON alive.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/JsonPath.h"

namespace Data {

// Insertion-ordered map from an item or resource id to a count. Content
// lists never repeat an id (a repeat is a content error), so lookups return
// the one entry.
class IdCountMap {
public:
    using Entry = std::pair<int, int>;

    const std::vector<Entry>& entries() const { return _entries; }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    const Entry& front() const { return _entries.front(); }
    const Entry& back() const { return _entries.back(); }

    const int* Find(int id) const;
    bool Contains(int id) const { return Find(id) != nullptr; }
    int Get(int id, int def = 0) const;
    // Replaces the count of an existing id, otherwise appends.
    void Set(int id, int count);
    // Appends without looking for the id (the caller knows it is new).
    void Append(int id, int count) { _entries.emplace_back(id, count); }
    void Clear() { _entries.clear(); }

    bool operator==(const IdCountMap&) const = default;

private:
    std::vector<Entry> _entries;
};

// A price: resource id paid in, and amount; both -1 when there is no price.
struct CostData {
    int costType = -1;
    int cost = -1;
    // `cost` is the one-key cost object, or null for none. A key that is no
    // integer gives costType 0 and cost -1 (not an error).
    void SetData(const Json* cost);
};

// One raw entry of the configuration tree.
struct ItemData {
    int id = 0;
    std::string name;
    std::string parentGroup;
    const Json* data = nullptr; // the whole item object
    void SetData(const Json& item);
};

// A resource or currency (group "RESOURCE_ITEMS").
struct ResourceItemData {
    int itemId = 0;
    const Json* data = nullptr;
    std::string name;
    std::string spriteName;
    int initialCount = 0;
    int max = 0;
    int productionRate = 0;
    float productionTime = 0.0f; // seconds per production period
    bool SetData(const Json& item, std::string* error = nullptr);
};

// Render hints of a battlefield unit, boss or projectile. Without an "R"
// object every field keeps its initial value (all flags false).
struct RenderData {
    std::optional<std::string> prefabPixelSpriteName;
    std::optional<std::string> armaturePrefabName;
    std::optional<std::string> prefabSpriteName;
    bool showShadow = false;
    std::optional<std::string> thumbName;
    bool randomizePosition = false;
    bool invisibleOnOutOfScreen = false;
    void SetData(const Json* r);
};

// Response of the game API client, copied by value.
struct IOResponse {
    bool success = false;
    std::string message;
    int errorCode = 0;
    // The body bytes when the body is an image; empty otherwise.
    std::vector<uint8_t> texture;
    // Never filled; kept so the record has every field callers name.
    bool audio = false;
    std::string str;
    Json data;
    std::map<std::string, std::vector<std::string>> headers;
};

// ---- helpers of the record fills ----
namespace Fill {

bool Fail(std::string* error, std::string message);

// Reads "id" (truncated) and "data" of an item object. "data" may be absent
// unless `dataRequired`; when present it must be an object.
bool ReadHeader(const Json& item, int& itemId, const Json*& data, bool dataRequired, std::string* error);

// First key of a one-key object parsed as a decimal integer. False when the
// node is no object, has no key, or the key is not an integer.
bool FirstKeyAsInt(const Json* node, int& out);

// An id-count list: array of one-key objects, key = decimal id, value = a
// count (truncated). An absent list is empty. With `unique`, an id may occur
// once only. `where` names the key path for error texts.
bool ReadIdCountEntries(const Json* list, std::vector<IdCountMap::Entry>& out, bool unique, std::string_view where,
                        std::string* error);
// An id list: array of one-key objects whose keys are the ids; the values
// are ignored and ids may repeat.
bool ReadIdList(const Json* list, std::vector<int>& out, std::string_view where, std::string* error);
bool ReadIdCountMap(const Json* data, JsonPath::Path path, IdCountMap& out, std::string_view where,
                    std::string* error);

// Each "%" becomes a space.
std::string DisplayString(const Json* data, JsonPath::Path path, std::string_view def = "");

// ceil(v + m * v) in single precision, v first truncated to an integer.
int ScaleReward(int v, float multiplier);

} // namespace Fill

} // namespace Data
