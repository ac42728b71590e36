/*
 * Runs four small windows: a self-closing loading screen, a feature notice, a nickname editor and
 * a login form. Each opening goes through SetOptions, which lets the base store the options before
 * they are read back as the window's own type or the controls are filled. Buttons then arrive by
 * name through the invoke tables, and the field tables bind named controls to members. Each class
 * also keeps a static handle to its current window, set on Awake or on opening and cleared on
 * destruction.
 */
#include "ui/InfoWindowsCtrl.h"

#include "core/LocalStore.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "ui/CommonUIHelpers.h"
#include "ui/UIController.h"

// ---- loading ----

eng::Handle<LoadingWindowCtrl> LoadingWindowCtrl::instance;

void LoadingWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void LoadingWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    _closeTimer.Cancel();
    // A newer window may already have taken `instance` in its Awake, so only the window it still
    // names clears it.
    if (instance.Get() == this) instance.Reset();
}

// Restarts the countdown on every call: the old timer is cancelled first, so a window set up twice
// gets its full 0.8 s from the second call. The timer captures a handle instead of `this`, and
// closes only a window that still exists and is active.
void LoadingWindowCtrl::SetOptions(ClosableWindowOptionsPtr newOptions) {
    ClosableWindowCtrl::SetOptions(std::move(newOptions));
    _options = OptionsAs<LoadingWindowOptions>(options);
    _closeTimer.Cancel();
    eng::Handle<LoadingWindowCtrl> self(this);
    _closeTimer = eng::Timers::After(CloseAfterSeconds, [self] {
        if (LoadingWindowCtrl* w = self.Get(); w && w->IsActive()) w->Close();
    });
}

// The timer goes first so an early close is not followed by a timed one. The callback comes last,
// after the base has closed the window, so it may open another window or destroy this one: no
// member is touched after it.
void LoadingWindowCtrl::Close() {
    _closeTimer.Cancel();
    ClosableWindowCtrl::Close();
    OnCallbackAction();
}

void LoadingWindowCtrl::OnCallbackAction() {
    // Taken out first: the callback runs once even if it closes this window.
    auto o = _options;
    if (!o || !o->callback) return;
    WindowCallback callback = std::move(o->callback);
    // Moving from a callable need not leave it empty, so it is cleared explicitly; a second Close
    // then stops at the check above.
    o->callback = nullptr;
    callback();
}

const eng::FieldTable& LoadingWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<LoadingWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}

PARKHAVEN_COMPONENT(LoadingWindowCtrl);

// ---- new feature ----

eng::Handle<NewFeatureWindowCtrl> NewFeatureWindowCtrl::instance;

void NewFeatureWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void NewFeatureWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    if (instance.Get() == this) instance.Reset();
}

void NewFeatureWindowCtrl::SetOptions(ClosableWindowOptionsPtr newOptions) {
    ClosableWindowCtrl::SetOptions(std::move(newOptions));
    _options = OptionsAs<NewFeatureWindowOptions>(options);
    // Without options of this type the picture and texts stay as they were.
    if (!_options) return;
    if (eng::Image* thumb = Thumb.Get()) {
        UIController* ui = UIController::instance.Get();
        thumb->sprite = ui ? ui->GetSpriteByName(_options->thumb) : nullptr;
        // Set both ways, so a picture hidden by one set-up comes back when a later one names a
        // thumb.
        thumb->gameObject()->SetActive(!_options->thumb.empty());
    }
    CommonUI::SetText(TitleText, _options->title);
    CommonUI::SetText(HeadLineText, _options->headLine);
    CommonUI::SetText(DescriptionText, _options->descriptions);
    if (eng::Text* t = HeadLineText.Get()) t->gameObject()->SetActive(!_options->headLine.empty());
    if (eng::Text* t = DescriptionText.Get()) t->gameObject()->SetActive(!_options->descriptions.empty());
}

const eng::FieldTable& NewFeatureWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<NewFeatureWindowCtrl>()
        .Base<ClosableWindowCtrl>()
        .Add("Thumb", &NewFeatureWindowCtrl::Thumb)
        .Add("TitleText", &NewFeatureWindowCtrl::TitleText)
        .Add("HeadLineText", &NewFeatureWindowCtrl::HeadLineText)
        .Add("DescriptionText", &NewFeatureWindowCtrl::DescriptionText);
    return table;
}

PARKHAVEN_COMPONENT(NewFeatureWindowCtrl);

// ---- profile ----

eng::Handle<ProfileWindowCtrl> ProfileWindowCtrl::instance;

void ProfileWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    if (instance.Get() == this) instance.Reset();
}

// `instance` is set here and not in Awake, so it stays empty until the window is first opened.
// Each opening reloads rank and nickname from the store, which discards an edit left unconfirmed
// last time.
void ProfileWindowCtrl::SetOptions(ClosableWindowOptionsPtr newOptions) {
    instance = this;
    ClosableWindowCtrl::SetOptions(std::move(newOptions));
    if (!LocalStore::instance) return;
    const StoreData& record = LocalStore::instance->storeData;
    CommonUI::SetText(RankText, std::to_string(record.currentRank));
    if (eng::InputField* field = NicknameInputField.Get()) field->SetTextWithoutNotify(record.nickname);
}

void ProfileWindowCtrl::Close() { ClosableWindowCtrl::Close(); }

// Works in three passes: strip markup and control bytes, trim spaces, then cut by characters and
// trim again. For example, " <b>Bob</b> " becomes "Bob", and "a<b" becomes "ab", because an
// unclosed bracket is dropped alone.
std::string ProfileWindowCtrl::SanitizeNickname(std::string_view raw) {
    // Drop <...> tags (rich-text markup) and any stray angle bracket.
    std::string noTags;
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '<') {
            const size_t close = raw.find('>', i + 1);
            // Lands on the closing bracket; the loop's own increment then steps past it.
            if (close != std::string_view::npos) i = close;
            continue;
        }
        if (c == '>') continue;
        // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be
        // negative, compare below 0x20 and be dropped.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) continue;
        noTags += c;
    }
    const size_t first = noTags.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    const size_t last = noTags.find_last_not_of(' ');
    std::string trimmed = noTags.substr(first, last - first + 1);
    // Cut after NicknameMaxLength characters, never inside one.
    size_t chars = 0, i = 0;
    while (i < trimmed.size()) {
        if (chars == NicknameMaxLength) {
            trimmed.resize(i);
            break;
        }
        const unsigned char lead = static_cast<unsigned char>(trimmed[i]);
        // The lead byte's high bits give the sequence length: 0xC3 >> 5 is 0x6, so two bytes; 0xE2
        // >> 4 is 0xe, so three. A stray continuation byte counts as one character, so the loop
        // always advances.
        size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 1;
        i += len;
        ++chars;
    }
    // The cut can expose a space: fifteen letters, a space and more text are cut to sixteen
    // characters, and this leaves the fifteen letters.
    const size_t end = trimmed.find_last_not_of(' ');
    return end == std::string::npos ? "" : trimmed.substr(0, end + 1);
}

void ProfileWindowCtrl::OnClickOKButton() {
    eng::InputField* field = NicknameInputField.Get();
    if (!field || !LocalStore::instance) return;
    const std::string nickname = SanitizeNickname(field->text());
    if (nickname.empty()) return;
    LocalStore::instance->storeData.nickname = nickname;
    // Saved now: a crash or a quit before the next counter change keeps it.
    LocalStore::instance->SaveStoreData();
    CommonUI::Track("nickname_change");
    OnClickHomeButton();
}

// Built once on first use and shared by all instances. Chaining to the window table keeps the
// base's handler names reachable, and the string is the lookup key, so renaming it breaks whatever
// calls the handler by name.
const eng::InvokeTable* ProfileWindowCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<ProfileWindowCtrl>(
        {{"OnClickOKButton", &ProfileWindowCtrl::OnClickOKButton}}, &WindowInvokeTable());
    return &table;
}

const eng::FieldTable& ProfileWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ProfileWindowCtrl>()
        .Base<ClosableWindowCtrl>()
        .Add("RankText", &ProfileWindowCtrl::RankText)
        .Add("NicknameInputField", &ProfileWindowCtrl::NicknameInputField);
    return table;
}

PARKHAVEN_COMPONENT(ProfileWindowCtrl);

// ---- login ----

eng::Handle<LoginWindowCtrl> LoginWindowCtrl::instance;

void LoginWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    if (instance.Get() == this) instance.Reset();
}

void LoginWindowCtrl::SetOptions(ClosableWindowOptionsPtr newOptions) {
    instance = this;
    ClosableWindowCtrl::SetOptions(std::move(newOptions));
}

void LoginWindowCtrl::Close() { ClosableWindowCtrl::Close(); }

// Only emptiness is tested; the text is neither cleaned nor stored, so a single space is accepted.
void LoginWindowCtrl::OnClickLoginButton() {
    eng::InputField* field = UserNameInputField.Get();
    if (!field || field->text().empty()) return;
    // No account service exists; a name is accepted and the window closes.
    Close();
}

const eng::InvokeTable* LoginWindowCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<LoginWindowCtrl>(
        {{"OnClickLoginButton", &LoginWindowCtrl::OnClickLoginButton}}, &WindowInvokeTable());
    return &table;
}

const eng::FieldTable& LoginWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<LoginWindowCtrl>()
        .Base<ClosableWindowCtrl>()
        .Add("UserNameInputField", &LoginWindowCtrl::UserNameInputField);
    return table;
}

PARKHAVEN_COMPONENT(LoginWindowCtrl);
