/*
 * Lets the player try items on the menu vehicle, buy them and edit the plate, with the vehicle
 * itself holding the current selection and LocalStore holding what is owned and chosen. Opening a
 * menu goes through ShowMenu, which rewrites the lock keys for the present vehicle and ends in
 * RefreshLock. Item clicks and purchases both end in _Select, which checks the index, applies the
 * item and stores it if owned. Because RefreshLock reads the item back from the vehicle, it has to
 * run after the item is applied.
 */
#include "vehicle/GarageWindowCtrl.h"

#include <utility>

#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "data/Items.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/sprites.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "ui/LockComponentCtrl.h"
#include "ui/ResourceItemCtrl.h"
#include "ui/UIController.h"
#include "vehicle/CameraSmoothFollow.h"
#include "vehicle/GarageArt.h"
#include "vehicle/VehicleItemBaseCtrl.h"
#include "vehicle/VehicleItemCustomizationCtrl.h"

using Menu = GarageWindowCtrl::MenuType;

eng::Handle<GarageWindowCtrl> GarageWindowCtrl::instance;

namespace {
// ShowMenu rewrites the locks of these kinds and dereferences what _Locks returns for each, so an
// entry here needs a case in _Locks; NONE has none.
const Menu kItemMenus[] = {Menu::COLOR_EDITING, Menu::RIM_EDITING, Menu::STEERING_EDITING, Menu::HORN_EDITING,
                           Menu::STICKER_EDITING};

// Points into the live store instead of copying it, and is null while there is no LocalStore, so
// callers test it first.
const StoreData* Profile() { return LocalStore::instance ? &LocalStore::instance->storeData : nullptr; }

// Horns have no unlock-all flag and end in the default. Without a profile the answer is false,
// which leaves the decision in IsOwned to the item's own key.
bool AllUnlocked(Menu m) {
    const StoreData* s = Profile();
    if (!s) return false;
    switch (m) {
    case Menu::COLOR_EDITING: return s->allColorsUnlocked;
    case Menu::RIM_EDITING: return s->allRimsUnlocked;
    case Menu::STEERING_EDITING: return s->allSteersUnlocked;
    case Menu::STICKER_EDITING: return s->allStickersUnlocked;
    default: return false;
    }
}

// The keys the unlock-all purchases write next to the profile flags.
std::vector<std::string> AllUnlockedKeys(Menu m) {
    // Stickers carry two keys, so a sticker lock ends up with three: its own and both of these. A
    // kind without unlock-all returns an empty list and its locks keep just their own key.
    switch (m) {
    case Menu::COLOR_EDITING: return {"colors_unlocked"};
    case Menu::RIM_EDITING: return {"rims_unlocked"};
    case Menu::STEERING_EDITING: return {"steers_unlocked"};
    case Menu::STICKER_EDITING: return {"stickers_unlocked", "decals_unlocked"};
    default: return {};
    }
}

void Camera(bool sticker) {
    if (CameraSmoothFollow* cam = CameraSmoothFollow::instance.Get()) {
        if (sticker) cam->FocusCameraToSticker();
        else cam->CancelFocusCameraToSticker();
    }
}
} // namespace

// Looked up on every call and never cached, so a vehicle swapped on the platform is picked up at
// once. Null is a normal result that callers have to handle.
VehicleItemBaseCtrl* GarageWindowCtrl::_Vehicle() {
    SceneController* sc = SceneController::instance.Get();
    return sc ? sc->currentMainMenuVehicle.Get() : nullptr;
}

VehicleItemCustomizationCtrl* GarageWindowCtrl::_Customization() {
    VehicleItemBaseCtrl* v = _Vehicle();
    return v ? v->Customization.Get() : nullptr;
}

void GarageWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

// Unsubscribes with the same Id() that Init passes to Subscribe. The shared handle is cleared only
// if it still refers to this window, because another one may have claimed it in its own Awake or
// Init.
void GarageWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    if (SceneController* sc = SceneController::instance.Get()) sc->OnUnlocksChanged.UnsubscribeOwner(Id());
    if (instance.Get() == this) instance.Reset();
}

void GarageWindowCtrl::SetOptions(ClosableWindowOptionsPtr newOptions) {
    ClosableWindowCtrl::SetOptions(std::move(newOptions));
    Init();
}

void GarageWindowCtrl::Init() {
    instance = this;
    // Init runs on every SetOptions, so the flag keeps one window from subscribing twice. If the
    // scene controller does not exist yet the flag stays false and the next opening tries again.
    if (!_subscribed)
        if (SceneController* sc = SceneController::instance.Get()) {
            // The callback captures a handle instead of the raw pointer, so it can tell when the
            // window is gone. The IsActive test skips a window that exists but is hidden; its next
            // opening refreshes it anyway.
            eng::Handle<GarageWindowCtrl> self(this);
            sc->OnUnlocksChanged.Subscribe([self] {
                if (GarageWindowCtrl* g = self.Get(); g && g->IsActive()) g->ShowMenu(g->currentMenuType);
            }, Id());
            _subscribed = true;
        }
    // Set silently, since ShowMenu below opens the colour menu itself and a notification could
    // open it a second time.
    if (eng::Toggle* t = FirstMenuToggleItem.Get()) t->SetIsOnWithoutNotify(true);
    // The fallback plate is exactly 12 characters long, so it fits the limit set on the field.
    if (eng::InputField* f = NumberPlateInputField.Get()) {
        f->characterLimit = int(kNumberPlateLimit);
        f->SetTextWithoutNotify(LocalStore::GetDataString("numberplate_string", "VANTOR GAMES"));
    }
    if (LockComponentCtrl* lock = NumberPlateLock.Get()) lock->Refresh();
    // Has to run before the loop, which looks the thumbnails up by name. Slot 0 shows
    // "garage_sticker_1", because sticker 0 means no sticker and has no picture.
    GarageArt::EnsureLessonSprites();
    for (size_t i = 0; i < StickerThumbs.size(); ++i)
        if (eng::Image* img = StickerThumbs[i].Get()) img->sprite = eng::Sprites::Get("garage_sticker_" + std::to_string(i + 1));
    ShowMenu(Menu::COLOR_EDITING);
    RefreshLock();
}

void GarageWindowCtrl::Close() {
    // A second Close while the first is still running stops here, so the camera and the vehicle
    // are reset once per closing.
    if (IsClosing()) return;
    ClosableWindowCtrl::Close();
    Camera(false);
    // Nothing only tried on leaves the garage.
    _RestoreStored();
}

// A vehicle with no stored steering wheel falls back to item 0, the free one.
void GarageWindowCtrl::_RestoreStored() {
    VehicleItemCustomizationCtrl* c = _Customization();
    VehicleItemBaseCtrl* v = _Vehicle();
    if (!c || !v) return;
    c->Init();
    // Init leaves the steering wheel alone (the HUD reads the stored one).
    c->SetSteer(LocalStore::GetDataInt("vehicle_steerindex_" + std::to_string(v->itemId), 0));
}

// The window stays open here. ShowMenu(NONE) hides all item rows and turns the camera away from
// the car's side, and the restore runs even if no menu was open.
void GarageWindowCtrl::OnClickBackButton() {
    if (currentMenuType != Menu::NONE) ShowMenu(Menu::NONE);
    _RestoreStored();
}

void GarageWindowCtrl::OnClickDoneButton() {
    // Closing first takes tried-on items off the car before the village window is requested.
    Close();
    if (UIController* ui = UIController::instance.Get()) ui->ShowVillageWindow();
}

// ---- keys ----

std::string GarageWindowCtrl::_Key(const char* kind, int i) const {
    // Vehicle 3, kind "color", item 5 gives "vehicle_3_color_5_unlocked". Purchases are stored
    // under these names, so a change to the format or to a kind string would make items already
    // bought look locked.
    VehicleItemBaseCtrl* v = _Vehicle();
    const int id = v ? v->itemId : 0;
    return "vehicle_" + std::to_string(id) + "_" + kind + "_" + std::to_string(i) + "_unlocked";
}
std::string GarageWindowCtrl::GetColorUnlockKey(int i) const { return _Key("color", i); }
std::string GarageWindowCtrl::GetRimUnlockKey(int i) const { return _Key("rim", i); }
std::string GarageWindowCtrl::GetSteerUnlockKey(int i) const { return _Key("steer", i); }
std::string GarageWindowCtrl::GetStickerUnlockKey(int i) const { return _Key("sticker", i); }
std::string GarageWindowCtrl::GetHornUnlockKey(int i) const { return _Key("horn", i); }

std::string GarageWindowCtrl::_UnlockKey(Menu m, int i) const {
    switch (m) {
    case Menu::COLOR_EDITING: return GetColorUnlockKey(i);
    case Menu::RIM_EDITING: return GetRimUnlockKey(i);
    case Menu::STEERING_EDITING: return GetSteerUnlockKey(i);
    case Menu::HORN_EDITING: return GetHornUnlockKey(i);
    case Menu::STICKER_EDITING: return GetStickerUnlockKey(i);
    default: return {};
    }
}

// The result points at a member list, or is null for NONE. ShowMenu and RefreshLock dereference it
// unchecked and rule NONE out beforehand.
std::vector<eng::Handle<LockComponentCtrl>>* GarageWindowCtrl::_Locks(Menu m) {
    switch (m) {
    case Menu::COLOR_EDITING: return &ColorLockComponents;
    case Menu::RIM_EDITING: return &RimLockComponents;
    case Menu::STEERING_EDITING: return &SteerLockComponents;
    case Menu::HORN_EDITING: return &HornLockComponents;
    case Menu::STICKER_EDITING: return &StickerLockComponents;
    default: return nullptr;
    }
}

// ---- prices and ownership ----

int GarageWindowCtrl::PriceOf(Menu m) {
    // A price of 0 means "not for sale" to IsOwned, which is how horns count as owned without a
    // key.
    const Items* items = Items::instance;
    if (!items) return 0;
    switch (m) {
    case Menu::COLOR_EDITING: return items->colorCost;
    case Menu::RIM_EDITING: return items->rimCost;
    case Menu::STEERING_EDITING: return items->steerCost;
    case Menu::STICKER_EDITING: return items->stickerCost;
    default: return 0;
    }
}

// Reads what the car wears right now, including an item merely tried on. That is what lets the
// unlock button buy the item on show without being told its index.
int GarageWindowCtrl::CurrentItem(Menu m) const {
    VehicleItemCustomizationCtrl* c = _Customization();
    if (!c) return -1;
    switch (m) {
    case Menu::COLOR_EDITING: return c->currentColorIndex;
    case Menu::RIM_EDITING: return c->currentRimIndex;
    case Menu::STEERING_EDITING: return c->currentSteerIndex;
    case Menu::STICKER_EDITING: return c->currentStickerIndex;
    default: return -1;
    }
}

bool GarageWindowCtrl::IsOwned(Menu m, int index) const {
    // A negative index is never owned, so _Select can apply white paint (-1) but does not store
    // it.
    if (index < 0) return false;
    if (PriceOf(m) <= 0) return true; // nothing to sell
    if (AllUnlocked(m)) return true;
    return LocalStore::GetDataInt(_UnlockKey(m, index), 0) == 1;
}

// ---- menus ----

void GarageWindowCtrl::ShowMenu(Menu menuType) {
    // Stickers and rims sit on the car's side: both turn the camera to it.
    Camera(menuType == Menu::STICKER_EDITING || menuType == Menu::RIM_EDITING);
    // Set before the calls at the end, since _SyncToggles and RefreshLock both read it.
    currentMenuType = menuType;
    // One pass both shows the chosen row and hides the other four; NONE matches no row, so all
    // five go dark.
    const std::pair<Menu, eng::Handle<eng::GameObject>*> rows[] = {
        {Menu::COLOR_EDITING, &ColorContainer}, {Menu::RIM_EDITING, &RimContainer}, {Menu::STEERING_EDITING, &SteeringContainer},
        {Menu::HORN_EDITING, &HornContainer}, {Menu::STICKER_EDITING, &StickerContainer}};
    for (auto& [m, h] : rows)
        if (eng::GameObject* go = h->Get()) go->SetActive(m == menuType);
    if (menuType != Menu::NONE) {
        if (menuType == Menu::COLOR_EDITING) _RefreshColors();
        // All kinds are rewritten, not just the open one, because the keys contain the vehicle id
        // and go stale when another vehicle stands on the platform.
        for (Menu m : kItemMenus) {
            std::vector<std::string> extra = AllUnlockedKeys(m);
            auto* locks = _Locks(m);
            for (size_t i = 0; i < locks->size(); ++i)
                if (LockComponentCtrl* lock = (*locks)[i].Get()) {
                    // assign replaces the whole list, so repeated openings do not pile up keys.
                    // Sticker lock 2 on vehicle 3 gets "vehicle_3_sticker_2_unlocked", then
                    // "stickers_unlocked" and "decals_unlocked".
                    lock->keys.assign(1, _UnlockKey(m, int(i)));
                    lock->keys.insert(lock->keys.end(), extra.begin(), extra.end());
                    lock->Refresh();
                }
        }
    }
    _SyncToggles();
    RefreshLock();
}

// This order must match the cases in OnChangeMainMenuToggle and is not the enum order: tab 1 is
// steering, whose enum value is 3. With the horn menu or NONE open, every highlight is off.
void GarageWindowCtrl::_SyncToggles() {
    const Menu order[] = {Menu::COLOR_EDITING, Menu::STEERING_EDITING, Menu::RIM_EDITING, Menu::STICKER_EDITING};
    for (size_t i = 0; i < MenuTabHighlights.size() && i < 4; ++i)
        if (eng::GameObject* h = MenuTabHighlights[i].Get()) h->SetActive(order[i] == currentMenuType);
}

void GarageWindowCtrl::RefreshLock() {
    const Menu m = currentMenuType;
    // NONE has to leave here because _Locks returns null for it further down; horns have nothing
    // to sell.
    if (m == Menu::NONE || m == Menu::HORN_EDITING) return;
    const int c = CurrentItem(m);
    // Item 0 of every kind is free.
    if (c == 0) LocalStore::SetData(_UnlockKey(m, 0), 1);
    if (c < 0) return;
    const int price = PriceOf(m);
    // Shown only while the car wears an item that is not owned. Item 0 had its key written above,
    // so it never brings the button up.
    if (eng::GameObject* b = UnlockButton.Get()) b->SetActive(!IsOwned(m, c));
    if (ResourceItemCtrl* cost = UnlockCostResourceItem.Get()) {
        auto o = std::make_shared<ResourceItemOptions>();
        o->id = kCoins;
        o->count = price;
        // Affects only how the price is displayed; whether the purchase goes through is decided by
        // UseCost.
        o->isAvailable = LocalStore::instance && LocalStore::instance->storeData.coinCount >= price;
        cost->SetData(std::move(o));
    }
    auto& locks = *_Locks(m);
    for (size_t i = 0; i < locks.size(); ++i)
        if (LockComponentCtrl* lock = locks[i].Get()) {
            // Every lock is visited, not just the current one, so the item worn before gets its
            // white frame back.
            lock->Refresh();
            // The item on the car wears a gold frame.
            if (eng::Image* frame = lock->gameObject()->GetComponent<eng::Image>())
                frame->color = int(i) == c ? eng::Color(1.0f, 0.8f, 0.25f, 1.0f) : eng::Color::White();
        }
}

void GarageWindowCtrl::OnClickUnlockButton() {
    const Menu m = currentMenuType;
    if (m == Menu::NONE || m == Menu::HORN_EDITING) return;
    const int c = CurrentItem(m);
    if (c < 0) return;
    // Owned items (own key, unlock-all, free kind) are never charged again.
    if (IsOwned(m, c)) {
        // Selecting again is not wasted: an item tried on before it became owned, say through
        // unlock-all, is stored as the choice now.
        _Select(m, c);
        return;
    }
    SceneController* sc = SceneController::instance.Get();
    // The debit and the unlock land together: a kill between them would
    // otherwise keep the coins and lose the item.
    eng::Prefs::Batch together;
    // The batch above lives until the function returns, so it also spans the choice that _Select
    // stores. When UseCost refuses, no key is written and the item stays merely tried on.
    if (!sc || !sc->UseCost(kCoins, PriceOf(m))) return;
    LocalStore::SetData(_UnlockKey(m, c), 1);
    eng::Log::Info("Garage item bought: " + _UnlockKey(m, c));
    // Must follow the key write, because _Select asks IsOwned again and would otherwise apply the
    // item without storing it.
    _Select(m, c);
}

void GarageWindowCtrl::OnSelectColor(int i) { _Select(Menu::COLOR_EDITING, i); }
void GarageWindowCtrl::OnSelectRim(int i) { _Select(Menu::RIM_EDITING, i); }
void GarageWindowCtrl::OnSelectSteering(int i) { _Select(Menu::STEERING_EDITING, i); }
void GarageWindowCtrl::OnSelectSticker(int i) { _Select(Menu::STICKER_EDITING, i); }

// Works in two passes: the first switch rejects indexes out of range before anything changes, the
// second applies the item and, if owned, stores it under the vehicle's id.
void GarageWindowCtrl::_Select(Menu m, int i) {
    VehicleItemCustomizationCtrl* c = _Customization();
    VehicleItemBaseCtrl* v = _Vehicle();
    if (!c || !v) return;
    // Only items this vehicle's content has; -1 (white) is the one colour outside the palette.
    switch (m) {
    case Menu::COLOR_EDITING:
        if (i < -1 || i >= int(c->colors.size())) return;
        break;
    case Menu::RIM_EDITING:
        // The floor of 1 keeps rim 0 selectable on a vehicle that reports no rims: with a count of
        // 0, index 0 passes and 1 is refused.
        if (i < 0 || i >= std::max(1, c->RimCount())) return;
        break;
    case Menu::STICKER_EDITING:
        if (i < 0 || i >= c->StickerCount()) return;
        break;
    case Menu::STEERING_EDITING:
        // Bounded by the button range alone, 0 to 15, not by a count taken from the vehicle.
        if (i < 0 || i >= kMaxItems) return;
        break;
    default: return;
    }
    const bool owned = IsOwned(m, i);
    const std::string id = std::to_string(v->itemId);
    switch (m) {
    case Menu::COLOR_EDITING:
        // Choosing a paint also resets the texture to 0, and the two indexes are stored together
        // so that they stay a matching pair.
        c->SetTexture(0);
        c->SetColor(i);
        if (owned) {
            LocalStore::SetData("vehicle_textureindex_" + id, 0);
            LocalStore::SetData("vehicle_colorindex_" + id, i);
        }
        break;
    case Menu::RIM_EDITING:
        c->SetRim(i);
        if (owned) LocalStore::SetData("vehicle_rimindex_" + id, i);
        break;
    case Menu::STICKER_EDITING:
        c->SetSticker(i);
        if (owned) LocalStore::SetData("vehicle_stickerindex_" + id, i);
        break;
    case Menu::STEERING_EDITING:
        c->SetSteer(i);
        if (owned) LocalStore::SetData("vehicle_steerindex_" + id, i);
        break;
    default: break;
    }
    // Comes last so that CurrentItem already reports the new item when the button, price and
    // frames are updated.
    RefreshLock();
}

void GarageWindowCtrl::OnChangeMainMenuToggle(int toggleIndex) {
    switch (toggleIndex) {
    case 0: ShowMenu(Menu::COLOR_EDITING); break;
    case 1: ShowMenu(Menu::STEERING_EDITING); break;
    case 2: ShowMenu(Menu::RIM_EDITING); break;
    case 3: ShowMenu(Menu::STICKER_EDITING); break;
    default: break;
    }
}

void GarageWindowCtrl::_RefreshColors() {
    VehicleItemCustomizationCtrl* c = _Customization();
    if (!c) return;
    for (size_t i = 0; i < Colors.size(); ++i)
        if (eng::Image* img = Colors[i].Get()) {
            // With 5 paints and 8 swatches, 0 to 4 take their colour and 5 to 7 are hidden. The
            // test also guards the palette access, and a hidden swatch returns once a vehicle with
            // more paints is shown.
            const bool has = i < c->colors.size();
            if (has) img->color = c->colors[i];
            // A swatch the vehicle has no paint for is not offered.
            if (eng::Transform* button = img->transform()->parent()) button->gameObject()->SetActive(has);
        }
}

// ---- number plate ----

std::string GarageWindowCtrl::SanitizeNumberPlate(std::string_view typed) {
    std::string out;
    for (char ch : typed) {
        const unsigned char u = static_cast<unsigned char>(ch);
        // Filtering comes before the length check, so dropped characters do not use up the 12
        // places: "<b>AB" becomes "bAB". Text is handled byte by byte, so an accented letter in
        // UTF-8 loses all its bytes and vanishes whole.
        if (u < 0x20 || u > 0x7e || ch == '<' || ch == '>') continue;
        if (out.size() == kNumberPlateLimit) break;
        out.push_back(ch);
    }
    return out;
}

bool GarageWindowCtrl::IsNumberPlateUnlocked() { return LocalStore::GetDataInt("numberplate_unlocked", 0) == 1; }

void GarageWindowCtrl::OnClickChangeButton() {
    eng::InputField* f = NumberPlateInputField.Get();
    // On refusal the field goes back to the stored plate, so the typed text does not linger as if
    // it had been accepted.
    if (!IsNumberPlateUnlocked()) {
        if (UIController* ui = UIController::instance.Get()) ui->ShowMessageWindow("PASS THE DRIVING SCHOOL TEST FIRST!", 1.5f);
        if (f) f->SetTextWithoutNotify(LocalStore::GetDataString("numberplate_string", "VANTOR GAMES"));
        return;
    }
    const std::string text = SanitizeNumberPlate(f ? f->text() : std::string());
    LocalStore::SetData("numberplate_string", text);
    // Shows the player the text as stored, which may be shorter than what was typed.
    if (f) f->SetTextWithoutNotify(text);
    if (VehicleItemBaseCtrl* v = _Vehicle()) v->RefreshNumberPlate();
}

// ---- bindings ----

const eng::InvokeTable* GarageWindowCtrl::GetInvokeTable() const {
    // Built once and shared by all garage windows, which is why the entries take the component as
    // an argument and capture no window.
    static const eng::InvokeTable table = [] {
        using G = GarageWindowCtrl;
        eng::InvokeTable t = eng::MakeInvokeTable<G>(
            {
                {"OnClickUnlockButton", &G::OnClickUnlockButton},
                {"OnClickColorButton", &G::OnClickColorButton},
                {"OnClickRimsButton", &G::OnClickRimsButton},
                {"OnClickSteeringButton", &G::OnClickSteeringButton},
                {"OnClickHornButton", &G::OnClickHornButton},
                {"OnClickStickerButton", &G::OnClickStickerButton},
                {"OnClickChangeButton", &G::OnClickChangeButton},
                {"OnClickDoneButton", &G::OnClickDoneButton},
                {"OnClickBackButton", &G::OnClickBackButton},
                {"Close", &G::Close},
            },
            &ClosableWindowCtrl::WindowInvokeTable());
        // Item buttons name their index: "OnSelectColor3", "OnSelectRim1", ...
        const std::pair<const char*, void (G::*)(int)> indexed[] = {
            {"OnSelectColor", &G::OnSelectColor}, {"OnSelectRim", &G::OnSelectRim},
            {"OnSelectSteering", &G::OnSelectSteering}, {"OnSelectSticker", &G::OnSelectSticker},
            {"OnChangeMainMenuToggle", &G::OnChangeMainMenuToggle}};
        // Registers 16 names for each of the five methods, "OnSelectColor0" to "OnSelectColor15"
        // for example. Toggle names above 3 exist too but reach the default case and do nothing.
        for (auto& [name, fn] : indexed)
            for (int i = 0; i < kMaxItems; ++i) {
                // Copied because `fn` refers into `indexed`, which is gone once the table is
                // built, while the lambda lives on.
                auto f = fn;
                t.methods[name + std::to_string(i)] = [f, i](eng::Component* c) { (static_cast<G*>(c)->*f)(i); };
            }
        return t;
    }();
    return &table;
}

const eng::FieldTable& GarageWindowCtrl::Fields() {
    using G = GarageWindowCtrl;
    // The strings are the names by which fields are looked up, so renaming a member must not
    // change its string unless the templates that use it change too.
    static const eng::FieldTable table = eng::FieldsOf<G>()
        .Base<ClosableWindowCtrl>()
        .Add("MainMenuContainer", &G::MainMenuContainer)
        .Add("ColorContainer", &G::ColorContainer)
        .Add("RimContainer", &G::RimContainer)
        .Add("SteeringContainer", &G::SteeringContainer)
        .Add("HornContainer", &G::HornContainer)
        .Add("StickerContainer", &G::StickerContainer)
        .Add("ColorEditingPanel", &G::ColorEditingPanel)
        .Add("DecalsEditingPanel", &G::DecalsEditingPanel)
        .Add("RimUpgradesPanel", &G::RimUpgradesPanel)
        .Add("FirstMenuToggleItem", &G::FirstMenuToggleItem)
        .Add("UnlockButton", &G::UnlockButton)
        .Add("UnlockCostResourceItem", &G::UnlockCostResourceItem)
        .Add("NumberPlateInputField", &G::NumberPlateInputField)
        .Add("NumberPlateLock", &G::NumberPlateLock)
        .Add("Colors", &G::Colors)
        .Add("StickerThumbs", &G::StickerThumbs)
        .Add("ColorLockComponents", &G::ColorLockComponents)
        .Add("StickerLockComponents", &G::StickerLockComponents)
        .Add("RimLockComponents", &G::RimLockComponents)
        .Add("SteerLockComponents", &G::SteerLockComponents)
        .Add("HornLockComponents", &G::HornLockComponents)
        .Add("MenuTabHighlights", &G::MenuTabHighlights);
    return table;
}
PARKHAVEN_COMPONENT(GarageWindowCtrl);
