// The village hub on the shipped game: carousel, lock and purchase, first
// play, and a purchase that survives a restart.
#include "VillageFixture.h"
#include "core/Utils.h"
#include "vehicle/VehicleItemBaseCtrl.h"

namespace {
std::string MenuVehicleName() {
    VehicleItemBaseCtrl* v = SceneController::instance ? SceneController::instance->currentMainMenuVehicle.Get() : nullptr;
    return v ? v->gameObject()->name : std::string();
}
std::string TemplateName(int index) {
    const std::string& path = SceneController::instance->Vehicles[size_t(index)];
    return path.substr(path.find_last_of('/') + 1);
}
} // namespace

TEST_F(VillageTest, OpensOnTheFirstVehicleWithOnlyPlayReacting) {
    ASSERT_GE(SC()->Vehicles.size(), 2u);
    EXPECT_EQ(V()->GetSelectedVehicleIndex(), 0);
    EXPECT_FALSE(Shown("LockIcon"));
    EXPECT_FALSE(Shown("UnlockButton"));
    EXPECT_NE(MenuVehicleName().find(TemplateName(0)), std::string::npos) << MenuVehicleName();
    // A fresh profile in PRODUCTION: the filter lets only the play button react.
    ASSERT_TRUE(DefaultButtonCtrl::filter.IsAlive());
    EXPECT_EQ(DefaultButtonCtrl::filter.Get(), V()->PlayButton.Get());
    ASSERT_TRUE(Kingdom());
    EXPECT_EQ(Kingdom()->itemId, 851);
    EXPECT_EQ(Kingdom()->ShownLevel(), 0);

    Click("LeftButtons/ShopButton"); // filtered out
    Click("BottomContainer/PlayButton");
    // Mode selection may set a first-play filter of its own; the hub's is gone.
    EXPECT_NE(DefaultButtonCtrl::filter.Get(), V()->PlayButton.Get());
}

TEST_F(VillageTest, CarouselWrapsAtBothEndsAndKeepsTheStoredSelectionUnlocked) {
    DefaultButtonCtrl::EnableAllButtons();
    const int n = int(SC()->Vehicles.size());
    Click("BottomContainer/Carousel/LeftButton");
    EXPECT_EQ(V()->GetSelectedVehicleIndex(), n - 1);
    StepSeconds(0.1f);
    EXPECT_NE(MenuVehicleName().find(TemplateName(n - 1)), std::string::npos) << MenuVehicleName();
    // Locked: looked at, shown with its price, never stored.
    EXPECT_TRUE(Shown("LockIcon"));
    EXPECT_TRUE(Shown("UnlockButton"));
    EXPECT_EQ(Label("UnlockButton/Price"), "90,000");
    EXPECT_EQ(LocalStore::GetDataInt("vehicle_index", 0), 0);
    Click("BottomContainer/Carousel/RightButton");
    EXPECT_EQ(V()->GetSelectedVehicleIndex(), 0);
    Click("BottomContainer/Carousel/RightButton");
    EXPECT_EQ(V()->GetSelectedVehicleIndex(), 1);
    EXPECT_EQ(Label("UnlockButton/Price"), "5,000");
    EXPECT_EQ(LocalStore::GetDataInt("vehicle_index", 0), 0);
    EXPECT_EQ(Label("BottomContainer/Carousel/NamePlate/VehicleCount"), "2 / " + std::to_string(n));
}

TEST_F(VillageTest, PurchasesChargeExactlyThePriceOrNothing) {
    DefaultButtonCtrl::EnableAllButtons();
    struct Case {
        int index, coins;
        bool unlocked;
        int coinsAfter;
    } cases[] = {{3, 30000, true, 0}, {3, 29999, false, 29999}, {1, 5001, true, 1}, {2, 14999, false, 14999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index * 100000 + c.coins);
        LocalStore::SetData("vehicle_unlocked_" + std::to_string(c.index), 0);
        LocalStore::SetData("vehicle_index", 0);
        SC()->UpdateCoin(c.coins);
        while (V()->GetSelectedVehicleIndex() != c.index) V()->OnClickRightButton();
        V()->RefreshLock(); // the flag was reset behind the hub's back
        EXPECT_TRUE(Node("LockIcon")->activeSelf());
        V()->OnClickUnlockButton();
        EXPECT_EQ(Utils::IsVehicleUnlocked(c.index), c.unlocked);
        EXPECT_EQ(Rec().coinCount, c.coinsAfter);
        EXPECT_EQ(LocalStore::GetDataInt("vehicle_index", -1), c.unlocked ? c.index : 0);
        // A failed purchase opens the shop over the hub: read the lock's own state.
        EXPECT_EQ(Node("LockIcon")->activeSelf(), !c.unlocked);
    }
    EXPECT_EQ(VillageWindowCtrl::VehiclePrice(0), 0);
    EXPECT_EQ(VillageWindowCtrl::VehiclePrice(5), 90000);
    EXPECT_EQ(VillageWindowCtrl::VehiclePrice(6), 0);
    EXPECT_EQ(VillageWindowCtrl::VehiclePrice(-1), 0);
}

TEST_F(VillageTest, BoughtVehicleIsStillUnlockedAndSelectedAfterARestart) {
    DefaultButtonCtrl::EnableAllButtons();
    SC()->UpdateCoin(15000);
    Click("BottomContainer/Carousel/RightButton");
    Click("BottomContainer/Carousel/RightButton");
    ASSERT_EQ(V()->GetSelectedVehicleIndex(), 2);
    Click("UnlockButton");
    EXPECT_EQ(Rec().coinCount, 0);
    EXPECT_FALSE(Shown("UnlockButton"));

    Restart();
    EXPECT_EQ(V()->GetSelectedVehicleIndex(), 2);
    EXPECT_TRUE(Utils::IsVehicleUnlocked(2));
    EXPECT_FALSE(Shown("LockIcon"));
    EXPECT_EQ(Rec().coinCount, 0);
    EXPECT_NE(MenuVehicleName().find(TemplateName(2)), std::string::npos) << MenuVehicleName();
}
