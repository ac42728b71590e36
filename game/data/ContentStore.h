#pragma once
// The loose preference keys the catalogue keeps beside the player record
// (item levels, daily-reward state). Every read and write of the catalogue
// goes through here so the backing store can be re-pointed in one place.
// Writes take effect at once. Main thread only.
#include <string>
#include <string_view>

namespace ContentStore {

bool HasKey(std::string_view key);
int GetInt(std::string_view key, int defaultValue);
void SetInt(std::string_view key, int value);
std::string GetString(std::string_view key, std::string_view defaultValue);
void SetString(std::string_view key, std::string_view value);

} // namespace ContentStore
