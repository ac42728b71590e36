/*
 * Turns the small JSON shapes of the content files into plain records and id lists. The helpers in
 * Fill do the checked reading: they stop at the first bad entry, describe it through Fail and
 * return false, which the record fills pass on to their caller. CostData and RenderData are
 * lenient instead and fall back to defaults without an error. IdCountMap holds its pairs in
 * reading order and is searched linearly, so its Append relies on a uniqueness check made before
 * it.
 */
#include "data/DataShared.h"

#include <cmath>

namespace Data {

// The pointer leads into the vector, so a later Clear, Append or appending Set may invalidate it.
const int* IdCountMap::Find(int id) const {
    for (const auto& e : _entries)
        if (e.first == id) return &e.second;
    return nullptr;
}

// An id stored with count 0 gives 0, not def; def stands for an absent id alone.
int IdCountMap::Get(int id, int def) const {
    const int* v = Find(id);
    return v ? *v : def;
}

void IdCountMap::Set(int id, int count) {
    for (auto& e : _entries) {
        if (e.first == id) {
            e.second = count;
            return;
        }
    }
    _entries.emplace_back(id, count);
}

void CostData::SetData(const Json* c) {
    // Reset first, so a refill without a price does not keep the old one. {"274": 5} gives
    // costType 274 and cost 5; an integer key whose amount is no number gives cost 0, which
    // differs from the -1 of no price.
    costType = -1;
    cost = -1;
    if (!c || !c->is_object() || c->empty()) return;
    auto it = c->begin();
    int type = 0;
    if (!ContentText::ParseInt(it.key(), type)) {
        costType = 0;
        return;
    }
    costType = type;
    auto amount = JsonPath::NumberAsFloat(it.value());
    cost = amount ? JsonPath::TruncateToInt(*amount) : 0;
}

void ItemData::SetData(const Json& item) {
    data = &item;
    name = JsonPath::GetString(&item, {"name"}, "");
}

bool ResourceItemData::SetData(const Json& item, std::string* error) {
    if (!Fill::ReadHeader(item, itemId, data, false, error)) return false;
    name = Fill::DisplayString(data, {"C", "n"});
    spriteName = Fill::DisplayString(data, {"C", "spn"});
    initialCount = JsonPath::GetInt(data, {"C", "inc"}, 0);
    max = JsonPath::GetInt(data, {"C", "mx"}, 0);
    productionRate = JsonPath::GetInt(data, {"C", "pr"}, 0);
    productionTime = JsonPath::GetFloat(data, {"C", "pdt"}, 0.0f);
    return true;
}

void RenderData::SetData(const Json* r) {
    // With an object present, a missing "rp" or "invos" counts as true, although both fields start
    // as false.
    if (!r || !r->is_object()) return;
    prefabPixelSpriteName = JsonPath::GetOptString(r, {"ppsn"});
    armaturePrefabName = JsonPath::GetOptString(r, {"apn"});
    prefabSpriteName = JsonPath::GetOptString(r, {"psn"});
    showShadow = JsonPath::GetBool(r, {"ss"}, false);
    thumbName = JsonPath::GetOptString(r, {"th"});
    randomizePosition = JsonPath::GetBool(r, {"rp"}, true);
    invisibleOnOutOfScreen = JsonPath::GetBool(r, {"invos"}, true);
}

namespace Fill {

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

bool ReadHeader(const Json& item, int& itemId, const Json*& data, bool dataRequired, std::string* error) {
    if (!item.is_object()) return Fail(error, "item is not an object");
    auto id = item.find("id");
    if (id == item.end() || !id->is_number()) return Fail(error, "item has no numeric \"id\"");
    itemId = JsonPath::TruncateToInt(*JsonPath::NumberAsFloat(*id));
    // Cleared before the lookup so that a refilled record without "data" does not keep a pointer
    // into an older document.
    data = nullptr;
    auto d = item.find("data");
    if (d != item.end()) {
        if (!d->is_object()) return Fail(error, "\"data\" is not an object");
        data = &*d;
    }
    if (dataRequired && !data) return Fail(error, "missing \"data\"");
    return true;
}

bool FirstKeyAsInt(const Json* node, int& out) {
    if (!node || !node->is_object() || node->empty()) return false;
    return ContentText::ParseInt(node->begin().key(), out);
}

bool ReadIdCountEntries(const Json* list, std::vector<IdCountMap::Entry>& out, bool unique, std::string_view where,
                        std::string* error) {
    if (!list) return true;
    if (!list->is_array()) return Fail(error, std::string(where) + ": not a list of one-key objects");
    for (const Json& e : *list) {
        if (!e.is_object() || e.empty())
            return Fail(error, std::string(where) + ": an entry is not a one-key object");
        const std::string& key = e.begin().key();
        int id = 0;
        if (!ContentText::ParseInt(key, id))
            return Fail(error, std::string(where) + ": id \"" + key + "\" is not a decimal integer");
        auto count = JsonPath::NumberAsFloat(e.begin().value());
        if (!count) return Fail(error, std::string(where) + ": count of id " + key + " is not a number");
        // Compares parsed numbers with all that out already holds, so entries put there by the
        // caller count as repeats too.
        if (unique) {
            for (const auto& prev : out)
                if (prev.first == id)
                    return Fail(error, std::string(where) + ": id " + std::to_string(id) + " occurs twice");
        }
        out.emplace_back(id, JsonPath::TruncateToInt(*count));
    }
    return true;
}

bool ReadIdList(const Json* list, std::vector<int>& out, std::string_view where, std::string* error) {
    if (!list) return true;
    if (!list->is_array()) return Fail(error, std::string(where) + ": not a list of one-key objects");
    for (const Json& e : *list) {
        if (!e.is_object() || e.empty())
            return Fail(error, std::string(where) + ": an entry is not a one-key object");
        int id = 0;
        if (!ContentText::ParseInt(e.begin().key(), id))
            return Fail(error, std::string(where) + ": id \"" + e.begin().key() + "\" is not a decimal integer");
        out.push_back(id);
    }
    return true;
}

bool ReadIdCountMap(const Json* data, JsonPath::Path path, IdCountMap& out, std::string_view where,
                    std::string* error) {
    // Collected in a separate list first, so a failing entry leaves out untouched. Append does not
    // look for ids already in out, so callers clear it before a refill.
    std::vector<IdCountMap::Entry> entries;
    if (!ReadIdCountEntries(JsonPath::GetObject(data, path), entries, true, where, error)) return false;
    for (const auto& e : entries) out.Append(e.first, e.second);
    return true;
}

std::string DisplayString(const Json* data, JsonPath::Path path, std::string_view def) {
    return ContentText::DisplayText(JsonPath::GetString(data, path, def));
}

int ScaleReward(int v, float multiplier) {
    // Kept as separate single-precision steps: promoting to double (or
    // fusing the multiply-add) changes results such as 10 -> 18.
    const float fv = static_cast<float>(v);
    // With v = 10 and a multiplier of 0.8f the product rounds to exactly 8 in float and the sum is
    // 18. In double it would stay slightly above 8, and ceil would turn 18.0000001 into 19.
    const float extra = multiplier * fv;
    const float sum = fv + extra;
    return JsonPath::TruncateToInt(std::ceil(sum));
}

} // namespace Fill

} // namespace Data
