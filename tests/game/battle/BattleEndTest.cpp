// A battle's end through the real loaders: every kind, won and lost, leaves
// the driving wins alone, pays the battle's own rewards, opens its window
// and is decided once.
#include <fstream>

#include "../core/CoreFixture.h"
#include "data/WorldData.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "data/MissionData.h"
#include "progression/ResultWindowCtrl.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {

class BattleEndTest : public LevelTest {
public:
    // Stage101 exists in no asset folder the test can count on, so it is made from the meadow's
    // template after the base SetUp has prepared the level loaders.
    void SetUp() override {
        LevelTest::SetUp();
        // The quick game's stage: the meadow's, under the quick game's name.
        std::ifstream in(std::filesystem::path(PARKHAVEN_TEST_ASSETS) / "Prefabs/BattleStageMeadow.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string from = "\"BattleStageMeadow\"";
        // Only the first match is replaced. If the name is not found, the text is written out
        // unchanged.
        if (size_t at = text.find(from); at != std::string::npos) text.replace(at, from.size(), "\"Stage101\"");
        std::filesystem::create_directories(dir / "probe_assets" / "Prefabs");
        std::ofstream(dir / "probe_assets" / "Prefabs/Stage101.json") << text;
        // Cleared after the file is written, so that the next load of Prefabs/Stage101 reads it
        // instead of an earlier cached result.
        eng::Templates::ClearCache();
        sc->resourceData.stagePrefabs.push_back("Prefabs/Stage101");
    }
    int Coins() const { return store->storeData.coinCount; }
    int Keys() const { return store->storeData.keyCount; }
};

// Twelve battles run in one fixture, four kinds by three rounds, so the store is reset and the
// window and mission are cleared between them. Progress is kept on purpose, because the second win
// must be seen as a repeat.
TEST_F(BattleEndTest, EveryKindWonOrLostPaysItsOwnRewardsOpensItsWindowAndEndsOnce) {
    enum class Kind { Custom, Campaign, Boss, Quick };
    const Data::MissionItemData* custom = Items::instance->GetMissionItemFromId(642);
    const Data::MissionItemData* campaign = Items::instance->GetMissionItem(12);
    const Data::BossItemData* boss = Items::instance->GetBossItem(224);
    ASSERT_TRUE(custom && campaign && boss);
    // Rewards above zero keep a payment that did not happen from passing as a correct gain of 0.
    ASSERT_GT(custom->rewards.Get(148), 0);
    ASSERT_GT(campaign->rewards.Get(148), 0);
    // If first and repeated wins paid the same, rounds 1 and 2 could not tell which of the two
    // lists was used.
    ASSERT_NE(custom->rewards.Get(148), custom->subRewards.Get(148));
    ASSERT_GT(boss->rewards.Get(148), 0);
    struct Case {
        const char* name;
        Kind kind;
        LevelKind levelKind;
    } cases[] = {
        {"custom", Kind::Custom, LevelKind::CUSTOM_BATTLE},
        {"campaign 12", Kind::Campaign, LevelKind::BATTLE_CAMPAIGN},
        {"boss 224", Kind::Boss, LevelKind::BOSS},
        {"quick game", Kind::Quick, LevelKind::LOCAL_NETWORK},
    };
    // Brings the four loaders to one yes or no. The custom loader's outcome is not read, so that
    // case reports true, and a boss load is judged by missionStarted.
    auto load = [&](Kind k) {
        switch (k) {
        case Kind::Custom:
            sc->LoadCustomCampaign(Data::Difficulty::EASY, Data::MapLength::SHORT, Data::AISetting::BALANCED, 2, {56}, {},
                                   60, "", "");
            return true;
        case Kind::Campaign: return sc->LoadBattleCampaign(12);
        case Kind::Boss: sc->LoadBoss(224); return sc->missionStarted;
        case Kind::Quick: return sc->LoadCampaign(101);
        }
        return false;
    };
    for (const Case& c : cases) {
        // Lost, then won twice: the first win pays the record's rewards, a
        // later one its sub-rewards (a boss pays its rewards every time).
        for (int round = 0; round < 3; ++round) {
            const bool won = round > 0;
            SCOPED_TRACE(std::string(c.name) + (won ? " won" : " lost") + " round " + std::to_string(round));
            // 7 and 3 are different and not zero, so an increment, a reset or a mix-up of the two
            // counters would show after the end.
            store->storeData.wins = 7;
            store->storeData.advanceWins = 3;
            store->storeData.energyCount = 10;
            ASSERT_TRUE(load(c.kind));
            ASSERT_EQ(sc->currentLevelKind, c.levelKind);
            ASSERT_EQ(sc->isOnMultiplayerMode, c.kind == Kind::Quick);
            // Read after the load, so anything the loading itself does to coins or keys is not
            // counted as a reward.
            const int coins = Coins(), keys = Keys();
            const int results = probe->Count("ResultWindow");
            if (won) sc->Victory();
            else sc->Defeated();
            EXPECT_TRUE(sc->warEnded);
            EXPECT_EQ(sc->warPassed, won);
            EXPECT_FALSE(sc->missionStarted);
            EXPECT_EQ(store->storeData.wins, 7) << "a battle is no driving win";
            EXPECT_EQ(store->storeData.advanceWins, 3);

            // A loss keeps both gains at 0. Item 148 is paid as coins and item 678 as keys, and
            // keys are expected for a boss alone.
            int coinGain = 0, keyGain = 0;
            if (won) switch (c.kind) {
                case Kind::Custom: coinGain = (round == 1 ? custom->rewards : custom->subRewards).Get(148); break;
                case Kind::Campaign: coinGain = (round == 1 ? campaign->rewards : campaign->subRewards).Get(148); break;
                case Kind::Boss:
                    coinGain = boss->rewards.Get(148);
                    keyGain = boss->rewards.Get(678);
                    break;
                case Kind::Quick: break; // the match's own window pays when it is left
                }
            EXPECT_EQ(Coins() - coins, coinGain);
            EXPECT_EQ(Keys() - keys, keyGain);

            // The driving result window (battle form) for every kind but the match.
            if (c.kind == Kind::Quick) {
                EXPECT_EQ(probe->Count("ResultWindow"), results);
            } else {
                EXPECT_EQ(probe->Count("ResultWindow"), results + 1);
                ASSERT_TRUE(ResultWindowCtrl::instance);
                EXPECT_EQ(ResultWindowCtrl::instance->victory, won);
            }

            // A second end, of either sort, changes nothing.
            const int windows = probe->Count("ResultWindow");
            const int coinsAfter = Coins();
            // Both ends are called whatever the first was. After a loss Victory() must not turn
            // warPassed to true, and after a first win it must not pay the sub-rewards as a
            // repeat.
            sc->Victory();
            sc->Defeated();
            EXPECT_EQ(sc->warPassed, won);
            EXPECT_EQ(Coins(), coinsAfter);
            EXPECT_EQ(probe->Count("ResultWindow"), windows);
            EXPECT_EQ(sc->DropUnit(56), nullptr) << "nothing drops after the end";
            // The money refill is a repeating call on the controller, so it has to be cancelled by
            // the end and not just ignored.
            EXPECT_FALSE(sc->IsInvoking("_RefillMoney"));

            // The window is destroyed by hand, the mission unloaded and a few frames run, so the
            // next round starts without this one's window or units.
            if (ResultWindowCtrl* live = ResultWindowCtrl::instance.Get()) eng::GameObject::Destroy(live->gameObject());
            sc->UnloadMission();
            StepSeconds(0.1f);
        }
    }
}

// Both halves load a level of one kind and then a battle of another on top of it without
// unloading. A rule that still read the first level's settings would decide the second one
// wrongly.
TEST_F(BattleEndTest, RulesReadTheBattlesOwnKind) {
    // Gives the first live boss on the enemy side, or null. The visitor returns false once it has
    // one, so the search need not go on.
    auto liveBoss = [&]() -> SceneItemBaseCtrl* {
        SceneItemBaseCtrl* found = nullptr;
        sc->laneIndex.ForEach(true, LaneIndex::Order::FirstToLast, [&](SceneItemBaseCtrl* u) {
            if (u->IsLive() && u->isBoss) found = u;
            return !found;
        });
        return found;
    };
    // A boss battle after a classic level is won by the boss's death.
    ASSERT_TRUE(sc->LoadCampaign(7));
    sc->LoadBoss(224);
    sc->StartBattle();
    SceneItemBaseCtrl* boss = liveBoss();
    ASSERT_NE(boss, nullptr) << "the boss stands at the start";
    // The outcome is checked straight after this call with no frame between, so the end must be
    // decided inside the death itself.
    boss->Kill();
    EXPECT_TRUE(sc->warEnded);
    EXPECT_TRUE(sc->warPassed);
    if (ResultWindowCtrl* live = ResultWindowCtrl::instance.Get()) eng::GameObject::Destroy(live->gameObject());

    // A custom battle after an advanced level is no boss battle: a boss
    // unit's death there decides nothing.
    ASSERT_TRUE(sc->LoadAdvanceCampaign(7));
    // This load has to clear what the advanced level set. The three checks after StartBattle look
    // at the flag, the mission type and the boss rule in turn.
    sc->LoadCustomCampaign(Data::Difficulty::EASY, Data::MapLength::SHORT, Data::AISetting::BALANCED, 2, {56}, {}, 60,
                           "", "");
    sc->StartBattle();
    EXPECT_FALSE(sc->isAdvanceCampaign);
    EXPECT_EQ(sc->currentMissionType, Data::MissionType::STARTER);
    EXPECT_FALSE(sc->IsBossBattle());
    // The boss record's linked unit is dropped as an ordinary enemy. It is asserted to carry
    // isBoss, so the battle goes on after its death because of the battle's kind and not because
    // the unit was a plain one.
    SceneItemBaseCtrl* stray = sc->DropEnemy(Items::instance->GetBossItem(224)->linkedUnit);
    ASSERT_NE(stray, nullptr);
    ASSERT_TRUE(stray->isBoss);
    stray->Kill();
    EXPECT_FALSE(sc->warEnded);
    EXPECT_TRUE(sc->missionStarted);
}

} // namespace
