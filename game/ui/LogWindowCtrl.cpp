/*
 * Runs a short message window on top of the closable window base. SetOptions writes the text and
 * starts the real-time close; the close button stops the window's routines first and then takes
 * the same path through Close.
 */
#include "ui/LogWindowCtrl.h"

#include "engine/ui/text.h"
#include "ui/CommonUIHelpers.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/VillageWindowCtrl.h"
#include "ui/WindowOptions.h"

eng::Handle<LogWindowCtrl> LogWindowCtrl::instance;

void LogWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void LogWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    // A newer window may already have taken `instance`, so a dying one clears it only while it is
    // still the holder.
    if (instance.Get() == this) instance.Reset();
}

void LogWindowCtrl::SetOptions(ClosableWindowOptionsPtr newOptions) {
    ClosableWindowCtrl::SetOptions(std::move(newOptions));
    auto o = OptionsAs<LogWindowOptions>(options);
    // Without LogWindowOptions the old text stays and no timed close is started here.
    if (!o) return;
    CommonUI::SetText(LogText, o->message);
    CloseInRealTime(o->time);
}

void LogWindowCtrl::OnClickCloseButton() {
    StopAllRoutines();
    Close();
}

void LogWindowCtrl::Close() {
    ClosableWindowCtrl::Close();
    if (CommonUI::IsOpen<VillageWindowCtrl>()) VillageWindowCtrl::instance.Get()->InitUI();
    // The qualified name bypasses any override in the HUD class and runs the base's InitUI.
    if (CommonUI::IsOpen<GameOverlayWindowCtrl>()) GameOverlayWindowCtrl::instance.Get()->ClosableWindowCtrl::InitUI();
}

const eng::InvokeTable* LogWindowCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<LogWindowCtrl>(
        {{"OnClickCloseButton", &LogWindowCtrl::OnClickCloseButton}}, &WindowInvokeTable());
    return &table;
}

const eng::FieldTable& LogWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<LogWindowCtrl>()
        .Base<ClosableWindowCtrl>()
        .Add("LogText", &LogWindowCtrl::LogText);
    return table;
}

PARKHAVEN_COMPONENT(LogWindowCtrl);
