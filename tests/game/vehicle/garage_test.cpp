// The garage on the shipped game: paint, rims, stickers and the number plate
// on the car of the menu platform; try-on against stored choice, purchases,
// the unlock-all flags, a kind without price, and a purchase that survives a
// restart.
#include "VillageFixture.h"
#include "engine/ui/rect_transform.h"
#include "engine/render/presentation.h"
#include "engine/render/camera.h"
#include "engine/render/renderers.h"
#include "engine/ui/input_field.h"
#include "progression/ShopWindowCtrl.h"
#include "ui/ResourceItemCtrl.h"
#include "vehicle/GarageWindowCtrl.h"
#include "vehicle/NumberPlateTextCtrl.h"
#include "vehicle/VehicleItemBaseCtrl.h"
#include "vehicle/VehicleItemCustomizationCtrl.h"

namespace {
using Menu = GarageWindowCtrl::MenuType;

// Opens the garage from the village window and works it the way a player would, by pressing
// buttons found by their path under the garage window. What a press did is then read from three
// places: the look of the car on the menu platform, the panel's locks and price, and the values in
// LocalStore. Trying on an item changes the car alone, while buying or picking an owned item also
// writes the store. Item rows have to be opened with ShowMenu before their buttons or locks are
// looked at, and coins are set through SC().
class GarageTest : public VillageTest {
public:
    void SetUp() override {
        VillageTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the garage would be opened on a village that never came up.
        if (HasFatalFailure()) return;
        DefaultButtonCtrl::EnableAllButtons();
        OpenGarage();
    }

    // Calls the handler directly and gives the window 0.4 s to open. The ASSERT ends just this
    // helper; a calling test carries on after a failure.
    void OpenGarage() {
        V()->OnClickGarageButton();
        StepSeconds(0.4f);
        ASSERT_TRUE(G() && G()->IsActive()) << "the garage did not open";
    }

    static GarageWindowCtrl* G() { return GarageWindowCtrl::instance.Get(); }
    static VehicleItemBaseCtrl* Car() { return SC()->currentMainMenuVehicle.Get(); }
    // Null without a car on the platform. Id() and Paint() have no such guard and need a car to be
    // there.
    static VehicleItemCustomizationCtrl* Look() { return Car() ? Car()->Customization.Get() : nullptr; }
    static std::string Id() { return std::to_string(Car()->itemId); }
    // Reads the colour from the material instance, so it tells what the car wears now, whatever
    // index is stored.
    static eng::Color Paint() { return Look()->material.Get()->GetMaterialInstance()->color; }

    // Null both when the garage does not exist and when the path leads nowhere.
    static eng::GameObject* GNode(const std::string& path) {
        eng::Transform* t = G() ? G()->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    // Asks for activeInHierarchy, so a node inside a hidden row counts as not shown even if its
    // own switch is on. A missing node also gives false.
    static bool GShown(const std::string& path) {
        eng::GameObject* go = GNode(path);
        return go && go->activeInHierarchy();
    }
    // A press as the player makes it, through the button, its lock and the filter.
    static void Press(const std::string& path) {
        eng::GameObject* go = GNode(path);
        ASSERT_TRUE(go) << path;
        eng::Button* b = go->GetComponent<eng::Button>();
        ASSERT_TRUE(b) << path;
        b->Press();
        // One step lets the press take effect before the caller checks it.
        eng::Engine::Step();
    }
    // Builds a button's path from its row, name and zero-based index: "RimContainer", "Rim" and 2
    // give "Panel/ItemPanel/Rows/RimContainer/Rim2".
    static std::string Item(const char* row, const char* item, int i) {
        return std::string("Panel/ItemPanel/Rows/") + row + "/" + item + std::to_string(i);
    }
    // True only while the row is open, because a lock in a hidden row is not active in the
    // hierarchy. Call ShowMenu for the kind first.
    static bool Locked(const char* row, const char* item, int i) { return GShown(Item(row, item, i) + "/Lock"); }
    static std::string Price() {
        eng::GameObject* go = GNode("Panel/UnlockButton/Cost/Count");
        return go ? go->GetComponent<eng::Text>()->text : "<none>";
    }
};

// Compares red, green and blue within 1e-4 and leaves alpha out.
bool Near(eng::Color a, eng::Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}
} // namespace

TEST_F(GarageTest, FreshVehicleWearsItemZeroOfEveryKindAndOwnsIt) {
    ASSERT_TRUE(Look());
    EXPECT_EQ(G()->currentMenuType, Menu::COLOR_EDITING);
    EXPECT_TRUE(GShown("Panel/ItemPanel/Rows/ColorContainer"));
    EXPECT_FALSE(GShown("Panel/ItemPanel/Rows/RimContainer"));
    EXPECT_TRUE(Near(Paint(), Look()->colors[0]));
    const struct {
        Menu menu;
        std::string key;
    } kinds[] = {{Menu::COLOR_EDITING, "color"}, {Menu::RIM_EDITING, "rim"}, {Menu::STEERING_EDITING, "steer"},
                 {Menu::STICKER_EDITING, "sticker"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.key);
        G()->ShowMenu(k.menu);
        // The fallback is 0, so a 1 must really have been written: item zero is owned through a
        // stored key, in the same form as a bought item.
        EXPECT_EQ(LocalStore::GetDataInt("vehicle_" + Id() + "_" + k.key + "_0_unlocked", 0), 1);
        EXPECT_FALSE(GShown("Panel/UnlockButton"));
    }
    // The swatches take the car's own palette.
    G()->ShowMenu(Menu::COLOR_EDITING);
    EXPECT_TRUE(Near(G()->Colors[3].Get()->color, Look()->colors[3]));
    EXPECT_FALSE(Locked("ColorContainer", "Color", 0));
    EXPECT_TRUE(Locked("ColorContainer", "Color", 3));
    // Wheels show design 1 only.
    eng::Transform* wheel = Car()->Wheel_Transforms[0].Get();
    // Wheel children count from one while rim indexes count from zero, so rim 0 is "Wheel1" and
    // rim 2 is "Wheel3".
    EXPECT_TRUE(wheel->Find("Wheel1")->gameObject()->activeSelf());
    EXPECT_FALSE(wheel->Find("Wheel2")->gameObject()->activeSelf());
}

TEST_F(GarageTest, TryingOnALockedItemShowsItAndItsPriceButStoresNothingUntilLeaving) {
    const int coins = Rec().coinCount;
    Press(Item("ColorContainer", "Color", 3));
    EXPECT_TRUE(Near(Paint(), Look()->colors[3]));
    EXPECT_TRUE(GShown("Panel/UnlockButton"));
    EXPECT_EQ(Price(), ResourceItemCtrl::FormatCount(Items::instance->colorCost, false));
    // -7 is no item index. Getting it back proves that the key was never written, where a fallback
    // of 0 would look like a stored item zero.
    EXPECT_EQ(LocalStore::GetDataInt("vehicle_colorindex_" + Id(), -7), -7);

    G()->ShowMenu(Menu::RIM_EDITING);
    Press(Item("RimContainer", "Rim", 2));
    EXPECT_TRUE(Car()->Wheel_Transforms[0].Get()->Find("Wheel3")->gameObject()->activeSelf());
    EXPECT_EQ(Price(), ResourceItemCtrl::FormatCount(Items::instance->rimCost, false));

    G()->ShowMenu(Menu::STEERING_EDITING);
    Press(Item("SteeringContainer", "Steer", 3));
    // The steering wheel is checked by its index, and the store again by the -7 fallback.
    EXPECT_EQ(Look()->currentSteerIndex, 3);
    EXPECT_EQ(LocalStore::GetDataInt("vehicle_steerindex_" + Id(), -7), -7);

    // The garage's back button drops what was only tried on.
    G()->OnClickBackButton();
    // Colour, rim and steering were all tried on by now, and a single back press must return the
    // three of them to item zero.
    EXPECT_TRUE(Near(Paint(), Look()->colors[0]));
    EXPECT_EQ(Look()->currentRimIndex, 0);
    EXPECT_EQ(Look()->currentSteerIndex, 0);
    EXPECT_EQ(Rec().coinCount, coins);

    // So does leaving the garage.
    OpenGarage();
    // Another locked colour, this time dropped by the done button instead of the back button.
    Press(Item("ColorContainer", "Color", 5));
    Press("Panel/DoneButton");
    StepSeconds(0.4f);
    EXPECT_TRUE(Near(Paint(), Look()->colors[0]));
    EXPECT_TRUE(V() && V()->IsActive());
}

TEST_F(GarageTest, BuyingChargesThePriceOnceOrNothingWhenCoinsAreShort) {
    const int price = Items::instance->rimCost;
    // A price of zero would make the rim free, and neither the refusal nor the charge below would
    // be tested.
    ASSERT_GT(price, 0);
    G()->ShowMenu(Menu::RIM_EDITING);
    Press(Item("RimContainer", "Rim", 2));

    // UpdateCoin sets the balance rather than adding to it. One coin below the price is the
    // largest amount that must still be refused.
    SC()->UpdateCoin(price - 1);
    Press("Panel/UnlockButton");
    EXPECT_EQ(Rec().coinCount, price - 1);
    EXPECT_EQ(LocalStore::GetDataInt("vehicle_rimindex_" + Id(), 0), 0);
    EXPECT_TRUE(Locked("RimContainer", "Rim", 2));
    EXPECT_TRUE(ShopWindowCtrl::instance.Get() && ShopWindowCtrl::instance->IsActive()) << "short coins open the shop";
    // The shop has to be gone before the garage is used again; the refused rim is still the one
    // tried on.
    ShopWindowCtrl::instance->Close();
    StepSeconds(0.4f);

    // Ten coins over the price leave exactly 10, which shows that the full price was taken and no
    // more.
    SC()->UpdateCoin(price + 10);
    G()->OnClickUnlockButton();
    EXPECT_EQ(Rec().coinCount, 10);
    EXPECT_EQ(LocalStore::GetDataInt("vehicle_rimindex_" + Id(), 0), 2);
    EXPECT_EQ(LocalStore::GetDataInt("vehicle_" + Id() + "_rim_2_unlocked", 0), 1);
    EXPECT_FALSE(Locked("RimContainer", "Rim", 2));
    EXPECT_FALSE(GShown("Panel/UnlockButton"));
    // An owned item is never charged again, even when asked.
    G()->OnClickUnlockButton();
    EXPECT_EQ(Rec().coinCount, 10);
    // Another vehicle has keys of its own.
    EXPECT_EQ(LocalStore::GetDataInt("vehicle_" + std::to_string(Car()->itemId + 1) + "_rim_2_unlocked", 0), 0);
}

TEST_F(GarageTest, UnlockAllOwnsEveryItemOfItsKindAndAKindWithoutPriceIsFree) {
    // Unlock-all while the garage is open: overlays and button follow at once,
    // and a selection is stored although the sticker's own key is not set.
    G()->ShowMenu(Menu::STICKER_EDITING);
    Press(Item("StickerContainer", "Sticker", 3));
    EXPECT_TRUE(GShown("Panel/UnlockButton"));
    EXPECT_TRUE(Locked("StickerContainer", "Sticker", 4));
    const int coins = Rec().coinCount;
    // No menu is reopened and no refresh is called after this, so the window must follow the flag
    // by itself.
    SC()->UnlockAllStickers();
    EXPECT_FALSE(GShown("Panel/UnlockButton"));
    EXPECT_FALSE(Locked("StickerContainer", "Sticker", 4));
    Press(Item("StickerContainer", "Sticker", 4));
    EXPECT_EQ(LocalStore::GetDataInt("vehicle_stickerindex_" + Id(), 0), 4);
    // Ownership comes from the unlock-all flag here: the choice of sticker 4 is stored, yet its
    // own key stays unset.
    EXPECT_EQ(LocalStore::GetDataInt("vehicle_" + Id() + "_sticker_4_unlocked", 0), 0);
    G()->OnClickUnlockButton();
    EXPECT_EQ(Rec().coinCount, coins);
    // Colours are not covered by the sticker flag.
    G()->ShowMenu(Menu::COLOR_EDITING);
    // Colour 2 is still locked and now tried on, which is what brings the button back.
    Press(Item("ColorContainer", "Color", 2));
    EXPECT_TRUE(GShown("Panel/UnlockButton"));

    // No price: nothing to sell, the button stays hidden and the choice is kept.
    Items& items = *Items::instance;
    // The cost belongs to the shared Items object, so it is saved here and put back below. Only
    // EXPECT checks stand in between, and the ASSERTs in Press leave just Press, so a failed check
    // cannot skip the restore.
    const int colorCost = items.colorCost;
    items.colorCost = 0;
    // The cost was changed directly in Items, so the garage is told by hand to work out its locks
    // and button again.
    G()->RefreshLock();
    EXPECT_FALSE(GShown("Panel/UnlockButton"));
    // With no price a press is enough to store the choice; no unlock key or coins are involved.
    Press(Item("ColorContainer", "Color", 6));
    EXPECT_EQ(LocalStore::GetDataInt("vehicle_colorindex_" + Id(), 0), 6);
    G()->OnClickUnlockButton();
    items.colorCost = colorCost;
    EXPECT_EQ(Rec().coinCount, coins);
}

TEST_F(GarageTest, PaintingAfterAStickerKeepsTheSticker) {
    // Writes the ownership key directly, which makes the sticker owned without a purchase, so the
    // press below stores it at once.
    LocalStore::SetData("vehicle_" + Id() + "_sticker_2_unlocked", 1);
    G()->ShowMenu(Menu::STICKER_EDITING);
    Press(Item("StickerContainer", "Sticker", 2));
    ASSERT_EQ(LocalStore::GetDataInt("vehicle_stickerindex_" + Id(), 0), 2);
    eng::MeshRenderer* decal = Car()->StickerProjector.Get();
    ASSERT_TRUE(decal);
    EXPECT_TRUE(decal->gameObject()->activeSelf());
    G()->ShowMenu(Menu::COLOR_EDITING);
    // Colour 0 is owned from the start, so this press is a stored choice and not a mere try-on.
    // The sticker index must stay at 2 while the texture index is 0.
    Press(Item("ColorContainer", "Color", 0));
    EXPECT_EQ(Look()->currentStickerIndex, 2);
    EXPECT_EQ(Look()->currentTextureIndex, 0);
    EXPECT_TRUE(decal->gameObject()->activeSelf());
    G()->ShowMenu(Menu::STICKER_EDITING);
    EXPECT_FALSE(GShown("Panel/UnlockButton"));
    EXPECT_FALSE(Locked("StickerContainer", "Sticker", 2));
}

TEST_F(GarageTest, NumberPlateNeedsTheSchoolPassAndTakesTwelvePrintableCharacters) {
    eng::InputField* field = G()->NumberPlateInputField.Get();
    ASSERT_TRUE(field);
    EXPECT_TRUE(GShown("Panel/PlateLock/Locked"));
    field->SetText("NOPE");
    G()->OnClickChangeButton();
    // "<unset>" tells a key that was never written from an empty plate, which is a valid stored
    // value in the last case below.
    EXPECT_EQ(LocalStore::GetDataString("numberplate_string", "<unset>"), "<unset>");

    LocalStore::SetData("numberplate_unlocked", 1);
    // Passed while the garage was closed (and kept in its cache).
    Press("Panel/DoneButton");
    StepSeconds(0.4f);
    OpenGarage();
    EXPECT_FALSE(GShown("Panel/PlateLock/Locked"));
    // Typed text beside the text stored and shown. "<color=red>X" is exactly 12 characters, and
    // without its angle brackets 10 remain. Tab, newline and 0x7f are dropped, as are both bytes
    // of the UTF-8 letter after "CAF". The literal before "D" is split because D is a hex digit
    // and would otherwise become part of the \x7f escape.
    const struct {
        std::string typed, stored;
    } cases[] = {
        {"PARK 42", "PARK 42"},
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKL"},
        {"<color=red>X</color>", "color=redX"}, // the field keeps 12 typed, the tags go
        {"A\tB\nC\x7f" "D", "ABCD"},
        {"CAF\xc3\xa9", "CAF"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        field->SetText(c.typed);
        G()->OnClickChangeButton();
        EXPECT_EQ(LocalStore::GetDataString("numberplate_string", "<unset>"), c.stored);
        // Both plates of the car must show the cleaned text, not what was typed.
        EXPECT_EQ(Car()->NumberPlateFrontText.Get()->GetText(), c.stored);
        EXPECT_EQ(Car()->NumberPlateBackText.Get()->GetText(), c.stored);
    }
    // The store gets at most 12 also from text the field did not limit.
    EXPECT_EQ(GarageWindowCtrl::SanitizeNumberPlate("<b>ABCDEFGHIJKLMNOP</b>"), "bABCDEFGHIJK");
}

TEST_F(GarageTest, BoughtPaintIsKeptAfterARestart) {
    // Exactly the price, so the balance is 0 after the purchase and must still be 0 after the
    // restart.
    SC()->UpdateCoin(Items::instance->colorCost);
    Press(Item("ColorContainer", "Color", 4));
    Press("Panel/UnlockButton");
    ASSERT_EQ(Rec().coinCount, 0);
    // Kept as a plain number, since the car object from before the restart cannot be relied on
    // afterwards.
    const int id = Car()->itemId;

    Restart();
    ASSERT_TRUE(Look());
    EXPECT_EQ(Car()->itemId, id);
    EXPECT_EQ(Look()->currentColorIndex, 4);
    EXPECT_TRUE(Near(Paint(), Look()->colors[4]));
    EXPECT_EQ(Rec().coinCount, 0);
    // SetUp does not run again after a restart, so its last two steps are repeated here.
    DefaultButtonCtrl::EnableAllButtons();
    OpenGarage();
    EXPECT_FALSE(GShown("Panel/UnlockButton"));
    EXPECT_FALSE(Locked("ColorContainer", "Color", 4));
}

// The rims and stickers view turns the camera to the car's side: once it
// has settled, the car and all four wheels are in the window, in the open
// space between the tab column and the item strip, at 16:9 and at 4:3.
TEST_F(GarageTest, TheRimsViewShowsTheCarClearOfThePanels) {
    struct Size { int w, h; };
    for (Size s : {Size{1280, 720}, Size{800, 600}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        // The backend carries the window size, so it is replaced for each size, and the
        // presentation is installed again on top of it.
        eng::Engine::SetBackend(eng::CreateHeadlessBackend(s.w, s.h));
        eng::InstallPresentation();
        // Going through the colour view first makes the camera turn to the side anew in the second
        // pass, which would otherwise start in the rims view.
        G()->ShowMenu(GarageWindowCtrl::MenuType::COLOR_EDITING);
        StepSeconds(0.5f);
        G()->ShowMenu(GarageWindowCtrl::MenuType::RIM_EDITING);
        StepSeconds(4.0f);
        eng::Camera* cam = eng::Camera::main();
        ASSERT_NE(cam, nullptr);
        // Takes two opposite corners and sorts them per axis, so first is the smaller x and y and
        // second the larger, whichever corner comes first.
        auto screenRect = [](const std::string& path) {
            auto* rt = GNode(path)->GetComponent<eng::RectTransform>();
            auto c = rt->GetWorldCorners();
            return std::pair{glm::vec2(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y)),
                             glm::vec2(std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y))};
        };
        const auto tabs = screenRect("Panel/Tabs"), strip = screenRect("Panel/ItemPanel");
        // The car is represented by a point 0.8 above its origin, in the body rather than on the
        // ground.
        std::vector<std::pair<std::string, glm::vec3>> points{{"car", Car()->transform()->position() + glm::vec3(0, 0.8f, 0)}};
        for (size_t i = 0; i < Car()->Wheel_Transforms.size(); ++i)
            points.push_back({"wheel " + std::to_string(i), Car()->Wheel_Transforms[i]->position()});
        for (const auto& [what, world] : points) {
            const glm::vec3 p = cam->WorldToScreenPoint(world);
            // A point behind the camera can still project to x and y inside the window, so depth
            // is checked as well.
            EXPECT_GT(p.z, 0.0f) << what << " is in front of the camera";
            EXPECT_TRUE(p.x > 0 && p.x < s.w && p.y > 0 && p.y < s.h) << what << " at " << p.x << "," << p.y;
            // Being past the column's larger x and the strip's larger y puts the point in the open
            // space between them.
            EXPECT_GT(p.x, tabs.second.x) << what << " is hidden behind the tab column";
            EXPECT_GT(p.y, strip.second.y) << what << " is hidden behind the item strip";
        }
    }
}
