#pragma once
// The profile store: owns the player record (StoreData) and saves it as one
// JSON document under "ParkingStoreKey" in the preference store after every
// change; beside it, typed reads and writes of loose preference keys.
//
// Creation loads the saved record (or builds a fresh one from the catalogue's
// initial counts and the loose keys of older versions), migrates the older
// document "game_save_data" when that holds more classic wins, saves, and only
// then calls the callback, before the constructor returns. One store per
// process (`instance`, set by the constructor, cleared by its destructor);
// whoever creates it owns it. Main thread only.
//
// Safety rules kept on top of the plain load:
//   - a "ParkingStoreKey" text that is not a profile document is copied to
//     "ParkingStoreKey_backup" (or the next free "_backup_<n>") before a fresh
//     record replaces it;
//   - purchase flags (adverts removed, the unlock-all flags) are never lowered:
//     a flag whose loose key is 1 stays set whatever a document says;
//   - `currentRank` follows experience: it is recomputed from `xp` after
//     migration and after every experience change, and only ever raised.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/MarkedTimer.h"
#include "core/StoreData.h"
#include "data/DataEnums.h"

class LocalStore {
public:
    static inline LocalStore* instance = nullptr;

    std::string storeKeyOld = "game_save_data";
    std::string storeKey = "ParkingStoreKey";
    StoreData storeData;
    MarkedTimer markedTimer;
    std::function<void()> callback;
    std::string defaultName = "Player";

    static constexpr const char* backupKey = "ParkingStoreKey_backup";
    // Where the last unreadable document was kept (empty: none this run).
    std::string lastBackupKey;

    explicit LocalStore(std::function<void()> callback = {});
    ~LocalStore();
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    // Writes the whole record under "ParkingStoreKey". When a write of the
    // store fails (a full disk) the player is told once, "Progress could not
    // be saved."; the next save writes the whole record again, and a success
    // re-arms the message.
    void SaveStoreData();
    bool saveFailed() const { return _saveFailed; }
    // The record parsed from the text under `key`; nothing when the text is
    // absent, empty or not a profile document.
    std::optional<StoreData> GetLocalData(std::string_view key) const;

    // Loose keys; none of them touches the record.
    static int GetDataInt(std::string_view key, int def);
    static float GetDataFloat(std::string_view key, float def);
    static std::string GetDataString(std::string_view key, std::string_view def);
    // The integer under `key` with -1 for absent: -1 gives `def`, else == 1.
    static bool GetDataBool(std::string_view key, bool def);
    static void SetData(std::string_view key, int value);
    static void SetData(std::string_view key, float value);
    static void SetData(std::string_view key, std::string_view value);
    static void SetData(std::string_view key, const char* value) { SetData(key, std::string_view(value)); }
    static void SetData(std::string_view key, const std::string& value) { SetData(key, std::string_view(value)); }
    // Stored as 1 or 0.
    static void SetData(std::string_view key, bool value);

    // "control_type"; STEER when absent.
    static Data::ControlsType GetControlType();
    static void SetControlType(Data::ControlsType controlType);

    // Quest progress; each quest id has at most one entry.
    // Clamped to 0 .. the quest's linkedQuestValue (a negative target clamps
    // to 0); a quest id without a catalogue record is not stored.
    void SetQuestValue(int questId, int value);
    int GetQuestValue(int questId) const;
    void SetQuestAsClaimed(int questId);
    bool IsQuestClaimed(int questId) const;

    // Deletes every preference key.
    static void ResetDatabase();
    // Deletes every preference key and saves a fresh record (no migration).
    void ResetLocalStore();

    // Raises currentRank to the catalogue's rank for the record's xp (never
    // lowers it). True when it rose. Callers save.
    bool RefreshRankFromXP();

    // Building and migration steps.
    void _InitStoreData();
    bool _UpgradeToNewLocalStore();
    static int _GetMissionWinsFromOldData(const std::optional<std::string>& data);
    void SetUserDataFromOldData(const nlohmann::ordered_json& data);

private:
    void _OnWriteFailure();
    bool _saveFailed = false;
    bool _failureShown = false;
    void _BackUpUnreadableDocument(const std::string& text);
    void _KeepPurchaseFlags();
    void _ClampCounters();
    void _ConnectCatalogue();
};
