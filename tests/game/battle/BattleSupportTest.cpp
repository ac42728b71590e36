// The battle's support rules: gas and masks (the enemy's masking delay by
// level, masks on drops and across a grown pool), booster packs and their
// three effects, and the old rules' drag-and-drop windows.
#include <fstream>

#include "BattleFixture.h"
#include "config/__Config.h"
#include "data/EconomyData.h"
#include "data/MissionData.h"
#include "engine/ui/text.h"
#include "progression/TutorialController.h"

namespace {

// Fixture for battle tests that read the message log as well as the scene. SetUp hangs a log under
// a UiProbe, so lines the battle posts become children of one object; Messages and MessageCount
// read them back, and ClearMessages empties the log between battles of one test. Units and Masked
// do the same for the field, walking the lane index afresh on every call, so a result is a
// snapshot from before any later drop or step.
class BattleSupportTest : public BattleTest {
public:
    // Built anew for each test, after the base SetUp because it takes the test's directory, and
    // released before the base TearDown.
    std::unique_ptr<UiProbe> probe;
    // Not owned here: the object sits under the probe's root, and its children are the log lines.
    eng::GameObject* log = nullptr;

    void SetUp() override {
        BattleTest::SetUp();
        // A message log whose lines the test reads back.
        probe = std::make_unique<UiProbe>(dir);
        std::filesystem::create_directories(dir / "probe_assets" / "UI/Parts");
        // The line template is written before the template cache is cleared, so a copy cached by
        // an earlier case does not hide it.
        std::ofstream(dir / "probe_assets" / "UI/Parts/MessageLogItem.json")
            << R"({"name": "Line", "components": [{"type": "Text"}, {"type": "MessageLogItemCtrl", "Text": "."}]})";
        eng::Templates::ClearCache();
        log = eng::GameObject::Create("Log", probe->root->transform());
        probe->ui->MessageLogContainer = log;
        // Longer than the spans these tests step through, so lines stay in the log and the counts
        // add up until ClearMessages.
        probe->ui->messageLogLifetime = 1000.0f;
    }
    void TearDown() override {
        // The rules switch is global and OldRulesDragWindows turns it off. TearDown runs even when
        // an ASSERT leaves the test early, so later tests still start under the new rules.
        __Config::newWorldOrder = true;
        probe.reset();
        BattleTest::TearDown();
    }

    // Message-log lines, top first. The text is looked for below the line
    // too: the shipped line template holds it on a child, and an earlier case
    // in the process may have left the shipped data folder in front.
    std::vector<std::string> Messages() const {
        // Lines already marked for destruction are skipped, since they can remain children until
        // the engine steps. A child without a Text adds nothing, so the result may be shorter than
        // the child list.
        std::vector<std::string> out;
        for (eng::Transform* t : log->transform()->children())
            if (!t->gameObject()->IsDestroying()) if (const auto* text = t->gameObject()->GetComponentInChildren<eng::Text>(true)) out.push_back(text->text);
        return out;
    }
    // Counts exact matches of the whole line. Repeats count separately, which is how the tests
    // tell one refusal from three.
    int MessageCount(const std::string& text) const {
        const auto m = Messages();
        return int(std::count(m.begin(), m.end(), text));
    }
    void ClearMessages() {
        for (eng::Transform* t : log->transform()->children()) eng::GameObject::Destroy(t->gameObject());
        // The step lets the pending destruction happen. It also moves the battle on by one frame,
        // so call this before any timing starts.
        eng::Engine::Step();
    }

    // Live units of a side, in pool order.
    std::vector<SceneItemBaseCtrl*> Units(bool enemy) const {
        std::vector<SceneItemBaseCtrl*> out;
        sc->laneIndex.ForEach(enemy, LaneIndex::Order::FirstToLast, [&](SceneItemBaseCtrl* u) {
            if (u->IsLive()) out.push_back(u);
            return true;
        });
        return out;
    }
    int Masked(bool enemy) const {
        int n = 0;
        for (SceneItemBaseCtrl* u : Units(enemy)) n += u->isMaskActivated ? 1 : 0;
        return n;
    }
    // The id must exist, because the lookup's result is dereferenced without a check.
    static const Data::SceneItemData& Item(int id) { return *Items::instance->GetSceneItemById(id); }
};

// ---- gas and masks ----

TEST_F(BattleSupportTest, TheEnemyMasksUpByTheLevelsRule) {
    // Player gas on a classic level: below 27 never; level 70 (HARD, a = 9)
    // after 6 to 8 s; a boss reads its linked mission, an unknown boss d = 0.
    const Data::MissionItemData* level70 = Items::instance->GetMissionItem(70);
    ASSERT_NE(level70, nullptr);
    ASSERT_EQ(level70->difficulty, Data::Difficulty::HARD);
    const Data::MissionItemData* linked = Items::instance->GetLinkedMissionItemFromBossId(224);
    ASSERT_NE(linked, nullptr);
    // The boss window narrows from both ends as the difficulty number grows: 0 gives 15 to 19 s, 1
    // gives 16 to 18 s. The row for the unknown boss is the 0 case written out.
    const float bd = float(int(linked->difficulty));
    struct Case {
        const char* name;
        Data::MissionType type;
        int mission;
        // Bounds of the delay in seconds. Where both are 0, the two checks below force every draw
        // to be exactly 0, which stands for no mask-up.
        float lo, hi;
    } cases[] = {
        {"level 20", Data::MissionType::STARTER, 20, 0.0f, 0.0f},
        {"level 26", Data::MissionType::STARTER, 26, 0.0f, 0.0f},
        {"level 70 HARD", Data::MissionType::STARTER, 70, 6.0f, 8.0f},
        {"boss 224", Data::MissionType::ADVANCE_PARKING, 224, bd + 15.0f, 19.0f - bd},
        {"boss without a record", Data::MissionType::ADVANCE_PARKING, 99999, 15.0f, 19.0f},
    };
    for (const Case& c : cases) {
        sc->currentMissionType = c.type;
        sc->currentMission = c.mission;
        float lo = 1e9f, hi = -1e9f;
        // The delay is random, so one draw proves little. The smallest and largest of 200 draws
        // are held against the window.
        for (int i = 0; i < 200; ++i) {
            const float t = sc->GetEnemyWearMaskTime();
            lo = std::min(lo, t);
            hi = std::max(hi, t);
        }
        EXPECT_GE(lo, c.lo) << c.name;
        EXPECT_LE(hi, c.hi) << c.name;
        // Catches a constant or too narrow draw that would still pass the bounds. For level 70 the
        // window is 2 s wide, so the draws must spread over more than 1.6 s. Rows with an empty
        // window have no spread to check.
        if (c.hi > c.lo) EXPECT_GT(hi - lo, 0.8f * (c.hi - c.lo)) << c.name << ": draws cover the range";
    }

    // The same on the field: level 20 never masks, level 70 masks in the
    // window, and gas that ended first leaves the enemy bare.
    struct Run {
        int mission;
        float endGasAfter; // < 0: the gas stays
        bool masks;
    } runs[] = {{20, -1.0f, false}, {70, -1.0f, true}, {70, 5.0f, false}};
    for (const Run& r : runs) {
        NewBattle("--T--T--");
        sc->currentMission = r.mission;
        // One enemy unit is on the field, so the later comparison of masked units with all units
        // is not 0 against 0.
        Add(56, true, EndX() - 1.0f);
        sc->OnGasAttackStarted(false);
        EXPECT_TRUE(sc->isGasAttackUser);
        if (r.endGasAfter >= 0.0f) {
            // 5 s is under the shortest delay of 6 s, so the gas ends while the mask-up is still
            // waiting.
            StepSeconds(r.endGasAfter);
            sc->OnGasAttackEnded(false);
            EXPECT_FALSE(sc->isGasAttackUser);
        }
        int frames = 0;
        // Stops at the first masked frame or after 12 s of 64 frames each, well past the longest
        // delay of 8 s. A run that should not mask uses up the whole limit.
        while (!sc->isMaskActivatedEnemy && frames < 64 * 12) {
            eng::Engine::Step();
            ++frames;
        }
        // The loop counts only its own frames, so time stepped before the gas ended is added back.
        const float seconds = float(frames) / 64.0f + (r.endGasAfter >= 0.0f ? r.endGasAfter : 0.0f);
        EXPECT_EQ(sc->isMaskActivatedEnemy, r.masks) << "level " << r.mission << " after " << seconds << " s";
        if (r.masks) {
            // Time moves in steps of 1/64 s, so the window is widened by one frame below and two
            // above.
            EXPECT_GE(seconds, 6.0f - 1.0f / 64.0f);
            EXPECT_LE(seconds, 8.0f + 2.0f / 64.0f);
            EXPECT_EQ(Masked(true), int(Units(true).size()));
        }
    }

    // A battle left while its mask-up waits: the next battle's gas keeps its
    // own delay (the old wait would end 3 to 5 s into it).
    for (int battle = 0; battle < 2; ++battle) {
        NewBattle("--T--T--");
        sc->currentMission = 70;
        Add(56, true, EndX() - 1.0f);
        sc->OnGasAttackStarted(false);
        // Only the first battle is ended. The second is left running with its gas on, for the
        // checks after the loop.
        if (battle == 0) {
            StepSeconds(3.0f);
            sc->Defeated();
        }
    }
    // Just under the shortest delay of 6 s. The next step brings the total to 8.1 s, just past the
    // longest, so this battle's own mask-up must have come.
    StepSeconds(5.9f);
    EXPECT_FALSE(sc->isMaskActivatedEnemy) << "the last battle's pending mask-up fired in this one";
    StepSeconds(2.2f);
    EXPECT_TRUE(sc->isMaskActivatedEnemy);
}

TEST_F(BattleSupportTest, EnemyGasMasksTheEnemyAcrossAGrownPoolUntilTheMasksExpire) {
    const int perSide = 60; // past the pool's first 50
    // Units stand 0.02 apart, so all 60 fit within 1.2 of their side's end.
    for (int i = 0; i < perSide; ++i) Add(56, true, EndX() - 0.02f * float(i));
    for (int i = 0; i < perSide; ++i) Add(56, false, StartX() + 0.02f * float(i));
    ASSERT_GT(sc->enemyUnitsPooler->pooledCount, 50);
    // The enemy's own gas masks its side at once, without the delay that player gas gives it. No
    // step is needed before the checks.
    sc->OnGasAttackStarted(true);
    EXPECT_TRUE(sc->isGasAttackEnemy);
    EXPECT_EQ(MessageCount("GAS GAS GAS!"), 1);
    EXPECT_EQ(Masked(true), perSide) << "every enemy unit, the grown part too";
    EXPECT_EQ(Masked(false), 0) << "the player buys its own masks";
    // This unit did not exist when the masks went on, so its mask has to come from the drop
    // itself.
    SceneItemBaseCtrl* late = sc->DropEnemy(56);
    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(late->isMaskActivated) << "dropped during the mask time";

    // The player's masks, bought through the unit button, reach its grown pool too.
    sc->SetCurrentRagePoints(1000);
    const int rage = sc->currentRagePoints();
    // Bought like a unit, the mask item is charged, counted as used and put on every player unit
    // in the one call.
    sc->DropUnit(68);
    EXPECT_EQ(sc->currentRagePoints(), rage - Item(68).cost.cost);
    EXPECT_EQ(Masked(false), perSide);
    EXPECT_EQ(sc->GetUsedItemCount(68), 1);

    const float duration = Item(68).specialItemDuration;
    ASSERT_GT(duration, 1.0f);
    // Both sides' masks went on with no step between them, so one clock serves both: 0.5 s before
    // the duration they are still on, and 0.5 s after it they are gone.
    StepSeconds(duration - 0.5f);
    EXPECT_TRUE(sc->isMaskActivatedEnemy);
    StepSeconds(1.0f);
    EXPECT_FALSE(sc->isMaskActivatedEnemy);
    EXPECT_FALSE(sc->isMaskActivatedUser);
    EXPECT_EQ(Masked(true), 0) << "the expiry takes every mask off";
    EXPECT_EQ(Masked(false), 0);
}

// Goes through all four on and off pairs, so a drop that read the other side's flag would fail in
// the two mixed cases. Each pair is tried on single drops, squads and a placed drag-and-drop item.
TEST_F(BattleSupportTest, DropsArriveMaskedOnlyWhileTheirOwnSidesMasksAreOn) {
    sc->SetCurrentCouragePoints(100000);
    sc->SetCurrentRagePoints(100000);
    struct Case {
        bool userMasks, enemyMasks;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        NewBattle("--T--T--");
        // Filled again for each new battle, so that a lack of points does not decide whether a
        // drop happens.
        sc->SetCurrentCouragePoints(100000);
        sc->SetCurrentRagePoints(100000);
        if (c.userMasks) sc->UseMask(false);
        if (c.enemyMasks) sc->UseMask(true);
        const std::string name = std::string("user ") + (c.userMasks ? "on" : "off") + ", enemy " + (c.enemyMasks ? "on" : "off");
        SceneItemBaseCtrl* single = sc->DropUnit(56);
        ASSERT_NE(single, nullptr) << name;
        EXPECT_EQ(single->isMaskActivated, c.userMasks) << name << ": player's single drop";
        SceneItemBaseCtrl* enemy = sc->DropEnemy(56);
        ASSERT_NE(enemy, nullptr) << name;
        EXPECT_EQ(enemy->isMaskActivated, c.enemyMasks) << name << ": enemy's single drop";
        // Sizes before the squads arrive. Units come back in pool order, so the entries from these
        // indexes on are taken as the newcomers; nothing steps in between that could free an
        // earlier place.
        const size_t users = Units(false).size(), enemies = Units(true).size();
        sc->DropBunchUnit(57);
        sc->DropBunchEnemy(57, {});
        const auto u = Units(false), e = Units(true);
        ASSERT_GT(u.size(), users) << name;
        ASSERT_GT(e.size(), enemies) << name;
        for (size_t i = users; i < u.size(); ++i) EXPECT_EQ(u[i]->isMaskActivated, c.userMasks) << name << ": player's squad";
        for (size_t i = enemies; i < e.size(); ++i) EXPECT_EQ(e[i]->isMaskActivated, c.enemyMasks) << name << ": enemy's squad";
        // A drag-and-drop item placed by the finger.
        sc->ReadyDragAndDropUnit(195);
        sc->OnUpdateDragAndDrop(glm::vec3(StartX() + 1.0f, -0.5f, 0.0f));
        sc->OnStopDragAndDrop(glm::vec3(StartX() + 1.0f, -0.5f, 0.0f));
        ASSERT_NE(sc->lastDroppedUnit.Get(), nullptr) << name;
        // Makes sure the mask check looks at the placed item and not at a unit left over from the
        // squad before it.
        EXPECT_EQ(sc->lastDroppedUnit->ItemId(), 195) << name;
        EXPECT_EQ(sc->lastDroppedUnit->isMaskActivated, c.userMasks) << name << ": a drag-and-drop drop";
    }
}

// The two ways of buying the mask differ: DropSpecialItem refuses while the masks are on, DropUnit
// charges and starts the time anew.
TEST_F(BattleSupportTest, TheMaskSpecialItemIsChargedOnceWithinItsDuration) {
    sc->SetCurrentRagePoints(1000);
    sc->DropSpecialItem(68);
    const int afterFirst = sc->currentRagePoints();
    EXPECT_EQ(afterFirst, 1000 - Item(68).cost.cost);
    EXPECT_TRUE(sc->isMaskActivatedUser);
    sc->DropSpecialItem(68);
    EXPECT_EQ(sc->currentRagePoints(), afterFirst) << "charged nothing the second time";
    EXPECT_EQ(MessageCount("Already used!"), 1);
    // The unit button charges again and restarts the duration.
    StepSeconds(Item(68).specialItemDuration - 1.0f);
    sc->DropUnit(68);
    EXPECT_EQ(sc->currentRagePoints(), afterFirst - Item(68).cost.cost);
    // Now 1 s past the end of the first purchase, so the masks can be on only because of the
    // second.
    StepSeconds(2.0f);
    EXPECT_TRUE(sc->isMaskActivatedUser) << "the second purchase restarted the duration";
    // The artillery strike needs an officer.
    sc->DropSpecialItem(76);
    EXPECT_EQ(MessageCount("No Officer!"), 1);
}

// ---- boosters ----

TEST_F(BattleSupportTest, ABoosterPackIsPaidStartsItsEffectThenEndsAndRefusesWhatItCannotSell) {
    struct Case {
        int pack;
        // Pointer to the controller's flag for this pack, so one loop body can check all the
        // effects through sc->*c.flag.
        bool SceneController::*flag;
    } cases[] = {
        {106, &SceneController::isProduction2XBoosterPackActive},
        {107, &SceneController::isShieldBoosterPackActive},
        {108, &SceneController::isAttack2XBoosterPackActive},
        {649, &SceneController::isReinforcementBoosterPackActive},
        {650, &SceneController::isArtillerySupportBoosterPackActive},
        {651, &SceneController::isMedicKitBoosterPackActive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack);
        NewBattle("--T--T--");
        // The message counts below are per pack, so lines from the pack before must go.
        ClearMessages();
        const Data::BoosterPackItemData* pack = Items::instance->GetBoosterPackItem(c.pack);
        ASSERT_NE(pack, nullptr);
        ASSERT_GT(pack->duration, 0.0f);
        store->storeData.cashCount = 1000;
        int successes = 0;
        bool flagAtSuccess = false;
        size_t unitsAtSuccess = 0;
        bool medicAtSuccess = false;
        // Records the state at the moment of the call instead of checking it afterwards. That is
        // what shows the effect had already started when OnSuccess ran.
        auto onSuccess = [&] {
            ++successes;
            flagAtSuccess = sc->*c.flag;
            unitsAtSuccess = Units(false).size();
            medicAtSuccess = sc->IsInvoking("BoosterMedicAction");
        };
        EXPECT_TRUE(sc->DropBoosterPacks(c.pack, onSuccess));
        EXPECT_EQ(store->storeData.cashCount, 1000 - pack->cost.cost) << "paid with its cost";
        EXPECT_TRUE(sc->*c.flag);
        EXPECT_EQ(successes, 1);
        EXPECT_TRUE(flagAtSuccess) << "OnSuccess after the start";
        if (c.pack == 649) EXPECT_GT(unitsAtSuccess, 0u) << "the squads came before OnSuccess";
        if (c.pack == 650) EXPECT_EQ(unitsAtSuccess, 1u) << "the first shell came before OnSuccess";
        if (c.pack == 651) EXPECT_TRUE(medicAtSuccess);
        EXPECT_EQ(MessageCount("No Items remaining !"), 0);

        // Running: refused, nothing charged.
        EXPECT_FALSE(sc->DropBoosterPacks(c.pack, onSuccess));
        EXPECT_EQ(store->storeData.cashCount, 1000 - pack->cost.cost);
        EXPECT_EQ(successes, 1);
        EXPECT_EQ(MessageCount("No Items remaining !"), 1);
        EXPECT_EQ(Messages().front(), "No Items remaining !") << "at the top of the log";

        // The end callback clears the flag after the record's duration.
        StepSeconds(pack->duration - 0.25f);
        EXPECT_TRUE(sc->*c.flag);
        StepSeconds(0.5f);
        EXPECT_FALSE(sc->*c.flag);

        // Unpaid: refused, the flag stays down.
        store->storeData.cashCount = pack->cost.cost - 1;
        EXPECT_FALSE(sc->DropBoosterPacks(c.pack, onSuccess));
        EXPECT_FALSE(sc->*c.flag);
        EXPECT_EQ(store->storeData.cashCount, pack->cost.cost - 1);

        // After the end: refused even when affordable.
        store->storeData.cashCount = 1000;
        sc->Victory();
        EXPECT_FALSE(sc->DropBoosterPacks(c.pack, onSuccess));
        EXPECT_FALSE(sc->*c.flag);
        EXPECT_EQ(store->storeData.cashCount, 1000);
        EXPECT_EQ(successes, 1);
        // One line for each refusal: while running, unpaid, and after the victory.
        EXPECT_EQ(MessageCount("No Items remaining !"), 3);
    }
    // Unknown: no pack at all, and a pack the battle has no effect for.
    NewBattle("--T--T--");
    store->storeData.cashCount = 1000;
    for (int id : {56, 99999, 652}) {
        EXPECT_FALSE(sc->DropBoosterPacks(id, [] { ADD_FAILURE() << "no success for an unknown pack"; })) << id;
        EXPECT_EQ(store->storeData.cashCount, 1000) << id;
    }
}

// Runs two boosters of different kinds at once, a plain flag and the repeating medic action, and
// ends the battle under both. An empty OnSuccess is accepted.
TEST_F(BattleSupportTest, AnEndedBattleStopsItsBoostersAndANewOneStartsWithoutThem) {
    store->storeData.cashCount = 1000;
    ASSERT_TRUE(sc->DropBoosterPacks(106, nullptr));
    ASSERT_TRUE(sc->DropBoosterPacks(651, nullptr));
    sc->Defeated();
    EXPECT_FALSE(sc->isProduction2XBoosterPackActive);
    EXPECT_FALSE(sc->isMedicKitBoosterPackActive);
    EXPECT_FALSE(sc->IsInvoking("BoosterMedicAction"));
    NewBattle("--T--T--");
    store->storeData.cashCount = 1000;
    EXPECT_TRUE(sc->DropBoosterPacks(106, nullptr)) << "the last battle's booster does not block the next";
    // The last battle's end callback, were it still pending, must not clear this one.
    StepSeconds(Items::instance->GetBoosterPackItem(106)->duration - 1.0f);
    EXPECT_TRUE(sc->isProduction2XBoosterPackActive);
}

TEST_F(BattleSupportTest, ReinforcementDropsFourFreeSquadsNeverTheMaskNorADragAndDropItem) {
    const Data::MarketItemData* troops = Items::instance->GetMarketItem(159);
    ASSERT_NE(troops, nullptr);
    const std::vector<int> listed = troops->GetItems();
    // Without the mask and the drag-and-drop items in the list, the checks below that they are not
    // dropped would pass for nothing.
    ASSERT_NE(std::find(listed.begin(), listed.end(), 68), listed.end()) << "the list holds the mask";
    ASSERT_TRUE(std::any_of(listed.begin(), listed.end(), [](int id) { return Item(id).dragAndDrop; }))
        << "the list holds drag-and-drop items";
    // The choice of squads depends on the seed, so the rules are checked over 20 of them. The seed
    // is set before NewBattle so that the battle starts with it.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        sc->battleSeed = seed;
        NewBattle("--T--T--");
        const int courage = sc->currentCouragePoints();
        sc->StartBoosterReinforcement();
        EXPECT_EQ(sc->currentCouragePoints(), courage) << "free";
        std::map<int, int> squadItem; // squad id -> the squad's item
        for (SceneItemBaseCtrl* u : Units(false)) {
            ASSERT_GE(u->bunchId, 0) << "every unit came in a squad";
            // A squad of 57 ends with an officer (264): the squad is 57's.
            int& item = squadItem[u->bunchId];
            if (item == 0 || item == 264) item = u->ItemId();
        }
        EXPECT_EQ(squadItem.size(), 4u);
        std::map<int, int> perItem;
        for (auto [squad, id] : squadItem) {
            EXPECT_NE(id, 68);
            EXPECT_FALSE(Item(id).dragAndDrop) << id;
            EXPECT_NE(std::find(listed.begin(), listed.end(), id), listed.end()) << id;
            ++perItem[id];
        }
        for (auto [id, n] : perItem) EXPECT_LE(n, 2) << id << " dropped more than twice";
    }
}

TEST_F(BattleSupportTest, ArtillerySupportLandsAtTheEnemyFrontAndOneToItsRight) {
    // Picks the shells out of the player's live units by item id, since the strike drops them as
    // units of that side.
    auto shells = [&] {
        std::vector<float> xs;
        for (SceneItemBaseCtrl* u : Units(false))
            if (u->ItemId() == 648) xs.push_back(u->currentPositionX);
        return xs;
    };
    for (bool enemy : {false, true}) {
        NewBattle("--T--T--");
        // With no enemy on the field the front falls back to the end point, so the same checks
        // serve both cases.
        const float front = enemy ? EndX() - 3.0f : EndX();
        if (enemy) Add(56, true, front);
        sc->StartBoosterArtillerySupport();
        auto first = shells();
        ASSERT_EQ(first.size(), 1u);
        EXPECT_FLOAT_EQ(first[0], front);
        // The second comes one second later, one to the right.
        bool seen = false;
        // Looks on every frame for up to 72 frames, or 1.125 s, so the second shell is found even
        // if it is live only briefly.
        for (int f = 0; f < 64 + 8 && !seen; ++f) {
            eng::Engine::Step();
            for (float x : shells()) seen |= std::fabs(x - (front + 1.0f)) < 1e-4f;
        }
        EXPECT_TRUE(seen) << (enemy ? "enemy front" : "no enemy: the end point");
    }
}

TEST_F(BattleSupportTest, TheMedicKitHealsSoldiersOnlyAndStopsAfterEightSeconds) {
    SceneItemBaseCtrl* soldier = Add(56, false, StartX() + 0.5f);
    SceneItemBaseCtrl* tank = Add(261, false, StartX() + 0.6f);
    SceneItemBaseCtrl* generator = Add(211, false, StartX() + 0.7f);
    ASSERT_TRUE(Item(261).isVehicle);
    ASSERT_TRUE(Item(211).dragAndDrop);
    // At 1 point each, any healing shows at once in the exact values below.
    for (SceneItemBaseCtrl* u : {soldier, tank, generator}) u->healthPoints = 1;
    sc->StartBoosterMedicKit();
    StepSeconds(0.95f);
    EXPECT_EQ(soldier->healthPoints, 1) << "the first tick comes after 1 s";
    // 1.05 s in total: one tick of 5 points has come. The next step makes it 1.3 s, past the
    // second tick at 1.25 s.
    StepSeconds(0.1f);
    EXPECT_EQ(soldier->healthPoints, 6);
    StepSeconds(0.25f);
    EXPECT_EQ(soldier->healthPoints, 11) << "then every 0.25 s";
    EXPECT_EQ(tank->healthPoints, 1) << "no vehicle";
    EXPECT_EQ(generator->healthPoints, 1) << "no drag-and-drop item";
    // 8.3 s in total, just past the end of the kit.
    StepSeconds(7.0f);
    EXPECT_FALSE(sc->IsInvoking("BoosterMedicAction"));
    // Set back to 1 so that a late tick would show. The second that follows is long enough for
    // four of them.
    soldier->healthPoints = 1;
    StepSeconds(1.0f);
    EXPECT_EQ(soldier->healthPoints, 1) << "stopped 8 s after the start";
}

// ---- old rules: where a drag-and-drop item may go ----

TEST_F(BattleSupportTest, OldRulesDragWindows) {
    __Config::newWorldOrder = false;
    sc->SetCurrentRagePoints(100000);
    sc->SetCurrentCouragePoints(100000);
    const Data::SceneItemData& mortar = Item(644);
    // Only the mortar's reach is measured from the front unit. The other three items must lack
    // that rule, or their rows would test two limits at once.
    ASSERT_TRUE(mortar.dragAndDrop && mortar.dragRangeFromFrontUnit);
    ASSERT_FALSE(Item(195).dragRangeFromFrontUnit);
    ASSERT_FALSE(Item(348).dragRangeFromFrontUnit);
    ASSERT_FALSE(Item(250).dragRangeFromFrontUnit);
    const float r = mortar.radius;
    ASSERT_GT(r, 0.0f);
    const float start = StartX(), end = EndX();
    const float front = start + 1.0f;
    // Points are the finger's; the target is 0.5 above it (ground at y 0).
    struct Case {
        const char* name;
        int item;
        bool frontUnit, tutorial;
        // With the target 0.5 above the finger, 0.49 puts it at 0.99 and is allowed, 0.6 puts it
        // at 1.1 and is refused, and -1.6 puts it at -1.1 and is refused. The range rows likewise
        // sit 0.05 on either side of their limit, and all use -0.5, which is ground level.
        glm::vec2 point;
        bool allowed;
    } cases[] = {
        {"on the ground", 195, false, false, {start + 2.0f, -0.5f}, true},
        {"one above the ground", 195, false, false, {start + 2.0f, 0.49f}, true},
        {"past one above", 195, false, false, {start + 2.0f, 0.6f}, false},
        {"past one below", 195, false, false, {start + 2.0f, -1.6f}, false},
        {"range from the start", 644, false, false, {start + r - 0.05f, -0.5f}, true},
        {"past the start's range", 644, false, false, {start + r + 0.05f, -0.5f}, false},
        {"range from the front unit", 644, true, false, {front + r - 0.05f, -0.5f}, true},
        {"past the front unit's range", 644, true, false, {front + r + 0.05f, -0.5f}, false},
        {"tutorial: half as far again", 644, true, true, {front + 1.5f * r - 0.05f, -0.5f}, true},
        {"tutorial: past it", 644, true, true, {front + 1.5f * r + 0.05f, -0.5f}, false},
        {"spy short of the enemy's end", 348, false, false, {end - 1.55f, -0.5f}, true},
        {"spy too near the end", 348, false, false, {end - 1.45f, -0.5f}, false},
        {"mine too near the end", 250, false, false, {end - 1.45f, -0.5f}, false},
        {"grenade near the end", 195, false, false, {end - 1.45f, -0.5f}, true},
    };
    // One controller serves all rows; its flag is set for each row and cleared after the loop, so
    // the wider tutorial range does not reach the later checks.
    TutorialController* tutorial = eng::GameObject::Create("Tutorial")->AddComponent<TutorialController>();
    for (const Case& c : cases) {
        NewBattle("--T--T--");
        sc->SetCurrentRagePoints(100000);
        sc->SetCurrentCouragePoints(100000);
        tutorial->isTutorialPlaying = c.tutorial;
        if (c.frontUnit) Add(56, false, front);
        sc->ReadyDragAndDropUnit(c.item);
        ASSERT_EQ(sc->GetReadyDropUnit(), c.item) << c.name;
        const glm::vec3 p(c.point, 0.0f);
        // The drag works out whether the place is allowed; the release then pays and drops, or
        // does neither.
        sc->OnUpdateDragAndDrop(p);
        EXPECT_EQ(sc->_allowedDragAndDropPosition, c.allowed) << c.name;
        // Read after arming and dragging, so the differences below measure the release alone.
        const int rage = sc->currentRagePoints();
        const int used = sc->GetUsedItemCount(c.item);
        sc->OnStopDragAndDrop(p);
        EXPECT_EQ(sc->GetReadyDropUnit(), -1) << c.name << ": a release always disarms";
        if (c.allowed) {
            EXPECT_EQ(rage - sc->currentRagePoints(), Item(c.item).cost.cost) << c.name;
            EXPECT_EQ(sc->GetUsedItemCount(c.item), used + 1) << c.name;
        } else {
            EXPECT_EQ(sc->currentRagePoints(), rage) << c.name << ": a refused place pays nothing";
            EXPECT_EQ(sc->GetUsedItemCount(c.item), used) << c.name;
        }
    }
    tutorial->isTutorialPlaying = false;

    // Under the new rules every place is allowed; the item keeps within half
    // a unit below the ground.
    __Config::newWorldOrder = true;
    NewBattle("--T--T--");
    sc->SetCurrentRagePoints(100000);
    sc->ReadyDragAndDropUnit(195);
    sc->OnUpdateDragAndDrop(glm::vec3(end - 0.1f, 30.0f, 0.0f));
    EXPECT_TRUE(sc->_allowedDragAndDropPosition);
    // The release is far from the last drag point, and the item lands where the finger was let go.
    // At -5 the target would be -4.5, so it is raised to the lowest permitted -0.5.
    sc->OnStopDragAndDrop(glm::vec3(start + 2.0f, -5.0f, 0.0f));
    ASSERT_NE(sc->lastDroppedUnit.Get(), nullptr);
    EXPECT_FLOAT_EQ(sc->lastDroppedUnit->GetPosition().y, -0.5f);
    EXPECT_FLOAT_EQ(sc->lastDroppedUnit->currentPositionX, start + 2.0f);

    // A release after the end pays nothing, whatever the last drag allowed.
    sc->ReadyDragAndDropUnit(195);
    sc->OnUpdateDragAndDrop(glm::vec3(start + 2.0f, -0.5f, 0.0f));
    sc->Victory();
    const int rage = sc->currentRagePoints();
    // Armed again after the victory, in case the end of the battle has already disarmed the first
    // item. The release must still pay nothing and leave nothing armed.
    sc->ReadyDragAndDropUnit(195);
    sc->OnStopDragAndDrop(glm::vec3(start + 2.0f, -0.5f, 0.0f));
    EXPECT_EQ(sc->currentRagePoints(), rage);
    EXPECT_EQ(sc->GetReadyDropUnit(), -1);
}

} // namespace
