// A win and its rewards survive a kill at any instant of the win sequence:
// a child process wins level 7 and is killed with SIGKILL at frame k after
// the win; the profile it leaves then holds no win without its rewards, and
// the next start credits what was still pending, exactly once.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "CoreFixture.h"
#include "core/AnalyticsController.h"
#include "progression/CollectRewardsWindowCtrl.h"

class ProfileDurabilityTest : public LevelTest {
public:

    struct Saved {
        int wins = 0, coins = 0, pendingCoins = 0;
    };
    static Saved Read() {
        Saved s;
        auto doc = StoreData::Deserialize(eng::Prefs::GetString("ParkingStoreKey", ""));
        if (doc) s.wins = doc->wins, s.coins = doc->coinCount;
        auto pending = nlohmann::json::parse(eng::Prefs::GetString(SceneController::pendingRewardsKey, ""), nullptr, false);
        if (pending.is_object() && pending.contains("rewards"))
            for (auto& pair : pending["rewards"])
                if (pair[0] == 148) s.pendingCoins += pair[1].get<int>();
        return s;
    }
};

TEST_F(ProfileDurabilityTest, AKillAtAnyFrameOfTheWinLeavesNoWinWithoutItsRewards) {
    const int reward = Catalogue().GetRewardsFromMission(7).Get(148, 0);
    ASSERT_GT(reward, 0) << "level 7 pays coins in the shipped catalogue";
    const std::filesystem::path data = dir / "profile";
    int sawPending = 0, sawCredited = 0;
    // The collection window credits 0.5 s (32 frames) after the win.
    for (int k = 0; k <= 40; ++k) {
        SCOPED_TRACE("killed " + std::to_string(k) + " frames after the win");
        std::filesystem::remove_all(data);
        store.reset();
        eng::Prefs::Close();
        ASSERT_TRUE(eng::Prefs::Open(data.string()));
        NewStore();
        const int coins0 = store->storeData.coinCount;
        eng::Prefs::Close(); // the child takes the folder over
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            eng::Log::SetQuiet(true);
            if (!eng::Prefs::Open(data.string())) _exit(2);
            store.reset();
            NewStore();
            if (!sc->LoadCampaign(7)) _exit(3);
            eng::Engine::Step();
            sc->Victory();
            for (int i = 0; i < k; ++i) eng::Engine::Step();
            raise(SIGKILL);
            _exit(4);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped early with " << WEXITSTATUS(status);

        ASSERT_TRUE(eng::Prefs::Open(data.string()));
        Saved s = Read();
        ASSERT_EQ(s.wins, 7) << "the win was written before the child was killed";
        EXPECT_EQ(s.coins + s.pendingCoins, coins0 + reward) << "credited plus pending is the reward, once";
        sawPending += s.pendingCoins > 0;
        sawCredited += s.pendingCoins == 0;

        // The next start credits what is pending, once.
        store.reset();
        NewStore();
        sc->Init();
        for (int i = 0; i < 40; ++i) eng::Engine::Step();
        EXPECT_EQ(store->storeData.coinCount, coins0 + reward);
        EXPECT_FALSE(eng::Prefs::HasKey(SceneController::pendingRewardsKey));
        store.reset();
        NewStore();
        sc->Init();
        for (int i = 0; i < 40; ++i) eng::Engine::Step();
        EXPECT_EQ(store->storeData.coinCount, coins0 + reward) << "a second start pays nothing more";
    }
    EXPECT_GT(sawPending, 0) << "some kills land before the collection";
    EXPECT_GT(sawCredited, 0) << "some kills land after it";
}

// A new level started before the collection window credited (Next pressed
// at once) credits the rewards instead of dropping them.
TEST_F(ProfileDurabilityTest, ALevelStartedBeforeTheCollectionKeepsTheRewards) {
    const int reward = Catalogue().GetRewardsFromMission(7).Get(148, 0);
    const int coins0 = store->storeData.coinCount;
    ASSERT_TRUE(sc->LoadCampaign(7));
    sc->Victory();
    ASSERT_TRUE(sc->LoadCampaign(8));
    for (int i = 0; i < 40; ++i) eng::Engine::Step();
    EXPECT_EQ(store->storeData.coinCount, coins0 + reward);
    EXPECT_FALSE(eng::Prefs::HasKey(SceneController::pendingRewardsKey));
}

// A full disk: the player is told once, the counters keep changing in
// memory, and the next change writes everything that was missed.
TEST_F(ProfileDurabilityTest, AFailedSaveIsShownOnceAndRetriedAtTheNextChange) {
    const int coins0 = store->storeData.coinCount;
    eng::Prefs::LimitPagesForTests(1);
    // A long name makes the document outgrow the pages the store has.
    store->storeData.nickname = std::string(64 * 1024, 'n');
    sc->UpdateCoin(coins0 + 10);
    EXPECT_TRUE(store->saveFailed());
    EXPECT_EQ(probe->Count("MessageWindow"), 1);
    sc->UpdateCoin(coins0 + 20);
    sc->AddToEarnedRewards(Data::IdCountMap{});
    EXPECT_EQ(probe->Count("MessageWindow"), 1) << "one message for a run of failed writes";
    EXPECT_NE(Read().coins, coins0 + 20);

    eng::Prefs::LimitPagesForTests(1 << 30);
    sc->UpdateCoin(coins0 + 30);
    EXPECT_FALSE(store->saveFailed());
    EXPECT_EQ(Read().coins, coins0 + 30) << "the retry wrote the whole record";
    EXPECT_EQ(StoreData::Deserialize(eng::Prefs::GetString("ParkingStoreKey", ""))->nickname.size(), 64u * 1024u);

    for (eng::Transform* t : probe->overlay->transform()->children()) eng::GameObject::Destroy(t->gameObject());
    for (eng::Transform* t : probe->popup->transform()->children()) eng::GameObject::Destroy(t->gameObject());
    eng::Engine::Step();
    eng::Prefs::LimitPagesForTests(1);
    store->storeData.nickname = std::string(256 * 1024, 'm');
    sc->UpdateCoin(coins0 + 40);
    EXPECT_EQ(probe->Count("MessageWindow"), 1) << "a new failure after a success is shown again";
}
