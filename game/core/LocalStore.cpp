/*
 * Builds the player's record at start-up, keeps it within its rules and writes it back to the
 * preference store. Construction reads the saved text, sets unreadable text aside or starts a
 * fresh record, tries the older document, and then clamps counters, raises purchase flags and
 * refreshes the rank before the first save. Later changes go through the quest setters, which save
 * by themselves, or through direct edits of storeData followed by SaveStoreData. Loose keys bypass
 * the record and go straight to eng::Prefs. Failed writes come back through a handler that shares
 * two flags with SaveStoreData.
 */
#include "core/LocalStore.h"

#include <algorithm>

#include "core/SceneController.h"
#include "core/Utils.h"
#include "ui/UIController.h"
#include "data/Items.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace {
using Json = nlohmann::ordered_json;

// Catalogue ids that InitialCount looks up when neither a loose key nor an older document supplies
// a count.
constexpr int kCoins = 148, kEnergy = 257, kCash = 272, kKeys = 678, kFood = 792, kTokens = 793;

// Gives 0 without a catalogue or for an id it lacks, so a fresh record can be built before Items
// exists.
int InitialCount(int resourceId) {
    if (!Items::instance) return 0;
    const Data::ResourceItemData* r = Items::instance->GetResourceItem(resourceId);
    return r ? r->initialCount : 0;
}

// The fallback covers a missing catalogue and an empty level table; callers pass the current rank
// to leave it unchanged, or 1 for a record that has none yet.
int RankForXP(int xp, int fallback) {
    if (!Items::instance || Items::instance->GetAllPlayerLevels().empty()) return fallback;
    return Items::instance->GetPlayerRankFromXP(xp);
}

// Loose keys the unlock operations write; 1 means bought.
struct PurchaseFlag {
    // The member pointer lets one loop in _KeepPurchaseFlags set different fields; two keys may
    // name the same field, as the decals and stickers keys do.
    const char* key;
    bool StoreData::*flag;
};
constexpr PurchaseFlag kPurchaseFlags[] = {
    {"popupads_removed", &StoreData::popAdsRemoved},
    {"colors_unlocked", &StoreData::allColorsUnlocked},
    {"vehicles_unlocked", &StoreData::allVehiclesUnlocked},
    {"rims_unlocked", &StoreData::allRimsUnlocked},
    {"decals_unlocked", &StoreData::allStickersUnlocked},
    {"stickers_unlocked", &StoreData::allStickersUnlocked},
    {"steers_unlocked", &StoreData::allSteersUnlocked},
};
// Text a profile document can hold (valid UTF-8).
bool IsDocumentText(const std::string& text) {
    // nlohmann's dump() throws type_error on a string that is not valid UTF-8, so a trial dump
    // finds text that would otherwise make saving the record throw.
    try {
        (void)Json(text).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}
} // namespace

LocalStore::LocalStore(std::function<void()> cb) {
    callback = std::move(cb);
    instance = this;
    // Installed before the first write below, so that a failure during construction is noticed
    // too. The handler captures this, which is why the destructor has to remove it.
    eng::Prefs::SetWriteFailureHandler([this] { _OnWriteFailure(); });
    _ConnectCatalogue();

    const std::string text = eng::Prefs::GetString(storeKey, "");
    // GetLocalData returns nothing both for absent and for unreadable text; the raw text read
    // above tells the two apart, so only non-empty text is backed up. The copy must be made before
    // SaveStoreData overwrites the key.
    std::optional<StoreData> loaded = GetLocalData(storeKey);
    if (!text.empty() && !loaded) _BackUpUnreadableDocument(text);
    if (loaded) storeData = std::move(*loaded);
    else _InitStoreData();

    const bool migrated = _UpgradeToNewLocalStore();
    // A new or migrated record keeps the energy it was given; production
    // counts from now (with no start stored the refill would fill it up).
    if (!loaded || migrated) SceneController::StoreFuelProductionStart(0, true);
    // Runs after loading and migration because either may bring in negative numbers, and before
    // the rank refresh, which reads xp.
    _ClampCounters();
    _KeepPurchaseFlags();
    RefreshRankFromXP();
    SaveStoreData();
    if (callback) callback();
}

LocalStore::~LocalStore() {
    // If a newer store has taken over instance, the handler is the newer one's as well, and
    // clearing either here would cut it off.
    if (instance == this) {
        instance = nullptr;
        eng::Prefs::SetWriteFailureHandler(nullptr);
    }
}

// Marks the save as failed even when no message can be shown. Without a UI, _failureShown stays
// false, so a later failure can still tell the player.
void LocalStore::_OnWriteFailure() {
    _saveFailed = true;
    if (_failureShown) return;
    UIController* ui = UIController::instance.Get();
    if (!ui) return;
    _failureShown = true;
    ui->ShowMessageWindow("Progress could not be saved.", 3.0f);
}

// Gives the catalogue its view of the player as callbacks. They look up instance on each call
// instead of capturing this, so after the store is destroyed they answer with defaults: 0 wins,
// rank 1, not claimed, cost not available.
void LocalStore::_ConnectCatalogue() {
    if (!Items::instance) return;
    Items::PlayerView& p = Items::instance->player;
    p.wins = [] { return LocalStore::instance ? LocalStore::instance->storeData.wins : 0; };
    p.currentRank = [] { return LocalStore::instance ? LocalStore::instance->storeData.currentRank : 1; };
    p.isQuestClaimed = [](int questId) { return LocalStore::instance && LocalStore::instance->IsQuestClaimed(questId); };
    p.isItemLocked = [](int itemId) { return Utils::IsItemLocked(itemId); };
    p.isCostAvailable = [](int costType, int cost) {
        SceneController* sc = SceneController::instance.Get();
        return sc && LocalStore::instance && sc->IsCostAvailable(costType, cost);
    };
}

// Searches for the first free key so that an earlier backup is not overwritten: with the plain key
// and "_1" taken, the text goes under "_2".
void LocalStore::_BackUpUnreadableDocument(const std::string& text) {
    std::string key = backupKey;
    for (int n = 1; eng::Prefs::HasKey(key); ++n) key = std::string(backupKey) + "_" + std::to_string(n);
    eng::Prefs::SetString(key, text);
    lastBackupKey = key;
    eng::Log::Warning("Unreadable profile document kept under " + key);
}

// Only raises flags: a loose key that is absent or 0 leaves the record's own value alone.
void LocalStore::_KeepPurchaseFlags() {
    for (const PurchaseFlag& f : kPurchaseFlags)
        if (GetDataInt(f.key, -1) == 1) storeData.*f.flag = true;
}

// A catalogue rank equal to or below the stored one changes nothing: a record at rank 4 whose xp
// now maps to rank 3 stays at 4 and the result is false.
bool LocalStore::RefreshRankFromXP() {
    int rank = RankForXP(storeData.xp, storeData.currentRank);
    if (rank <= storeData.currentRank) return false;
    storeData.currentRank = rank;
    return true;
}

void LocalStore::SaveStoreData() {
    eng::Log::Info("SaveStoreData");
    // On this path the result is not checked; a failure arrives through _OnWriteFailure, which
    // sets _saveFailed and so sends the next save down the path below.
    if (!_saveFailed) {
        eng::Prefs::SetString(storeKey, storeData.Serialize());
        return;
    }
    // After a failed write: the whole record again, and a success re-arms
    // the message.
    if (eng::Prefs::SetString(storeKey, storeData.Serialize())) _saveFailed = _failureShown = false;
}

std::optional<StoreData> LocalStore::GetLocalData(std::string_view key) const {
    std::string text = eng::Prefs::GetString(key, "");
    if (text.empty()) return std::nullopt;
    return StoreData::Deserialize(text);
}

// Fills a local record and moves it into storeData at the end. In the counters, xp and rank, -1
// means "not found yet", which keeps a real stored 0 apart from a missing value.
void LocalStore::_InitStoreData() {
    eng::Log::Info("_InitStoreData");
    StoreData s;
    s.nickname = defaultName;
    s.xp = s.currentRank = s.cashCount = s.coinCount = s.energyCount = s.keyCount = s.foodCount = s.tokenCount = -1;
    s.wins = 0;
    s.advanceWins = 0;

    // Takes a loose value only when it is above what the field holds. Starting from -1, a stored 0
    // coins is kept as 0 and gets no initial count, while an absent key leaves -1 to be filled in
    // below. Wins start from 0, so a negative value is ignored.
    auto takeOver = [](const char* key, int absent, int32_t& field) {
        int v = GetDataInt(key, absent);
        if (v > field) field = v;
    };
    takeOver("campaign_wins", 0, s.wins);
    takeOver("xp", -1, s.xp);
    takeOver("cash_count", -1, s.cashCount);
    takeOver("coin_count", -1, s.coinCount);
    takeOver("energy_count", -1, s.energyCount);
    takeOver("key_count", -1, s.keyCount);
    takeOver("food_count", -1, s.foodCount);
    takeOver("token_count", -1, s.tokenCount);

    // An absent key means sound is on; a stored value other than 1 turns it off. Music follows the
    // same rule.
    int sfx = GetDataInt("is_sound_effects_on", -1);
    s.isSoundEffectsOn = sfx == -1 || sfx == 1;
    int music = GetDataInt("is_music_on", -1);
    s.isMusicOn = music == -1 || music == 1;
    s.popAdsRemoved = GetDataInt("popupads_removed", -1) == 1;

    std::string name = GetDataString("nickname", "");
    if (!name.empty() && !IsDocumentText(name)) {
        // The old loose key is raw text; the document only holds UTF-8.
        eng::Log::Warning("Old nickname is not UTF-8 text; using the default name");
        // Clearing the name sends it to the default below; keeping it would make Serialize work on
        // text that JSON cannot hold.
        name.clear();
    }
    s.nickname = name.empty() ? defaultName : name;

    if (s.xp == -1) s.xp = 0;
    // Must follow the line that replaces a missing xp with 0, since the rank is derived from it.
    if (s.currentRank == -1) s.currentRank = RankForXP(s.xp, 1);

    if (s.cashCount == -1) s.cashCount = InitialCount(kCash);
    if (s.coinCount == -1) s.coinCount = InitialCount(kCoins);
    if (s.energyCount == -1) s.energyCount = InitialCount(kEnergy);
    if (s.keyCount == -1) s.keyCount = InitialCount(kKeys);
    if (s.foodCount == -1) s.foodCount = InitialCount(kFood);
    if (s.tokenCount == -1) s.tokenCount = InitialCount(kTokens);
    storeData = std::move(s);
}

// Parsing with exceptions switched off yields a discarded value for malformed text, so absent,
// empty and broken documents all count as 0 wins.
int LocalStore::_GetMissionWinsFromOldData(const std::optional<std::string>& data) {
    if (!data || data->empty()) return 0;
    Json doc = Json::parse(*data, nullptr, false);
    if (doc.is_discarded()) return 0;
    return Utils::GetInt(&doc, {"campaign_wins"}, 0);
}

bool LocalStore::_UpgradeToNewLocalStore() {
    eng::Log::Info("UpgradeToNewLocalStore");
    std::optional<std::string> text;
    if (eng::Prefs::HasKey(storeKeyOld)) text = eng::Prefs::GetString(storeKeyOld, "");
    eng::Log::Info("old data: " + text.value_or(""));
    int oldWins = _GetMissionWinsFromOldData(text);
    // Strictly more wins are needed: 12 old against 9 current migrates, 12 against 12 does not.
    // Migration copies the old win count, so the same document does not migrate again at the next
    // start.
    if (!text || storeData.wins >= oldWins) return false;
    Json doc = Json::parse(*text, nullptr, false);
    // Counters are not clamped yet, so a loaded record with negative wins lets even unreadable
    // text, counted as 0 wins, past the comparison above; it is stopped here.
    if (doc.is_discarded() || !doc.is_object()) return false;
    SetUserDataFromOldData(doc);
    eng::Log::Info("Upgraded successfully!");
    return true;
}

// Overwrites name, xp, counters and wins with the old document's values, even where the current
// ones are higher. Quests, advanceWins and currentRank are not copied; the rank can only rise
// through RefreshRankFromXP below.
void LocalStore::SetUserDataFromOldData(const Json& data) {
    eng::Log::Info("SetUserDataFromOldData");
    eng::Log::Info(data.dump());
    StoreData& s = storeData;
    s.nickname = Utils::GetString(&data, {"nickname"}, "");
    s.xp = Utils::GetInt(&data, {"xp"}, -1);
    s.energyCount = Utils::GetInt(&data, {"energy_count"}, -1);
    if (s.energyCount == -1) s.energyCount = InitialCount(kEnergy);

    // As in _InitStoreData, -1 stands for a missing value, so an old count of 0 stays 0 and only
    // an absent one gets the catalogue's initial count.
    auto counter = [&](const char* key, int resourceId, int32_t& field) {
        field = Utils::GetInt(&data, {key}, -1);
        if (field == -1) field = InitialCount(resourceId);
    };
    counter("cash_count", kCash, s.cashCount);
    counter("coin_count", kCoins, s.coinCount);
    counter("key_count", kKeys, s.keyCount);
    counter("food_count", kFood, s.foodCount);
    counter("token_count", kTokens, s.tokenCount);

    if (Items::instance) Items::instance->SetDailyRewardsFromData(Utils::GetObject(&data, {"daily_rewards"}));

    s.wins = Utils::GetInt(&data, {"campaign_wins"}, 0);

    // A bought removal of adverts survives an older document that lacks it.
    s.popAdsRemoved = s.popAdsRemoved || Utils::GetBool(&data, {"popupads_removed"}, false);
    SetData("popupads_removed", s.popAdsRemoved);

    // A follow counts if either the old document or the loose key says so, so a document that
    // lacks it does not undo one already noted. The result lives in loose keys, not in the record.
    for (const char* key : {"facebook_subscribed", "youtube_subscribed", "instagram_subscribed"}) {
        bool followed = Utils::GetBool(&data, {key}, false) || GetDataInt(key, -1) == 1;
        SetData(key, followed);
    }

    if (s.nickname.empty()) s.nickname = defaultName;
    if (s.xp == -1) s.xp = 0;
    RefreshRankFromXP();
    SaveStoreData();
}

// ---- loose keys ----
int LocalStore::GetDataInt(std::string_view key, int def) { return eng::Prefs::GetInt(key, def); }
float LocalStore::GetDataFloat(std::string_view key, float def) { return eng::Prefs::GetFloat(key, def); }
std::string LocalStore::GetDataString(std::string_view key, std::string_view def) { return eng::Prefs::GetString(key, def); }
// A stored 0 or 2 reads as false; only the absent marker -1 yields the default.
bool LocalStore::GetDataBool(std::string_view key, bool def) {
    int v = eng::Prefs::GetInt(key, -1);
    if (v == -1) return def;
    return v == 1;
}
void LocalStore::SetData(std::string_view key, int value) { eng::Prefs::SetInt(key, value); }
void LocalStore::SetData(std::string_view key, float value) { eng::Prefs::SetFloat(key, value); }
void LocalStore::SetData(std::string_view key, std::string_view value) { eng::Prefs::SetString(key, value); }
// A string literal would convert to bool in preference to string_view, so the const char* overload
// in the header is needed to keep text from being stored as 1.
void LocalStore::SetData(std::string_view key, bool value) { eng::Prefs::SetInt(key, value ? 1 : 0); }

Data::ControlsType LocalStore::GetControlType() {
    return static_cast<Data::ControlsType>(GetDataInt("control_type", int(Data::ControlsType::STEER)));
}
// The enum's number is what gets stored, so renumbering ControlsType would change the meaning of
// choices already saved.
void LocalStore::SetControlType(Data::ControlsType controlType) { SetData("control_type", int(controlType)); }

// ---- quests ----
void LocalStore::SetQuestValue(int questId, int value) {
    const Data::QuestItemData* quest = Items::instance ? Items::instance->GetQuestItem(questId) : nullptr;
    if (!quest) return;
    auto it = std::find_if(storeData.quests.begin(), storeData.quests.end(), [&](auto& q) { return q.id == questId; });
    if (it == storeData.quests.end()) {
        storeData.quests.push_back({questId, 0, false});
        // push_back may reallocate the vector, so the iterator is taken afresh.
        it = storeData.quests.end() - 1;
    }
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // With a target of 5, a value of 9 becomes 5; with a target of -3, the result is 0.
    it->value = std::clamp(value, 0, std::max(0, quest->linkedQuestValue));
    SaveStoreData();
}

int LocalStore::GetQuestValue(int questId) const {
    for (const auto& q : storeData.quests)
        if (q.id == questId) return q.value;
    return 0;
}

// Unlike SetQuestValue, this needs no catalogue record and does not compare progress with the
// target; an id without an entry gets one with value 0. Checking that the quest is finished is
// left to the caller.
void LocalStore::SetQuestAsClaimed(int questId) {
    auto it = std::find_if(storeData.quests.begin(), storeData.quests.end(), [&](auto& q) { return q.id == questId; });
    if (it == storeData.quests.end()) {
        storeData.quests.push_back({questId, 0, false});
        it = storeData.quests.end() - 1;
    }
    it->claimed = true;
    SaveStoreData();
}

bool LocalStore::IsQuestClaimed(int questId) const {
    for (const auto& q : storeData.quests)
        if (q.id == questId) return q.claimed;
    return false;
}

// ---- reset ----
void LocalStore::ResetDatabase() { eng::Prefs::DeleteAll(); }

// The keys must go first: _InitStoreData reads loose keys, and ones left in place would carry old
// counts into the fresh record.
void LocalStore::ResetLocalStore() {
    ResetDatabase();
    _InitStoreData();
    SceneController::StoreFuelProductionStart(0);
    SaveStoreData();
}

void LocalStore::_ClampCounters() {
    // A stored document (edited, or from an older version) may hold negative
    // counts; no screen or rule expects one.
    StoreData& s = storeData;
    for (int32_t* c : {&s.xp, &s.keyCount, &s.foodCount, &s.tokenCount, &s.cashCount, &s.coinCount, &s.energyCount,
                       &s.wins, &s.advanceWins})
        if (*c < 0) *c = 0;
    // Comes after the loop so that the rank is derived from an xp already raised to 0 or more.
    if (s.currentRank < 1) s.currentRank = RankForXP(s.xp, 1);
    for (QuestStoreData& q : s.quests)
        if (q.value < 0) q.value = 0;
}
