#pragma once
// Deployment settings: service addresses, application ids and tokens. None of
// them is built into the code.
//
// Sources, the first that has the key wins:
//   1. a value set in this process (Set; the app's options and tests)
//   2. the environment variable PARKHAVEN_<KEY>: the key upper-cased, every
//      character that is not a letter or digit turned into '_'
//      ("chat_bearer_token" -> PARKHAVEN_CHAT_BEARER_TOKEN)
//   3. "<data folder>/settings.json": one JSON object of string values
//      {"clock_url": "http://...", "chat_bearer_token": "..."}
// The file is read on first use from the engine's data folder (and again
// when that folder changes). A missing file is normal; an unreadable or
// malformed one is logged by name only and ignored. Values are never logged:
// some of them are secrets. An empty value counts as absent.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Settings {
public:
    static constexpr const char* FileName = "settings.json";

    static std::optional<std::string> Get(std::string_view key);
    static std::string Get(std::string_view key, std::string_view fallback);
    static bool Has(std::string_view key) { return Get(key).has_value(); }

    // In-process override (not written anywhere). Empty value clears it.
    static void Set(std::string_view key, std::string_view value);
    // Forgets overrides and the file's values (read again on next use).
    static void Reset();

    static std::string EnvironmentName(std::string_view key);
};

} // namespace eng
