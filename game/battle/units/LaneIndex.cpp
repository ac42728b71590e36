/*
 * Sorts each side's units into cells one unit wide along the lane, so that an x range can be
 * gathered without visiting every unit. A unit is known by its poolSlot, which indexes the entry
 * holding its x, cell and flags. Place has to come first, since SetDetached and SetCounted ignore
 * units that are not present, and again after each move, because gathering reads the stored x.
 * Remove also takes back the unit's live count and its detached mark.
 */
#include "battle/units/LaneIndex.h"

#include <cmath>

#include "battle/units/SceneItemBaseCtrl.h"
#include "data/SceneItemData.h"

// Floor keeps cells even across zero: -0.3 falls in cell -1, where a plain cast would give 0. The
// clamp comes before the cast because converting an out-of-range float to int is undefined.
int LaneIndex::CellOf(float x) {
    if (!std::isfinite(x)) return 0;
    return int(std::floor(std::clamp(x, -1.0e6f, 1.0e6f)));
}

void LaneIndex::Clear() {
    for (Side& s : _side) s = Side{};
}

// Reads e.cell, so it must run before _Link overwrites it. Filling the gap with the last element
// disturbs the cell's order, which _Gather's sort makes harmless.
void LaneIndex::_Unlink(Side& s, int slot) {
    Entry& e = s.slots[size_t(slot)];
    std::vector<int>& cell = s.cells[size_t(e.cell - s.cellBase)];
    auto it = std::find(cell.begin(), cell.end(), slot);
    if (it != cell.end()) {
        *it = cell.back();
        cell.pop_back();
    }
}

// Cells stay contiguous from cellBase. With base 3 and two cells, adding cell 1 inserts two in
// front and moves the base to 1; adding cell 6 instead grows the list to four.
void LaneIndex::_Link(Side& s, int slot, int cell) {
    if (s.cells.empty()) {
        s.cellBase = cell;
        s.cells.resize(1);
    } else if (cell < s.cellBase) {
        s.cells.insert(s.cells.begin(), size_t(s.cellBase - cell), {});
        s.cellBase = cell;
    } else if (cell >= s.cellBase + int(s.cells.size())) {
        s.cells.resize(size_t(cell - s.cellBase + 1));
    }
    s.cells[size_t(cell - s.cellBase)].push_back(slot);
    s.slots[size_t(slot)].cell = cell;
}

void LaneIndex::Place(SceneItemBaseCtrl* unit) {
    if (!unit || unit->poolSlot < 0) return;
    Side& s = _side[unit->isEnemy ? 1 : 0];
    const int slot = unit->poolSlot;
    if (size_t(slot) >= s.slots.size()) s.slots.resize(size_t(slot) + 1);
    Entry& e = s.slots[size_t(slot)];
    const float x = unit->currentPositionX;
    const int cell = CellOf(x);
    // The slot has passed to another unit; the old one is removed first so that its count and
    // detached mark go too.
    if (e.present && e.unit != unit) Remove(e.unit);
    if (!e.present) {
        e = Entry{};
        e.unit = unit;
        e.present = true;
        ++s.present;
        _Link(s, slot, cell);
    } else if (cell != e.cell) {
        _Unlink(s, slot);
        _Link(s, slot, cell);
    }
    // Updated even when the cell is unchanged, because _Gather compares exact positions.
    e.x = x;
}

void LaneIndex::Remove(SceneItemBaseCtrl* unit) {
    if (!unit || unit->poolSlot < 0) return;
    // Looks on both sides instead of trusting isEnemy, so a unit whose side has changed is still
    // found.
    for (Side& s : _side) {
        const int slot = unit->poolSlot;
        if (size_t(slot) >= s.slots.size()) continue;
        Entry& e = s.slots[size_t(slot)];
        if (!e.present || e.unit != unit) continue;
        if (e.counted) {
            e.counted = false;
            // Uses the id saved by SetCounted, so the same counter goes down even if the unit's
            // item has changed since.
            if (--s.liveByItem[e.itemId] == 0) s.liveByItem.erase(e.itemId);
            --s.liveTotal;
        }
        if (e.detached) std::erase(s.detached, slot);
        _Unlink(s, slot);
        e = Entry{};
        --s.present;
    }
}

void LaneIndex::SetDetached(SceneItemBaseCtrl* unit, bool detached) {
    if (!unit || unit->poolSlot < 0) return;
    Side& s = _side[unit->isEnemy ? 1 : 0];
    if (size_t(unit->poolSlot) >= s.slots.size()) return;
    Entry& e = s.slots[size_t(unit->poolSlot)];
    if (!e.present || e.unit != unit || e.detached == detached) return;
    e.detached = detached;
    if (detached) s.detached.push_back(unit->poolSlot);
    else std::erase(s.detached, unit->poolSlot);
}

void LaneIndex::SetCounted(SceneItemBaseCtrl* unit, bool counted) {
    if (!unit || unit->poolSlot < 0) return;
    Side& s = _side[unit->isEnemy ? 1 : 0];
    if (size_t(unit->poolSlot) >= s.slots.size()) return;
    Entry& e = s.slots[size_t(unit->poolSlot)];
    // A repeated call with the same flag stops here, so a unit is never counted twice.
    if (!e.present || e.unit != unit || e.counted == counted) return;
    if (counted) {
        e.itemId = unit->ItemId();
        ++s.liveByItem[e.itemId];
        ++s.liveTotal;
    } else {
        if (--s.liveByItem[e.itemId] == 0) s.liveByItem.erase(e.itemId);
        --s.liveTotal;
    }
    e.counted = counted;
}

int LaneIndex::LiveCount(bool enemy, int itemId) const {
    const Side& s = _side[enemy ? 1 : 0];
    auto it = s.liveByItem.find(itemId);
    return it == s.liveByItem.end() ? 0 : it->second;
}

int LaneIndex::LiveTotal(bool enemy) const { return _side[enemy ? 1 : 0].liveTotal; }

// Appends slots to _scratch without clearing it, so earlier contents stay and are sorted in. The
// result is ordered by slot number, not by x.
void LaneIndex::_Gather(const Side& s, float xMin, float xMax, bool withDetached, Order order) const {
    if (!s.cells.empty() && xMax >= xMin) {
        const int first = std::max(CellOf(xMin), s.cellBase);
        const int last = std::min(CellOf(xMax), s.cellBase + int(s.cells.size()) - 1);
        for (int c = first; c <= last; ++c)
            for (int slot : s.cells[size_t(c - s.cellBase)]) {
                // Border cells reach beyond the range: for 2.4 to 4.1, cell 2 may also hold a unit
                // at 2.1.
                float x = s.slots[size_t(slot)].x;
                if (x >= xMin && x <= xMax) _scratch.push_back(slot);
            }
    }
    // Detached units are added whatever their x, except those the range has already found.
    if (withDetached)
        for (int slot : s.detached)
            if (std::find(_scratch.begin(), _scratch.end(), slot) == _scratch.end()) _scratch.push_back(slot);
    if (order == Order::LastToFirst) std::sort(_scratch.begin(), _scratch.end(), std::greater<int>());
    else std::sort(_scratch.begin(), _scratch.end());
}
