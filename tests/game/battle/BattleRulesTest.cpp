// The battle half of the scene controller: battle start after a battle,
// refill, squads, hostile peer drops, pools, backgrounds, the end, seeded
// replays.
#include <fstream>

#include "BattleFixture.h"
#include "battle/play/StageItemBgPrefabCtrl.h"
#include "config/__Config.h"
#include "engine/prefs/prefs.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"
#include "multiplayer/MultiplayerController.h"

// Drives a scene controller through battle starts, unit drops, kills, refills and battle ends,
// then checks its counters, lanes, pools, backgrounds and log. A typical test starts a battle with
// NewBattle, places units with Add, acts on the controller and compares what changed with values
// read just before. The controller carries state from one battle to the next inside a test, so
// baselines are read and event counters zeroed right before the step being measured. The rules
// switch in __Config is shared as well, so tests that turn it off turn it on again at their end.
// Skirmish runs a whole timed battle and reduces its log to one hash for the replay test.
class BattleRulesTest : public BattleTest {};

// Fills the field with both sides, a wreck and a money bonus, then starts a second battle.
// Removing leftovers must not look like killing them, so deaths, morale and rage are checked for
// side effects of the parking.
TEST_F(BattleRulesTest, ANewBattleParksTheLastOneWithNothingBooked) {
    int courageEvents = 0, rageEvents = 0;
    sc->OnChangeCouragePointsCountEvent.Subscribe([&] { ++courageEvents; });
    sc->OnChangeRagePointsEvent.Subscribe([&] { ++rageEvents; });
    for (int i = 0; i < 6; ++i) Add(56, i % 2 == 0, 2.0f + float(i));
    SceneItemBaseCtrl* wreck = Add(261, true, 9.0f);
    wreck->Kill();
    sc->CreateMoneyBonusItem(glm::vec3(4.0f, 0.0f, 0.0f), [] {});
    // A known morale on both sides makes a wrongly booked death visible, since the value is
    // expected to be exactly 100 after the restart.
    sc->moraleUser = sc->moraleEnemy = 100;
    // Counted before NewBattle, so the number covers the first battle alone.
    const int kills = int(std::count_if(sc->battleLog.lines().begin(), sc->battleLog.lines().end(),
                                        [](const std::string& l) { return l.find(" kill ") != std::string::npos; }));
    // Setting up the field may already have raised these events. Zeroing them here means the
    // counts below belong to NewBattle, which must raise each one once.
    courageEvents = rageEvents = 0;
    NewBattle("--T--");
    EXPECT_EQ(sc->currentCouragePoints(), 50);
    EXPECT_EQ(sc->currentRagePoints(), 2);
    EXPECT_EQ(courageEvents, 1);
    EXPECT_EQ(rageEvents, 1);
    EXPECT_EQ(sc->deathCount, 0);
    EXPECT_EQ(sc->moraleUser, 100) << "the parked units were not booked as deaths";
    EXPECT_EQ(sc->laneIndex.LiveTotal(false) + sc->laneIndex.LiveTotal(true), 0);
    EXPECT_EQ(kills, 1) << "only the wreck died in the first battle";
    // After the unload nothing moves or pays.
    SceneItemBaseCtrl* u = Add(56, false, 0.0f);
    u->WalkHelper->StartWalk();
    sc->UnloadMission();
    // Read after the unload, so the three seconds that follow are compared with the unloaded state
    // and a refill still running would show.
    const int courage = sc->currentCouragePoints();
    StepSeconds(3.0f);
    EXPECT_EQ(sc->currentCouragePoints(), courage) << "no refill after the unload";
    EXPECT_FALSE(u->gameObject()->activeSelf());
    EXPECT_EQ(sc->DropUnit(56), nullptr) << "no drop without a running battle";
}

// Starts a boss battle over a living boss. The boss leaves the field through parking and not
// through a kill, so coins, wins, rage and the kill list must stay as a fresh start leaves them.
TEST_F(BattleRulesTest, ABossParkedByTheNextStartWinsNothing) {
    const Data::BossItemData* boss = Items::instance->GetBossItem(224);
    ASSERT_NE(boss, nullptr);
    NewBattle("--T--T--", LevelKind::BOSS);
    sc->currentMission = 224;
    sc->currentMissionType = Data::MissionType::ADVANCE_PARKING;
    SceneItemBaseCtrl* b = sc->DropEnemy(boss->linkedUnit);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isBoss);
    // An ordinary enemy beside the boss, so the rage check covers a parked plain unit too.
    Add(56, true, EndX() - 1.0f);
    const int coins = store->storeData.coinCount, wins = store->storeData.wins;
    const int rage = sc->currentRagePoints();
    NewBattle("--T--T--", LevelKind::BOSS);
    EXPECT_FALSE(b->gameObject()->activeSelf()) << "parked";
    EXPECT_FALSE(sc->warEnded) << "the boss's parking is no victory";
    EXPECT_TRUE(sc->missionStarted);
    EXPECT_EQ(store->storeData.coinCount, coins);
    EXPECT_EQ(store->storeData.wins, wins);
    EXPECT_EQ(sc->currentRagePoints(), 2) << "no rage from the parked units (was " << rage << ")";
    EXPECT_TRUE(sc->killedUnits.empty());
}

TEST_F(BattleRulesTest, RefillAddsTheRateOnceOrTwiceAndClampsRaisingTwoEvents) {
    const Data::ResourceItemData* courage = Items::instance->GetResourceItem(151);
    int events = 0;
    sc->OnChangeCouragePointsCountEvent.Subscribe([&] { ++events; });
    sc->SetCurrentCouragePoints(100);
    // SetCurrentCouragePoints shares the event being counted, so the count is cleared to leave
    // only what the refill raises.
    events = 0;
    sc->_RefillMoney();
    EXPECT_EQ(sc->currentCouragePoints(), 100 + courage->productionRate);
    EXPECT_EQ(events, 2);
    sc->isProduction2XBoosterPackActive = true;
    sc->_RefillMoney();
    // The doubled refill adds two rates on top of the first one: 100 + rate + 2 * rate.
    EXPECT_EQ(sc->currentCouragePoints(), 100 + 3 * courage->productionRate);
    // One point below the maximum, with the doubling still active, the refill has to stop at the
    // maximum instead of adding the full amount.
    sc->SetCurrentCouragePoints(courage->max - 1);
    sc->_RefillMoney();
    EXPECT_EQ(sc->currentCouragePoints(), courage->max);
}

// One purchase of 57 puts four units on the field but takes the price of 57 a single time. The
// officer is recognised by its own item id, 264.
TEST_F(BattleRulesTest, ASquadOf57IsThreeRiflemenAndAnOfficerPaidOnce) {
    __Config::newWorldOrder = true;
    sc->battleStarted = true;
    const int before = sc->currentCouragePoints();
    sc->DropBunchUnit(57);
    const int cost = Items::instance->GetSceneItemById(57)->cost.cost;
    EXPECT_EQ(sc->currentCouragePoints(), before - cost);
    std::vector<SceneItemBaseCtrl*> members;
    sc->laneIndex.ForEach(false, LaneIndex::Order::FirstToLast, [&](SceneItemBaseCtrl* u) {
        members.push_back(u);
        // Returning true lets the walk go on to the next unit, so the whole side is collected.
        return true;
    });
    ASSERT_EQ(members.size(), 4u);
    int officers = 0;
    for (SceneItemBaseCtrl* m : members) {
        officers += m->ItemId() == 264 ? 1 : 0;
        EXPECT_EQ(m->bunchId, members.front()->bunchId) << "one squad id";
        EXPECT_GE(m->currentPositionX, StartX());
    }
    EXPECT_EQ(officers, 1);
    // The officer counts towards 57 although its own item id differs, which gives 4 and not 3.
    EXPECT_EQ(sc->GetUsedItemCount(57), 4);
    // Ids: the squad took one number between the units' own.
    const int squad = members.front()->bunchId;
    // The squad id is drawn from the same counter just before the first member's id. A squad
    // numbered 100000 would have a first member with the instance id 100001.
    EXPECT_EQ(std::stoi(members.front()->instanceId), squad + 1);
}

// Feeds rows as a network peer would send them. Refusal is measured by the number of live enemies,
// which must stay at zero until the first valid row.
TEST_F(BattleRulesTest, HostilePeerDropsChangeNothingAndAValidOneLandsMirrored) {
    NewBattle("--T--T--", LevelKind::LOCAL_NETWORK);
    sc->currentMission = 101;
    ASSERT_TRUE(sc->isOnMultiplayerMode);
    // The rows cover a missing item id, one of the wrong type, fractional, negative and unusable
    // ids, an array in place of an object, and instance ids that are too long or not purely
    // digits.
    const char* hostile[] = {
        R"({})",
        R"({"itemId": "56"})",
        R"({"itemId": 68})",
        R"({"itemId": 99999})",
        R"({"itemId": 56.5})",
        R"({"itemId": 153})",
        R"({"itemId": 56, "instanceId": "12345678901234"})",
        R"({"itemId": 56, "instanceId": "12a"})",
        R"({"itemId": 56, "instanceId": "../etc"})",
        R"([1, 2])",
        R"({"itemId": -3})",
    };
    for (const char* row : hostile) {
        sc->DropUnitMultiplayer(Json::parse(row));
        EXPECT_EQ(sc->laneIndex.LiveTotal(true), 0) << row;
    }
    // Non-finite numbers (no text form; a peer's reader may still make them).
    for (const char* key : {"posX", "posY", "randomParameter", "randomPosX", "itemId"}) {
        // A fresh row for each key leaves the other fields finite, so a refusal can be traced to
        // the one key under test.
        Json row = {{"itemId", 56}, {"posX", 1.0}, {"posY", 0.0}};
        row[key] = std::numeric_limits<double>::infinity();
        sc->DropUnitMultiplayer(row);
        row[key] = std::numeric_limits<double>::quiet_NaN();
        sc->DropUnitMultiplayer(row);
        EXPECT_EQ(sc->laneIndex.LiveTotal(true), 0) << key;
    }
    // An oversized but finite randomPosX does not refuse the drop, unlike the infinite one above.
    // The unit lands and only its render offset is limited.
    sc->DropUnitMultiplayer(Json::parse(R"({"itemId": 56, "instanceId": "77", "posX": 2.5, "posY": 0.1, "randomPosX": 9})"));
    SceneItemBaseCtrl* u = sc->GetSceneItemEnemyByInstanceId("77");
    ASSERT_NE(u, nullptr);
    // The peer sees the field from the other end, so 2.5 becomes -2.5. The clamp then keeps the
    // unit on this field: if StartX() lies above -2.5, the unit stands at StartX().
    EXPECT_FLOAT_EQ(u->currentPositionX, std::clamp(-2.5f, StartX(), EndX())) << "the sender's x mirrored";
    EXPECT_LE(u->RenderHelper->randomPosX, 0.25f) << "the render offset stays in its range";
    // Unit 77 is still on the field, so the repeated id must add no second unit and the count
    // stays at 1.
    sc->DropUnitMultiplayer(Json::parse(R"({"itemId": 56, "instanceId": "77"})"));
    EXPECT_EQ(sc->laneIndex.LiveTotal(true), 1) << "a used instance id is refused";
    // "useMask" masks it; a 12-digit id is the longest taken.
    sc->DropUnitMultiplayer(Json::parse(R"({"itemId": 56, "instanceId": "123456789012", "useMask": true})"));
    SceneItemBaseCtrl* masked = sc->GetSceneItemEnemyByInstanceId("123456789012");
    ASSERT_NE(masked, nullptr);
    EXPECT_TRUE(masked->isMaskActivated);
    EXPECT_FALSE(u->isMaskActivated);
    // At the enemy's maximum of a unit, and at 500 live enemy units, a drop is refused.
    for (int i = sc->GetEnemyUnitCount(59); i < sc->GetUnitMaxCount(59); ++i) Add(59, true, EndX() - 1.0f);
    const int before = sc->laneIndex.LiveTotal(true);
    // The row carries no instance id, so a repeated id cannot be the reason for the refusal.
    sc->DropUnitMultiplayer(Json::parse(R"({"itemId": 59})"));
    EXPECT_EQ(sc->laneIndex.LiveTotal(true), before) << "the enemy's maximum";
    while (sc->laneIndex.LiveTotal(true) < 500) Add(56, true, EndX() - 1.0f);
    sc->DropUnitMultiplayer(Json::parse(R"({"itemId": 56})"));
    EXPECT_EQ(sc->laneIndex.LiveTotal(true), 500) << "500 live enemy units at most";
    // Outside a quick game a valid row changes nothing either.
    NewBattle("--T--T--", LevelKind::CUSTOM_BATTLE);
    // Id 78 has not been used and the row has the form accepted earlier, which leaves the kind of
    // battle as the reason for the refusal.
    sc->DropUnitMultiplayer(Json::parse(R"({"itemId": 56, "instanceId": "78"})"));
    EXPECT_EQ(sc->laneIndex.LiveTotal(true), 0);
}

// Checks a small pool directly, then the controller's own pools over many battle starts.
TEST_F(BattleRulesTest, PoolsGrowByTheirStepAndStartsKeepTheObjectCountFlat) {
    eng::GameObject* go = eng::GameObject::Create("Pool", sc->transform());
    GameObjectPooler* pool = go->AddComponent<GameObjectPooler>();
    pool->amountToPool = 5;
    pool->poolName = "Probe";
    pool->factory = [](eng::Transform* parent) { return eng::GameObject::Create("Probe", parent); };
    // The step, name and factory have to be set first, because Init already builds the first
    // copies with them.
    pool->Init();
    std::vector<eng::GameObject*> out;
    for (int i = 0; i < 6; ++i) out.push_back(pool->GetPooledItem());
    // Init made 5 copies and the sixth request found none free, so the pool grew by another 5.
    EXPECT_EQ(pool->pooledCount, 10);
    EXPECT_EQ(out[5], pool->pooledItems[5].Get()) << "the sixth copy, the first five keep their order";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(out[size_t(i)], pool->pooledItems[size_t(i)].Get());
    pool->ReturnPooledItem(out[0]);
    EXPECT_FALSE(out[0]->activeSelf());

    // A warm-up round of ten units lets the pools reach the size this load needs before the
    // baseline is taken.
    for (int k = 0; k < 10; ++k) Add(56, k % 2 == 0, float(k));
    NewBattle("--T--");
    // A frame runs after the battle start here and in each round below, so both object counts are
    // taken at the same point.
    eng::Engine::Step();
    const size_t objects = eng::ObjectDB::LiveCount();
    // Twenty rounds place 200 units in all. If battle starts failed to free the slots, the pools
    // would have to grow and the count would rise.
    for (int i = 0; i < 20; ++i) {
        for (int k = 0; k < 10; ++k) Add(56, k % 2 == 0, float(k));
        NewBattle("--T--");
        eng::Engine::Step();
    }
    EXPECT_EQ(eng::ObjectDB::LiveCount(), objects) << "units come from the pools, not new objects";
}

TEST_F(BattleRulesTest, TheFirstEndDecidesAndPaysTheBattlesOwnRewardsOnce) {
    struct Case {
        LevelKind kind;
        bool won;
    } cases[] = {{LevelKind::CUSTOM_BATTLE, true}, {LevelKind::CUSTOM_BATTLE, false},
                 {LevelKind::BATTLE_CAMPAIGN, true}, {LevelKind::BATTLE_CAMPAIGN, false}};
    for (const Case& c : cases) {
        NewBattle("--T--", c.kind);
        const int wins = store->storeData.wins;
        sc->earnedRewards.Clear();
        if (c.won) sc->Victory();
        else sc->Defeated();
        EXPECT_TRUE(sc->warEnded);
        EXPECT_EQ(sc->warPassed, c.won);
        EXPECT_EQ(store->storeData.wins, wins) << "a battle is no driving win";
        // Keeps the outcome of the first end. Both ends are then called again, so whichever one
        // contradicts the first is tried in every case.
        const bool second = sc->warPassed;
        sc->Victory();
        sc->Defeated();
        EXPECT_EQ(sc->warPassed, second) << "a second end is inert";
        EXPECT_EQ(sc->DropUnit(56), nullptr);
    }
}

namespace {
// A 2 x 100 skirmish: both sides drop squads on a fixed timetable; the log
// of drops, kills and trenches is the battle's record.
uint64_t Skirmish(BattleTest& t, uint64_t seed) {
    // As a fresh run of the game: first battle, ids from 100000.
    t.sc->battleSeed = seed;
    // These run on from battle to battle in one controller. Setting them before NewBattle gives a
    // repeated call the same starting numbers as the first.
    t.sc->battleOrdinal = 0;
    t.sc->_instanceIdCounter = 100000;
    t.NewBattle("--T---T---T--");
    t.sc->battleStarted = true;
    t.sc->SetCurrentCouragePoints(100000);
    // A wave every quarter second makes 25 seconds of drops, 100 squads for each side.
    for (int wave = 0; wave < 100; ++wave) {
        t.sc->DropBunchUnit(56, {}, true);
        t.sc->DropBunchEnemy(56, {});
        BattleTest::StepSeconds(0.25f);
        // True at waves 9, 19 and so on up to 99, so all three trenches of the layout are opened
        // ten times.
        if (wave % 10 == 9)
            for (int trench = 0; trench < 3; ++trench) t.sc->OpenTrench(trench);
    }
    // Units still on the field get ten more seconds, so late kills enter the log before it is
    // hashed.
    BattleTest::StepSeconds(10.0f);
    return t.sc->battleLog.Hash();
}
} // namespace

TEST_F(BattleRulesTest, OneSeedOneLogAnotherSeedAnother) {
    const uint64_t a = Skirmish(*this, 11);
    // A copy, because the next run uses the same controller and its log.
    const std::vector<std::string> linesA = sc->battleLog.lines();
    const uint64_t b = Skirmish(*this, 11);
    EXPECT_EQ(a, b);
    // Comparing the lines as well shows where two runs part, which unequal hashes alone cannot
    // tell.
    EXPECT_EQ(linesA, sc->battleLog.lines());
    const uint64_t c = Skirmish(*this, 12);
    EXPECT_NE(a, c);
    EXPECT_GT(linesA.size(), 200u) << "drops and kills were logged";
}

// Follows the cash box under the old rules from the kill that places it to its collection, then
// checks that a pooled box does not keep its earlier callback.
TEST_F(BattleRulesTest, OldRulesGiveOneCashBoxUntilItIsCollectedAndKillsPayRage) {
    __Config::newWorldOrder = false;
    auto boxes = [&] { return sc->GetUserUnitCount(153); };
    SceneItemBaseCtrl* first = Add(56, true, 6.0f);
    const int rage = sc->currentRagePoints();
    first->Kill();
    EXPECT_EQ(boxes(), 1) << "the first courage-paying kill places a cash box";
    EXPECT_GT(sc->currentRagePoints(), rage) << "enemy kills pay rage";
    SceneItemBaseCtrl* box = sc->GetUserUnits(153).front();
    // The box lies 0.75 before the spot of the kill: an enemy killed at 6.0 leaves it at 5.25.
    EXPECT_NEAR(box->currentPositionX, 6.0f - 0.75f, 1e-4f);
    Add(56, true, 7.0f)->Kill();
    EXPECT_EQ(boxes(), 1) << "no second box before the first is collected";
    // Killing the box is how it is collected here.
    box->Kill();
    EXPECT_EQ(sc->_gainedMoneyFromUnits, 0) << "collecting restarts the tally";
    // A box that later serves as another item runs no callback of the old one.
    StepSeconds(4.0f);
    // The 5 is a marker. The collecting callback sets the tally to 0, so a leftover one on the
    // reused box would wipe it out.
    sc->_gainedMoneyFromUnits = 5;
    SceneItemBaseCtrl* reused = Add(153, false, 2.0f);
    reused->Kill();
    EXPECT_EQ(sc->_gainedMoneyFromUnits, 5);
    __Config::newWorldOrder = true;
}

// Slots go by position in the pool and not by the order of release. Slot 3 is freed before slot 1
// here, yet 1 is handed out first, then 3, then the untouched 5.
TEST_F(BattleRulesTest, TheUnitPoolHandsOutItsFirstFreeSlot) {
    std::vector<SceneItemBaseCtrl*> u;
    for (int i = 0; i < 5; ++i) u.push_back(Add(56, false, StartX() + float(i) * 0.1f));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(u[size_t(i)]->poolSlot, i);
    u[3]->Unload();
    u[1]->Kill();
    u[1]->Unload();
    EXPECT_EQ(Add(56, false, StartX())->poolSlot, 1) << "the lowest free slot first";
    EXPECT_EQ(Add(56, false, StartX())->poolSlot, 3);
    EXPECT_EQ(Add(56, false, StartX())->poolSlot, 5);
    // A unit switched off from outside frees its slot too.
    u[0]->gameObject()->SetActive(false);
    EXPECT_EQ(Add(56, false, StartX())->poolSlot, 0);
    // A full pool grows and hands out its first new slot.
    SceneItemPooler* pool = sc->userUnitsPooler.Get();
    // Each live user unit holds one slot, so the pool is full once the live total equals its size.
    // Slots count from 0, so the first one after growth has the old size as its number.
    const int size = pool->size();
    while (sc->laneIndex.LiveTotal(false) < size) Add(56, false, StartX());
    EXPECT_EQ(Add(56, false, StartX())->poolSlot, size);
    EXPECT_EQ(pool->size(), size + pool->amountToPool);
    // After a battle start every slot is free again, from the first.
    NewBattle("--T--");
    EXPECT_EQ(Add(56, false, StartX())->poolSlot, 0);
}

// Covers lending, giving back and resetting of named pools. The helper builds a pool of two copies
// and enters it in the given family, which is where the controller looks pools up.
TEST_F(BattleRulesTest, AGiveBackReachesEveryPoolOfItsNameAndAResetFamilyHandsOutOnlyFreshCopies) {
    eng::GameObject* parked = sc->ArmaturePrefabsPoolContainer.Get();
    ASSERT_NE(parked, nullptr);
    auto pool = [&](std::vector<eng::Handle<GameObjectPooler>>& family, const std::string& name) {
        GameObjectPooler* p = eng::GameObject::Create(name + "Pool", sc->transform())->AddComponent<GameObjectPooler>();
        p->amountToPool = 2;
        p->poolName = name;
        p->container = parked;
        // The name is captured by value because the factory is used again whenever the pool grows
        // or resets, long after this call has returned.
        p->factory = [name](eng::Transform* parent) {
            eng::GameObject* go = eng::GameObject::Create(name, parent);
            go->AddComponent<ParticleItemCtrl>();
            return go;
        };
        p->Init();
        family.emplace_back(p);
        return p;
    };
    GameObjectPooler* first = pool(sc->particlesPooler, "Twin");
    GameObjectPooler* second = pool(sc->particlesPooler, "Twin");
    ParticleItemCtrl* p = sc->GetParticleByName("Twin");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gameObject(), first->pooledItems[0].Get()) << "the first pool of the name hands out";
    // Moved out of the container first, so the parent check after the return proves that giving
    // back also moves the copy home.
    p->transform()->SetParent(sc->transform(), false);
    sc->ReturnParticle(p);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_EQ(p->transform()->parent(), parked->transform()) << "parked under the container";
    EXPECT_EQ(sc->GetParticleByName("Twin")->gameObject(), first->pooledItems[0].Get()) << "free again";
    EXPECT_EQ(sc->GetParticleByName("Nope"), nullptr);
    // A null particle must be accepted quietly. Nothing is compared here; the test only has to get
    // past the call.
    sc->ReturnParticle(nullptr);

    // A copy given back is the next one handed out, before the later free ones.
    std::vector<eng::Handle<GameObjectPooler>> own;
    GameObjectPooler* solo = pool(own, "Solo");
    std::vector<eng::GameObject*> lent;
    // Three requests on a step of 2 grow the pool to 4, with copies 0 to 2 lent and copy 3 free.
    for (int i = 0; i < 3; ++i) lent.push_back(solo->GetPooledItem());
    ASSERT_EQ(solo->pooledCount, 4);
    solo->ReturnPooledItem(lent[1]);
    EXPECT_EQ(solo->GetPooledItem(), lent[1]);
    EXPECT_EQ(solo->GetPooledItem(), solo->pooledItems[3].Get());
    solo->ReturnPooledItem(lent[0]);
    EXPECT_EQ(solo->GetPooledItem(), lent[0]);
    EXPECT_EQ(solo->pooledCount, 4);

    // Re-initialising a family builds fresh copies and destroys the old ones.
    std::vector<eng::GameObject*> old;
    // One copy of the first pool is still lent at this point, so the reset is checked against
    // copies in use too. The old pointers are only compared later, not followed.
    for (GameObjectPooler* g : {first, second})
        for (auto& h : g->pooledItems) old.push_back(h.Get());
    sc->ResetParticlesPooler();
    eng::Engine::Step();
    for (GameObjectPooler* g : {first, second}) {
        EXPECT_EQ(g->pooledCount, 2);
        EXPECT_EQ(g->LiveCopies(), 2);
        for (auto& h : g->pooledItems) EXPECT_EQ(std::find(old.begin(), old.end(), h.Get()), old.end());
    }
    // Each family resets alone: the pixel sprites' reset leaves the sprites.
    GameObjectPooler* sprites = pool(sc->sceneItemSpritesPoolers, "Sprite");
    GameObjectPooler* pixels = pool(sc->sceneItemPixelSpritesPoolers, "Pixel");
    eng::GameObject* sprite = sprites->pooledItems[0].Get();
    eng::GameObject* pixel = pixels->pooledItems[0].Get();
    sc->ResetSceneItemPixelSpritesPooler();
    EXPECT_EQ(sprites->pooledItems[0].Get(), sprite);
    EXPECT_NE(pixels->pooledItems[0].Get(), pixel);
    // A battle start re-initialises neither (only armature models and UI).
    sprite = sprites->pooledItems[0].Get();
    pixel = pixels->pooledItems[0].Get();
    eng::GameObject* particle = first->pooledItems[0].Get();
    NewBattle("--T--");
    EXPECT_EQ(sprites->pooledItems[0].Get(), sprite);
    EXPECT_EQ(pixels->pooledItems[0].Get(), pixel);
    EXPECT_EQ(first->pooledItems[0].Get(), particle);
}

// Writes small background prefabs to a temporary folder and checks which one each combination of
// rules, mission and name shows.
TEST_F(BattleRulesTest, TheBackgroundIsChosenByLevelByTheCustomChoiceOrByItsName) {
    const std::filesystem::path root = dir / "bg_assets";
    std::filesystem::create_directories(root / "Prefabs/BG");
    const std::vector<std::string> names = {"BG_1", "BG_2", "BG_3", "BG_4", "BG_5", "BackgroundMeadow"};
    // The empty first entry makes the list index match the number in the name, so BG_1 sits at
    // index 1.
    sc->stageItemBGPrefabs = {""};
    for (const std::string& n : names) {
        std::ofstream(root / ("Prefabs/BG/" + n + ".json"))
            << R"({"name": ")" << n << R"(", "components": [{"type": "StageItemBgPrefabCtrl"}]})";
        sc->stageItemBGPrefabs.push_back("Prefabs/BG/" + n);
    }
    // The cache is emptied after adding the folder, so templates are looked up with the new files
    // in reach.
    eng::Assets::AddOverlayRoot(root.string());
    eng::Templates::ClearCache();
    auto shown = [&] {
        std::vector<std::string> on;
        for (eng::Transform* t : sc->StageItemBGContainer->transform()->children())
            if (t->gameObject()->activeSelf()) on.push_back(t->gameObject()->name);
        return on;
    };
    // Each run of eight missions shares a background and the five repeat: (mission - 1) / 8 % 5 +
    // 1. Mission 9 gives 2, 40 gives 5 and 41 starts again at 1. The new rules ignore the prefab
    // name, while the old ones prefer it and show nothing if it is unknown. The custom battle
    // follows its own choice: the formula would give 1 for 642, yet BG_2 is expected when none is
    // selected.
    struct Case {
        bool newRules;
        int mission; // 642: the custom battle's record on the stage
        std::string selectedBG, prefabName, expected;
    } cases[] = {
        {true, 1, "", "BackgroundMeadow", "BG_1"},   {true, 8, "", "", "BG_1"},
        {true, 9, "", "", "BG_2"},                   {true, 40, "", "", "BG_5"},
        {true, 41, "", "", "BG_1"},                  {false, 12, "", "BackgroundMeadow", "BackgroundMeadow"},
        {false, 12, "", "", "BG_2"},                 {true, 642, "BG_4", "BackgroundMeadow", "BG_4"},
        {false, 642, "", "BackgroundMeadow", "BG_2"}, {false, 12, "", "Nope", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mission) + " " + c.prefabName);
        __Config::newWorldOrder = c.newRules;
        sc->ActivateStageItemBG("BG_3"); // something shown before
        sc->currentMission = c.mission;
        sc->selectedBG = c.selectedBG;
        // Ordinary missions get a null record, which also removes the custom one left by an
        // earlier case.
        stage->SetMissionData(c.mission == 642 ? Items::instance->GetMissionItemFromId(642) : nullptr);
        sc->ActivateStageItemBG(c.prefabName);
        const std::vector<std::string> expected = c.expected.empty() ? std::vector<std::string>{}
                                                                     : std::vector<std::string>{c.expected};
        EXPECT_EQ(shown(), expected) << "one background at a time";
        StageItemBgPrefabCtrl* bg = sc->GetActivatedStageItemBg();
        EXPECT_EQ(bg ? bg->gameObject()->name : std::string(), c.expected);
        // An unknown background is still logged under the requested name, so the last case expects
        // "background Nope" although nothing is shown.
        const std::string logged = c.expected.empty() ? c.prefabName : c.expected;
        EXPECT_TRUE(sc->battleLog.lines().back().ends_with("background " + logged));
    }
    __Config::newWorldOrder = true;
    // A battle's unload switches it off.
    sc->ActivateStageItemBG("BG_1");
    sc->UnloadMission();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(sc->GetActivatedStageItemBg(), nullptr);
    // The overlay and the cache are shared by the whole process, so both are emptied to keep these
    // prefabs out of later tests.
    eng::Assets::ClearOverlayRoots();
    eng::Templates::ClearCache();
}
