/*
 * Describes the machine from the locale variables, a firmware file and uname. Language, Model and
 * OperatingSystem each look at their override first and then at a function-local static that runs
 * the detector once. Because the override is checked on every call, it can be set or lifted at any
 * time without disturbing the detected value.
 */
#include "core/DeviceInfo.h"

#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>

namespace {

DeviceInfo::Values& Overrides() {
    static DeviceInfo::Values v;
    return v;
}

// The unsigned casts are needed because isspace is undefined for negative char values, which bytes
// outside ASCII can have.
std::string Trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

std::string DetectLanguage() {
    const char* value = nullptr;
    // The order is the POSIX precedence: LC_ALL beats LC_MESSAGES, which beats LANG. A variable
    // set to an empty text counts as unset.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) {
            value = v;
            break;
        }
    }
    if (!value) return "English";
    std::string locale = value;
    // Without this test "C.UTF-8" would be cut to the code "c", which the table does not have, and
    // come out as "English".
    if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return "Unknown";
    std::string code;
    for (char c : locale) {
        // Stops at the first character that is not a letter: "pt_BR.UTF-8" gives "pt", which maps
        // to "Portuguese".
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return DeviceInfo::LanguageName(code).value_or("English");
}

std::string DetectModel() {
    std::ifstream in("/sys/class/dmi/id/product_name");
    std::string name;
    // A file that is missing or cannot be read leaves the name empty, which ends as "Desktop"
    // below.
    if (in) std::getline(in, name);
    name = Trim(name);
    return name.empty() ? "Desktop" : name;
}

std::string DetectOperatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "Unknown";
    return std::string(u.sysname) + " " + u.release;
}

} // namespace

std::optional<std::string> DeviceInfo::LanguageName(const std::string& isoCode) {
    static const std::map<std::string, std::string> names = {
        {"ar", "Arabic"},  {"cs", "Czech"},      {"da", "Danish"},    {"de", "German"},   {"el", "Greek"},
        {"en", "English"}, {"es", "Spanish"},    {"fi", "Finnish"},   {"fr", "French"},   {"he", "Hebrew"},
        {"hi", "Hindi"},   {"hu", "Hungarian"},  {"id", "Indonesian"}, {"it", "Italian"}, {"ja", "Japanese"},
        {"ko", "Korean"},  {"nl", "Dutch"},      {"no", "Norwegian"}, {"nb", "Norwegian"}, {"pl", "Polish"},
        {"pt", "Portuguese"}, {"ro", "Romanian"}, {"ru", "Russian"},  {"sv", "Swedish"},  {"th", "Thai"},
        {"tr", "Turkish"}, {"uk", "Ukrainian"},  {"vi", "Vietnamese"}, {"zh", "Chinese"},
    };
    // The match is exact and the keys are lower case, so callers must pass lower-case codes;
    // DetectLanguage lowers its code beforehand.
    auto it = names.find(isoCode);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

std::string DeviceInfo::Language() {
    if (Overrides().language) return *Overrides().language;
    // Detected on the first call that has no override; later changes to the locale variables are
    // not seen.
    static const std::string detected = DetectLanguage();
    return detected;
}

std::string DeviceInfo::Model() {
    if (Overrides().model) return *Overrides().model;
    static const std::string detected = DetectModel();
    return detected;
}

std::string DeviceInfo::OperatingSystem() {
    if (Overrides().operatingSystem) return *Overrides().operatingSystem;
    static const std::string detected = DetectOperatingSystem();
    return detected;
}

std::string DeviceInfo::Platform() { return "LinuxDesktop"; }
std::string DeviceInfo::ApplicationVersion() { return "1.0.0"; }
std::string DeviceInfo::EngineVersion() { return "parkhaven-engine 1.0"; }

// Replaces the whole set, so a field left empty also drops an earlier override and the detected
// value shows again.
void DeviceInfo::Override(const Values& values) { Overrides() = values; }
