#pragma once
// A button's attention decoration: a badge with a text, a glow and a shine
// sweeping over the button. Each part is optional; all start hidden.
#include <string>

#include "engine/templates/fields.h"

namespace eng {
class Text;
}

// A highlight that pulses over its object while enabled (game time): the
// alpha of the graphic on this object goes 0 -> peakAlpha -> 0 every period.
class ShineEffectCtrl : public eng::Component {
public:
    float period = 1.6f;    // seconds per sweep
    float peakAlpha = 0.55f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static const eng::FieldTable& Fields();

private:
    float _time = 0.0f;
};

class NotifyButtonCtrl : public eng::Component {
public:
    eng::Handle<eng::GameObject> NotificationComponent;
    eng::Handle<eng::GameObject> Glow;
    eng::Handle<eng::Text> NotificationText;
    eng::Handle<ShineEffectCtrl> Shine;

    // Every part that is set: badge and glow active = isTrue, text = text,
    // shine enabled = isTrue.
    void ShowNotificationComponent(bool isTrue, const std::string& text);

    void Awake() override;

    static const eng::FieldTable& Fields();
};
