#pragma once
// What the game may ask about the machine it runs on: the player's language,
// the device model, the operating system and the build's own versions. On a
// phone these come from the platform; here they come from the locale
// variables, the firmware's product name and uname. All are read once and
// cached; tests may pin them with Override.
#include <optional>
#include <string>

class DeviceInfo {
public:
    // English name of the user's language ("English", "German", ...) from
    // LC_ALL, LC_MESSAGES or LANG ("de_DE.UTF-8" -> "German"); "English" when
    // none is set or the code is unknown; "Unknown" for the C/POSIX locale.
    static std::string Language();
    // Firmware product name, or "Desktop".
    static std::string Model();
    // Kernel name and release ("Linux 6.1.0-18-amd64").
    static std::string OperatingSystem();
    // Name of the running platform.
    static std::string Platform();
    static std::string ApplicationVersion();
    static std::string EngineVersion();

    // Maps an ISO 639-1 code ("de") to the English language name; nullopt
    // for an unknown code.
    static std::optional<std::string> LanguageName(const std::string& isoCode);

    struct Values {
        std::optional<std::string> language, model, operatingSystem;
    };
    // Replaces the detected values (empty fields keep detection).
    static void Override(const Values& values);
};
