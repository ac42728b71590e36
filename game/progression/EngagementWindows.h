#pragma once
// Rating, sharing, social and feedback windows.
//
// Stored flags (preference ints 0/1): "rated_app" (a star or the rate
// button), "shared_app" (the share window closed, however),
// "facebook_subscribed", "youtube_subscribed", "instagram_subscribed".
//
// StarRatingWindowCtrl: the stars both rating windows share. A star press
// lights stars 0..i; from the fourth star (i >= 3) the window's high-rating
// action runs; "rated_app" is set; after 0.5 s of game time (a timer owned
// by the window) "Thank you for your rating!" shows for 2 s and the window
// closes. Only the first rating ever pays 300 coins (UpdateCoin, coins fly
// from the first star). A second press runs the whole handler again but
// pays nothing.
// RateAppWindowCtrl: high rating opens the "rating_store_url" page; usage
// event "rate_app_<i>_star". The rate button pays "RATE_APP_REWARD" through
// the reward collection only while the game was not yet rated.
// StarClickWindowCtrl: high rating starts the review flow; the first rating
// also unlocks vehicle 5 and selects it; usage event "rate_app_<i+1>_star".
// ShareAppWindowCtrl: a share copies the text and the "store_link_url"
// address to the clipboard (the desktop's share), says so, and pays
// "SHARE_APP_REWARD" once focus is back (at the earliest the next frame);
// presses while a share is under way are ignored.
// SocialMediaWindowCtrl: each follow opens its page and pays 100 coins once;
// the window closes when all three are followed.
// FeedbackWindowCtrl: a non-empty text goes to the chat service once and the
// field clears; back opens the settings, home the village.
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/timers.h"
#include "engine/render/color.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/WindowOptions.h"

namespace eng {
class Image;
class InputField;
class Text;
} // namespace eng

class StarRatingWindowCtrl : public ClosableWindowCtrl {
public:
    static constexpr int firstRatingCoins = 300;
    static constexpr const char* ratedKey = "rated_app";
    static constexpr const char* thanksMessage = "Thank you for your rating!";

    eng::Handle<eng::Text> RewardCountText;
    std::vector<eng::Handle<eng::Image>> RateStars;
    eng::Color RateStarInActiveColor{0.45f, 0.45f, 0.5f, 1.0f};

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Close() override;
    void OnClickRateStar(int starIndex);

    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

protected:
    virtual void OnHighRating() = 0;
    virtual void OnFirstRating() {}
    virtual std::string StarEventName(int starIndex) const = 0;
};

class RateAppWindowCtrl : public StarRatingWindowCtrl {
public:
    static constexpr const char* rateButtonPageSetting = "rate_store_url";
    static constexpr const char* starPageSetting = "rating_store_url";
    static eng::Handle<RateAppWindowCtrl> instance;
    int _rewardCount = 0;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void OnClickRateButton();
    void OnClickOKButton();

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

protected:
    void OnHighRating() override;
    std::string StarEventName(int starIndex) const override;
};

class StarClickWindowCtrl : public StarRatingWindowCtrl {
public:
    static constexpr int rewardVehicleIndex = 5;
    static eng::Handle<StarClickWindowCtrl> instance;

    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();

protected:
    void OnHighRating() override;
    void OnFirstRating() override;
    std::string StarEventName(int starIndex) const override;
};

class ShareAppWindowCtrl : public ClosableWindowCtrl {
public:
    static constexpr const char* storeLinkSetting = "store_link_url";
    static constexpr const char* sharedKey = "shared_app";
    static eng::Handle<ShareAppWindowCtrl> instance;

    eng::Handle<eng::Text> RewardCountText;
    int _rewardCount = 0;
    bool isFocus = true;
    bool isProcessing = false;

    // The text a share sends, with the store link at its end.
    static std::string ShareText();

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Close() override;
    void OnClickShareButton();
    void OnApplicationFocus(bool hasFocus) { isFocus = hasFocus; }

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    eng::Routine ShareTextInAnroid();
};

class SocialMediaWindowCtrl : public ClosableWindowCtrl {
public:
    static constexpr int followCoins = 100;
    static eng::Handle<SocialMediaWindowCtrl> instance;

    eng::Handle<eng::GameObject> YoutubeButton;
    eng::Handle<eng::GameObject> FacebookButton;
    eng::Handle<eng::GameObject> InstagramButton;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Refresh();
    void OnClickFacebookButton();
    void OnClickYoutubeButton();
    void OnClickInstagramButton();
    void OnClickCloseButton() { Close(); }

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    // Pays and opens the page only while `flag` is not yet set.
    void Follow(const char* flag, const char* pageSetting);
};

class FeedbackWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<FeedbackWindowCtrl> instance;
    eng::Handle<eng::InputField> InputField;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void OnClickPostButton();
    void OnClickHomeButton() override;
    void OnClickBackButton() override;

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};
