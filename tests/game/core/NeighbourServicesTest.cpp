// What the core relies on from the neighbouring subsystems' entry points.
#include "CoreFixture.h"
#include "battle/play/CameraController.h"
#include "config/__Config.h"
#include "multiplayer/MC_LocalHelperCtrl.h"
#include "multiplayer/MultiplayerController.h"
#include "progression/QuestsWindowCtrl.h"
#include "progression/TutorialController.h"

// Exercises the calls through which tutorials, quest boosts, the camera and multiplayer meet the
// core. The tests build each component by hand on a bare game object, call it directly and then
// look at what it left in the preferences, in the scene controller or in the profile. Some of them
// change static state, such as the environment or the transport factory, and put it back at their
// end.
class NeighbourServices : public CoreTest {};

TEST_F(NeighbourServices, TutorialsCountAsPlayedOnceMarkedOrInDevelopment) {
    TutorialController* t = eng::GameObject::Create("Tutorial")->AddComponent<TutorialController>();
    EXPECT_EQ(TutorialController::instance.Get(), t);
    EXPECT_FALSE(t->IsTutorialPlayed(693));
    t->MarkTutorialAsPlayed(693);
    EXPECT_TRUE(t->IsTutorialPlayed(693));
    EXPECT_EQ(eng::Prefs::GetInt("tutorial_693", 0), 1);
    // A stored 2 doesn't count as played, so the check is more than a test for any value other
    // than 0.
    eng::Prefs::SetInt("tutorial_112", 2);
    EXPECT_FALSE(t->IsTutorialPlayed(112));
    __Config::env = Data::ENVIRONMENT::DEVELOPMENT;
    EXPECT_TRUE(t->IsTutorialPlayed(112));
    // The environment is static and would otherwise leave tutorials counting as played for later
    // tests in the same process.
    __Config::env = Data::ENVIRONMENT::PRODUCTION;
}

TEST_F(NeighbourServices, QuestBoostPaysTheQuestRewardTwiceAndMarksItClaimed) {
    SceneController* sc = NewSceneController();
    const Data::QuestItemData* quest = nullptr;
    // Looks for a quest whose last reward isn't 148, because the window adds its own 148 reward.
    // With the same id both amounts would land in one sum and couldn't be checked apart.
    for (const Data::QuestItemData& q : Catalogue().GetAllQuestItems())
        if (!q.reward.empty() && q.reward.back().first != 148) {
            quest = &q;
            break;
        }
    ASSERT_NE(quest, nullptr);
    eng::GameObject::BeginConstruction();
    QuestBoostWindowCtrl* w = eng::GameObject::Create("QuestBoost")->AddComponent<QuestBoostWindowCtrl>();
    eng::GameObject::EndConstruction();
    auto options = std::make_shared<QuestBoostWindowOptions>();
    options->questItem = quest;
    w->coinReward = 30;
    w->SetOptions(options);
    ASSERT_EQ(QuestBoostWindowCtrl::instance.Get(), w);
    w->OnFinishPurchase(); // no UI root: the grant runs at once
    // The last reward entry is the one that is doubled: a count of 3 there would give 6. The 30
    // from coinReward is added once, not twice.
    const auto [resourceId, count] = quest->reward.back();
    EXPECT_EQ(sc->earnedRewards.Get(resourceId), 2 * count);
    EXPECT_EQ(sc->earnedRewards.Get(148), 30);
    EXPECT_TRUE(store->IsQuestClaimed(quest->itemId));
}

TEST_F(NeighbourServices, BattleAndWordHalvesRaiseTheirEvents) {
    SceneController* sc = NewSceneController();
    int courage = 0, bonus = 0, coins = 0;
    sc->OnChangeCouragePointsCountEvent.Subscribe([&] { ++courage; });
    sc->OnChangeBonusEvent.Subscribe([&] { ++bonus; });
    sc->OnChangeCoinCountEvent.Subscribe([&] { ++coins; });
    sc->SetCurrentCouragePoints(7);
    EXPECT_EQ(courage, 1);
    sc->AddBonus(4);
    sc->AddBonus(-1);
    EXPECT_EQ(sc->currentBonus(), 3);
    const int before = store->storeData.coinCount;
    sc->ClaimBonus();
    EXPECT_EQ(store->storeData.coinCount, before + 3);
    EXPECT_EQ(sc->currentBonus(), 0);
    // Two calls to AddBonus and the reset to 0 in ClaimBonus make three. The payout raises the
    // coin event once.
    EXPECT_EQ(bonus, 3);
    EXPECT_EQ(coins, 1);
    // The pairs sit on both sides of each step: stage 1 starts at 3 streaks, stage 2 at 5, and at
    // 7 the stage goes straight from 2 to 4 and stays there.
    const std::pair<int, int> stages[] = {{0, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 4}, {40, 4}};
    for (auto [streaks, stage] : stages) EXPECT_EQ(SceneController::GetWinStreakStageFromStreaks(streaks), stage) << streaks;

    CameraController* cam = eng::GameObject::Create("BattleCamera")->AddComponent<CameraController>();
    // Arming takes an item the player can pay for.
    sc->SetCurrentCouragePoints(1000);
    sc->ReadyDragAndDropUnit(56);
    EXPECT_TRUE(cam->dragAndDropSceneItem);
    // Passing -1 disarms, and the camera has to follow, or it would go on dragging with no unit
    // ready.
    sc->ReadyDragAndDropUnit(-1);
    EXPECT_EQ(sc->_readyDropUnit, -1);
    EXPECT_FALSE(cam->dragAndDropSceneItem);
}

TEST_F(NeighbourServices, QuickGamesEndByTheirMode) {
    MultiplayerController* mc = eng::GameObject::Create("Multiplayer")->AddComponent<MultiplayerController>();
    // In memory: no socket in a unit test.
    eng::NetTransport::SetFactory([] { return eng::MemoryNetPair::Create().host; });
    mc->InitLocalMultiplayer();
    mc->mode = Data::MultiplayerMode::LOCAL_WIFI;
    mc->localHelper->CreateQuickGame(true);
    // A handle turns false when its object is destroyed, which makes the later check possible
    // where a raw pointer would dangle.
    eng::Handle<LocalServerObjectCtrl> server = mc->localHelper->_serverObject;
    ASSERT_TRUE(server);
    mc->DestroyQuickGame();
    eng::Engine::Step();
    EXPECT_FALSE(server) << "the host object is gone";

    // The scene controller ends a running match when it goes.
    SceneController* sc = NewSceneController();
    sc->isOnMultiplayerMode = true;
    mc->localHelper->CreateQuickGame(false);
    eng::Handle<LocalClientObjectCtrl> client = mc->localHelper->_clientObject;
    ASSERT_TRUE(client);
    eng::GameObject::Destroy(sc->gameObject());
    // Two frames here against one above: the scene controller goes first, and the client object
    // follows from its teardown.
    eng::Engine::Step();
    eng::Engine::Step();
    EXPECT_FALSE(client);
    eng::NetTransport::SetFactory(nullptr);
}
