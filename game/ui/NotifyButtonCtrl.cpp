/*
 * Decorates a button that wants attention. One call switches badge, glow, label and shine
 * together, and the shine then animates itself frame by frame through the alpha of its graphic.
 */
#include "ui/NotifyButtonCtrl.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

// Each pulse starts from transparent, wherever the last one stopped.
void ShineEffectCtrl::OnEnable() { _time = 0.0f; }

void ShineEffectCtrl::OnDisable() {
    // Update no longer runs once disabled, so without this the highlight would stay frozen at its
    // last alpha.
    if (auto* g = GetComponent<eng::Graphic>()) g->color.a = 0.0f;
}

void ShineEffectCtrl::Update() {
    auto* g = GetComponent<eng::Graphic>();
    // A zero period would make fmod and the division below yield NaN.
    if (!g || period <= 0.0f) return;
    // The remainder carries over, so the rhythm holds: 1.5 s plus a 0.2 s frame at period 1.6
    // gives 0.1 s.
    _time = std::fmod(_time + eng::Time::deltaTime(), period);
    const float phase = _time / period;
    // Half a sine wave: with peakAlpha 0.55, phase 0.25 gives about 0.39 and phase 0.5 the full
    // 0.55.
    g->color.a = peakAlpha * std::sin(phase * 3.14159265f);
}

const eng::FieldTable& ShineEffectCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ShineEffectCtrl>()
        .Add("period", &ShineEffectCtrl::period).Range(0.05, 60)
        .Add("peakAlpha", &ShineEffectCtrl::peakAlpha).Range(0, 1);
    return table;
}

void NotifyButtonCtrl::Awake() { ShowNotificationComponent(false, ""); }

void NotifyButtonCtrl::ShowNotificationComponent(bool isTrue, const std::string& text) {
    if (eng::GameObject* badge = NotificationComponent.Get()) badge->SetActive(isTrue);
    if (eng::GameObject* glow = Glow.Get()) glow->SetActive(isTrue);
    if (eng::Text* label = NotificationText.Get()) label->text = text;
    if (ShineEffectCtrl* shine = Shine.Get()) shine->SetEnabled(isTrue);
}

const eng::FieldTable& NotifyButtonCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<NotifyButtonCtrl>()
        .Add("NotificationComponent", &NotifyButtonCtrl::NotificationComponent)
        .Add("Glow", &NotifyButtonCtrl::Glow)
        .Add("NotificationText", &NotifyButtonCtrl::NotificationText)
        .Add("Shine", &NotifyButtonCtrl::Shine);
    return table;
}

PARKHAVEN_COMPONENT(ShineEffectCtrl);
PARKHAVEN_COMPONENT(NotifyButtonCtrl);
