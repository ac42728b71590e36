/*
 * Empties the frame's lists between builds and searches its records for tests and debugging.
 */
#include "engine/render/draw_list.h"

namespace eng {

void DrawList::Clear() {
    // Only the lists are emptied; screen size, lighting and keepRecords carry over.
    cameras.clear();
    commands.clear();
    uiVertices.clear();
    uiIndices.clear();
    batchVertices.clear();
    batchIndices.clear();
    records.clear();
}

const DrawRecord* DrawList::FindRecord(ObjectId object) const {
    // The returned pointer goes stale once records is cleared or grows.
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if (it->object == object) return &*it;
    return nullptr;
}

const DrawRecord* DrawList::FindRecordByDetail(const std::string& detail) const {
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if (it->detail == detail) return &*it;
    return nullptr;
}

size_t DrawList::CountKind(const std::string& kind) const {
    size_t n = 0;
    for (auto& r : records) n += r.kind == kind;
    return n;
}

} // namespace eng
