#pragma once
// Shared by the opponent's two sources: the catalogue lookups, the lane's
// ends and the scan of a side's live units (the whole pool from its last
// slot to its first, through the LaneIndex).
#include <string>

#include <glm/glm.hpp>

#include "battle/units/LaneIndex.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "core/SceneController.h"
#include "data/SceneItemData.h"

namespace AIScan {

SceneController* SC();
const Data::SceneItemData* Item(int id);
// A unit the opponent may put on the field: has a record and is no gas-mask purchase.
bool Droppable(int id);

struct LaneEnds {
    glm::vec3 start{0.0f}, end{0.0f};
};
LaneEnds Ends(const SceneController& sc);

std::string Fmt(float v);

// Live units of a side (in use, not waiting to unload) with a record; with
// `bodiesOnly`, drag-and-drop items and vehicles are left out.
template <class F>
void ForLive(const SceneController& sc, bool enemy, F&& f, bool bodiesOnly = false) {
    sc.laneIndex.ForEach(enemy, LaneIndex::Order::LastToFirst, [&](SceneItemBaseCtrl* u) {
        if (!u->IsLive() || !u->itemData) return true;
        if (bodiesOnly && (u->itemData->dragAndDrop || u->itemData->isVehicle)) return true;
        f(*u);
        return true;
    });
}

} // namespace AIScan
