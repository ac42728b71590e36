// Template scans of LaneIndex (included by LaneIndex.h).
#pragma once

template <class F>
void LaneIndex::ForEachInWindow(bool enemy, float xMin, float xMax, Order order, F&& f) const {
    const Side& s = _side[enemy ? 1 : 0];
    if (_depth >= int(_nested.size())) _nested.resize(size_t(_depth) + 1);
    std::vector<int>& buf = _nested[size_t(_depth)];
    ++_depth;
    _scratch.clear();
    _Gather(s, xMin, xMax, false, order);
    buf.swap(_scratch);
    for (int slot : buf) {
        const Entry& e = s.slots[size_t(slot)];
        if (!e.present || e.x < xMin || e.x > xMax) continue; // moved or left during the scan
        if (!f(e.unit)) break;
    }
    buf.clear();
    --_depth;
}

template <class F>
void LaneIndex::ForEachNearTransform(bool enemy, float xMin, float xMax, Order order, F&& f) const {
    const Side& s = _side[enemy ? 1 : 0];
    if (_depth >= int(_nested.size())) _nested.resize(size_t(_depth) + 1);
    std::vector<int>& buf = _nested[size_t(_depth)];
    ++_depth;
    _scratch.clear();
    _Gather(s, xMin, xMax, true, order);
    buf.swap(_scratch);
    for (int slot : buf) {
        const Entry& e = s.slots[size_t(slot)];
        if (!e.present) continue;
        if (!f(e.unit)) break;
    }
    buf.clear();
    --_depth;
}

template <class F>
void LaneIndex::ForEach(bool enemy, Order order, F&& f) const {
    const Side& s = _side[enemy ? 1 : 0];
    if (_depth >= int(_nested.size())) _nested.resize(size_t(_depth) + 1);
    std::vector<int>& buf = _nested[size_t(_depth)];
    ++_depth;
    buf.clear();
    for (size_t i = 0; i < s.slots.size(); ++i)
        if (s.slots[i].present) buf.push_back(int(i));
    if (order == Order::LastToFirst) std::reverse(buf.begin(), buf.end());
    for (int slot : buf) {
        const Entry& e = s.slots[size_t(slot)];
        if (!e.present) continue;
        if (!f(e.unit)) break;
    }
    buf.clear();
    --_depth;
}

template <class P>
SceneItemBaseCtrl* LaneIndex::Extreme(bool enemy, bool fromRight, P&& accept) const {
    const Side& s = _side[enemy ? 1 : 0];
    const int n = int(s.cells.size());
    for (int k = 0; k < n; ++k) {
        const std::vector<int>& cell = s.cells[size_t(fromRight ? n - 1 - k : k)];
        SceneItemBaseCtrl* best = nullptr;
        float bestX = 0.0f;
        int bestSlot = 0;
        for (int slot : cell) {
            const Entry& e = s.slots[size_t(slot)];
            if (!accept(e.unit)) continue;
            bool better = !best || (fromRight ? e.x > bestX : e.x < bestX) || (e.x == bestX && slot < bestSlot);
            if (better) {
                best = e.unit;
                bestX = e.x;
                bestSlot = slot;
            }
        }
        if (best) return best;
    }
    return nullptr;
}
