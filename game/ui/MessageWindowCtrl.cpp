/*
 * Two windows that fill their texts from an options record, after the base window has done its own
 * set-up. The message window starts its real-time close in that set-up, while the alert keeps its
 * record, because the button callbacks are needed only when a click arrives. Each class has its
 * own `instance`, set on waking to the newest object and cleared only by the object it names.
 */
#include "ui/MessageWindowCtrl.h"

#include "engine/ui/text.h"

// ---- message ----

eng::Handle<MessageWindowCtrl> MessageWindowCtrl::instance;

void MessageWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void MessageWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    // A later window may have taken over `instance`; destroying an older one must not clear the
    // reference to it.
    if (instance.Get() == this) instance.Reset();
}

void MessageWindowCtrl::SetOptions(ClosableWindowOptionsPtr newOptions) {
    ClosableWindowCtrl::SetOptions(std::move(newOptions));
    auto o = OptionsAs<MessageWindowOptions>(options);
    // A record of another type leaves the old text in place and starts no timed close.
    if (!o) return;
    if (eng::Text* text = MessageText.Get()) text->text = o->message;
    CloseInRealTime(o->time);
}

void MessageWindowCtrl::InitUI() {}

void MessageWindowCtrl::OnClickCloseButton() {
    // Routines running on this window end before it closes, so none of them acts on it afterwards.
    StopAllRoutines();
    Close();
}

const eng::InvokeTable* MessageWindowCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<MessageWindowCtrl>(
        {{"OnClickCloseButton", &MessageWindowCtrl::OnClickCloseButton}}, &WindowInvokeTable());
    return &table;
}

const eng::FieldTable& MessageWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<MessageWindowCtrl>()
        .Base<ClosableWindowCtrl>()
        .Add("MessageText", &MessageWindowCtrl::MessageText);
    return table;
}

// ---- alert ----

eng::Handle<AlertWindowCtrl> AlertWindowCtrl::instance;

void AlertWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void AlertWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    if (instance.Get() == this) instance.Reset();
}

void AlertWindowCtrl::SetOptions(ClosableWindowOptionsPtr newOptions) {
    ClosableWindowCtrl::SetOptions(std::move(newOptions));
    // Null when the record is of another type: the texts then keep their old values and both
    // buttons merely close the window.
    _options = OptionsAs<AlertWindowOptions>(options);
    if (!_options) return;
    if (eng::Text* t = TitleText.Get()) t->text = _options->alerttitle;
    if (eng::Text* t = MessageText.Get()) t->text = _options->message;
    if (eng::Text* t = Button1Text.Get()) t->text = _options->button1String;
    if (eng::Text* t = Button2Text.Get()) t->text = _options->button2String;
    if (eng::GameObject* close = CloseButton.Get()) close->SetActive(_options->enableCloseButton);
}

void AlertWindowCtrl::OnClickButton1() {
    // The callback may open another alert; keep this one's record alive.
    auto o = _options;
    // A button without a callback is allowed and works as a plain close. The callback runs while
    // this alert is still open, since Close comes after it.
    if (o && o->button1Callback) o->button1Callback();
    Close();
}

void AlertWindowCtrl::OnClickButton2() {
    auto o = _options;
    if (o && o->button2Callback) o->button2Callback();
    Close();
}

void AlertWindowCtrl::OnClickCloseButton() { Close(); }

const eng::InvokeTable* AlertWindowCtrl::GetInvokeTable() const {
    // Built once, on the first call, and shared by all alerts. The names are strings, so renaming
    // a handler here means changing whatever refers to it by name as well.
    static const auto table = eng::MakeInvokeTable<AlertWindowCtrl>(
        {{"OnClickButton1", &AlertWindowCtrl::OnClickButton1},
         {"OnClickButton2", &AlertWindowCtrl::OnClickButton2},
         {"OnClickCloseButton", &AlertWindowCtrl::OnClickCloseButton}},
        &WindowInvokeTable());
    return &table;
}

const eng::FieldTable& AlertWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<AlertWindowCtrl>()
        .Base<ClosableWindowCtrl>()
        .Add("TitleText", &AlertWindowCtrl::TitleText)
        .Add("MessageText", &AlertWindowCtrl::MessageText)
        .Add("Button1Text", &AlertWindowCtrl::Button1Text)
        .Add("Button2Text", &AlertWindowCtrl::Button2Text)
        .Add("CloseButton", &AlertWindowCtrl::CloseButton);
    return table;
}

PARKHAVEN_COMPONENT(MessageWindowCtrl);
PARKHAVEN_COMPONENT(AlertWindowCtrl);
