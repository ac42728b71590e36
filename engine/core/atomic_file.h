#pragma once
// Whole-file writes that never leave a torn file: the bytes go to a
// temporary name beside the target, which is then renamed over it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Creates missing parent folders. False (target untouched) on I/O error.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);
bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace eng
