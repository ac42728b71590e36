#pragma once
// The garage: restyles the vehicle on the menu platform
// (SceneController::currentMainMenuVehicle) - paint, rims, steering wheel,
// sticker - and edits the number plate. Opened only through
// UIController::ShowGarageWindow (cache name "garage_window"); class-wide
// `instance` is the window while its object exists (set again by Init).
//
// Try-on against stored choice: selecting an item applies it to the menu
// vehicle at once; the choice is stored (per vehicle, keys with the vehicle's
// itemId) only when the item is owned. Owned = its own unlock key holds 1, or
// the profile's unlock-all flag of that kind is set, or the kind has no price
// (a free item is never offered for sale). Leaving the garage (Close, or the
// garage's OnClickBackButton) re-applies the stored choices, so a tried-on
// item never stays on the car for free.
//
// Purchases: OnClickUnlockButton charges the kind's price in coins
// (SceneController::UseCost(148, price); short coins open the shop and
// nothing changes), then stores the item as unlocked and selects it. An
// item already owned is never charged again.
//
// Lock overlays (LockComponentCtrl, one per item, item i at position i):
// their first key is set to the item's unlock key on every ShowMenu, the
// second to the profile's unlock-all key of the kind, so both make the lock
// disappear. RefreshLock also runs when the scene controller raises
// OnUnlocksChanged while the garage is open.
//
// Number plate: at most 12 printable ASCII characters, without '<' or '>'
// (no rich-text markup) or control characters (SanitizeNumberPlate);
// editing needs the driving-school pass ("numberplate_unlocked" = 1).
#include <string>
#include <string_view>
#include <vector>

#include "ui/ClosableWindowCtrl.h"

namespace eng {
class Image;
class InputField;
class Toggle;
} // namespace eng
class LockComponentCtrl;
class ResourceItemCtrl;
class VehicleItemBaseCtrl;
class VehicleItemCustomizationCtrl;

class GarageWindowCtrl : public ClosableWindowCtrl {
public:
    enum class MenuType { NONE = 0, COLOR_EDITING = 1, RIM_EDITING = 2, STEERING_EDITING = 3, HORN_EDITING = 4, STICKER_EDITING = 5 };
    static constexpr int kCoins = 148;
    static constexpr size_t kNumberPlateLimit = 12;
    // The largest item index a template button can name per menu.
    static constexpr int kMaxItems = 16;

    static eng::Handle<GarageWindowCtrl> instance;

    eng::Handle<eng::GameObject> MainMenuContainer;
    eng::Handle<eng::GameObject> ColorContainer, RimContainer, SteeringContainer, HornContainer, StickerContainer;
    eng::Handle<eng::GameObject> ColorEditingPanel, DecalsEditingPanel, RimUpgradesPanel;
    eng::Handle<eng::Toggle> FirstMenuToggleItem;
    eng::Handle<eng::GameObject> UnlockButton;
    eng::Handle<ResourceItemCtrl> UnlockCostResourceItem;
    eng::Handle<eng::InputField> NumberPlateInputField;
    // Optional: the overlay over the plate editor, keyed "numberplate_unlocked";
    // refreshed at every opening (the pass happens while the garage is cached).
    eng::Handle<LockComponentCtrl> NumberPlateLock;
    std::vector<eng::Handle<eng::Image>> Colors;
    // Optional: the pictures of stickers 1, 2, ... (GarageArt's thumbnails,
    // set at every opening).
    std::vector<eng::Handle<eng::Image>> StickerThumbs;
    std::vector<eng::Handle<LockComponentCtrl>> ColorLockComponents, StickerLockComponents, RimLockComponents,
        SteerLockComponents, HornLockComponents;
    // Optional: the highlight of each tab in the OnChangeMainMenuToggle order
    // (colour, steering, rim, sticker); exactly the open menu's shows.
    std::vector<eng::Handle<eng::GameObject>> MenuTabHighlights;
    MenuType currentMenuType = MenuType::NONE;

    // Base, then Init.
    void SetOptions(ClosableWindowOptionsPtr options) override;
    // Base, the camera leaves the sticker view, the stored choices come back.
    void Close() override;
    // Leaves an open menu and drops every tried-on item.
    void OnClickBackButton() override;

    void Init();
    void ShowMenu(MenuType menuType);
    void RefreshLock();
    void OnClickUnlockButton();
    void OnSelectColor(int colorIndex);
    void OnSelectRim(int rimIndex);
    void OnSelectSteering(int steerIndex);
    void OnSelectSticker(int stickerIndex);

    void OnClickColorButton() { ShowMenu(MenuType::COLOR_EDITING); }
    void OnClickRimsButton() { ShowMenu(MenuType::RIM_EDITING); }
    void OnClickSteeringButton() { ShowMenu(MenuType::STEERING_EDITING); }
    void OnClickHornButton() { ShowMenu(MenuType::HORN_EDITING); }
    void OnClickStickerButton() { ShowMenu(MenuType::STICKER_EDITING); }
    // 0 colour, 1 steering, 2 rim, 3 sticker; anything else does nothing.
    void OnChangeMainMenuToggle(int toggleIndex);
    // Stores the sanitised plate text as "numberplate_string" and refreshes
    // the menu vehicle's plates; refused (with a message) before the
    // driving-school pass.
    void OnClickChangeButton();
    // Close, then the village (what the chrome's back button does too).
    void OnClickDoneButton();

    std::string GetColorUnlockKey(int i) const;
    std::string GetRimUnlockKey(int i) const;
    std::string GetSteerUnlockKey(int i) const;
    std::string GetStickerUnlockKey(int i) const;
    std::string GetHornUnlockKey(int i) const;

    // The price of one item of the menu (0 for the horn and NONE).
    static int PriceOf(MenuType menu);
    // The item of the menu currently applied on the menu vehicle (-1 none).
    int CurrentItem(MenuType menu) const;
    // Owned: own key, unlock-all flag, or no price.
    bool IsOwned(MenuType menu, int index) const;
    static std::string SanitizeNumberPlate(std::string_view typed);
    static bool IsNumberPlateUnlocked();

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

    void _RefreshColors();

private:
    static VehicleItemBaseCtrl* _Vehicle();
    static VehicleItemCustomizationCtrl* _Customization();
    std::string _Key(const char* kind, int i) const;
    std::string _UnlockKey(MenuType menu, int i) const;
    std::vector<eng::Handle<LockComponentCtrl>>* _Locks(MenuType menu);
    void _Select(MenuType menu, int index);
    void _SyncToggles();
    // The stored choices back on the menu vehicle (steering wheel included).
    void _RestoreStored();
    bool _subscribed = false;
};
