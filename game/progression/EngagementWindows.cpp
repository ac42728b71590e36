// Rating, sharing, social and feedback windows.
#include "progression/EngagementWindows.h"

#include "core/Clipboard.h"
#include "core/InAppReviewController.h"
#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "core/Slackbot.h"
#include "core/Utils.h"
#include "data/Items.h"
#include "engine/core/app_focus.h"
#include "engine/core/log.h"
#include "engine/net/settings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "ui/CommonUIHelpers.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/MainMenuWindowCtrl.h"
#include "ui/MenuPanelCtrl.h"
#include "ui/ResourcePanelCtrl.h"
#include "ui/UIController.h"
#include "ui/VillageWindowCtrl.h"

// Rewards ratings, shares and follows, and sends written feedback, with integer flags in
// LocalStore recording what has been done. The rate window and the star-click window share the tap
// handling of StarRatingWindowCtrl and differ through OnHighRating, OnFirstRating and
// StarEventName. Rewards from the rate button, sharing and follows go through PayThroughRewards,
// while the first star tap raises the coin balance directly. Where a reward depends on a flag, the
// flag must be read before SetFlag writes it, or a first use would look like a repeat.
eng::Handle<RateAppWindowCtrl> RateAppWindowCtrl::instance;
eng::Handle<StarClickWindowCtrl> StarClickWindowCtrl::instance;
eng::Handle<ShareAppWindowCtrl> ShareAppWindowCtrl::instance;
eng::Handle<SocialMediaWindowCtrl> SocialMediaWindowCtrl::instance;
eng::Handle<FeedbackWindowCtrl> FeedbackWindowCtrl::instance;

namespace {
constexpr int coinsId = 148;

template <class W>
void Forget(W* w) {
    // Each window passes its own type, so the two rating windows clear separate handles although
    // they share a base class.
    if (W::instance.Get() == w) W::instance.Reset();
}
// A key that was never stored reads as 0, so it counts as not set; only the exact value 1 counts
// as set.
bool Flag(const char* key) { return LocalStore::GetDataInt(key, 0) == 1; }
void SetFlag(const char* key) { LocalStore::SetData(key, 1); }

// A "GAME_CONFIGS" reward ("data", "C", "v"); 0 without the entry.
int ConfigReward(const char* name) {
    const Data::ItemData* e = Items::instance ? Items::instance->GetItemByName("GAME_CONFIGS", name) : nullptr;
    // Follows the keys in order, so an entry holding data, then C, then v = 50 gives 50. A value
    // that cannot be found becomes 0, which PayThroughRewards treats as nothing to pay.
    return e ? Utils::GetInt(e->data, {"data", "C", "v"}, 0) : 0;
}

// Coins through the earned rewards, so the reward collection credits them.
void PayThroughRewards(int coins) {
    SceneController* sc = SceneController::instance.Get();
    // Zero and negative amounts stop here, so a reward missing from the configuration never
    // reaches the earned rewards.
    if (!sc || coins <= 0) return;
    Data::IdCountMap reward;
    reward.Set(coinsId, coins);
    sc->AddToEarnedRewards(reward);
    // Has to follow the add, since this call is what processes the rewards just queued.
    sc->CheckAndUpdateEarnedRewards();
}

// Does nothing when no main menu exists. Follow and the rate button call it after SetFlag, so the
// menu refreshes against the new flag.
void RefreshMainMenu() {
    if (MainMenuWindowCtrl* menu = MainMenuWindowCtrl::instance.Get()) menu->Refresh();
}
} // namespace

// ---------------------------------------------------------------- stars

void StarRatingWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    ClosableWindowCtrl::SetOptions(std::move(o));
    // Repaints every star as inactive, so colours from an earlier rating do not show when options
    // are set again.
    for (auto& star : RateStars)
        if (eng::Image* image = star.Get()) image->color = RateStarInActiveColor;
}

void StarRatingWindowCtrl::OnClickRateStar(int starIndex) {
    if (starIndex >= 0) {
        // Index 2 whitens stars 0, 1 and 2 and goes no further; index 3 whitens four stars and
        // also triggers OnHighRating. The size check protects against a list with fewer stars than
        // the index asks for.
        for (int i = 0; i <= starIndex && i < int(RateStars.size()); ++i)
            if (eng::Image* image = RateStars[size_t(i)].Get()) image->color = eng::Color::White();
        if (starIndex >= 3) OnHighRating();
    }
    // Must be read before the next line writes the flag, otherwise ratedBefore would always be
    // true and the first-rating reward would never be paid.
    const bool ratedBefore = Flag(ratedKey);
    SetFlag(ratedKey);
    // The window's own timer: it dies with the window.
    eng::Handle<StarRatingWindowCtrl> self(this);
    // The half second leaves the coloured stars in view before the thanks message appears and the
    // window closes.
    eng::Timers::After(0.5f, [self] {
        if (UIController* ui = UIController::instance.Get()) ui->ShowMessageWindow(thanksMessage, 2.0f);
        if (StarRatingWindowCtrl* w = self.Get()) w->Close();
    }, {.realTime = false, .owner = Id()});
    if (!ratedBefore) {
        // The subclass hook runs before the coins are added, and like them only on a first rating.
        OnFirstRating();
        SceneController* sc = SceneController::instance.Get();
        if (sc && LocalStore::instance) sc->UpdateCoin(LocalStore::instance->storeData.coinCount + firstRatingCoins);
        if (UIController* ui = UIController::instance.Get()) {
            // The icons fly from the first star to the menu's coin panel. Either end may be
            // missing and is then passed as null.
            eng::GameObject* from = RateStars.empty() || !RateStars[0] ? nullptr : RateStars[0]->gameObject();
            eng::GameObject* to = nullptr;
            if (MenuPanelCtrl* menu = MenuPanelCtrl::instance.Get())
                if (menu->CoinResourcePanel) to = menu->CoinResourcePanel->gameObject();
            // The landing callback is null because the balance was already raised above; the
            // flight only illustrates the payment.
            ui->ShowResourceExpenditureWindow(coinsId, nullptr, 10, from, to);
        }
    }
    // Outside the first-rating branch, so repeat ratings are tracked too.
    CommonUI::Track(StarEventName(starIndex));
}

void StarRatingWindowCtrl::Close() {
    ClosableWindowCtrl::Close();
    CommonUI::ReinitOpen<VillageWindowCtrl, GameOverlayWindowCtrl>();
}

const eng::InvokeTable* StarRatingWindowCtrl::GetInvokeTable() const {
    // Filled once by a lambda that is called on the spot. It registers OnClickRateStar0 to
    // OnClickRateStar4, so a button bound to OnClickRateStar3 ends up calling OnClickRateStar(3).
    // A sixth star would need a higher loop limit.
    static const eng::InvokeTable table = [] {
        eng::InvokeTable t;
        t.base = &ClosableWindowCtrl::WindowInvokeTable();
        // Each star's button names its own index.
        for (int i = 0; i < 5; ++i)
            t.methods["OnClickRateStar" + std::to_string(i)] = [i](eng::Component* c) {
                // The cast is unchecked. It holds because the table is handed out by
                // StarRatingWindowCtrl and its subclasses, so the component is one of them. The
                // index is captured by value, giving each entry its own number.
                static_cast<StarRatingWindowCtrl*>(c)->OnClickRateStar(i);
            };
        return t;
    }();
    return &table;
}

const eng::FieldTable& StarRatingWindowCtrl::Fields() {
    // The order of RateStars carries meaning: the position in the list is the star index used when
    // painting.
    static const eng::FieldTable table = eng::FieldsOf<StarRatingWindowCtrl>()
                                             .Base<ClosableWindowCtrl>()
                                             .Add("RewardCountText", &StarRatingWindowCtrl::RewardCountText)
                                             .Add("RateStars", &StarRatingWindowCtrl::RateStars)
                                             .Add("RateStarInActiveColor", &StarRatingWindowCtrl::RateStarInActiveColor);
    return table;
}

// ---------------------------------------------------------------- rate window

void RateAppWindowCtrl::Awake() {
    StarRatingWindowCtrl::Awake();
    instance = this;
}

void RateAppWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    StarRatingWindowCtrl::SetOptions(std::move(o));
    // Read once at opening and kept for OnClickRateButton, which pays this stored amount.
    _rewardCount = ConfigReward("RATE_APP_REWARD");
}

// Reached from the fourth star upwards. The page comes from a different setting than the one used
// by the rate button.
void RateAppWindowCtrl::OnHighRating() { CommonUI::OpenWebAddress(starPageSetting); }

std::string RateAppWindowCtrl::StarEventName(int starIndex) const {
    // Counts from zero: the fifth star, index 4, gives rate_app_4_star.
    return "rate_app_" + std::to_string(starIndex) + "_star";
}

void RateAppWindowCtrl::OnClickRateButton() {
    // Pays only the first time: the village shows this button for good.
    if (!Flag(ratedKey)) PayThroughRewards(_rewardCount);
    CommonUI::OpenWebAddress(rateButtonPageSetting);
    // Stays below the payment check; set any earlier, it would block the very first reward.
    SetFlag(ratedKey);
    CommonUI::Track("rate_button_inside_window");
    RefreshMainMenu();
    Close();
}

// Only hands over to the star-click window: it neither pays nor marks the app as rated, so that
// window can still give the first-rating reward.
void RateAppWindowCtrl::OnClickOKButton() {
    CommonUI::Track("tap_rate_app_window_ok");
    if (UIController* ui = UIController::instance.Get()) ui->ShowStarClickWindow();
    Close();
}

void RateAppWindowCtrl::OnDestroy() {
    Forget(this);
    StarRatingWindowCtrl::OnDestroy();
}

const eng::InvokeTable* RateAppWindowCtrl::GetInvokeTable() const {
    // The base table is fetched with a qualified call. An unqualified GetInvokeTable would
    // dispatch back to this override while its static table is still being built.
    static const auto table = eng::MakeInvokeTable<RateAppWindowCtrl>(
        {{"OnClickRateButton", &RateAppWindowCtrl::OnClickRateButton},
         {"OnClickOKButton", &RateAppWindowCtrl::OnClickOKButton}},
        StarRatingWindowCtrl::GetInvokeTable());
    return &table;
}

const eng::FieldTable& RateAppWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<RateAppWindowCtrl>().Base<StarRatingWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(RateAppWindowCtrl);

// ---------------------------------------------------------------- star click

void StarClickWindowCtrl::Awake() {
    StarRatingWindowCtrl::Awake();
    instance = this;
}

void StarClickWindowCtrl::OnHighRating() {
    // Asks for the in-app review where the rate window opens a web page. Without the controller,
    // the rating carries on and only the request is skipped.
    if (InAppReviewController* review = InAppReviewController::instance.Get()) review->ShowRequestReview();
}

void StarClickWindowCtrl::OnFirstRating() {
    // Unlocks the vehicle first and then stores the same index as vehicle_index, so the stored
    // choice refers to an unlocked vehicle.
    Utils::UnlockVehicle(rewardVehicleIndex);
    LocalStore::SetData("vehicle_index", rewardVehicleIndex);
}

std::string StarClickWindowCtrl::StarEventName(int starIndex) const {
    // Counts from one: the fifth star, index 4, gives rate_app_5_star.
    return "rate_app_" + std::to_string(starIndex + 1) + "_star";
}

void StarClickWindowCtrl::OnDestroy() {
    Forget(this);
    StarRatingWindowCtrl::OnDestroy();
}

const eng::FieldTable& StarClickWindowCtrl::Fields() {
    // Adds no fields of its own; RateStars and the others come in through the StarRatingWindowCtrl
    // base.
    static const eng::FieldTable table = eng::FieldsOf<StarClickWindowCtrl>().Base<StarRatingWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(StarClickWindowCtrl);

// ---------------------------------------------------------------- share

std::string ShareAppWindowCtrl::ShareText() {
    return "Play this strategic military game for free. Get Ravelin from the link below. \n\nEnjoy! \n" +
           eng::Settings::Get(storeLinkSetting, "");
}

void ShareAppWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
    // The subscription below reports changes only, so the starting state is read here. Without it,
    // a window that opens in focus could wait for a focus event that has no reason to come.
    isFocus = eng::AppFocus::focused();
    eng::Handle<ShareAppWindowCtrl> self(this);
    // The callback goes through a handle, and the subscription carries this object's Id so that
    // OnDestroy can remove it by owner.
    eng::AppFocus::OnChanged().Subscribe([self](bool focused) {
        if (ShareAppWindowCtrl* w = self.Get()) w->OnApplicationFocus(focused);
    }, Id());
}

void ShareAppWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    ClosableWindowCtrl::SetOptions(std::move(o));
    _rewardCount = ConfigReward("SHARE_APP_REWARD");
    // The number on screen and the amount paid later come from the same _rewardCount, so they
    // cannot drift apart.
    CommonUI::SetText(RewardCountText, std::to_string(_rewardCount));
}

void ShareAppWindowCtrl::OnClickShareButton() {
    CommonUI::Track("share_button_inside_window");
    // A routine still waiting for focus would otherwise be joined by a second one, and both would
    // pay. The tap itself has already been tracked.
    if (isProcessing) return;
    StartRoutine(ShareTextInAnroid());
}

eng::Routine ShareAppWindowCtrl::ShareTextInAnroid() {
    // Set before the first suspension, so the check in OnClickShareButton holds for the whole
    // wait.
    isProcessing = true;
    // The desktop's share sheet: the text goes to the clipboard.
    Clipboard::CopyToClipboard(ShareText());
    if (UIController* ui = UIController::instance.Get())
        ui->ShowMessageWindow("The invitation and the link are on your clipboard: paste them to a friend!", 2.0f);
    co_await eng::NextFrame{};
    // If the player has switched to another program, the routine rests here until
    // OnApplicationFocus reports the return. If focus was never lost, the condition is already
    // true and the reward follows without further waiting.
    co_await eng::WaitUntil{[this] { return isFocus; }};
    isProcessing = false;
    PayThroughRewards(_rewardCount);
    RefreshMainMenu();
    // Comes last because Close is what stores the shared flag and refreshes the menu against it.
    Close();
}

void ShareAppWindowCtrl::Close() {
    ClosableWindowCtrl::Close();
    SetFlag(sharedKey);
    // The menu hides its share button by the flag, which is set only now.
    RefreshMainMenu();
}

void ShareAppWindowCtrl::OnDestroy() {
    // Uses the same Id that was given to Subscribe in Awake, so only this window's focus callback
    // is dropped.
    eng::AppFocus::OnChanged().UnsubscribeOwner(Id());
    Forget(this);
    ClosableWindowCtrl::OnDestroy();
}

const eng::InvokeTable* ShareAppWindowCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<ShareAppWindowCtrl>(
        {{"OnClickShareButton", &ShareAppWindowCtrl::OnClickShareButton}}, &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& ShareAppWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ShareAppWindowCtrl>()
                                             .Base<ClosableWindowCtrl>()
                                             .Add("RewardCountText", &ShareAppWindowCtrl::RewardCountText);
    return table;
}
PARKHAVEN_COMPONENT(ShareAppWindowCtrl);

// ---------------------------------------------------------------- social

namespace {
constexpr const char* facebookKey = "facebook_subscribed";
constexpr const char* youtubeKey = "youtube_subscribed";
constexpr const char* instagramKey = "instagram_subscribed";
} // namespace

void SocialMediaWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void SocialMediaWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    ClosableWindowCtrl::SetOptions(std::move(o));
    Refresh();
}

// Hides the button of each page already followed, and closes the window once all three flags are
// set. SetOptions calls it too, so opening the window with everything followed closes it straight
// away.
void SocialMediaWindowCtrl::Refresh() {
    auto show = [](const eng::Handle<eng::GameObject>& b, const char* key) {
        if (eng::GameObject* go = b.Get()) go->SetActive(!Flag(key));
    };
    show(FacebookButton, facebookKey);
    show(YoutubeButton, youtubeKey);
    show(InstagramButton, instagramKey);
    if (Flag(facebookKey) && Flag(youtubeKey) && Flag(instagramKey)) Close();
}

// The flag string has three jobs: it guards the reward, is stored as the record of the follow, and
// names the tracked event. Changing it would make past followers eligible for the coins again.
void SocialMediaWindowCtrl::Follow(const char* flag, const char* pageSetting) {
    // A second tap before the button hides must not pay again.
    if (!Flag(flag)) {
        PayThroughRewards(followCoins);
        CommonUI::OpenWebAddress(pageSetting);
        SetFlag(flag);
        CommonUI::Track(flag);
        RefreshMainMenu();
    }
    // Runs for a repeated tap as well, so a button still on screen is hidden even when nothing is
    // paid.
    Refresh();
}

// The second argument is the name of a setting, not an address; the page itself can change without
// touching this code.
void SocialMediaWindowCtrl::OnClickFacebookButton() { Follow(facebookKey, "facebook_url"); }
void SocialMediaWindowCtrl::OnClickYoutubeButton() { Follow(youtubeKey, "youtube_url"); }
void SocialMediaWindowCtrl::OnClickInstagramButton() { Follow(instagramKey, "instagram_url"); }

void SocialMediaWindowCtrl::OnDestroy() {
    Forget(this);
    ClosableWindowCtrl::OnDestroy();
}

const eng::InvokeTable* SocialMediaWindowCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<SocialMediaWindowCtrl>(
        {{"OnClickFacebookButton", &SocialMediaWindowCtrl::OnClickFacebookButton},
         {"OnClickYoutubeButton", &SocialMediaWindowCtrl::OnClickYoutubeButton},
         {"OnClickInstagramButton", &SocialMediaWindowCtrl::OnClickInstagramButton},
         {"OnClickCloseButton", &SocialMediaWindowCtrl::OnClickCloseButton}},
        &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& SocialMediaWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SocialMediaWindowCtrl>()
                                             .Base<ClosableWindowCtrl>()
                                             .Add("YoutubeButton", &SocialMediaWindowCtrl::YoutubeButton)
                                             .Add("FacebookButton", &SocialMediaWindowCtrl::FacebookButton)
                                             .Add("InstagramButton", &SocialMediaWindowCtrl::InstagramButton);
    return table;
}
PARKHAVEN_COMPONENT(SocialMediaWindowCtrl);

// ---------------------------------------------------------------- feedback

void FeedbackWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void FeedbackWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    ClosableWindowCtrl::SetOptions(std::move(o));
    // Removes any text left from an earlier opening.
    if (eng::InputField* field = InputField.Get()) field->SetText("");
}

void FeedbackWindowCtrl::OnClickPostButton() {
    eng::InputField* field = InputField.Get();
    // Only a completely empty field is refused; a single space counts as text and is sent.
    if (!field || field->text().empty()) return;
    // Must come before the field is cleared, since the message is read from the field here. The
    // window stays open afterwards, so another message can follow.
    Slackbot::Send(field->text(), true);
    field->SetText("");
    CommonUI::Track("post_feedback");
}

void FeedbackWindowCtrl::OnClickBackButton() {
    // This window closes before the next one is requested. Without a UIController it still closes,
    // and nothing takes its place.
    Close();
    if (UIController* ui = UIController::instance.Get()) ui->ShowSettingsWindow();
}

void FeedbackWindowCtrl::OnClickHomeButton() {
    Close();
    if (UIController* ui = UIController::instance.Get()) ui->ShowMainMenuWindow();
}

void FeedbackWindowCtrl::OnDestroy() {
    Forget(this);
    ClosableWindowCtrl::OnDestroy();
}

const eng::InvokeTable* FeedbackWindowCtrl::GetInvokeTable() const {
    // Maps handler names to methods. The post, home and back names are added here, and the
    // ClosableWindowCtrl table is supplied as the base.
    static const auto table = eng::MakeInvokeTable<FeedbackWindowCtrl>(
        {{"OnClickPostButton", &FeedbackWindowCtrl::OnClickPostButton},
         {"OnClickHomeButton", &FeedbackWindowCtrl::OnClickHomeButton},
         {"OnClickBackButton", &FeedbackWindowCtrl::OnClickBackButton}},
        &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& FeedbackWindowCtrl::Fields() {
    static const eng::FieldTable table =
        eng::FieldsOf<FeedbackWindowCtrl>().Base<ClosableWindowCtrl>().Add("InputField", &FeedbackWindowCtrl::InputField);
    return table;
}
PARKHAVEN_COMPONENT(FeedbackWindowCtrl);
