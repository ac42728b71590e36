#pragma once
// Checks on the other player's in-battle actions before this device mirrors
// them. The peer is outside input: each check either books the action (its
// cost, its time) or gives the reason it is refused, and a refused action
// changes nothing.
//
// The peer's purse is modelled leniently from what this device knows: 50
// courage and 2 rage at the start, courage refilled at twice the production
// rate plus one step, rage gained from this device's units that died (what
// killing them paid the peer), less every drop and mask booked. A squad
// member pays cost / bunchCount (item 264 counts as 57); members of one item
// within 0.25 s are one drop; a new drop of an item waits its preparation
// time less 0.5 s. Times are seconds of game time handed in.
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "data/JsonPath.h"

namespace Data {
struct SceneItemData;
}
class SceneItemBaseCtrl;

class PeerBattleRules {
public:
    static constexpr double kStartCourage = 50.0;
    static constexpr double kStartRage = 2.0;
    static constexpr float kSquadWindow = 0.25f;
    static constexpr float kPrepareSlack = 0.5f;
    static constexpr float kKillReachSlack = 2.0f;
    static constexpr float kEndClaimSeconds = 4.0f;
    static constexpr size_t kMaxIdDigits = 12;

    explicit PeerBattleRules(float startTime = 0.0f) : _start(startTime) {}

    // A "dropUnit" payload: the item, the id, the numbers, the purse, the
    // preparation time. On success books it and gives the item record.
    std::string CheckDrop(const Json& data, float now, const Data::SceneItemData** item = nullptr);
    // Masks on (true) or off: a change of state; masks on are paid.
    std::string CheckMask(bool on, float now);
    // The peer's unit that moves on and the trench, mirrored (N-1-t).
    std::string CheckOpenTrench(const Json& data, SceneItemBaseCtrl** unit, int* mirroredTrench) const;
    // One of this device's units the peer says it killed: live, no special
    // item, and within reach of one of the peer's units.
    std::string CheckUnitKilled(const Json& data, SceneItemBaseCtrl** unit) const;
    // Where a synced unit may go: toward `target`, at most 1.5 x speed x
    // elapsed + 1 from `from`.
    static glm::vec3 ClampMove(const glm::vec3& from, const glm::vec3& target, float speed, float elapsed);

    // This device's unit died: the peer's kill pays it rage.
    void OnOwnUnitDied(const Data::SceneItemData& item);

    double Courage(float now) const;
    double Rage() const { return kStartRage + _rageGained - _rageSpent; }
    bool masksOn() const { return _masksOn; }

    // Where a peer's unit was last placed by a sync (by instance id) and when.
    struct Seen {
        glm::vec3 at{0.0f};
        float time = 0.0f;
    };
    std::map<std::string, Seen> seen;

private:
    std::string _Pay(int costType, double amount, float now);
    float _start;
    double _courageSpent = 0.0, _rageGained = 0.0, _rageSpent = 0.0;
    bool _masksOn = false;
    // Per item: when its current drop began and how many members came.
    struct DropRun {
        float start = -1e9f;
        int members = 0;
    };
    std::map<int, DropRun> _drops;
};
