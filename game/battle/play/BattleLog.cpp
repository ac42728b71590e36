/*
 * Keeps a battle's record in three forms at once: a running hash, an optional file and a list of
 * recent lines. Begin resets all three and writes the header as frame 0; until then Line drops
 * whatever it is given.
 */
#include "battle/play/BattleLog.h"

#include <filesystem>

uint64_t BattleLog::Fnv1a64(std::string_view bytes, uint64_t hash) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= FnvPrime;
    }
    return hash;
}

void BattleLog::Begin(const std::string& dataDir, const std::string& header) {
    if (_file.is_open()) _file.close();
    _lines.clear();
    _hash = FnvOffset;
    _active = true;
    if (!dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        _file.open(std::filesystem::path(dataDir) / "battle.log", std::ios::binary | std::ios::trunc);
    }
    Line(0, "battle", header);
}

void BattleLog::Line(int64_t frame, std::string_view kind, std::string_view text) {
    if (!_active) return;
    std::string line = std::to_string(frame);
    line += ' ';
    line += kind;
    if (!text.empty()) {
        line += ' ';
        line += text;
    }
    line += '\n';
    // The hash includes the newline and runs with or without a file, so a memory-only record
    // hashes the same.
    _hash = Fnv1a64(line, _hash);
    if (_file.is_open()) _file << line;
    // At 20000 lines the oldest 10000 go in one move, which keeps the costly shift rare; the hash
    // already covers them.
    if (_lines.size() >= MaxKeptLines) _lines.erase(_lines.begin(), _lines.begin() + MaxKeptLines / 2);
    line.pop_back();
    _lines.push_back(std::move(line));
}

void BattleLog::End() {
    if (_file.is_open()) _file.flush();
}
