// libFuzzer target for the content readers: the input is split into the
// four files (appconfig, mission table, house costs, tokens) at 0x00 bytes
// and loaded through the catalogue, which must reject anything broken
// without crashing, hanging or reading out of bounds.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "data/Items.h"
#include "fuzz_input.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Log::SetQuiet(true), true);
    (void)quiet;
    auto parts = SplitAtNul(data, size, 4);
    Items items;
    items.LoadFromTexts(parts[0], parts[1], parts[2], parts[3]);
    // Touch the lookups that index into what was read.
    items.GetWordMissionData(1);
    items.GetTokenResourceFromMission(1);
    items.GetHouseUpgradeCost(1);
    items.GetUnlockedUnits();
    items.GetNPCList();
    return 0;
}
