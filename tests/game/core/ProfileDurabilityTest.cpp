// A profile that keeps what the player earned: rewards credited when a new
// level starts early, and a save that fails on a full disk.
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
