// The trench battle's HUD and army screens on the shipped game, headless:
// the bar, trench buttons, marker, mask, morale and speech bubbles; unit and
// booster buttons; boss bar and cards; stats panel, deck and custom battle;
// the battle tutorials.
#include <cmath>
#include <set>

#include "battle/play/BoosterPackItemCtrl.h"
#include "battle/play/CameraController.h"
#include "ui/CountDownTimerCtrl.h"
#include "ui/DataListComponentCtrl.h"
#include "engine/prefs/prefs.h"
#include "data/WorldData.h"
#include "battle/play/BossHealthComponentCtrl.h"
#include "battle/play/BossItemCtrl.h"
#include "battle/play/BossesWindowCtrl.h"
#include "battle/play/ConfigurationItemComponentCtrl.h"
#include "battle/play/CustomBattleWindowCtrl.h"
#include "battle/play/DeckWindowCtrl.h"
#include "battle/play/DialogueComponentCtrl.h"
#include "battle/play/ItemButtonCtrl.h"
#include "battle/play/SceneItemPooler.h"
#include "battle/play/TrenchActionButtonCtrl.h"
#include "battle/play/TroopsWindowCtrl.h"
#include "battle/play/BoosterPackPurchaseWindowCtrl.h"
#include "progression/LevelFlowWindows.h"
#include "game/ui/ScreenBoxes.h"
#include "engine/render/sprites.h"
#include "engine/render/presentation.h"
#include "battle/play/TruckWindowCtrl.h"
#include "battle/play/UnitsStatsComponentCtrl.h"
#include "battle/play/WaypointsHelperCtrl.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "config/__Config.h"
#include "core/LocalStore.h"
#include "core/Utils.h"
#include "data/EconomyData.h"
#include "data/Items.h"
#include "data/SceneItemData.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/ShippedGameFixture.h"
#include "multiplayer/MultiplayerController.h"
#include "progression/TutorialArrowCtrl.h"
#include "progression/TutorialController.h"
#include "progression/TutorialWindows.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/ProgressPanelCtrl.h"
#include "ui/ResourceSprites.h"
#include "ui/UIController.h"
#include "ui/VillageWindowCtrl.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {
// Boots the shipped game to its hub and drives real battles and windows from there, reading the
// live HUD objects back. Boot comes first because it fills sc and tc. Battle, or a direct load
// followed by AwaitHud, then fills hud, which is null until that point. Windows are opened through
// Open, which lets time pass around the call. Game data, stored values and controllers are changed
// directly to reach a state quickly, and the matching Refresh call then makes the screen show it.
class BattleHudTest : public ShippedGameTest {
public:
    SceneController* sc = nullptr;
    GameOverlayWindowCtrl* hud = nullptr;
    TutorialController* tc = nullptr;

    // The hub of a new player; tutorials already seen unless `tutorials`.
    void Boot(bool tutorials = false) {
        // Boot and the other helpers that assert return void because gtest's ASSERT macros leave
        // the function with a plain return.
        ASSERT_TRUE(eng::SceneManager::LoadScene("LoaderScene"));
        ASSERT_TRUE(StepUntil([] { return VillageWindowCtrl::instance && VillageWindowCtrl::instance->IsActive(); }, 30.0f));
        sc = SceneController::instance.Get();
        tc = TutorialController::instance.Get();
        ASSERT_TRUE(sc && tc);
        // Marked once the controller exists and before any battle loads, so no tutorial can open a
        // window or narrow the buttons during a test.
        if (!tutorials)
            for (int id : {112, 117, 118, 664, 665}) tc->MarkTutorialAsPlayed(id);
    }
    // Campaign battle n, started and its HUD set up.
    void Battle(int n = 1) {
        ASSERT_TRUE(sc->LoadBattleCampaign(n));
        AwaitHud();
    }
    // The battle started and its HUD set up.
    void AwaitHud() {
        // The instance is read again on each poll, so hud ends up as the HUD that satisfied the
        // condition and not one seen earlier in the load.
        ASSERT_TRUE(StepUntil([this] {
            hud = GameOverlayWindowCtrl::instance.Get();
            return sc->battleStarted && hud && hud->battleBar();
        }, 10.0f));
    }
    void Open(const std::function<void(UIController&)>& show) {
        // A condition that never holds turns StepUntil into a plain wait for the full time, and
        // its false result is ignored on purpose. The same idiom serves as a wait throughout these
        // tests.
        StepUntil([] { return false; }, 0.3f);
        show(*UIController::instance);
        StepUntil([] { return false; }, 0.3f);
    }
    static bool Shown(const eng::Handle<eng::GameObject>& h) { return h && h->activeInHierarchy(); }
    static float Width(const eng::Handle<eng::RectTransform>& h) { return h ? h->sizeDelta.x : -1.0f; }
    // A missing bar gives -1, so it cannot pass for an empty bar, whose width is 0.
    static float FillWidth(ProgressPanelCtrl* bar) { return bar && bar->ProgressFiller ? bar->ProgressFiller->sizeDelta.x : -1.0f; }
    int Coins() const { return LocalStore::instance->storeData.coinCount; }
    // Returns the first live unit in pool order, which says nothing about its place on the field,
    // or null when the side has none.
    SceneItemBaseCtrl* LiveUnit(bool enemy) const {
        SceneItemPooler* pool = enemy ? sc->enemyUnitsPooler.Get() : sc->userUnitsPooler.Get();
        if (pool)
            for (auto& h : pool->pooledItems)
                if (SceneItemBaseCtrl* u = h.Get(); u && u->IsLive()) return u;
        return nullptr;
    }
};
} // namespace

TEST_F(BattleHudTest, TheBarHasOneButtonPerUnlockedUnitAndTheDrivingControlsAreHidden) {
    Boot();
    Battle();
    std::vector<std::string> expected;
    // Item 68 is unlocked but gets no button. The remaining ids must appear in the order
    // GetUnlockedUnits gives them, as whole lists are compared.
    for (int id : Items::instance->GetUnlockedUnits())
        if (id != 68) expected.push_back(ItemButtonCtrl::ButtonName(id));
    std::vector<std::string> names;
    // A child marked for destruction can still be listed under its parent, so such leftovers are
    // not counted as buttons.
    for (eng::Transform* c : hud->BottomContainer->transform()->children())
        if (!c->gameObject()->IsDestroying()) names.push_back(c->gameObject()->name);
    EXPECT_EQ(names, expected);
    EXPECT_FALSE(Shown(hud->Container)) << "the steering and pedals stay off in a battle";
    EXPECT_FALSE(Shown(hud->GearBox));
    EXPECT_FALSE(Shown(hud->CollisionPanel));
    EXPECT_TRUE(Shown(hud->BattleBoard));
    EXPECT_FALSE(Shown(hud->buttonMask->gameObject())) << "no gas yet";
    EXPECT_EQ(hud->totalMorale, sc->moraleUser);

    // Enemy gas with the masks off shows the mask; masks on hide it.
    sc->isGasAttackEnemy = true;
    hud->RefreshItemButtons();
    EXPECT_TRUE(hud->buttonMask->gameObject()->activeSelf());
    sc->isMaskActivatedUser = true;
    hud->RefreshItemButtons();
    EXPECT_FALSE(hud->buttonMask->gameObject()->activeSelf());

    // A total morale of 0 shows empty bars rather than dividing by it.
    hud->totalMorale = 0;
    hud->RefreshMorale();
    EXPECT_FLOAT_EQ(FillWidth(hud->MoraleProgressBarUser.Get()), 0.0f);
    EXPECT_FLOAT_EQ(FillWidth(hud->MoraleProgressBarEnemy.Get()), 0.0f);
}

TEST_F(BattleHudTest, AMatchsNameTagsShowBothPlayersAndACampaignBattleHidesThem) {
    Boot();
    MultiplayerController* mp = MultiplayerController::instance.Get();
    ASSERT_NE(mp, nullptr);
    // The BATTLE panel's QUICK GAME: the simulated player's game, started after its pause.
    UIController::instance->OnClickQuickGameButton();
    ASSERT_TRUE(mp->player && mp->opponent);
    // The wait of up to 10 s also covers the pause before the simulated player's game starts.
    AwaitHud();
    ASSERT_TRUE(sc->isOnMultiplayerMode);
    ASSERT_TRUE(hud->UserNameTag && hud->EnemyNameTag);
    EXPECT_TRUE(hud->UserNameTag->gameObject()->activeSelf());
    EXPECT_EQ(hud->UserNameTag->text, mp->player->nickname);
    EXPECT_EQ(hud->EnemyNameTag->text, mp->opponent->nickname);
    EXPECT_FALSE(hud->EnemyNameTag->text.empty()) << "the simulated player has a name";
    // The match is ended and its mission unloaded first, so the campaign battle below has to hide
    // name tags that were showing a moment ago.
    mp->DestroyQuickGame();
    sc->UnloadMission();
    StepUntil([] { return false; }, 0.5f);

    Battle(1);
    EXPECT_FALSE(hud->UserNameTag->gameObject()->activeSelf());
    EXPECT_FALSE(hud->EnemyNameTag->gameObject()->activeSelf());
}

TEST_F(BattleHudTest, TrenchButtonsAreOnePerTrenchAndALoadClearsThem) {
    Boot();
    Battle();
    hud->ShowTrenchActionButton(1);
    // Trench 1 is asked for twice on purpose: the count of 2 below proves that a repeated call
    // reuses the button.
    hud->ShowTrenchActionButton(1);
    hud->ShowTrenchActionButton(0);
    EXPECT_EQ(hud->trenchActionButtonCount(), 2);
    TrenchActionButtonCtrl* t = hud->GetTrenchActionButton(1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->trenchIndex, 1);
    EXPECT_EQ(hud->GetTrenchActionButton(3), nullptr);
    // It stands over its trench: 80 right of the trench's screen point.
    const float x0 = hud->GetTrenchActionButton(0)->RectTransform->anchoredPosition.x;
    EXPECT_LT(x0, t->RectTransform->anchoredPosition.x);
    t->SetPosition({200.0f, 40.0f});
    // The x of 200 gets the offset of 80 and becomes 280, while the given y of 40 is dropped and
    // the button stays at 0.
    EXPECT_EQ(t->RectTransform->anchoredPosition, glm::vec2(280.0f, 0.0f));

    // An unchanged bunch count rebuilds nothing.
    t->_previousBunchCount = 0;
    t->Refresh();
    EXPECT_FALSE(t->GroupContainer->items.has_value());

    // The lock control toggles the trench and its look.
    StageItemBaseCtrl* s = sc->stage.Get();
    const bool before = s->IsTrenchUnlocked(1);
    t->OnClickLockOrUnlockTrenchButton();
    EXPECT_NE(s->IsTrenchUnlocked(1), before);
    // The second click undoes the first, which shows a true toggle and leaves the trench as it
    // was.
    t->OnClickLockOrUnlockTrenchButton();
    EXPECT_EQ(s->IsTrenchUnlocked(1), before);

    hud->HideTrenchActionButton(1);
    hud->HideTrenchActionButton(7); // none there: ignored
    EXPECT_EQ(hud->trenchActionButtonCount(), 1);
    hud->OnMissionLoaded();
    EXPECT_EQ(hud->trenchActionButtonCount(), 0);
    // The count falls to 0 at once, but the objects themselves may need a frame to leave the
    // container, hence the short wait before the children are counted.
    StepUntil([] { return false; }, 0.05f);
    EXPECT_EQ(hud->TrenchActionButtonsContainer->transform()->childCount(), 0u);
}

TEST_F(BattleHudTest, OldRulesHoldATrenchThreeSeconds) {
    Boot();
    Battle();
    // The flag is static and shared by all tests, so it has to be true again before this one ends.
    __Config::newWorldOrder = false;
    StageItemBaseCtrl* s = sc->stage.Get();
    // The record is copied before it is edited, so the loaded mission data keeps its own values.
    auto record = *s->missionData();
    std::array<int, 10> hold{};
    // The index is the trench and the value its seconds: trench 0 is held for 3 s, the others not
    // at all.
    hold[0] = 3;
    record.holdingTrenches = hold;
    s->SetMissionData(&record);
    hud->ShowTrenchActionButton(0);
    TrenchActionButtonCtrl* t = hud->GetTrenchActionButton(0);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isHolding);
    EXPECT_FALSE(t->Icon->activeSelf());
    // Waiting 2.9 s and then 0.2 s checks both sides of the 3 s limit: still held at 2.9 s, free
    // at 3.1 s.
    StepUntil([] { return false; }, 2.9f);
    EXPECT_TRUE(t->isHolding);
    StepUntil([] { return false; }, 0.2f);
    EXPECT_FALSE(t->isHolding);
    EXPECT_TRUE(t->Icon->activeSelf());
    __Config::newWorldOrder = true;
    // Clears the trench buttons after the flag is back, so none made under the old rules stays
    // behind.
    hud->OnMissionLoaded();
}

TEST_F(BattleHudTest, TheDropMarkerSitsOnTheGroundUnderTheLiveRulesAndIsClampedUnderTheOld) {
    Boot();
    Battle();
    const float ground = sc->stage->GroundLevel->position().y;
    struct Case {
        bool live;
        float y, expected;
        bool allowed;
    };
    // Under the live rules the marker's y is the ground level whatever height is asked for. Under
    // the old rules it is kept between 0.5 below the ground and the ground: 3 below becomes 0.5
    // below, 2 above becomes the ground, and 0.2 below is already in range and stays.
    for (const Case& c : {Case{true, ground - 3.0f, ground, true}, Case{true, ground + 2.0f, ground, false},
                          Case{false, ground - 3.0f, ground - 0.5f, true}, Case{false, ground + 2.0f, ground, false},
                          Case{false, ground - 0.2f, ground - 0.2f, true}}) {
        __Config::newWorldOrder = c.live;
        hud->ShowTargetItem(true, {4.0f, c.y, 0.0f}, c.allowed);
        EXPECT_FLOAT_EQ(hud->targetItemTargettedPosition().y, c.expected) << c.live << " " << c.y;
        // The red channel is enough to tell the two tints apart: 1 when the drop is allowed and 0
        // when it is not.
        EXPECT_EQ(hud->TargetItemImage->color.r, c.allowed ? 1.0f : 0.0f);
        if (c.live) EXPECT_FLOAT_EQ(hud->TargetItem->transform()->localScale.x, 2.5f);
    }
    __Config::newWorldOrder = true;
    hud->ShowTargetItem(false, {0, 0, 0}, false);
    EXPECT_FALSE(hud->TargetItem->gameObject()->activeSelf());
}

TEST_F(BattleHudTest, ABubbleFollowsItsUnitAndGoesTheFrameAfterItsDeath) {
    Boot();
    Battle();
    sc->DropBunchUnit(56);
    // Gives the dropped bunch time to put its units in the pool before one is picked.
    StepUntil([] { return false; }, 0.2f);
    SceneItemBaseCtrl* unit = LiveUnit(false);
    ASSERT_NE(unit, nullptr);
    hud->ShowDialogue(unit);
    DialogueComponentCtrl* bubble = hud->MiddleContainer->gameObject()->GetComponentInChildren<DialogueComponentCtrl>();
    ASSERT_NE(bubble, nullptr);
    EXPECT_FALSE(bubble->MessageText->text.empty());
    const Data::DialoguesData* lines = Items::instance->GetDialogueItem(269);
    // The bubble may show any of the lines of item 269, so the test asks whether its text is among
    // them and does not expect one in particular.
    EXPECT_NE(std::find(lines->dialogues.begin(), lines->dialogues.end(), bubble->MessageText->text), lines->dialogues.end());
    // The bubble is destroyed below, so its end is checked through a handle and not through the
    // raw pointer.
    eng::Handle<DialogueComponentCtrl> h(bubble);
    unit->Kill();
    // Two frames are run after the kill: the bubble can notice its dead unit in the first and must
    // be gone after the second.
    eng::Engine::Step();
    eng::Engine::Step();
    EXPECT_FALSE(h.IsAlive()) << "gone the frame after the kill";
}

TEST_F(BattleHudTest, ACooldownFillsFromItsStartAndTheArmedButtonIsPressed) {
    Boot();
    Battle();
    ItemButtonCtrl* b = hud->GetItemButton(56);
    ASSERT_NE(b, nullptr);
    // The live rules' preparation time (4 s in the content, scaled by the
    // build's speed): a quarter of it in, the sweep has 0.75 left.
    const float d = b->GetItemData()->prepareTimeNew;
    ASSERT_GT(d, 1.0f);
    // A button may still be cooling from the start of the battle. That has to end first, or the
    // times below would not count from t0.
    StepUntil([b] { return !b->IsCoolingDown(); }, 10.0f);
    const float t0 = eng::Time::time();
    b->StartProgressForPrepare();
    StepUntil([t0, d] { return eng::Time::time() - t0 >= d / 4.0f; }, 2.0f);
    // For a time of 4 s the check falls at 1 s, where 1 - 1/4 leaves 0.75. The tolerance of 0.01
    // is then 0.04 s, room for the frame that overshoots the mark.
    EXPECT_NEAR(b->ProgressFiller->fillAmount, 0.75f, 0.01f);
    EXPECT_TRUE(b->IsCoolingDown());
    EXPECT_FALSE(b->isActive);
    b->OnClickThis(); // ignored while cooling
    // The tap at a quarter of the time must not restart the cooldown. A restart would push the end
    // to one and a quarter times d, and the check just after d would fail.
    StepUntil([t0, d] { return eng::Time::time() - t0 >= d - 0.02f; }, 5.0f);
    EXPECT_TRUE(b->IsCoolingDown());
    StepUntil([t0, d] { return eng::Time::time() - t0 >= d + 0.02f; }, 1.0f);
    EXPECT_FALSE(b->IsCoolingDown());
    EXPECT_FALSE(b->ProgressFiller->gameObject()->activeSelf());

    // An armed drag-and-drop button sits 8 lower and raises OnStartDrag.
    ItemButtonCtrl* grenade = hud->GetItemButton(195);
    ASSERT_NE(grenade, nullptr);
    StepUntil([grenade] { return !grenade->IsCoolingDown(); }, 10.0f);
    int drags = 0;
    grenade->OnStartDrag.Subscribe([&drags] { ++drags; });
    sc->SetCurrentRagePoints(100); // the grenade is paid in rage
    // Arming only names the item that is ready to drop. The lowered look and the drag event are
    // checked after RefreshItemButtons, and an id of -1 disarms again.
    sc->ReadyDragAndDropUnit(195);
    ASSERT_EQ(sc->GetReadyDropUnit(), 195);
    hud->RefreshItemButtons();
    EXPECT_FLOAT_EQ(grenade->Container->anchoredPosition.y, -8.0f);
    EXPECT_EQ(drags, 1);
    sc->ReadyDragAndDropUnit(-1);
    hud->RefreshItemButtons();
    EXPECT_FLOAT_EQ(grenade->Container->anchoredPosition.y, 0.0f);
    // Still 1: disarming and refreshing must not raise the drag event a second time.
    EXPECT_EQ(drags, 1);

    // The result window's call with no filter leaves every button inactive.
    hud->DeactivateAllItemButtons();
    // An alpha of 0.3 is the look of an inactive button, and here each button must have it.
    for (auto& h : hud->itemButtons()) EXPECT_FLOAT_EQ(h->Group->alpha, 0.3f);
}

TEST_F(BattleHudTest, BoosterCellsUseTheirPackAndShowWhatRuns) {
    Boot();
    Battle();
    std::vector<int> ids;
    for (auto& h : hud->BoosterPackItems) ids.push_back(h->GetItemId());
    // The cells must follow the market list in content and order, since the two id lists are
    // compared whole.
    EXPECT_EQ(ids, Items::instance->GetMarketItem(451)->GetItems());
    BoosterPackItemCtrl* reinforcement = nullptr;
    for (auto& h : hud->BoosterPackItems)
        if (h->GetItemId() == 649) reinforcement = h.Get();
    ASSERT_NE(reinforcement, nullptr);
    EXPECT_FALSE(reinforcement->CountPanel->activeSelf()) << "timer 0: neither count nor countdown";
    EXPECT_FALSE(reinforcement->CountDownTimer->gameObject()->activeSelf());
    // Read before the tap, so the check below proves that the pack's cost was taken exactly once.
    const int cash = LocalStore::instance->storeData.cashCount;
    reinforcement->OnClickThis();
    EXPECT_TRUE(sc->isReinforcementBoosterPackActive);
    EXPECT_EQ(LocalStore::instance->storeData.cashCount, cash - Items::instance->GetBoosterPackItem(649)->cost.cost);
    // The running pack moved to the panel of running packs with its seconds.
    BoosterPackItemCtrl* running = hud->ActivedBoosterPacksPanel->GetComponentInChildren<BoosterPackItemCtrl>();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->GetItemId(), 649);
    EXPECT_TRUE(running->ToggleGraphic->activeSelf());
    // Starting one pack must not make another count as running.
    EXPECT_FALSE(BoosterPackItemCtrl::IsBoosterPackRunning(652));

    struct Case {
        float seconds;
        const char* text;
    };
    // The minutes are split off first and the rest is rounded: 125.4 s gives 2 minutes and 5.4 s,
    // shown as 02:05. For 59.6 s the rest rounds to 60 and is not carried, so it reads 00:60.
    for (const Case& c : {Case{125.4f, "02:05"}, Case{59.6f, "00:60"}, Case{0.0f, "00:00"}, Case{61.0f, "01:01"}})
        EXPECT_EQ(BoosterPackItemButtonCtrl::FormatRemaining(c.seconds), c.text) << c.seconds;
}

TEST_F(BattleHudTest, TheBossBarAndTheBossCards) {
    // The share is health over full health, kept between 0 and 1. So 750 of 1000 gives 0.75, 1200
    // of 1000 stops at 1, and a full health of 0 gives 0 without a division.
    for (auto [health, full, share] : {std::tuple{750.0f, 1000.0f, 0.75f}, {0.0f, 1000.0f, 0.0f}, {5.0f, 0.0f, 0.0f},
                                       {1200.0f, 1000.0f, 1.0f}})
        EXPECT_FLOAT_EQ(BossHealthComponentCtrl::Fraction(health, full), share);
    Boot();
    Open([](UIController& ui) { ui.ShowBossesWindow(); });
    BossesWindowCtrl* w = BossesWindowCtrl::instance.Get();
    ASSERT_TRUE(w && w->IsActive());
    std::vector<BossItemCtrl*> cards;
    // Only entries that really are boss cards are kept. Comparing their number with the market
    // list then shows that no boss lacks one.
    for (UIBehaviour* b : w->BossList->GetItems())
        if (auto* c = dynamic_cast<BossItemCtrl*>(b)) cards.push_back(c);
    ASSERT_EQ(cards.size(), Items::instance->GetMarketItem(223)->GetItems().size());
    BossItemCtrl* card = cards.front();
    // The gate is tested at its edge: one rank below shows the needed rank, and exactly this rank
    // is already enough.
    const int need = BossItemCtrl::RankNeeded(card->bossId, 1);
    EXPECT_EQ(card->level(), 1);
    // The exact rank shows the fight, one below the gate.
    LocalStore::instance->storeData.currentRank = need - 1;
    card->Refresh();
    EXPECT_FALSE(card->FightButton->activeSelf());
    EXPECT_TRUE(card->NeedPlayerRankPanel->activeSelf());
    EXPECT_EQ(card->NeedPlayerRankInfoText->text, std::to_string(need));
    LocalStore::instance->storeData.currentRank = need;
    card->Refresh();
    EXPECT_TRUE(card->FightButton->activeSelf());
    EXPECT_FALSE(card->NeedPlayerRankPanel->activeSelf());
    // L is the stored level; a win raises it; past the last level: completed.
    Utils::RaiseBossLevel(card->bossId);
    card->Refresh();
    EXPECT_EQ(card->level(), 2);
    EXPECT_EQ(card->LevelProgressBar->Text->text, "2");
    // One more than the number of levels means that all are won: with 10 levels the stored value
    // is 11.
    eng::Prefs::SetInt("boss_level_" + std::to_string(card->bossId), int(Items::instance->GetBossLevels().size()) + 1);
    card->Refresh();
    EXPECT_TRUE(card->CompletedPanel->activeSelf());
    EXPECT_FALSE(card->FightButton->activeSelf());

    // Fight pays the energy and starts the boss at its level.
    eng::Prefs::SetInt("boss_level_" + std::to_string(card->bossId), 1);
    card->Refresh();
    const int energy = LocalStore::instance->storeData.energyCount;
    card->OnClickFightButton();
    EXPECT_EQ(LocalStore::instance->storeData.energyCount, energy - Items::instance->missionCost);
    EXPECT_EQ(sc->currentLevelKind, LevelKind::BOSS);
    EXPECT_EQ(sc->currentMission, card ? cards.front()->bossId : 0);
}

TEST_F(BattleHudTest, StatBarsShowTheLevelsValues) {
    // 10..30 over 10 levels at level 0: 10.0, a bar at 1/3 and the next at 12/30.
    Data::SceneItemData unit;
    // The value grows evenly from the first number to the second over the levels: 10 + 20 * level
    // / 10. Level 0 gives 10, level 1 gives 12 and level 10 gives 30, so the shares of the top
    // value are 1/3 and 12/30.
    unit.hitPoints = 10;
    unit.hitPointsMax = 30;
    using S = ConfigurationItemComponentCtrl;
    // The number of unit levels comes from the loaded game data, so the game has to be booted even
    // though no window is opened.
    Boot();
    const int levels = int(Items::instance->GetUnitLevels().size());
    ASSERT_EQ(levels, 10);
    const float value = Utils::GetLevelItemValue(unit, 0, false, int(S::Type::DAMAGE));
    const float top = Utils::GetLevelItemValue(unit, levels, false, int(S::Type::DAMAGE));
    const float next = Utils::GetLevelItemValue(unit, 1, false, int(S::Type::DAMAGE));
    EXPECT_EQ(S::FormatValue(value, S::Type::DAMAGE), "10.0");
    EXPECT_FLOAT_EQ(S::Share(value, top), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(S::Share(next, top), 12.0f / 30.0f);
    // Range is shown as tenths cut off, not rounded: 2.57 becomes 25.7 and reads 25.
    EXPECT_EQ(S::FormatValue(2.57f, S::Type::RANGE), "25");
    // With a top value of 0 the share is 0, so a stat that never grows above nothing does not
    // divide by zero.
    EXPECT_FLOAT_EQ(S::Share(3.0f, 0.0f), 0.0f);
}

TEST_F(BattleHudTest, TroopsListHiresAndStopsAtTheTopLevel) {
    Boot();
    Open([](UIController& ui) { ui.ShowTroopsWindow(); });
    TroopsWindowCtrl* w = TroopsWindowCtrl::instance.Get();
    ASSERT_TRUE(w && w->IsActive());
    UnitsStatsComponentCtrl* stats = w->UnitsStatsComponent.Get();
    std::vector<int> listed;
    // Inactive cells can stay in the list, so only the active ones count as listed. Their order is
    // compared too.
    for (eng::Transform* t : stats->DataList->transform()->children())
        if (t->gameObject()->activeSelf()) listed.push_back(t->gameObject()->GetComponent<UnitItemButtonCtrl>()->itemId);
    std::vector<int> troops = Items::instance->GetMarketItem(159)->GetItems();
    std::erase(troops, 68);
    EXPECT_EQ(listed, troops);
    EXPECT_EQ(stats->LeftContainerTitleLabel->text, "TROOPS");
    ASSERT_NE(stats->selectedItem(), nullptr);
    const int id = stats->selectedItem()->itemId;
    EXPECT_EQ(id, troops.front());
    // A stat of 0 hides its bar.
    EXPECT_EQ(stats->DamageItem->gameObject()->activeSelf(), Items::instance->GetSceneItemById(id)->hitPoints > 0);

    const Data::SceneItemData* d = Items::instance->GetSceneItemById(id);
    ASSERT_TRUE(d->hireCost.has_value());
    // Far more than any check here needs, so a refused hire further down is due to the level and
    // not to missing coins.
    LocalStore::instance->storeData.coinCount = 100000;
    const int coins = Coins();
    const int level = Items::instance->GetItemLevel(id);
    stats->OnClickActionButton();
    EXPECT_EQ(Items::instance->GetItemLevel(id), level + 1);
    EXPECT_EQ(Coins(), coins - d->hireCost->cost);
    EXPECT_EQ(stats->UnitLevelText->text, std::to_string(level + 1));

    // The level is set straight to the top, which equals the number of unit levels, and Refresh
    // then has to hide the button.
    Items::instance->SetItemLevel(id, int(Items::instance->GetUnitLevels().size()));
    stats->Refresh();
    EXPECT_FALSE(stats->ActionButtonPanel->activeSelf()) << "no hire at the top level";
    const int before = Coins();
    // The controller is called directly, past the hidden button: it must refuse by itself and take
    // no coins.
    EXPECT_FALSE(sc->HireTroop(id));
    EXPECT_EQ(Coins(), before);

    // The other lists are titled by what they hold; 68 never shows.
    stats->OnClickRightButton();
    EXPECT_EQ(stats->LeftContainerTitleLabel->text, "AIR UNITS");
    // Init switches the same component to another list, so title and contents have to be replaced
    // in place.
    stats->Init(UnitsStatsComponentCtrl::Type::TRUCK);
    EXPECT_EQ(stats->LeftContainerTitleLabel->text, "TRUCKS");
    stats->Init(UnitsStatsComponentCtrl::Type::BOOSTERS);
    EXPECT_EQ(stats->LeftContainerTitleLabel->text, "BOOSTERS");
    for (UIBehaviour* b : stats->DataList->GetItems())
        if (b->gameObject()->activeSelf()) EXPECT_NE(b->GetComponent<UnitItemButtonCtrl>()->itemId, 68);
}

TEST_F(BattleHudTest, TheDeckKeepsMarketOrderAndItsBattleNeedsEnergy) {
    Boot();
    // The deck is opened twice because a second opening could repeat or reorder the cells of the
    // first. Only the first is closed, and the second stays open for the battle button below.
    for (int round = 0; round < 2; ++round) {
        Open([](UIController& ui) { ui.ShowDeckWindow(3); });
        DeckWindowCtrl* deck = DeckWindowCtrl::instance.Get();
        ASSERT_TRUE(deck && deck->IsActive());
        std::vector<int> shown;
        for (eng::Transform* t : deck->TroopsDataList->transform()->children())
            if (t->gameObject()->activeSelf()) shown.push_back(t->gameObject()->GetComponent<DeckContentItemCtrl>()->itemId);
        std::vector<int> troops = Items::instance->GetMarketItem(159)->GetItems();
        std::erase(troops, 68);
        EXPECT_EQ(shown, troops) << "opening " << round;
        if (round == 0) deck->Close();
    }
    DeckWindowCtrl* deck = DeckWindowCtrl::instance.Get();
    // Without energy the button must change nothing: the deck stays open and no battle level is
    // loaded.
    LocalStore::instance->storeData.energyCount = 0;
    deck->OnClickBattleButton();
    EXPECT_TRUE(deck->IsActive() && !deck->IsClosing()) << "no energy keeps the deck";
    EXPECT_FALSE(sc->IsBattleLevel());
    // Enough for one mission, so the remaining energy also shows that the cost was taken once, by
    // the accepted click only.
    LocalStore::instance->storeData.energyCount = 5;
    deck->OnClickBattleButton();
    EXPECT_EQ(sc->currentLevelKind, LevelKind::BATTLE_CAMPAIGN) << "battle mission 3, not driving level 3";
    EXPECT_EQ(sc->currentMission, 3);
    EXPECT_EQ(LocalStore::instance->storeData.energyCount, 5 - Items::instance->missionCost);
}

TEST_F(BattleHudTest, TheCustomWindowStartsAtItsDefaultsAndItsSelectionsFillTheBar) {
    Boot();
    Open([](UIController& ui) { ui.ShowCustomBattleWindow(); });
    CustomBattleWindowCtrl* w = CustomBattleWindowCtrl::instance.Get();
    ASSERT_TRUE(w && w->IsActive());
    EXPECT_EQ(w->difficulty, Data::Difficulty::MEDIUM);
    EXPECT_EQ(w->mapLength, Data::MapLength::LONG);
    EXPECT_EQ(w->aiSetting, Data::AISetting::BALANCED);
    EXPECT_EQ(w->selectedBG, "BG_1");
    EXPECT_EQ(w->TrenchesInputField->text(), "2");
    ASSERT_FALSE(w->_itemButtons.empty());
    EXPECT_TRUE(w->_itemButtons.front()->isOn());
    EXPECT_FALSE(w->_itemButtons.back()->isOn());
    for (auto& b : w->_itemButtons) EXPECT_NE(b->itemId, 76) << "the player's artillery is no choice";
    // The first button starts switched on, so the selection already holds its unit and is never
    // empty at the start.
    EXPECT_EQ(w->_selectedUnits, std::vector<int>{w->_itemButtons.front()->itemId});

    // Digits only, clamped at once; empty reads 0 without a rewrite.
    w->TrenchesInputField->SetText("9");
    EXPECT_EQ(w->TrenchesInputField->text(), "5");
    w->TrenchesInputField->SetText("");
    EXPECT_EQ(w->TrenchesInputField->text(), "");
    EXPECT_EQ(CustomBattleWindowCtrl::ReadTrenchCount(""), 0);
    // The minus sign is dropped as a non-digit, so -3 reads as 3 and is not raised to 0.
    EXPECT_EQ(CustomBattleWindowCtrl::ReadTrenchCount("-3"), 3);
    // The number is too large for a 32-bit int, yet it has to end at the maximum of 5 and not wrap
    // to some other value.
    EXPECT_EQ(CustomBattleWindowCtrl::ReadTrenchCount("12345678901234"), 5);
    // Three differs from both the default of 2 and the maximum of 5, so the trench count checked
    // after the start can only come from this field.
    w->TrenchesInputField->SetText("3");

    // A second unit: both lists empty at once, refilled 0.1 s later.
    w->_itemButtons[1]->Toggle->SetIsOn(true);
    EXPECT_TRUE(w->_selectedUnits.empty());
    EXPECT_TRUE(w->_selectedAirUnits.empty());
    // Steps past the 0.1 s after which the lists are filled again.
    StepUntil([] { return false; }, 0.15f);
    const std::vector<int> ground = {w->_itemButtons[0]->itemId, w->_itemButtons[1]->itemId};
    EXPECT_EQ(w->_selectedUnits, ground);

    w->EasyToggle->SetIsOn(true);
    EXPECT_EQ(w->difficulty, Data::Difficulty::EASY);
    // An easier battle gives more morale. Both sides get the same amount, as the checks after the
    // start show.
    EXPECT_EQ(SceneController::MoraleFor(Data::Difficulty::EASY), 200);
    EXPECT_EQ(SceneController::MoraleFor(Data::Difficulty::MEDIUM), 150);
    EXPECT_EQ(SceneController::MoraleFor(Data::Difficulty::HARD), 100);
    // Copied before the start so that the comparison with the bar does not depend on the window's
    // state afterwards.
    const std::vector<int> air = w->_selectedAirUnits;
    w->OnClickPlay();
    EXPECT_EQ(sc->currentLevelKind, LevelKind::CUSTOM_BATTLE);
    EXPECT_EQ(sc->moraleUser, 200);
    EXPECT_EQ(sc->moraleEnemy, 200);
    EXPECT_EQ(sc->trenchCount, 3);
    ASSERT_TRUE(StepUntil([this] {
        hud = GameOverlayWindowCtrl::instance.Get();
        return sc->battleStarted && hud && hud->battleBar();
    }, 10.0f));
    std::vector<int> bar;
    for (auto& h : hud->itemButtons()) bar.push_back(h->itemId);
    // The bar lists the chosen ground units first and the air units after them, each in the order
    // of selection.
    std::vector<int> chosen = ground;
    chosen.insert(chosen.end(), air.begin(), air.end());
    EXPECT_EQ(bar, chosen);
}

// Campaign and boss battles take their record's morale (the custom rule by
// its difficulty), never the last custom battle's nor 0, and the bars start full.
TEST_F(BattleHudTest, OtherBattlesShowTheMoraleOfTheirRecordsDifficulty) {
    Boot();
    // This battle plants a morale of 200. A later battle that failed to set its own would still
    // show it.
    sc->LoadCustomCampaign(Data::Difficulty::EASY, Data::MapLength::SHORT, Data::AISetting::BALANCED, 2, {56}, {}, 200,
                           "BG_1", "");
    AwaitHud();
    ASSERT_EQ(sc->moraleUser, 200);
    struct Case {
        LevelKind kind;
        int id;
    };
    std::vector<Case> cases = {{LevelKind::BATTLE_CAMPAIGN, 1}, {LevelKind::BOSS, 224}};
    // The first HARD mission is looked up in the data and not named by a number, so the test still
    // finds one if the campaign is reordered. The search stops at mission 100.
    for (int n = 2; n <= 100; ++n)
        if (const Data::MissionItemData* m = Items::instance->GetMissionItem(n); m && m->difficulty == Data::Difficulty::HARD) {
            cases.push_back({LevelKind::BATTLE_CAMPAIGN, n});
            break;
        }
    ASSERT_EQ(cases.size(), 3u) << "a HARD campaign battle";
    std::set<int> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        if (c.kind == LevelKind::BOSS) sc->LoadBoss(c.id);
        else ASSERT_TRUE(sc->LoadBattleCampaign(c.id));
        AwaitHud();
        const Data::MissionItemData* record = sc->stage->missionData();
        ASSERT_NE(record, nullptr);
        // The expected morale is worked out from the record the stage really holds, so each case
        // is measured by its own difficulty.
        const int morale = SceneController::MoraleFor(record->difficulty);
        seen.insert(morale);
        EXPECT_EQ(sc->moraleUser, morale);
        EXPECT_EQ(sc->moraleEnemy, morale);
        EXPECT_EQ(hud->totalMorale, morale);
        // A full bar means that its filler is as wide as the bar allows, which also proves that
        // morale and total agree at the start.
        EXPECT_FLOAT_EQ(FillWidth(hud->MoraleProgressBarUser.Get()), hud->MoraleProgressBarUser->fillerFullWidth);
    }
    // A std::set is ordered, so its first element is the lowest morale of the three battles. If
    // that is above 0, none of them started empty.
    EXPECT_GT(*seen.begin(), 0);
    EXPECT_TRUE(seen.count(100)) << "the HARD battle's 100";
}

// The battle HUD at the window sizes a player may use, from 4:3 to 21:9,
// with all a busy battle shows at once: every unit in the bar, the gas mask,
// the booster packs and the running ones, the boss bar. Every control lies
// inside the window and clear of every other.
TEST_F(BattleHudTest, HudControlsStayInsideAndApartFromFourThreeToTwentyOneNine) {
    Boot();
    // A high rank unlocks the units and the cash pays for the packs, which fills the bar and the
    // panels as far as they go.
    LocalStore::instance->storeData.currentRank = 100;
    LocalStore::instance->storeData.cashCount = 100000;
    sc->LoadBoss(224);
    AwaitHud();
    ASSERT_GE(hud->itemButtons().size(), 12u) << "every unit unlocked";
    for (int id : Items::instance->GetMarketItem(451)->GetItems()) {
        for (auto& h : hud->BoosterPackItems)
            if (BoosterPackItemCtrl* c = h.Get(); c && c->GetItemId() == id && !BoosterPackItemCtrl::IsBoosterPackRunning(id)) {
                c->OnClickThis();
                break;
            }
        // Pack 649 does not end the loop, so one more pack is started after it. The loop stops at
        // the first other pack that runs, which leaves the rest in the waiting panel.
        if (BoosterPackItemCtrl::IsBoosterPackRunning(id) && id != 649) break; // two running, the rest waiting
    }
    sc->isGasAttackEnemy = true;
    hud->RefreshItemButtons();
    StepUntil([] { return false; }, 0.1f);
    ASSERT_TRUE(Shown(hud->BossHealthComponent->gameObject()));
    ASSERT_GE(hud->ActivedBoosterPacksPanel->transform()->childCount(), 1u);

    struct Size { int w, h; };
    // The shapes are 16:9, 5:4, 4:3, 16:9 again at a larger size, and 21:9. The 5:4 window is even
    // narrower than the 4:3 one.
    for (Size s : {Size{800, 450}, Size{800, 640}, Size{1024, 768}, Size{1280, 720}, Size{1890, 810}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        // Each size gets a new headless backend, and the presentation is installed on it
        // afterwards. The wait then lets the layout follow the new window before anything is
        // measured.
        eng::Engine::SetBackend(eng::CreateHeadlessBackend(s.w, s.h));
        eng::InstallPresentation();
        StepUntil([] { return false; }, 0.2f);
        std::vector<ScreenBox> boxes;
        // Hidden objects are left out, since they cannot cover anything. With withParts the box
        // also grows around the active direct children, for panels whose icon or text may reach
        // beyond their own rectangle.
        auto add = [&](eng::GameObject* go, const std::string& name, bool withParts) {
            if (!go || !go->activeInHierarchy()) return;
            ScreenBox b{name};
            b.Add(go);
            if (withParts)
                for (eng::Transform* part : go->transform()->children())
                    if (part->gameObject()->activeInHierarchy()) b.Add(part->gameObject());
            boxes.push_back(b);
        };
        // Rows of cells: each cell is a control of its own.
        for (eng::GameObject* row : {hud->BottomContainer.Get(), hud->BoosterPacksPanel.Get(), hud->ActivedBoosterPacksPanel.Get()})
            for (eng::Transform* cell : row->transform()->children())
                if (!cell->gameObject()->IsDestroying()) add(cell->gameObject(), row->name + "/" + cell->gameObject()->name, false);
        add(hud->buttonMask->gameObject(), "ButtonMask", false);
        add(hud->HomeButton.Get(), "HomeButton", false);
        add(hud->ExitButton.Get(), "ExitButton", false);
        add(hud->PauseButton.Get(), "PauseButton", false);
        add(hud->CourageResourcePanel.Get(), "CourageResourcePanel", true);
        add(hud->RageText->transform()->parent()->gameObject(), "RagePanel", true);
        add(hud->MoraleProgressBarUser->transform()->parent()->gameObject(), "Morale", false);
        add(hud->BossHealthComponent->gameObject(), "BossHealth", true);
        // Twelve unit buttons, seven packs in the two panels and the eight controls added one by
        // one make 27. Fewer would mean that something was hidden and escaped the checks.
        ASSERT_GE(boxes.size(), 12u + 7u + 8u);
        for (size_t i = 0; i < boxes.size(); ++i) {
            const ScreenBox& a = boxes[i];
            EXPECT_TRUE(a.Inside(glm::vec2(0.0f), glm::vec2(s.w, s.h))) << a.name << " leaves the window";
            // Starting at i + 1 compares each pair once and never a box with itself: 27 boxes give
            // 351 pairs.
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_TRUE(a.ApartFrom(boxes[j])) << a.name << " overlaps " << boxes[j].name;
        }
    }
}

// A stat row of the army windows: icon, caption, bar and value side by side,
// each caption and value as wide as its text, inside the details panel and
// clear of the preview figure.
TEST_F(BattleHudTest, TheArmyWindowsStatRowsFitTheirPanels) {
    Boot();
    // The window is fetched by a function because its instance is only read after the page has
    // been opened. The troops window appears twice because two of its pages have their own details
    // panel.
    struct Page {
        std::function<void(UIController&)> open;
        std::function<eng::Component*()> window;
        const char* details;
    } pages[] = {
        {[](UIController& ui) { ui.ShowTroopsWindow(); }, [] { return (eng::Component*)TroopsWindowCtrl::instance.Get(); },
         "Body/TroopsPage/Stats/Details"},
        {[](UIController& ui) { ui.ShowTroopsWindow(); }, [] { return (eng::Component*)TroopsWindowCtrl::instance.Get(); },
         "Body/BoostersPage/Stats/Details"},
        {[](UIController& ui) { ui.ShowTruckWindow(); }, [] { return (eng::Component*)TruckWindowCtrl::instance.Get(); },
         "Body/Stats/Details"},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.details);
        Open(p.open);
        eng::Component* w = p.window();
        ASSERT_NE(w, nullptr);
        eng::Transform* details = w->transform()->Find(p.details);
        ASSERT_NE(details, nullptr);
        ScreenBox panel{"Details"}, preview{"Preview"};
        panel.Add(details->gameObject());
        preview.Add(details->Find("Preview")->gameObject());
        int rows = 0;
        for (eng::Transform* row : details->children()) {
            // The details panel has other children as well, the preview among them. Only those
            // with a stat component are rows.
            if (!row->gameObject()->GetComponent<ConfigurationItemComponentCtrl>()) continue;
            ++rows;
            std::vector<ScreenBox> parts;
            for (const char* part : {"Icon", "Caption", "Bar", "Value"}) {
                eng::Transform* t = row->Find(part);
                ASSERT_NE(t, nullptr) << part;
                // A caption or value too long for its box would be cut: measure the text.
                if (auto* text = t->gameObject()->GetComponent<eng::Text>())
                    EXPECT_LE(text->preferredWidth(), t->gameObject()->GetComponent<eng::RectTransform>()->rect().width)
                        << row->gameObject()->name << "/" << part << " \"" << text->text << "\" is cut";
                ScreenBox b{row->gameObject()->name + "/" + part};
                b.Add(t->gameObject());
                parts.push_back(b);
            }
            // Each part is held against the panel, the preview and the later parts of its own row.
            // Parts of different rows are not compared with each other.
            for (size_t i = 0; i < parts.size(); ++i) {
                EXPECT_TRUE(parts[i].Inside(panel.lo, panel.hi)) << parts[i].name << " leaves the panel";
                EXPECT_TRUE(parts[i].ApartFrom(preview)) << parts[i].name << " overlaps the preview";
                for (size_t j = i + 1; j < parts.size(); ++j)
                    EXPECT_TRUE(parts[i].ApartFrom(parts[j])) << parts[i].name << " overlaps " << parts[j].name;
            }
        }
        // Without this count a panel whose rows were not found would pass with nothing measured.
        EXPECT_EQ(rows, 5);
        // The window is closed before the next page opens, so each page is measured on its own.
        if (auto* c = dynamic_cast<ClosableWindowCtrl*>(w)) c->Close();
    }
}

// Once a battle ends its controls go, so the result window sits over the
// battlefield and its counters rather than over dead buttons; the next
// battle brings them back.
TEST_F(BattleHudTest, AnEndedBattleHidesItsControlsUntilTheNextStarts) {
    Boot();
    // A match: its HUD stays under the multiplayer result window.
    UIController::instance->OnClickQuickGameButton();
    AwaitHud();
    // A function and not a stored list: the handles are read again on each call, so the last check
    // looks at the objects the HUD holds in the second battle.
    auto controls = [this] {
        return std::vector<eng::GameObject*>{hud->BottomContainer.Get(), hud->BarPlate.Get(), hud->BoosterPacksPanel.Get(),
                                             hud->HomeButton.Get(), hud->ExitButton.Get(), hud->PauseButton.Get()};
    };
    for (eng::GameObject* go : controls()) EXPECT_TRUE(go && go->activeInHierarchy()) << (go ? go->name : "?");
    // Gas is switched on just before the end so that the mask button has a reason to be visible.
    // Its absence afterwards then comes from the end of the battle.
    sc->isGasAttackEnemy = true;
    hud->RefreshItemButtons();
    sc->Defeated();
    StepUntil([] { return false; }, 0.3f);
    // The battle must really be over before the missing controls mean anything, and the HUD itself
    // must still be active, or they would be hidden merely along with it.
    ASSERT_TRUE(sc->warEnded);
    ASSERT_TRUE(hud->IsActive()) << "the battlefield and its counters under the result";
    for (eng::GameObject* go : controls()) EXPECT_FALSE(go->activeInHierarchy()) << go->name;
    EXPECT_FALSE(hud->buttonMask->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Shown(hud->CourageResourcePanel)) << "the counters stay";
    EXPECT_TRUE(hud->MoraleProgressBarUser->gameObject()->activeInHierarchy());

    Battle(2);
    for (eng::GameObject* go : controls()) EXPECT_TRUE(go->activeInHierarchy()) << go->name;
}

// The new-rank window lists, with portraits, the units its rank unlocked (of
// every rank passed at once); a rank that unlocked none says so instead.
TEST_F(BattleHudTest, TheNewRankWindowListsTheUnitsTheRankUnlocked) {
    Boot();
    std::vector<int> withUnits;
    int without = -1;
    // Ranks are sorted by what they unlock in the loaded data: those with units are collected, and
    // of those without only the first is kept.
    for (int r = 1; r <= 50; ++r) {
        if (!UnlockedUnitItemCtrl::UnlockedBetween(r - 1, r).empty()) withUnits.push_back(r);
        else if (without < 0) without = r;
    }
    ASSERT_GE(withUnits.size(), 2u);
    ASSERT_GT(without, 0);
    struct Case {
        // A previous rank of -1 stands for the rank just below. The second case starts before the
        // first unlocking rank: if units come at ranks 2 and 4, it goes from 1 to 4 and must list
        // both.
        int rank, previous;
    } cases[] = {{withUnits[0], -1}, {withUnits[1], withUnits[0] - 1}, {without, -1}};
    for (Case c : cases) {
        SCOPED_TRACE(std::to_string(c.rank) + " from " + std::to_string(c.previous));
        Open([c](UIController& ui) { ui.ShowNewRankWindow(c.rank, c.previous); });
        NewRankWindowCtrl* w = NewRankWindowCtrl::instance.Get();
        ASSERT_TRUE(w && w->IsActive());
        const std::vector<int> expected = UnlockedUnitItemCtrl::UnlockedBetween(c.previous < 0 ? c.rank - 1 : c.previous, c.rank);
        EXPECT_EQ(w->unlockedUnits, expected);
        std::vector<int> shown;
        for (eng::Transform* t : w->UnlockedUnitsList->transform()->children()) {
            // Cells of an earlier opening may still be waiting for destruction, and inactive ones
            // are not on screen, so neither counts as shown.
            if (t->gameObject()->IsDestroying() || !t->gameObject()->activeInHierarchy()) continue;
            UnlockedUnitItemCtrl* cell = t->gameObject()->GetComponent<UnlockedUnitItemCtrl>();
            ASSERT_NE(cell, nullptr);
            // The cell's id follows a prefix of four characters in its object name.
            const int id = std::stoi(t->gameObject()->name.substr(4));
            shown.push_back(id);
            const Data::SceneItemData* d = Items::instance->GetSceneItemById(id);
            EXPECT_EQ(cell->NameText->text, d->name);
            ASSERT_TRUE(d->renderData.thumbName && cell->Thumb->sprite);
            EXPECT_EQ(cell->Thumb->sprite, eng::Sprites::Get(*d->renderData.thumbName)) << "its portrait";
        }
        EXPECT_EQ(shown, expected);
        // Exactly one of the two is visible: the panel when there are units, the text when there
        // are none.
        EXPECT_EQ(Shown(w->UnlockedUnitsPanel), !expected.empty());
        EXPECT_EQ(Shown(w->NoUnitsText), expected.empty());
        w->Close();
    }
}

TEST_F(BattleHudTest, TheTrenchTutorialPointsAtTheFirstBunchOnceAndTheCourageStepHalvesItsEnemies) {
    Boot(true);
    tc->MarkTutorialAsPlayed(118); // the swipe comes first otherwise
    Battle();
    sc->DropBunchUnit(56);
    // The button only appears once the dropped bunch has got to a trench, hence the long limit.
    ASSERT_TRUE(StepUntil([this] { return hud->trenchActionButtonCount() > 0; }, 30.0f));
    UIController* ui = UIController::instance.Get();
    ASSERT_TRUE(StepUntil([this] { return tc->_trenchActionGroupItemButton.IsAlive(); }, 3.5f));
    EXPECT_TRUE(ui->tutorialArrow()->gameObject()->activeSelf());
    TrenchActionGroupItemButtonCtrl* entry = tc->_trenchActionGroupItemButton.Get();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(ui->tutorialArrow()->target.Get(), entry->gameObject());
    // Live enemies are counted before and after the tap, because the battle may already have sent
    // some of its own.
    int enemiesBefore = 0;
    if (SceneItemPooler* p = sc->enemyUnitsPooler.Get())
        for (auto& h : p->pooledItems) enemiesBefore += h && h->IsLive();
    // This one tap has to finish the tutorial, hide the arrow and send the enemy bunch, all before
    // another frame runs.
    entry->OnClickThis();
    EXPECT_TRUE(tc->IsTutorialPlayed(112));
    EXPECT_FALSE(ui->tutorialArrow()->gameObject()->activeSelf());
    int enemiesAfter = 0;
    if (SceneItemPooler* p = sc->enemyUnitsPooler.Get())
        for (auto& h : p->pooledItems) enemiesAfter += h && h->IsLive();
    EXPECT_GT(enemiesAfter, enemiesBefore) << "a bunch of 56 is sent";
    // The first enemy death opens the courage step; its two enemies come at half health.
    SceneItemBaseCtrl* enemy = LiveUnit(true);
    ASSERT_NE(enemy, nullptr);
    enemy->Kill();
    ASSERT_TRUE(StepUntil([] { return TutorialWindowCtrl::instance && TutorialWindowCtrl::instance->IsActive(); }, 3.0f));
    TutorialWindowCtrl::instance->Close();
    ASSERT_EQ(tc->tutorialEnemies.size(), 2u);
    // The full health is cut to a whole number before it is halved, and the half is cut again: 25
    // gives 12. The expected value follows the same two steps, so the comparison can be exact.
    const int full = int(Utils::GetLevelItemValue(*Items::instance->GetSceneItemById(56), tc->tutorialEnemies[0]->itemLevel, false, 1));
    for (auto& h : tc->tutorialEnemies) EXPECT_EQ(h->healthPoints, int(float(full) * 0.5f));
    // Later trenches and battles stay quiet.
    hud->ShowTrenchActionButton(3);
    StepUntil([] { return false; }, 0.3f);
    EXPECT_FALSE(ui->tutorialArrow()->gameObject()->activeSelf());
}

TEST_F(BattleHudTest, TheMortarTutorialGivesRageUsableMortarAndADragEndsIt) {
    Boot(true);
    // The earlier tutorials are marked as seen so that the mortar one, 117, is the one this battle
    // starts.
    for (int id : {118, 112}) tc->MarkTutorialAsPlayed(id);
    LocalStore::instance->storeData.currentRank = 3; // 644 unlocked
    Battle();
    EXPECT_TRUE(tc->isTutorialPlaying);
    ASSERT_TRUE(StepUntil([] { return TutorialWindowCtrl::instance && TutorialWindowCtrl::instance->IsActive(); }, 4.0f));
    // The rage granted is twice the cost of item 195, read from the data so that a new price does
    // not break the check.
    EXPECT_EQ(sc->currentRagePoints(), 2 * Items::instance->GetSceneItemById(195)->cost.cost);
    TutorialWindowCtrl::instance->Close();
    ItemButtonCtrl* mortar = hud->GetItemButton(644);
    ASSERT_NE(mortar, nullptr);
    EXPECT_FALSE(mortar->IsCoolingDown()) << "usable at once";
    // Starting the drag ends it as a tap does.
    mortar->PressForDragAndDrop(true);
    EXPECT_TRUE(tc->IsTutorialPlayed(117));
    EXPECT_FALSE(tc->isTutorialPlaying);
    EXPECT_TRUE(tc->dragGranadeStepIsPlaying);
    // The next drop starts the rage step: three enemies at full health.
    tc->tutorialEnemies.clear();
    // Called directly in place of a real drop. It ends the waiting step at once, while the window
    // of the next step opens a little later.
    tc->OnAfterDragAndDrop();
    EXPECT_FALSE(tc->dragGranadeStepIsPlaying);
    ASSERT_TRUE(StepUntil([] { return TutorialWindowCtrl::instance && TutorialWindowCtrl::instance->IsActive(); }, 3.0f));
    TutorialWindowCtrl::instance->Close();
    ASSERT_EQ(tc->tutorialEnemies.size(), 3u);
    for (auto& h : tc->tutorialEnemies) EXPECT_EQ(h->healthPoints, h->MaxHealth());
}

TEST_F(BattleHudTest, TheArtilleryTutorialActivatesOnlyItsButtonAndPassesTheTapOn) {
    Boot(true);
    // These four are marked as seen, which leaves the artillery tutorial as the one to start at
    // this rank.
    for (int id : {118, 112, 117, 664}) tc->MarkTutorialAsPlayed(id);
    LocalStore::instance->storeData.currentRank = 8; // 76 and 264 unlocked
    Battle();
    ASSERT_TRUE(StepUntil([this] { return tc->_artilleryButton.IsAlive(); }, 2.0f));
    ItemButtonCtrl* artillery = tc->_artilleryButton.Get();
    EXPECT_EQ(artillery->gameObject()->name, "ButtonArtillery");
    // True only if the given button is active and each of the others is not. An extra active
    // button fails it just as a missing one does.
    auto onlyActive = [this](ItemButtonCtrl* active) {
        for (auto& h : hud->itemButtons())
            if (h->isActive != (h.Get() == active)) return false;
        return true;
    };
    sc->SetCurrentCouragePoints(sc->currentCouragePoints()); // a refill refresh keeps the narrowing
    hud->RefreshItemButtons();
    EXPECT_TRUE(onlyActive(artillery));
    EXPECT_FALSE(hud->TrenchActionButtonsContainer->activeSelf());
    artillery->OnClickThis();
    // The tutorial goes from the artillery button to the officer's and back to the artillery. Each
    // step waits for a tap on its own button, so the taps have to be made in this order.
    ASSERT_TRUE(StepUntil([this] { return tc->_officerButton.IsAlive(); }, 2.0f));
    EXPECT_TRUE(onlyActive(tc->_officerButton.Get()));
    tc->_officerButton->OnClickThis();
    StepUntil([] { return false; }, 1.6f);
    // After the officer's tap the artillery button has to be the only active one again, and the
    // second tap on it leads to the target on the ground.
    EXPECT_TRUE(onlyActive(artillery));
    artillery->OnClickThis();
    StepUntil([] { return false; }, 1.1f);
    ASSERT_TRUE(tc->_machineGunGuy.IsAlive());
    CameraEvent tap;
    // The tap is placed at the machine gunner's own position, since he is the target of the last
    // step, and is raised as an event in place of real input.
    tap.point = tc->_machineGunGuy->transform()->position();
    CameraController::instance->OnTapGround.Raise(tap);
    StepUntil([] { return false; }, 3.1f);
    EXPECT_TRUE(tc->IsTutorialPlayed(117));
    EXPECT_TRUE(tc->IsTutorialPlayed(TutorialController::artilleryTutorialId));
    // The trench buttons were hidden for the length of the tutorial and have to come back when it
    // ends.
    EXPECT_TRUE(hud->TrenchActionButtonsContainer->activeSelf());
    EXPECT_FALSE(tc->isTutorialPlaying);
}

// The battle's pictures are drawn ones: a portrait for every unit and boss,
// an icon of its own for every booster pack, and the battle resources'
// content names (courage, rage, the bomber's unlock) lead to the HUD's
// drawings rather than to stand-in icons (a heart, a trophy, a car).
TEST_F(BattleHudTest, EveryUnitBossAndPackHasItsOwnPicture) {
    Boot();
    // Two sprites count as the same picture when they cut the same rectangle from the same
    // texture, even under different names. A missing sprite equals nothing, so its absence needs
    // the separate null check below.
    auto same = [](const std::shared_ptr<eng::Sprite>& a, const std::shared_ptr<eng::Sprite>& b) {
        return a && b && a->texture == b->texture && a->pixelRect.x == b->pixelRect.x && a->pixelRect.y == b->pixelRect.y &&
               a->pixelRect.width == b->pixelRect.width && a->pixelRect.height == b->pixelRect.height;
    };
    std::vector<std::pair<std::string, std::string>> pictures; // what, sprite
    for (int list : {159, 645})
        for (int id : Items::instance->GetMarketItem(list)->GetItems()) {
            const Data::SceneItemData* d = Items::instance->GetSceneItemById(id);
            ASSERT_TRUE(d && d->renderData.thumbName) << id;
            pictures.emplace_back("unit " + std::to_string(id), *d->renderData.thumbName);
        }
    for (int id : Items::instance->GetMarketItem(223)->GetItems()) {
        const Data::BossItemData* b = Items::instance->GetBossItem(id);
        // A boss has no portrait of its own in its record: it is taken from the unit it is linked
        // to, and a missing boss or unit fails the check that follows.
        const Data::SceneItemData* d = b ? Items::instance->GetSceneItemById(b->linkedUnit) : nullptr;
        ASSERT_TRUE(d && d->renderData.thumbName) << id;
        pictures.emplace_back("boss " + std::to_string(id), *d->renderData.thumbName);
    }
    for (int id : Items::instance->GetMarketItem(451)->GetItems())
        pictures.emplace_back("pack " + std::to_string(id), Items::instance->GetBoosterPackItem(id)->spriteName);
    for (size_t i = 0; i < pictures.size(); ++i) {
        auto s = eng::Sprites::Get(pictures[i].second);
        EXPECT_NE(s, nullptr) << pictures[i].first << " " << pictures[i].second;
        // Each picture is compared with all later ones across units, bosses and packs, so a boss
        // may not share the portrait of a unit in the lists either.
        for (size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_FALSE(same(s, eng::Sprites::Get(pictures[j].second))) << pictures[i].first << " looks like " << pictures[j].first;
    }
    // Has to run before the lookups below, which expect the content's names to lead to the drawn
    // sprites.
    ResourceSprites::Ensure();
    for (auto [content, drawn] : {std::pair{"courage_icon", "hud_courage"}, {"rage_icon", "hud_rage"}, {"item_thumb_bomber", "thumb_bomber"}})
        EXPECT_TRUE(same(eng::Sprites::Get(content), eng::Sprites::Get(drawn))) << content;
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(eng::Sprites::Exists("custom_bg_" + std::to_string(i))) << "custom background " << i;
}
