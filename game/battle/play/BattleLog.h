#pragma once
// The replay record of one battle: a line per drop, kill, trench opening,
// squad decision, mask, gas, booster, opponent decision and end, each
// stamped with the battle frame (frames since the battle's start), written
// to "battle.log" in the data folder. Its FNV-1a 64 hash is what
// --play-battle prints; the same seed and inputs give the same file byte
// for byte, so nothing here reads a clock or an address.
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

class BattleLog {
public:
    static constexpr uint64_t FnvOffset = 1469598103934665603ull;
    static constexpr uint64_t FnvPrime = 1099511628211ull;
    static uint64_t Fnv1a64(std::string_view bytes, uint64_t hash = FnvOffset);

    // Starts a new record (the file is truncated when a folder is given;
    // an empty folder keeps the record in memory only).
    void Begin(const std::string& dataDir, const std::string& header);
    // One line: "<frame> <kind> <text>".
    void Line(int64_t frame, std::string_view kind, std::string_view text);
    // Flushes the file; the record stays readable.
    void End();

    uint64_t Hash() const { return _hash; }
    const std::vector<std::string>& lines() const { return _lines; }
    bool active() const { return _active; }
    // Lines kept in memory for tests and the e2e checks (oldest dropped first).
    static constexpr size_t MaxKeptLines = 20000;

private:
    std::ofstream _file;
    std::vector<std::string> _lines;
    uint64_t _hash = FnvOffset;
    bool _active = false;
};
