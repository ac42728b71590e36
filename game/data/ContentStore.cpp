/*
 * Passes the catalogue's key lookups and writes straight on to eng::Prefs and caches nothing, so a
 * different backing store would only need these five bodies changed.
 */
#include "data/ContentStore.h"

#include "engine/prefs/prefs.h"

namespace ContentStore {

bool HasKey(std::string_view key) { return eng::Prefs::HasKey(key); }
int GetInt(std::string_view key, int defaultValue) { return eng::Prefs::GetInt(key, defaultValue); }
void SetInt(std::string_view key, int value) { eng::Prefs::SetInt(key, value); }
std::string GetString(std::string_view key, std::string_view defaultValue) {
    return eng::Prefs::GetString(key, defaultValue);
}
void SetString(std::string_view key, std::string_view value) { eng::Prefs::SetString(key, value); }

} // namespace ContentStore
