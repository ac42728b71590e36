// The village hub on the shipped game: carousel, lock and purchase, first
// play, and a purchase that survives a restart.
#include <algorithm>

#include "VillageFixture.h"
#include "game/ui/ScreenBoxes.h"
#include "engine/render/presentation.h"
#include "engine/ui/rect_transform.h"
#include "ui/UIController.h"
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

// The hub at the window sizes a player may use, from 4:3 (and the taller
// 800 x 640 that a 320 x 640 request becomes) to 21:9, with every button a
// seasoned player has (No ads included): each button with its caption lies
// inside the window and clear of every other one.
TEST_F(VillageTest, HubButtonsStayInsideAndApartFromFourThreeToTwentyOneNine) {
    Rec().wins = 10;
    UIController::instance->ShowVillageWindow();
    StepSeconds(0.3f);
    struct Size { int w, h; };
    for (Size s : {Size{800, 450}, Size{800, 640}, Size{1024, 768}, Size{1280, 720}, Size{1890, 810}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        eng::Engine::SetBackend(eng::CreateHeadlessBackend(s.w, s.h));
        eng::InstallPresentation();
        StepSeconds(0.3f);
        std::vector<ScreenBox> boxes;
        for (const char* group : {"LeftButtons", "RightButtons", "OfferButtons", "ModeColumn", "BottomContainer"}) {
            eng::GameObject* g = Node(group);
            ASSERT_NE(g, nullptr) << group;
            for (eng::Transform* child : g->transform()->children()) {
                eng::GameObject* go = child->gameObject();
                if (!go->activeInHierarchy() || !go->GetComponent<eng::Button>()) continue;
                ScreenBox b{std::string(group) + "/" + go->name};
                b.Add(go);
                for (eng::Transform* part : child->children())
                    if (part->gameObject()->activeInHierarchy()) b.Add(part->gameObject());
                boxes.push_back(b);
            }
        }
        std::string names;
        for (const ScreenBox& b : boxes) names += b.name + " ";
        ASSERT_GE(boxes.size(), 18u) << "the hub's buttons: " << names;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const ScreenBox& a = boxes[i];
            EXPECT_TRUE(a.Inside(glm::vec2(0.0f), glm::vec2(s.w, s.h))) << a.name << " leaves the window";
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_TRUE(a.ApartFrom(boxes[j])) << a.name << " overlaps " << boxes[j].name;
        }
    }
}
