#pragma once
// Small information windows, each a new object per show unless noted.
//
// LoadingWindowCtrl: a brief loading screen on the popup layer that closes
// itself 0.8 s (game time) after it opens; its callback runs once, when it
// closes, whoever closes it.
//
// NewFeatureWindowCtrl: a feature announcement; picture, headline and
// description each show only when their text is not empty.
//
// ProfileWindowCtrl ("profile_window", kept): rank and an editable nickname.
// OK takes the field's text trimmed, without markup, at most
// NicknameMaxLength characters; an empty result changes nothing and keeps
// the window open. Otherwise the nickname is stored and saved at once,
// "nickname_change" is recorded and the window goes home.
//
// LoginWindowCtrl: a user-name field; the login button does nothing with an
// empty field (nothing opens this window in the game).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/timers.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/WindowOptions.h"

namespace eng {
class Image;
class InputField;
class Text;
} // namespace eng

class LoadingWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<LoadingWindowCtrl> instance;
    static constexpr float CloseAfterSeconds = 0.8f;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Close() override;
    // Runs the callback if it has not run yet.
    void OnCallbackAction();

    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();

private:
    std::shared_ptr<LoadingWindowOptions> _options;
    eng::TimerHandle _closeTimer;
};

class NewFeatureWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<NewFeatureWindowCtrl> instance;
    eng::Handle<eng::Image> Thumb;
    eng::Handle<eng::Text> TitleText;
    eng::Handle<eng::Text> HeadLineText;
    eng::Handle<eng::Text> DescriptionText;

    void SetOptions(ClosableWindowOptionsPtr options) override;

    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();

private:
    std::shared_ptr<NewFeatureWindowOptions> _options;
};

class ProfileWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<ProfileWindowCtrl> instance;
    static constexpr size_t NicknameMaxLength = 16; // characters
    eng::Handle<eng::Text> RankText;
    eng::Handle<eng::InputField> NicknameInputField;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Close() override;
    void OnClickOKButton();

    // The nickname as it is stored: markup tags and angle brackets removed,
    // control characters dropped, spaces trimmed, cut to NicknameMaxLength
    // characters (whole UTF-8 characters).
    static std::string SanitizeNickname(std::string_view raw);

    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};

class LoginWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<LoginWindowCtrl> instance;
    eng::Handle<eng::InputField> UserNameInputField;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Close() override;
    void OnClickLoginButton();

    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};
