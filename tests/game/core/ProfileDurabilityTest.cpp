// A profile that keeps what the player earned: a win and its rewards through
// a kill at any frame, rewards credited when a new level starts early, and a
// save that fails on a full disk.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "CoreFixture.h"
#include "core/AnalyticsController.h"
#include "progression/CollectRewardsWindowCtrl.h"

class ProfileDurabilityTest : public LevelTest {
public:

    static int StoredCoins() {
        auto doc = StoreData::Deserialize(eng::Prefs::GetString("ParkingStoreKey", ""));
        return doc ? doc->coinCount : -1;
    }
};

// A child process wins level 7 and is killed with SIGKILL k frames later,
// for every k through the collection window's life and past it (k = -1: in
// the middle of the win's own write). The profile it leaves has the win only
// with its rewards, and a later start pays nothing more.
TEST_F(ProfileDurabilityTest, AKillAtAnyFrameOfTheWinLeavesNoWinWithoutItsRewards) {
    const int reward = Catalogue().GetRewardsFromMission(7).Get(148, 0);
    ASSERT_GT(reward, 0) << "level 7 pays coins in the shipped catalogue";
    const std::filesystem::path data = dir / "profile";
    // The collection window lives 0.5 s (32 frames); 40 frames pass it.
    for (int k = -1; k <= 40; ++k) {
        SCOPED_TRACE("killed " + std::to_string(k) + " frames after the win");
        std::filesystem::remove_all(data);
        store.reset();
        eng::Prefs::Close();
        ASSERT_TRUE(eng::Prefs::Open(data.string()));
        NewStore();
        const int coins0 = store->storeData.coinCount, wins0 = store->storeData.wins;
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
            if (k < 0) {
                // Dies as the coins are credited: the win is in the open
                // write, which never commits.
                sc->OnChangeCoinCountEvent.Subscribe([] { raise(SIGKILL); });
            }
            sc->Victory();
            for (int i = 0; i < k; ++i) eng::Engine::Step();
            raise(SIGKILL);
            _exit(4);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped early with " << WEXITSTATUS(status);

        ASSERT_TRUE(eng::Prefs::Open(data.string()));
        auto saved = StoreData::Deserialize(eng::Prefs::GetString("ParkingStoreKey", ""));
        ASSERT_TRUE(saved);
        if (k < 0) {
            EXPECT_EQ(saved->wins, wins0) << "a win killed in its write is not recorded";
            EXPECT_EQ(saved->coinCount, coins0);
        } else {
            EXPECT_EQ(saved->wins, 7) << "the win was written before the child was killed";
            EXPECT_EQ(saved->coinCount, coins0 + reward) << "the win is stored with its rewards";
        }
        // A later start credits nothing more.
        store.reset();
        NewStore();
        sc->Init();
        for (int i = 0; i < 40; ++i) eng::Engine::Step();
        EXPECT_EQ(store->storeData.coinCount, saved->coinCount);
    }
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
    EXPECT_NE(StoredCoins(), coins0 + 20);

    eng::Prefs::LimitPagesForTests(1 << 30);
    sc->UpdateCoin(coins0 + 30);
    EXPECT_FALSE(store->saveFailed());
    EXPECT_EQ(StoredCoins(), coins0 + 30) << "the retry wrote the whole record";
    EXPECT_EQ(StoreData::Deserialize(eng::Prefs::GetString("ParkingStoreKey", ""))->nickname.size(), 64u * 1024u);

    for (eng::Transform* t : probe->overlay->transform()->children()) eng::GameObject::Destroy(t->gameObject());
    for (eng::Transform* t : probe->popup->transform()->children()) eng::GameObject::Destroy(t->gameObject());
    eng::Engine::Step();
    eng::Prefs::LimitPagesForTests(1);
    store->storeData.nickname = std::string(256 * 1024, 'm');
    sc->UpdateCoin(coins0 + 40);
    EXPECT_EQ(probe->Count("MessageWindow"), 1) << "a new failure after a success is shown again";
}
