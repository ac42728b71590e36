/*
 * Implements the root services of the UI: the tutorial arrow, sprite and template lookups, the
 * popup bubble, the message log and a few colour helpers. Awake publishes the object through
 * `instance`, and the services then create their objects on demand from template paths. Created
 * objects are remembered by handles, which read as empty once the object is gone, so each service
 * checks its handle before use. Lookups that need a template's content go through _Pattern, which
 * loads each path once under an inactive holder. The field table at the end exposes the
 * configurable members by name.
 */
#include "ui/UIController.h"

#include "battle/units/SceneItemPixelUIPrefabCtrl.h"
#include "config/__Config.h"
#include "core/Utils.h"
#include "progression/TutorialArrowCtrl.h"
#include "progression/TutorialController.h"
#include "ui/WindowController.h"
#include "ui/MessageLogItemCtrl.h"
#include "ui/PopupComponentCtrl.h"
#include "ui/UITemplate.h"
#include "engine/core/log.h"
#include "engine/core/timers.h"
#include "engine/input/input.h"
#include "engine/render/render_fields.h"
#include "engine/render/sprites.h"
#include "engine/ui/graphic.h"

eng::Handle<UIController> UIController::instance;

// Publishes this root before anything else, then puts the scene objects into their running state:
// the design-time object hidden, the background shown and the frame counter visible in development
// builds only. Each object is optional, so a scene may leave any of them unassigned.
void UIController::Awake() {
    instance = this;
    if (eng::GameObject* design = Design.Get()) design->SetActive(false);
    if (eng::GameObject* fps = FPSCounter.Get()) fps->SetActive(__Config::IsDevelopment());
    if (eng::GameObject* bg = BG.Get()) bg->SetActive(true);
    // A material assigned through the fields wins; the lookup by name only fills the gap.
    if (!grayscaleMaterial) grayscaleMaterial = eng::renderfields::MaterialByName("UI/Grayscale");
}

void UIController::OnDestroy() {
    // Clears the shared handle only if it still points here. If a second root has woken in the
    // meantime, its Awake has replaced the handle, and the old root's destruction must not erase
    // it.
    if (instance.Get() == this) instance.Reset();
}

void UIController::Update() {
    if (eng::Input::GetKeyDown(eng::KeyCode::O)) ShowRateAppWindow();
}

TutorialArrowCtrl* UIController::tutorialArrow() const { return _tutorialArrowInstance.Get(); }

// Creates the arrow on the first call and reuses it afterwards, so a second call moves the
// existing arrow to the new target instead of adding another. If the arrow object was destroyed
// along with its parent, the handle reads empty and a new one is made.
void UIController::ShowTutorialArrow(eng::GameObject* target, float angle) {
    TutorialArrowCtrl* arrow = _tutorialArrowInstance.Get();
    if (!arrow) {
        WindowController* wc = WindowController::instance.Get();
        // The window controller's overlay layer is the preferred parent; without a controller or a
        // layer the arrow goes under this object.
        eng::GameObject* layer = wc ? wc->Overlay.Get() : nullptr;
        eng::GameObject* obj = UITemplate(TutorialArrow).Instantiate(layer ? layer->transform() : transform());
        arrow = obj ? obj->GetComponent<TutorialArrowCtrl>() : nullptr;
        if (!arrow) return;
        _tutorialArrowInstance = arrow;
    }
    // HideTutorialArrow only deactivates the arrow, so a reused one may be inactive at this point.
    arrow->gameObject()->SetActive(true);
    arrow->SetTarget(target);
    arrow->SetAngle(angle);
}

void UIController::HideTutorialArrow() {
    if (TutorialArrowCtrl* arrow = _tutorialArrowInstance.Get()) arrow->gameObject()->SetActive(false);
}

// A filled `sprites` list acts as a filter: a name missing from it yields nullptr even if the
// registry has such a sprite. With an empty list the request goes straight to the registry. Names
// must match exactly.
std::shared_ptr<eng::Sprite> UIController::GetSpriteByName(std::string_view name) const {
    if (name.empty()) return nullptr;
    if (sprites.empty()) return eng::Sprites::Get(name);
    for (const std::string& entry : sprites)
        if (!entry.empty() && entry == name) return eng::Sprites::Get(entry);
    return nullptr;
}

// Returns the loaded copy of a template, creating it on the first request for that path. The
// result is shared by all later lookups, so callers should copy it and not change or destroy it.
eng::GameObject* UIController::_Pattern(const std::string& path) {
    if (path.empty()) return nullptr;
    // The path alone decides a hit. An entry whose object is empty also ends the search and
    // returns nullptr, without another load.
    for (auto& [p, obj] : _patterns)
        if (p == path) return obj.Get();
    eng::GameObject* holder = _patternHolder.Get();
    if (!holder) {
        // Inactive, so the patterns never wake; copies of them do.
        holder = eng::GameObject::Create("TemplatePatterns", transform());
        holder->SetActive(false);
        _patternHolder = holder;
    }
    eng::GameObject* obj = Utils::CreateInstance(path, holder->transform(), true);
    // Stored even when the load gave nullptr, so a bad path is tried once and not on every lookup.
    _patterns.emplace_back(path, obj);
    return obj;
}

// Walks the templates in list order and loads them as it goes, stopping at the match: if the third
// path matches, only the first three are loaded. An id that matches nothing loads the whole list
// on its first lookup. When two templates share an item id, the earlier one wins.
eng::GameObject* UIController::GetArmatureUIPrefabById(int id) {
    for (const std::string& path : ArmatureUIPrefabs) {
        eng::GameObject* pattern = _Pattern(path);
        if (!pattern) continue;
        // The id is stored on the component and not in the path, which is why the template has to
        // be loaded before it can be compared.
        auto* preview = pattern->GetComponent<SceneItemPixelUIPrefabCtrl>();
        if (preview && preview->itemId == id) return pattern;
    }
    return nullptr;
}

// Compares the name of the loaded root object, not the path, so renaming a template's root changes
// what callers must ask for. Loading is gradual, as in the preview lookup above.
eng::GameObject* UIController::GetShopItemPrefabByName(std::string_view name) {
    for (const std::string& path : ShopItemPrefabs) {
        eng::GameObject* pattern = _Pattern(path);
        if (pattern && pattern->name == name) return pattern;
    }
    return nullptr;
}

// Raises the blocker, then creates the bubble under the popup overlay, or under this object when
// there is none. The record is handed to the bubble; HidePopup undoes both steps.
void UIController::ShowPopup(std::shared_ptr<PopupComponentOptions> data) {
    if (eng::GameObject* blocker = PopupBlocker.Get()) blocker->SetActive(true);
    eng::GameObject* parent = PopupOverlay.Get();
    eng::GameObject* obj = UITemplate(PopupComponent).Instantiate(parent ? parent->transform() : transform());
    if (!obj) return;
    if (auto* bubble = obj->GetComponent<PopupComponentCtrl>()) bubble->SetData(std::move(data));
}

void UIController::HidePopup() {
    if (PopupComponentCtrl* bubble = PopupComponentCtrl::instance.Get()) {
        eng::GameObject::Destroy(bubble->gameObject());
        // Destruction may finish later, so the handle is emptied at once and the dying bubble is
        // no longer found as the current one.
        PopupComponentCtrl::instance.Reset();
    }
    // Lowered even when no bubble exists, so calling HidePopup without an open popup is harmless
    // and still frees the screen.
    if (eng::GameObject* blocker = PopupBlocker.Get()) blocker->SetActive(false);
}

// Adds one line to the battle log, dropping the message altogether while a tutorial plays or when
// no container is assigned. `topPriority` affects only where the line is placed, not how long it
// stays.
void UIController::ShowMessageLog(const std::string& message, eng::Color color, bool topPriority) {
    if (TutorialController* tutorial = TutorialController::instance.Get(); tutorial && tutorial->isTutorialPlaying)
        return;
    eng::GameObject* container = MessageLogContainer.Get();
    if (!container) return;
    // Lines that expired or were removed are gone already.
    std::erase_if(_messageLogLines, [](const eng::Handle<eng::GameObject>& h) {
        return !h.IsAlive() || h->IsDestroying();
    });
    // Full: the oldest line makes room.
    while (_messageLogLines.size() >= 3) {
        eng::GameObject::Destroy(_messageLogLines.front().Get());
        _messageLogLines.erase(_messageLogLines.begin());
    }
    eng::GameObject* line = UITemplate(MessageLogItem).Instantiate(container->transform());
    if (!line) return;
    if (topPriority) line->transform()->SetAsFirstSibling();
    else line->transform()->SetAsLastSibling();
    // Appended at the end whatever the position on screen, because the vector is ordered by age. A
    // top-priority line therefore still leaves when it becomes the oldest.
    _messageLogLines.emplace_back(line);
    if (auto* item = line->GetComponent<MessageLogItemCtrl>()) item->SetMessage(message, color);
    eng::Handle<eng::GameObject> h(line);
    // The timer is owned by the line and holds only a handle, so a line pushed out early is not
    // destroyed a second time by its own expiry.
    eng::Timers::After(messageLogLifetime, [h] {
        if (eng::GameObject* go = h.Get()) eng::GameObject::Destroy(go);
    }, {.realTime = false, .owner = line->Id()});
}

// Counts without purging, since the method is const: entries already destroyed or being destroyed
// may remain in the vector until the next message, and are skipped here.
size_t UIController::messageLogCount() const {
    size_t n = 0;
    for (auto& h : _messageLogLines)
        if (h.IsAlive() && !h->IsDestroying()) ++n;
    return n;
}

// Switching grey off sets the material to nullptr, so a custom material the image had before is
// not restored.
void UIController::SetGrayscaleImage(eng::Image* image, bool isTrue) {
    if (!image) return;
    image->material = isTrue ? grayscaleMaterial : nullptr;
}

eng::Color UIController::GetSkinColor(Data::SkinColor skin) const {
    const auto index = static_cast<size_t>(skin);
    // Values outside the table fall back to white. With four colours, value 3 gives the last one,
    // while 4 or -1 gives white; an empty table gives white for every skin.
    if (static_cast<int>(skin) < 0 || index >= skinColors.size()) return eng::Color::White();
    return skinColors[index];
}

const eng::FieldTable& UIController::Fields() {
    // Built once, on the first call, and shared afterwards. The strings are the keys by which
    // fields are addressed, so renaming a member must leave its key alone or existing data no
    // longer matches. Runtime state such as the log lines and patterns is not listed. The line
    // lifetime is declared with a range of 0.1 to 600 seconds.
    static const eng::FieldTable table = eng::FieldsOf<UIController>()
        .Template("GameOverlayWindow", &UIController::GameOverlayWindow)
        .Template("ResultWindow", &UIController::ResultWindow)
        .Template("RestorePositionWindow", &UIController::RestorePositionWindow)
        .Template("LoadingWindow", &UIController::LoadingWindow)
        .Template("ResultWindowMultiplayer", &UIController::ResultWindowMultiplayer)
        .Template("MainMenuWindow", &UIController::MainMenuWindow)
        .Template("MissionsWindow", &UIController::MissionsWindow)
        .Template("ModeSelectionWindow", &UIController::ModeSelectionWindow)
        .Template("MapsWindow", &UIController::MapsWindow)
        .Template("PauseWindow", &UIController::PauseWindow)
        .Template("ControlsWindow", &UIController::ControlsWindow)
        .Template("MessageLogItem", &UIController::MessageLogItem)
        .Template("BoosterPackPurchaseWindow", &UIController::BoosterPackPurchaseWindow)
        .Template("TutorialWindow", &UIController::TutorialWindow)
        .Template("TutorialMessageWindow", &UIController::TutorialMessageWindow)
        .Template("LocalGameWindow", &UIController::LocalGameWindow)
        .Template("MessageWindow", &UIController::MessageWindow)
        .Template("LogWindow", &UIController::LogWindow)
        .Template("AlertWindow", &UIController::AlertWindow)
        .Template("SettingsWindow", &UIController::SettingsWindow)
        .Template("MultiplayerWindow", &UIController::MultiplayerWindow)
        .Template("FeedbackWindow", &UIController::FeedbackWindow)
        .Template("ProfileWindow", &UIController::ProfileWindow)
        .Template("TroopsWindow", &UIController::TroopsWindow)
        .Template("DeckWindow", &UIController::DeckWindow)
        .Template("TruckWindow", &UIController::TruckWindow)
        .Template("DailyRewardsWindow", &UIController::DailyRewardsWindow)
        .Template("MissionLoadingWindow", &UIController::MissionLoadingWindow)
        .Template("CollectRewardsWindow", &UIController::CollectRewardsWindow)
        .Template("NewRankWindow", &UIController::NewRankWindow)
        .Template("RateAppWindow", &UIController::RateAppWindow)
        .Template("NewFeatureWindow", &UIController::NewFeatureWindow)
        .Template("WatchAndEarnWindow", &UIController::WatchAndEarnWindow)
        .Template("OutOfEnergyWindow", &UIController::OutOfEnergyWindow)
        .Template("ShareAppWindow", &UIController::ShareAppWindow)
        .Template("adWindow", &UIController::adWindow)
        .Template("FuelRewardAdWindow", &UIController::FuelRewardAdWindow)
        .Template("LoginWindow", &UIController::LoginWindow)
        .Template("ShopWindow", &UIController::ShopWindow)
        .Template("OverlayMessageWindow", &UIController::OverlayMessageWindow)
        .Template("PurchaseItemWindow", &UIController::PurchaseItemWindow)
        .Template("CrateOpenWindow", &UIController::CrateOpenWindow)
        .Template("DealPopupWindow", &UIController::DealPopupWindow)
        .Template("RemoveAdsWindow", &UIController::RemoveAdsWindow)
        .Template("PVPWindow", &UIController::PVPWindow)
        .Template("SocialMediaWindow", &UIController::SocialMediaWindow)
        .Template("CustomBattleWindow", &UIController::CustomBattleWindow)
        .Template("BossesWindow", &UIController::BossesWindow)
        .Template("CrateCollectionWindow", &UIController::CrateCollectionWindow)
        .Template("SpinWheelWindow", &UIController::SpinWheelWindow)
        .Template("ResourceExpenditureWindow", &UIController::ResourceExpenditureWindow)
        .Template("QuestsWindow", &UIController::QuestsWindow)
        .Template("QuestBoostWindow", &UIController::QuestBoostWindow)
        .Template("StarClickWindow", &UIController::StarClickWindow)
        .Template("VillageWindow", &UIController::VillageWindow)
        .Template("PetsWindow", &UIController::PetsWindow)
        .Template("DrivingSchoolWindow", &UIController::DrivingSchoolWindow)
        .Template("DealWindow", &UIController::DealWindow)
        .Template("GarageWindow", &UIController::GarageWindow)
        .Template("QuitWindow", &UIController::QuitWindow)
        .Template("TutorialActionWindow", &UIController::TutorialActionWindow)
        .Template("ModeFinishedWindow", &UIController::ModeFinishedWindow)
        .Template("TutorialArrow", &UIController::TutorialArrow)
        .Template("ResourceItem", &UIController::ResourceItem)
        .Template("GiftItem", &UIController::GiftItem)
        .Template("BoosterPackItem", &UIController::BoosterPackItem)
        .Template("RewardItem", &UIController::RewardItem)
        .Template("ToolTipComponent", &UIController::ToolTipComponent)
        .Template("PopupComponent", &UIController::PopupComponent)
        .Sprite("sprites", &UIController::sprites)
        .Template("ArmatureUIPrefabs", &UIController::ArmatureUIPrefabs)
        .Add("BG", &UIController::BG)
        .Add("Design", &UIController::Design)
        .Add("MessageLogContainer", &UIController::MessageLogContainer)
        .Add("FPSCounter", &UIController::FPSCounter)
        .Add("SocketConnectionIndicator", &UIController::SocketConnectionIndicator)
        .Add("PopupOverlay", &UIController::PopupOverlay)
        .Add("PopupBlocker", &UIController::PopupBlocker)
        .Add("grayscaleMaterial", &UIController::grayscaleMaterial)
        .Add("couragePointsColor", &UIController::couragePointsColor)
        .Add("ragePointsColor", &UIController::ragePointsColor)
        .Add("coinColor", &UIController::coinColor)
        .Add("fuelColor", &UIController::fuelColor)
        .Add("xpColor", &UIController::xpColor)
        .Add("skinColors", &UIController::skinColors)
        .Template("ShopItemPrefabs", &UIController::ShopItemPrefabs)
        .Add("messageLogLifetime", &UIController::messageLogLifetime).Range(0.1, 600);
    return table;
}

PARKHAVEN_COMPONENT(UIController);
