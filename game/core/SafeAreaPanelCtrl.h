#pragma once
// Fits a UI panel to the screen's safe area (the part not covered by notches
// and rounded corners): the panel's anchors become the safe rectangle as
// fractions of the screen. Fitted on Awake and again whenever the screen
// changes while the component is enabled (the desktop's safe area is the
// whole window, so a window resize is the change). The four notch fillers
// are switched on at Awake.
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/templates/fields.h"
#include "engine/ui/rect_transform.h"

class SafeAreaPanelCtrl : public eng::Component {
public:
    eng::Handle<eng::GameObject> NotchFillerLeft;
    eng::Handle<eng::GameObject> NotchFillerRight;
    eng::Handle<eng::GameObject> NotchFillerTop;
    eng::Handle<eng::GameObject> NotchFillerBottom;

    // safeArea in screen pixels (x, y, width, height; origin bottom-left).
    // Nothing happens without a layout rectangle or on an empty screen.
    void RefreshPanel(const eng::Rect& safeArea);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    static const eng::FieldTable& Fields();

private:
    eng::Handle<eng::RectTransform> _rectTransform;
    uint64_t _screenVersion = 0;
};
