/*
 * Looks up text settings in three layers: values set in the process, environment variables and a
 * JSON file in the engine's data folder. Get turns to the file only when the first two have
 * nothing. Its contents stay cached in one shared state, tied to the folder they came from, until
 * a lookup sees another folder or Reset is called.
 */
#include "engine/net/settings.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {
namespace {

struct SettingsState {
    std::map<std::string, std::string, std::less<>> overrides;
    std::map<std::string, std::string, std::less<>> file;
    std::optional<std::string> loadedDir; // folder whose file is in `file`
};

SettingsState& S() {
    static SettingsState s;
    return s;
}

void ReadFile(const std::string& dir) {
    auto& s = S();
    s.file.clear();
    // Recorded before any early return, so a missing or broken file is not tried again on each
    // lookup.
    s.loadedDir = dir;
    if (dir.empty()) return;
    std::filesystem::path path = std::filesystem::path(dir) / Settings::FileName;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning("settings: cannot read " + path.string());
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad JSON gives a discarded value instead of a throw.
    auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warning("settings: " + path.string() + " is not a JSON object; ignored");
        return;
    }
    for (auto& [key, value] : doc.items()) {
        if (value.is_string()) s.file[key] = value.get<std::string>();
        else Log::Warning("settings: value of '" + key + "' is not text; ignored");
    }
}

void EnsureLoaded() {
    auto& s = S();
    // Before the engine starts, the folder counts as empty and no file is read; a real folder then
    // differs from it and triggers the load.
    std::string dir = Engine::IsInitialized() ? Engine::Config().dataDir : std::string();
    if (!s.loadedDir || *s.loadedDir != dir) ReadFile(dir);
}

} // namespace

std::string Settings::EnvironmentName(std::string_view key) {
    std::string name = "PARKHAVEN_";
    // Different keys can share a variable: clock-url and clock_url both end in CLOCK_URL.
    for (char c : key) name += std::isalnum(static_cast<unsigned char>(c)) ? char(std::toupper(static_cast<unsigned char>(c))) : '_';
    return name;
}

std::optional<std::string> Settings::Get(std::string_view key) {
    auto& s = S();
    if (auto it = s.overrides.find(key); it != s.overrides.end() && !it->second.empty()) return it->second;
    if (const char* env = std::getenv(EnvironmentName(key).c_str()); env && *env) return std::string(env);
    EnsureLoaded();
    if (auto it = s.file.find(key); it != s.file.end() && !it->second.empty()) return it->second;
    return std::nullopt;
}

std::string Settings::Get(std::string_view key, std::string_view fallback) {
    auto v = Get(key);
    return v ? *v : std::string(fallback);
}

void Settings::Set(std::string_view key, std::string_view value) {
    auto& s = S();
    // Clearing uncovers the environment or file value, so an empty override cannot hide a setting.
    if (value.empty()) {
        if (auto it = s.overrides.find(key); it != s.overrides.end()) s.overrides.erase(it);
        return;
    }
    s.overrides[std::string(key)] = std::string(value);
}

void Settings::Reset() {
    auto& s = S();
    s.overrides.clear();
    s.file.clear();
    s.loadedDir.reset();
}

} // namespace eng
