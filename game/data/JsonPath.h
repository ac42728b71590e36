#pragma once
// Reading content values: JSON path getters with defaults, strict
// locale-independent number parsing for numbers written inside texts, and
// the small text transformations the records apply.
//
// The getters never fail: an absent start node, a start node that is not a
// container, a missing key on the way, or a node of the wrong kind at the end
// gives the default. JSON numbers are read as 32-bit floats, so an integer
// field takes the float value truncated toward zero (12.9 gives 12).
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace JsonPath {

using Path = std::initializer_list<std::string_view>;

// The node at the path, or `def` when the path is not found.
const Json* GetObject(const Json* data, Path path, const Json* def = nullptr);
std::string GetString(const Json* data, Path path, std::string_view def);
// Absent (no text at all) is not the same as "".
std::optional<std::string> GetOptString(const Json* data, Path path);
float GetFloat(const Json* data, Path path, float def);
int GetInt(const Json* data, Path path, int def);
// True exactly when the number truncated toward zero equals 1.
bool GetBool(const Json* data, Path path, bool def);

// A JSON number as the 32-bit float the content rules use; nullopt when the
// node is not a number.
std::optional<float> NumberAsFloat(const Json& node);
// Truncation toward zero, saturating at the 32-bit range (NaN gives 0).
int TruncateToInt(float value);

} // namespace JsonPath

namespace ContentText {

// Decimal integer with an optional sign, nothing else (no spaces).
bool ParseInt(std::string_view text, int& out);
// Same after trimming surrounding ASCII white space (a trailing CR included).
bool ParseIntTrimmed(std::string_view text, int& out);
// Decimal number (optional sign, fraction, exponent) after trimming ASCII
// white space; the whole text must be consumed and the value finite.
bool ParseFloat(std::string_view text, float& out);

std::string_view Trim(std::string_view text);
std::vector<std::string> Split(std::string_view text, char separator);
std::string ToLowerAscii(std::string_view text);
// Display texts write "%" for each space.
std::string DisplayText(std::string_view text);
// Backslash, "u" and four letters or digits read as a hexadecimal UTF-16
// unit; the result is UTF-8. Sequences that are not hexadecimal stay as
// they are.
std::string DecodeEncodedNonAsciiCharacters(std::string_view text);

} // namespace ContentText
