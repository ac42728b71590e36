/*
 * Checks what the other device reports in a battle against a local account of what it could have
 * done. The checks return an empty string to accept and a reason to refuse. CheckDrop and
 * CheckMask also charge the peer's courage or rage and record the new state once accepted, so each
 * report must be passed in just once; the trench and kill checks change nothing. Courage grows
 * from the start time, rage comes from OnOwnUnitDied, and both are spent through _Pay.
 */
#include "battle/play/PeerBattleRules.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <set>

#include "battle/play/WaypointsHelperCtrl.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "config/__Config.h"
#include "core/SceneController.h"
#include "data/DataShared.h"
#include "data/Items.h"
#include "data/SceneItemData.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {
// A JSON number that fits a float, or nullopt (absent gives `def`).
std::optional<double> Number(const Json& data, const char* key, std::optional<double> def, bool* bad) {
    // The flag is set on failure and never cleared, so one flag can cover a series of reads. An
    // absent key is not a failure, even when the default is nullopt.
    auto it = data.find(key);
    if (it == data.end()) return def;
    if (!it->is_number()) {
        *bad = true;
        return std::nullopt;
    }
    const double v = it->get<double>();
    // Tested as a double because callers narrow the value to float, where a larger one would not
    // fit.
    if (!std::isfinite(v) || std::abs(v) > double(FLT_MAX)) {
        *bad = true;
        return std::nullopt;
    }
    return v;
}

bool IsDecimalId(const std::string& id) {
    return !id.empty() && id.size() <= PeerBattleRules::kMaxIdDigits &&
           std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

const Data::SceneItemData* Item(int id) { return Items::instance ? Items::instance->GetSceneItemById(id) : nullptr; }

// Items whose death or reach is not a unit's: gas cloud, jet, bomber, cash box.
bool IsSpecial(const Data::SceneItemData& d) {
    return d.dragAndDrop || d.isAirUnit || d.itemId == 66 || d.itemId == 141 || d.itemId == 411 || d.itemId == 153;
}

// Ids are compared as text, so "7" and "07" are different units. Gives null without a scene or a
// live match.
SceneItemBaseCtrl* LiveUnit(bool enemy, const std::string& instanceId) {
    SceneController* sc = SceneController::instance.Get();
    if (!sc) return nullptr;
    SceneItemBaseCtrl* found = nullptr;
    sc->laneIndex.ForEach(enemy, LaneIndex::Order::FirstToLast, [&](SceneItemBaseCtrl* u) {
        if (u->IsLive() && u->instanceId == instanceId) found = u;
        return !found;
    });
    return found;
}
} // namespace

// An upper limit on the peer's courage, not its exact balance: production counts double, in
// fractions of a period, plus one extra rate. With rate 1, period 1 and 10 seconds gone, that is
// the start amount plus 21, less what was spent.
double PeerBattleRules::Courage(float now) const {
    const Data::ResourceItemData* c = Items::instance ? Items::instance->GetResourceItem(151) : nullptr;
    const double rate = c ? double(c->productionRate) : 1.0;
    // A missing or non-positive production time falls back to 1, which keeps the division below
    // valid.
    const double period = c && c->productionTime > 0.0f ? double(c->productionTime) : 1.0;
    const double elapsed = std::max(0.0, double(now - _start));
    return kStartCourage + 2.0 * rate * (elapsed / period) + rate - _courageSpent;
}

void PeerBattleRules::OnOwnUnitDied(const Data::SceneItemData& item) {
    // Resources and counts are parallel lists; the loop ends with the shorter one and skips null
    // entries.
    for (size_t i = 0; i < item.gainResources.size() && i < item.gainResourceCounts.size(); ++i)
        if (item.gainResources[i] && item.gainResources[i]->itemId == 152) _rageGained += item.gainResourceCounts[i];
}

// Charges the amount only if it is covered; a refusal leaves both accounts as they were. The small
// tolerance keeps rounding in split squad costs from refusing an exact payment.
std::string PeerBattleRules::_Pay(int costType, double amount, float now) {
    if (costType == 151) {
        if (Courage(now) + 1e-6 < amount) return "courage the peer cannot have";
        _courageSpent += amount;
    } else if (costType == 152) {
        if (Rage() + 1e-6 < amount) return "rage the peer cannot have";
        _rageSpent += amount;
    } else {
        return "an item without a courage or rage cost";
    }
    return {};
}

std::string PeerBattleRules::CheckDrop(const Json& data, float now, const Data::SceneItemData** out) {
    if (!data.is_object()) return "no payload";
    auto itemIt = data.find("itemId");
    if (itemIt == data.end() || !itemIt->is_number_integer()) return "itemId is not an integer";
    const int64_t itemId = itemIt->get<int64_t>();
    // The range is tested on the 64-bit value before it is narrowed to int.
    const Data::SceneItemData* d = itemId > 0 && itemId < 100000 ? Item(int(itemId)) : nullptr;
    if (!d) return "unknown item";
    // The last member of a squad of 57 is 264 and pays as 57.
    const Data::SceneItemData* payer = itemId == 264 ? Item(57) : d;
    if (!payer || (payer->cost.costType != 151 && payer->cost.costType != 152)) return "an item without a courage or rage cost";
    auto idIt = data.find("instanceId");
    if (idIt == data.end() || !idIt->is_string()) return "instanceId is not a text";
    const std::string id = idIt->get<std::string>();
    if (!IsDecimalId(id)) return "instanceId is not at most 12 digits";
    // Covers both the ids accepted here earlier and the peer's units now live on the lane.
    if (seen.count(id) || LiveUnit(true, id)) return "instanceId already used";
    bool bad = false;
    const auto rp = Number(data, "randomParameter", 0.0, &bad);
    const auto rx = Number(data, "randomPosX", 0.0, &bad);
    const auto ry = Number(data, "randomPosY", 0.0, &bad);
    const auto px = Number(data, "posX", std::nullopt, &bad);
    const auto py = Number(data, "posY", std::nullopt, &bad);
    // Must come before the values are dereferenced: the first three have a default, so they are
    // empty only when the flag is set. posX and posY may still be absent.
    if (bad) return "a number that is not finite or not a number";
    if (*rp < -1.0 || *rp > 1.0) return "randomParameter outside -1..1";
    // The render offsets a drop draws: x in -0.25..0.25, y in -1..2.
    if (std::abs(*rx) > 0.251 || *ry < -1.001 || *ry > 2.001) return "render offset outside its range";
    if (auto it = data.find("useMask"); it != data.end() && !it->is_boolean()) return "useMask is not a bool";
    if (px && py && *px != 999.0 && *py != 999.0) {
        const SceneController* sc = SceneController::instance.Get();
        const StageItemBaseCtrl* s = sc ? sc->stage.Get() : nullptr;
        const WaypointsHelperCtrl* lane = s ? s->WaypointsHelper.Get() : nullptr;
        if (!lane || !lane->StartPoint || !lane->EndPoint) return "no lane";
        const float lo = std::min(lane->StartPoint->position().x, lane->EndPoint->position().x);
        const float hi = std::max(lane->StartPoint->position().x, lane->EndPoint->position().x);
        const float ground = s->GroundLevel ? s->GroundLevel->position().y : 0.0f;
        // The peer's x is mirrored, so its posX 12 is tested as -12 here. Height may differ from
        // the ground by up to 2 units.
        if (-*px < double(lo) || -*px > double(hi) || std::abs(*py - double(ground)) > 2.0) return "point outside the lane";
    }
    // One drop is its squad's members in a quick run; a new drop waits.
    DropRun& run = _drops[payer->itemId];
    const int members = std::max(1, payer->bunchCount);
    // The window runs from the first member, not the latest. With a bunchCount of 3, two more
    // reports inside it join the run; a fourth counts as a new drop and has to meet the
    // preparation time.
    const bool sameDrop = now - run.start <= kSquadWindow && run.members < members;
    if (!sameDrop) {
        const float prepare = __Config::newWorldOrder ? payer->prepareTimeNew : payer->prepareTime;
        if (now - run.start < prepare - kPrepareSlack) return "dropped again before its preparation time";
    }
    // Each member pays its share, so a squad of 3 costing 30 is charged 10 per report. Payment is
    // the last check because it changes the account; a drop refused earlier costs nothing.
    if (std::string why = _Pay(payer->cost.costType, double(payer->cost.cost) / double(members), now); !why.empty())
        return why;
    // The run is updated only after payment, so a refused drop neither restarts the wait nor uses
    // up a member's place.
    if (sameDrop) {
        ++run.members;
    } else {
        run.start = now;
        run.members = 1;
    }
    // Stored with x already mirrored to this device's side; an absent coordinate becomes 0.
    seen[id] = Seen{glm::vec3(px ? -float(*px) : 0.0f, py ? float(*py) : 0.0f, 0.0f), now};
    if (out) *out = d;
    return {};
}

std::string PeerBattleRules::CheckMask(bool on, float now) {
    // Refusing a repeated state keeps the mask from being charged twice. Only switching on costs
    // anything.
    if (on == _masksOn) return on ? "masks already on" : "masks already off";
    if (on) {
        const Data::SceneItemData* mask = Item(68);
        if (!mask) return "no mask item";
        if (std::string why = _Pay(mask->cost.costType, double(mask->cost.cost), now); !why.empty()) return why;
    }
    // Set after payment, so masks the peer could not afford stay off.
    _masksOn = on;
    return {};
}

std::string PeerBattleRules::CheckOpenTrench(const Json& data, SceneItemBaseCtrl** unit, int* mirrored) const {
    if (!data.is_object()) return "no payload";
    const std::string id = JsonPath::GetString(&data, {"instanceId"}, "");
    SceneItemBaseCtrl* u = IsDecimalId(id) ? LiveUnit(true, id) : nullptr;
    if (!u) return "no live enemy unit " + id;
    const Json* inner = JsonPath::GetObject(&data, {"data"});
    const Json* t = JsonPath::GetObject(inner, {"trenchIndex"});
    if (!t || !t->is_number_integer()) return "trenchIndex is not an integer";
    const SceneController* sc = SceneController::instance.Get();
    const StageItemBaseCtrl* s = sc ? sc->stage.Get() : nullptr;
    const int n = s ? s->laneTrenchCount() : 0;
    const int64_t trench = t->get<int64_t>();
    // Without a stage the count is 0 and every index is refused. The test also makes the narrowing
    // to int below lossless.
    if (trench < 0 || trench >= n) return "trenchIndex out of range";
    if (unit) *unit = u;
    // Trench order is reversed between the devices: with 4 trenches, the peer's 0 is 3 here.
    if (mirrored) *mirrored = n - 1 - int(trench);
    return {};
}

std::string PeerBattleRules::CheckUnitKilled(const Json& data, SceneItemBaseCtrl** unit) const {
    if (!data.is_object()) return "no payload";
    const std::string id = JsonPath::GetString(&data, {"instanceId"}, "");
    SceneItemBaseCtrl* u = IsDecimalId(id) ? LiveUnit(false, id) : nullptr;
    if (!u || !u->itemData) return "no live own unit " + id;
    if (IsSpecial(*u->itemData)) return "a special item is not killed by a claim";
    // Needs no null test, since LiveUnit finds a unit only when the scene exists.
    const SceneController* sc = SceneController::instance.Get();
    const float x = u->GetPositionX();
    bool reach = false;
    sc->laneIndex.ForEach(true, LaneIndex::Order::FirstToLast, [&](SceneItemBaseCtrl* e) {
        if (!e->IsLive() || !e->itemData) return true;
        const float r = std::max({e->itemData->attackRange, e->itemData->attackRangeMax, e->itemData->splashAttackRadius});
        // Overwritten for each peer unit, but the walk stops at the first one in reach, so a hit
        // is not lost. Distance is taken along x only, against the longest of the unit's ranges.
        reach = std::abs(e->GetPositionX() - x) <= r + kKillReachSlack;
        return !reach;
    });
    if (!reach) return "no peer unit within reach of " + id;
    if (unit) *unit = u;
    return {};
}

// Limits one reported move to one and a half times what the speed allows, plus 1 unit. At speed 2
// over 0.5 seconds the limit is 2.5, so a target 10 away is cut to a quarter of the way. Negative
// speed or time counts as 0.
glm::vec3 PeerBattleRules::ClampMove(const glm::vec3& from, const glm::vec3& target, float speed, float elapsed) {
    const float limit = 1.5f * std::max(0.0f, speed) * std::max(0.0f, elapsed) + 1.0f;
    const glm::vec3 d = target - from;
    const float len = glm::length(d);
    if (len <= limit || len == 0.0f) return target;
    return from + d * (limit / len);
}
