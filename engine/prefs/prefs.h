#pragma once
// The key-value preference store (integers, floats, strings), backed by SQLite
// in the data folder. A set that returned is durable. Reading a key stored as
// another kind gives the caller's default. Main thread only.
#include <string>
#include <string_view>

namespace eng {

class Prefs {
public:
    // Opens (creating) "<dataDir>/prefs.db". A database that cannot be read is
    // moved aside as "prefs.db.corrupt-<timestamp>" and a fresh one started.
    // Returns false only when no store could be opened at all.
    static bool Open(const std::string& dataDir);
    static void Close();
    static bool IsOpen();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};

} // namespace eng
