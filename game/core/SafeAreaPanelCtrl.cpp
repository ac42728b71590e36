/*
 * Turns the screen's safe rectangle into panel anchors. Awake, OnEnable and Update all compare or
 * record the same screen version, so the panel is refitted only after the screen has changed.
 */
#include "core/SafeAreaPanelCtrl.h"

#include <algorithm>

#include "engine/render/screen.h"

const eng::FieldTable& SafeAreaPanelCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SafeAreaPanelCtrl>()
                                             .Add("NotchFillerLeft", &SafeAreaPanelCtrl::NotchFillerLeft)
                                             .Add("NotchFillerRight", &SafeAreaPanelCtrl::NotchFillerRight)
                                             .Add("NotchFillerTop", &SafeAreaPanelCtrl::NotchFillerTop)
                                             .Add("NotchFillerBottom", &SafeAreaPanelCtrl::NotchFillerBottom);
    return table;
}
PARKHAVEN_COMPONENT(SafeAreaPanelCtrl);

void SafeAreaPanelCtrl::Awake() {
    // Must come before RefreshPanel, which does nothing while this handle is empty.
    _rectTransform = GetComponent<eng::RectTransform>();
    RefreshPanel(eng::Screen::safeArea());
    // Recording the version here spares OnEnable and Update a second fit of the same screen.
    _screenVersion = eng::Screen::sizeVersion();
    for (auto* filler : {&NotchFillerLeft, &NotchFillerRight, &NotchFillerTop, &NotchFillerBottom})
        if (eng::GameObject* go = filler->Get()) go->SetActive(true);
}

void SafeAreaPanelCtrl::OnEnable() {
    // Changes while disabled were missed: fit again.
    if (_screenVersion != eng::Screen::sizeVersion()) {
        RefreshPanel(eng::Screen::safeArea());
        _screenVersion = eng::Screen::sizeVersion();
    }
}

void SafeAreaPanelCtrl::Update() {
    if (_screenVersion == eng::Screen::sizeVersion()) return;
    _screenVersion = eng::Screen::sizeVersion();
    RefreshPanel(eng::Screen::safeArea());
}

void SafeAreaPanelCtrl::RefreshPanel(const eng::Rect& safeArea) {
    eng::RectTransform* rt = _rectTransform.Get();
    const float w = float(eng::Screen::width()), h = float(eng::Screen::height());
    // A screen without width or height would make the divisions below meaningless, so the old
    // anchors stay.
    if (!rt || w <= 0.0f || h <= 0.0f) return;
    auto clamp01 = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    // On a 2000 x 1000 screen, a safe area at x 100, y 0, sized 1800 x 1000, gives anchorMin
    // (0.05, 0) and anchorMax (0.95, 1). Clamping keeps the panel on the screen if the area
    // reaches past its edge.
    rt->anchorMin = {clamp01(safeArea.x / w), clamp01(safeArea.y / h)};
    rt->anchorMax = {clamp01((safeArea.x + safeArea.width) / w), clamp01((safeArea.y + safeArea.height) / h)};
}
