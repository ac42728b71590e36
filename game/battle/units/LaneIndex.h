#pragma once
// Where the live units of each side stand along the lane: per side a bucket
// grid along x (one lane unit a cell) of pool slots, kept current by the
// units' SetPosition, SetData and Unload. A scan visits only the cells of
// its x window and hands out the units in the order the full pool scan
// would (last slot to first, or first to last), so targets, ties and hit
// orders are those of the plain scan at a fraction of its cost.
//
// Items whose drawn object moves away from their logical position (air
// strikes, the artillery barrage) are "detached": the radius scan, which
// goes by transform x, checks them one by one.
//
// Also keeps, per side, the count of live units (active, not waiting to
// unload) of each item id, so the count queries scan nothing.
#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

class SceneItemBaseCtrl;

class LaneIndex {
public:
    enum class Order { LastToFirst, FirstToLast };

    void Clear();
    // Inserts or moves the unit (its side, slot and currentPositionX).
    void Place(SceneItemBaseCtrl* unit);
    void Remove(SceneItemBaseCtrl* unit);
    // The unit's object moved apart from its logical position.
    void SetDetached(SceneItemBaseCtrl* unit, bool detached);
    // Live-count bookkeeping: call when the unit starts or stops being live.
    void SetCounted(SceneItemBaseCtrl* unit, bool counted);
    int LiveCount(bool enemy, int itemId) const;
    int LiveTotal(bool enemy) const;

    // Units of a side indexed with x in [xMin, xMax], in pool order. The
    // callback returns false to stop. Safe against moves and removals made
    // by the callback (the candidates are gathered first).
    template <class F>
    void ForEachInWindow(bool enemy, float xMin, float xMax, Order order, F&& f) const;
    // The radius scan's candidates: indexed by logical x in the window plus
    // every detached unit (the caller tests transform x).
    template <class F>
    void ForEachNearTransform(bool enemy, float xMin, float xMax, Order order, F&& f) const;
    // Every indexed unit of a side in pool order.
    template <class F>
    void ForEach(bool enemy, Order order, F&& f) const;
    // The first unit, from the right (fromRight) or the left, that passes
    // `accept`; the first of equal x in pool order wins.
    template <class P>
    SceneItemBaseCtrl* Extreme(bool enemy, bool fromRight, P&& accept) const;

    size_t IndexedCount(bool enemy) const { return _side[enemy ? 1 : 0].present; }

private:
    struct Entry {
        SceneItemBaseCtrl* unit = nullptr;
        float x = 0.0f;
        int cell = 0;
        bool present = false;
        bool counted = false;
        bool detached = false;
        int itemId = 0;
    };
    struct Side {
        std::vector<Entry> slots;            // by pool slot
        std::vector<std::vector<int>> cells; // slots per cell, unordered
        int cellBase = 0;                    // cell index of cells[0]
        std::vector<int> detached;           // slots
        std::map<int, int> liveByItem;
        int liveTotal = 0;
        size_t present = 0;
    };
    static int CellOf(float x);
    void _Unlink(Side& s, int slot);
    void _Link(Side& s, int slot, int cell);
    void _Gather(const Side& s, float xMin, float xMax, bool withDetached, Order order) const;
    Side _side[2];
    mutable std::vector<int> _scratch;
    mutable int _depth = 0; // nested scans use their own buffers
    mutable std::vector<std::vector<int>> _nested;
};

#include "battle/units/LaneIndex.inl"
