// The profile store: first start, migration of old saves, the saved document.
#include <functional>

#include "CoreFixture.h"

namespace {
using Json = nlohmann::ordered_json;

// One start-up scenario. The loop further down empties the preferences, runs before to plant what
// an older install left behind, constructs a LocalStore on top of it and hands the resulting
// storeData to check. A new migration rule needs only a new row, as the loop itself checks the
// callback and the saved document for every row.
struct ProfileCase {
    const char* name;
    std::function<void()> before;           // preferences of an older install
    // The fixture comes in as an argument so that lambdas without captures can still ask it for
    // InitialCount.
    std::function<void(const StoreData&, CoreTest&)> check;
};

// Builds the text of an old save, whose keys are spelled differently from those of StoreData. Only
// the wins vary, because they decide whether the old save replaces the stored profile. The
// counters all have different values, so a value copied into the wrong field shows up.
std::string OldDocument(int wins) {
    Json d = {{"nickname", "Ace"},       {"xp", 14},         {"energy_count", 3},   {"cash_count", 70},
              {"coin_count", 4321},      {"key_count", 9},   {"food_count", 11},    {"token_count", 6},
              {"campaign_wins", wins},   {"popupads_removed", 0}, {"youtube_subscribed", 1}};
    return d.dump();
}
} // namespace

class ProfileCreation : public CoreTest {};

TEST_F(ProfileCreation, BuildsAndMigratesLikeTheTableSays) {
    // Read from the catalogue rather than written as a number, so the rows hold when the shipped
    // start count changes. The lambdas refer to it by reference, which works because the table is
    // used up inside this test.
    const int coins0 = InitialCount(148);
    const std::vector<ProfileCase> cases = {
        {"no preferences at all",
         [] {},
         [&](const StoreData& s, CoreTest& t) {
             EXPECT_EQ(s.nickname, "Player");
             EXPECT_EQ(s.xp, 0);
             // The rank is expected to follow from the experience, so even a new profile must
             // agree with the catalogue's table at 0.
             EXPECT_EQ(s.currentRank, CoreTest::Catalogue().GetPlayerRankFromXP(0));
             EXPECT_EQ(s.coinCount, coins0);
             EXPECT_EQ(s.cashCount, t.InitialCount(272));
             EXPECT_EQ(s.energyCount, t.InitialCount(257));
             EXPECT_EQ(s.keyCount, t.InitialCount(678));
             EXPECT_EQ(s.foodCount, t.InitialCount(792));
             EXPECT_EQ(s.tokenCount, t.InitialCount(793));
             EXPECT_EQ(s.wins, 0);
             EXPECT_TRUE(s.isMusicOn);
             EXPECT_TRUE(s.isSoundEffectsOn);
             EXPECT_FALSE(s.popAdsRemoved);
         }},
        {"old loose coins below the initial count replace it",
         [&] { eng::Prefs::SetInt("coin_count", coins0 - 1); },
         [&](const StoreData& s, CoreTest&) { EXPECT_EQ(s.coinCount, coins0 - 1); }},
        {"old loose coins above the initial count replace it",
         [&] { eng::Prefs::SetInt("coin_count", coins0 + 700); },
         [&](const StoreData& s, CoreTest&) { EXPECT_EQ(s.coinCount, coins0 + 700); }},
        {"old loose food does not touch keys",
         [] { eng::Prefs::SetInt("food_count", 7); },
         [](const StoreData& s, CoreTest& t) {
             // Each loose key feeds its own field: food takes the old 7 while keys still get their
             // start count.
             EXPECT_EQ(s.foodCount, 7);
             EXPECT_EQ(s.keyCount, t.InitialCount(678));
         }},
        {"music key 0 turns music off", [] { eng::Prefs::SetInt("is_music_on", 0); },
         [](const StoreData& s, CoreTest&) { EXPECT_FALSE(s.isMusicOn); }},
        {"music key 1 keeps music on", [] { eng::Prefs::SetInt("is_music_on", 1); },
         [](const StoreData& s, CoreTest&) { EXPECT_TRUE(s.isMusicOn); }},
        {"music key 2 turns music off", [] { eng::Prefs::SetInt("is_music_on", 2); },
         [](const StoreData& s, CoreTest&) { EXPECT_FALSE(s.isMusicOn); }},
        {"music key -1 means the default (on)", [] { eng::Prefs::SetInt("is_music_on", -1); },
         [](const StoreData& s, CoreTest&) { EXPECT_TRUE(s.isMusicOn); }},
        {"old document with as many wins as the profile is ignored",
         [] {
             // A tie: 12 wins stored and 12 in the old document. Migration needs strictly more
             // wins, so a profile that has already taken over the old save isn't overwritten by it
             // at the next start.
             StoreData saved;
             saved.nickname = "Kept";
             saved.wins = 12;
             saved.coinCount = 5;
             eng::Prefs::SetString("ParkingStoreKey", saved.Serialize());
             eng::Prefs::SetString("game_save_data", OldDocument(12));
         },
         [](const StoreData& s, CoreTest&) {
             EXPECT_EQ(s.nickname, "Kept");
             EXPECT_EQ(s.coinCount, 5);
             EXPECT_EQ(s.wins, 12);
         }},
        {"old document with more wins overwrites the profile",
         [] {
             // One win fewer than the old document, 11 against 12, is enough for the old save to
             // take over.
             StoreData saved;
             saved.nickname = "Kept";
             saved.wins = 11;
             saved.coinCount = 5;
             // Set to something other than 0 so that a migration which rebuilt the profile from
             // nothing would be noticed.
             saved.advanceWins = 4;
             eng::Prefs::SetString("ParkingStoreKey", saved.Serialize());
             eng::Prefs::SetString("game_save_data", OldDocument(12));
         },
         [](const StoreData& s, CoreTest&) {
             EXPECT_EQ(s.nickname, "Ace");
             EXPECT_EQ(s.wins, 12);
             EXPECT_EQ(s.xp, 14);
             EXPECT_EQ(s.coinCount, 4321);
             EXPECT_EQ(s.energyCount, 3);
             EXPECT_EQ(s.tokenCount, 6);
             EXPECT_EQ(s.advanceWins, 4) << "advanced progress is not in old saves";
             // The subscription has no field in StoreData, so migration has to carry it into a
             // loose preference of its own.
             EXPECT_EQ(eng::Prefs::GetInt("youtube_subscribed", -1), 1);
             // The rank follows the migrated experience.
             EXPECT_EQ(s.currentRank, CoreTest::Catalogue().GetPlayerRankFromXP(14));
         }},
        {"migration never lowers a bought adverts removal",
         [] {
             // The old document says popupads_removed is 0 and doesn't mention vehicles at all.
             // Neither a 0 nor a missing key may take back what the stored profile already owns.
             StoreData saved;
             saved.wins = 1;
             saved.popAdsRemoved = true;
             saved.allVehiclesUnlocked = true;
             eng::Prefs::SetString("ParkingStoreKey", saved.Serialize());
             eng::Prefs::SetString("game_save_data", OldDocument(30));
         },
         [](const StoreData& s, CoreTest&) {
             EXPECT_TRUE(s.popAdsRemoved);
             EXPECT_TRUE(s.allVehiclesUnlocked);
             // The loose key must end up as 1 too, and not as the 0 from the old document.
             EXPECT_EQ(eng::Prefs::GetInt("popupads_removed", -1), 1);
             // Shows that the migration really ran. Without the jump from 1 to 30 wins the flags
             // above would hold simply because nothing was copied.
             EXPECT_EQ(s.wins, 30);
         }},
        {"an unreadable document is kept under the backup key",
         [] { eng::Prefs::SetString("ParkingStoreKey", "{\"wins\": 4, "); },
         [&](const StoreData& s, CoreTest&) {
             // The broken text is kept byte for byte, while the profile in use starts again from
             // the initial counts and not from zeros.
             EXPECT_EQ(eng::Prefs::GetString("ParkingStoreKey_backup", ""), "{\"wins\": 4, ");
             EXPECT_EQ(s.coinCount, coins0);
             EXPECT_EQ(s.wins, 0);
         }},
        {"a second unreadable document does not overwrite the first backup",
         [] {
             eng::Prefs::SetString("ParkingStoreKey_backup", "first");
             // Valid JSON, but an array and not an object, so it counts as unreadable just like
             // cut-off text. With the first backup key taken, the text goes to the same key with
             // _1 added.
             eng::Prefs::SetString("ParkingStoreKey", "[1, 2]");
         },
         [](const StoreData&, CoreTest&) {
             EXPECT_EQ(eng::Prefs::GetString("ParkingStoreKey_backup", ""), "first");
             EXPECT_EQ(eng::Prefs::GetString("ParkingStoreKey_backup_1", ""), "[1, 2]");
         }},
        {"a stored profile's negative counters read as 0",
         [] {
             // Only the negative values are corrected, one by one: -5000 coins become 0 while 7
             // food and 4 wins stay. The rule reaches into the quest list as well, where -9
             // becomes 0.
             eng::Prefs::SetString("ParkingStoreKey", R"({"coinCount": -5000, "energyCount": -3, "xp": -2, "wins": 4,
                                                          "foodCount": 7, "quests": [{"id": 747, "value": -9}]})");
         },
         [](const StoreData& s, CoreTest&) {
             EXPECT_EQ(s.coinCount, 0);
             EXPECT_EQ(s.energyCount, 0);
             EXPECT_EQ(s.xp, 0);
             EXPECT_EQ(s.foodCount, 7) << "other counters untouched";
             EXPECT_EQ(s.wins, 4);
             // Stops here if the quest was dropped, since the next line reads element 0.
             ASSERT_EQ(s.quests.size(), 1u);
             EXPECT_EQ(s.quests[0].value, 0);
         }},
        {"an old loose nickname that is not UTF-8 gives the default name (it would fail every save)",
         [] { eng::Prefs::SetString("nickname", std::string("Ra\xaa\xaacer")); },
         [](const StoreData& s, CoreTest&) { EXPECT_EQ(s.nickname, "Player"); }},
        {"a lost document keeps the unlocks bought before",
         [] {
             // There is no profile document in this row, so the loose keys are the only trace of
             // the purchases and must be enough to restore both flags.
             eng::Prefs::SetInt("vehicles_unlocked", 1);
             eng::Prefs::SetInt("popupads_removed", 1);
         },
         [](const StoreData& s, CoreTest&) {
             EXPECT_TRUE(s.allVehiclesUnlocked);
             EXPECT_TRUE(s.popAdsRemoved);
         }},
    };

    for (const ProfileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows leave backups, loose keys and documents behind. Without this the second backup row,
        // for example, would depend on what the row before it wrote.
        eng::Prefs::DeleteAll();
        c.before();
        bool calledBack = false;
        // Taken inside the callback, because a look at the preferences after construction couldn't
        // tell whether the save came before or after the call.
        std::string savedAtCallback;
        store = std::make_unique<LocalStore>([&] {
            calledBack = true;
            savedAtCallback = eng::Prefs::GetString("ParkingStoreKey", "");
        });
        // No engine frame runs in between, so the callback has to come during construction.
        EXPECT_TRUE(calledBack);
        EXPECT_FALSE(savedAtCallback.empty()) << "the profile is saved before the callback";
        c.check(store->storeData, *this);
        // Reads the document back and compares whole records. A field changed after the save, or
        // one that doesn't survive the round trip, fails here for every row even if its own check
        // ignores that field.
        auto reread = StoreData::Deserialize(eng::Prefs::GetString("ParkingStoreKey", ""));
        ASSERT_TRUE(reread);
        EXPECT_EQ(*reread, store->storeData) << "what is in memory is what was saved";
        store.reset();
    }
}

TEST_F(ProfileCreation, ResetLeavesAFreshProfile) {
    LocalStore& s = NewStore();
    // Changed in memory and saved, so the reset has to undo both copies.
    s.storeData.coinCount = 1;
    s.storeData.wins = 9;
    s.SaveStoreData();
    // A loose key outside the profile document. The reset must clear these too, or a fresh profile
    // would start with the old choice.
    eng::Prefs::SetInt("vehicle_index", 3);
    s.ResetLocalStore();
    EXPECT_EQ(s.storeData.coinCount, InitialCount(148));
    EXPECT_EQ(s.storeData.wins, 0);
    EXPECT_FALSE(eng::Prefs::HasKey("vehicle_index"));
    // Compares an optional with a record: a document that can't be parsed gives an empty optional,
    // which equals no record, so it fails without a separate check.
    EXPECT_EQ(StoreData::Deserialize(eng::Prefs::GetString("ParkingStoreKey", "")), s.storeData);
}

TEST(StoreDocument, KeysInFieldOrderAndMissingKeysReadAsZero) {
    StoreData s;
    // A letter outside ASCII, to take UTF-8 through the round trip below.
    s.nickname = "Zoë";
    s.coinCount = 1234;
    s.wins = 7;
    s.quests.push_back({751, 3, true});
    Json doc = s.ToJson();
    // An ordered_json keeps its keys in the order they were added, so this list fixes the order in
    // which ToJson writes them. Comparing the whole list also catches a key that was added, lost
    // or renamed: a new field in the document needs an entry here.
    const std::vector<std::string> order = {
        "popAdsRemoved", "allColorsUnlocked", "allVehiclesUnlocked", "allRimsUnlocked", "allStickersUnlocked",
        "allSteersUnlocked", "nickname", "isSoundEffectsOn", "isMusicOn", "currentRank", "xp", "keyCount",
        "foodCount", "tokenCount", "cashCount", "coinCount", "energyCount", "wins", "advanceWins", "quests"};
    std::vector<std::string> keys;
    for (auto& [k, v] : doc.items()) keys.push_back(k);
    EXPECT_EQ(keys, order);
    EXPECT_EQ(doc["quests"][0].dump(), R"({"id":751,"value":3,"claimed":true})");

    auto back = StoreData::Deserialize(s.Serialize());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, s);

    // One bad value doesn't cost the rest of the document: 55 coins are kept while "nine" reads as
    // 0. Absent keys get zero or an empty list here, not the catalogue's start counts.
    auto partial = StoreData::Deserialize(R"({"coinCount": 55, "wins": "nine", "isMusicOn": true})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->coinCount, 55);
    EXPECT_EQ(partial->wins, 0) << "a value of the wrong kind reads as zero";
    EXPECT_TRUE(partial->isMusicOn);
    EXPECT_EQ(partial->xp, 0);
    EXPECT_TRUE(partial->quests.empty());
    EXPECT_FALSE(StoreData::Deserialize("not json"));
    // Parses as JSON but isn't an object, so there is no profile to read.
    EXPECT_FALSE(StoreData::Deserialize("[1]"));
}

TEST_F(ProfileCreation, LooseKeysAndQuests) {
    LocalStore& s = NewStore();
    // Booleans are integers; -1 (or absent) means the default applies.
    EXPECT_TRUE(LocalStore::GetDataBool("flag", true));
    // Any default is out of play once a value is stored: 2 reads as false although the caller
    // passes true.
    LocalStore::SetData("flag", 2);
    EXPECT_FALSE(LocalStore::GetDataBool("flag", true));
    LocalStore::SetData("flag", true);
    EXPECT_EQ(LocalStore::GetDataInt("flag", 0), 1);
    LocalStore::SetData("name", "text");
    EXPECT_EQ(LocalStore::GetDataString("name", ""), "text");
    EXPECT_EQ(LocalStore::GetControlType(), Data::ControlsType::STEER);
    LocalStore::SetControlType(Data::ControlsType::BUTTON);
    EXPECT_EQ(LocalStore::GetControlType(), Data::ControlsType::BUTTON);

    const Data::QuestItemData* quest = Catalogue().GetQuestItem(751);
    ASSERT_NE(quest, nullptr);
    // Five past the target is stored as the target, and -3 below is stored as 0, so a quest's
    // value stays between 0 and linkedQuestValue.
    s.SetQuestValue(751, quest->linkedQuestValue + 5);
    EXPECT_EQ(s.GetQuestValue(751), quest->linkedQuestValue);
    s.SetQuestValue(751, -3);
    EXPECT_EQ(s.GetQuestValue(751), 0);
    s.SetQuestValue(999999, 4); // no such quest: not stored
    // The two calls for 751 changed one entry and the unknown quest added none.
    EXPECT_EQ(s.storeData.quests.size(), 1u);
    EXPECT_FALSE(s.IsQuestClaimed(751));
    s.SetQuestAsClaimed(751);
    s.SetQuestAsClaimed(12345); // no catalogue check for claims
    EXPECT_TRUE(s.IsQuestClaimed(751));
    EXPECT_TRUE(s.IsQuestClaimed(12345));
    // Claiming 751 reuses the entry that holds its value. 12345 had none, so the claim creates the
    // second one.
    EXPECT_EQ(s.storeData.quests.size(), 2u);
    // No save is called in this test, so the quest setters have to write the document themselves.
    EXPECT_EQ(StoreData::Deserialize(eng::Prefs::GetString("ParkingStoreKey", ""))->quests, s.storeData.quests);
}
