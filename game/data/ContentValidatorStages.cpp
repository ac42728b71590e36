// Content checks of the battle stages: the lanes of "missionconfig.csv"
// (column 1 of raw line N for mission N), the garrisons against them, and
// the stage templates and boss links the records name.
#include <filesystem>
#include <string>
#include <vector>

#include "battle/play/LaneBuilder.h"
#include "data/ContentValidator.h"
#include "data/Items.h"
#include "data/MissionData.h"
#include "data/WorldData.h"

namespace ContentValidator {

namespace {
// Bounds the lane check only; mission records beyond 100 still have their stage templates checked.
constexpr int kCampaignMissions = 100;
// Both ends are allowed. The problem text below spells out "2 to 10" by hand, so change it
// together with these.
constexpr int kMinTrenches = 2, kMaxTrenches = 10;

// `text` is built by the caller even when `ok` is true, so its expression must be valid in both
// cases. A pointer that may be null needs its own test around the call.
void Add(std::vector<std::string>& out, bool ok, std::string text) {
    if (!ok) out.push_back(std::move(text));
}
} // namespace

std::vector<std::string> ValidateBattleStages(const Items& items, const std::string& assetsDir) {
    std::vector<std::string> out;
    const auto& text = items.GetMissionConfig();
    // Without a loaded mission config the loop does not run, and no lane problems are listed.
    for (int n = 1; n <= kCampaignMissions && text; ++n) {
        const std::string where = "missionconfig.csv line " + std::to_string(n);
        const std::string line = lane::LayoutLineOf(*text, n);
        if (line.empty()) {
            out.push_back(where + ": no lane layout for battle mission " + std::to_string(n));
            continue;
        }
        // The two layout checks are independent, so one line can give two problems.
        const lane::LayoutCheck check = lane::CheckLayout(line);
        Add(out, check.badChar == 0,
            where + ": lane layout holds \"" + std::string(1, check.badChar) + "\" (only - B x T)");
        Add(out, check.trenches >= kMinTrenches && check.trenches <= kMaxTrenches,
            where + ": lane layout has " + std::to_string(check.trenches) + " trenches (2 to 10)");
        // The record's garrison sits in trenches of this lane.
        if (const Data::MissionItemData* m = items.GetMissionItem(n)) {
            // Trench numbers start at 0: a lane with 3 trenches takes garrisons 0 to 2, and units
            // at index 3 are reported. Null entries and a stationary count of 0 need no trench.
            for (size_t t = 0; t < m->trenchUnitsDataList.size(); ++t) {
                const auto& entry = m->trenchUnitsDataList[t];
                if (entry && entry->stationaryCount > 0)
                    Add(out, int(t) < check.trenches,
                        where + ": mission " + std::to_string(n) + " garrisons trench " + std::to_string(t) +
                            " but its lane has " + std::to_string(check.trenches));
            }
        }
    }
    namespace fs = std::filesystem;
    // An empty assetsDir makes this false for each name, so all the templates asked for are
    // reported missing.
    auto templateExists = [&](const std::string& name) {
        return !assetsDir.empty() && fs::exists(fs::path(assetsDir) / "Prefabs" / (name + ".json"));
    };
    for (const Data::MissionItemData& m : items.GetAllMissionItems())
        if (!m.prefabName.empty())
            Add(out, templateExists(m.prefabName),
                "mission " + m.name + ": stage template \"" + m.prefabName + "\" is missing");
    // These two are required whether or not a mission record names them.
    for (const char* numbered : {"Stage101", "Stage642"})
        Add(out, templateExists(numbered), std::string("stage template \"") + numbered + "\" is missing");
    for (const Data::BossItemData& b : items.GetAllBossItems()) {
        const std::string who = "boss " + std::to_string(b.itemId);
        const Data::MissionItemData* linked = items.GetMissionItemFromId(b.linkedMission);
        Add(out, linked != nullptr, who + ": linked mission " + std::to_string(b.linkedMission) + " does not exist");
        Add(out, items.GetSceneItemById(b.linkedUnit) != nullptr,
            who + ": linked unit " + std::to_string(b.linkedUnit) + " is no scene item");
        // The `if` is needed because the message reads `linked`. Unlike the mission loop, an empty
        // stage name is not skipped here, so a boss needs a linked mission with a stage.
        if (linked) Add(out, templateExists(linked->prefabName), who + ": its stage \"" + linked->prefabName + "\" is missing");
    }
    // The speech bubbles of both sides.
    for (int set : {269, 271}) {
        // A missing set and one that is too short give the same line.
        const Data::DialoguesData* d = items.GetDialogueItem(set);
        Add(out, d && d->dialogues.size() >= 10, "dialogue set " + std::to_string(set) + " needs at least 10 lines");
    }
    return out;
}

} // namespace ContentValidator
