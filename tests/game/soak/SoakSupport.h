#pragma once
// What the soak tests share: the real game booted headless in this process
// on a fresh data folder, frames, the resident memory and the flatness rule
// (every tenth measured run, and the last, within 2 % of the first).
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace Soak {

// Boots the game as the executable does (loader scene, hub) on a fresh
// folder under the temporary directory; false when the hub never came up.
bool Boot(const std::string& tag);
void Shutdown();
void Frames(int n);
// After a level or battle: home through the result window's Home, as a
// player goes (or straight home when no result window opened).
void GoHome();
// Resident memory after the allocator handed freed heap back.
size_t ResidentBytes();

struct Sample {
    std::string what;
    bool won = false;
    size_t objects = 0, pooled = 0, resident = 0;
};
// One line a sample, for the failure message and the log.
std::string Table(const std::vector<Sample>& samples);
// Objects, pooled objects and memory of every tenth sample, and of the
// last, within 2 % of the first.
void ExpectFlat(const std::vector<Sample>& samples);

} // namespace Soak
