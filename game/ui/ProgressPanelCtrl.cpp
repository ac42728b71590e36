/*
 * Draws a progress bar by setting the width of a filler rectangle, at once or through a tween, and
 * writes the matching percent label. SetProgress limits the value once and uses it for both, and
 * the stored tween lets a new value replace an animation still running.
 */
#include "ui/ProgressPanelCtrl.h"

#include <algorithm>
#include <cmath>

#include "core/Utils.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

std::string ProgressPanelCtrl::PercentText(float val) {
    // The cast below drops the fraction instead of rounding, so 0.999 reads "99%".
    val = std::clamp(val, 0.0f, 1.0f);
    return std::to_string(static_cast<int>(val * 100.0f)) + "%";
}

void ProgressPanelCtrl::SetProgress(float val, bool animation) {
    // std::clamp returns NaN unchanged, since its comparisons are false, so a 0/0 fraction has to
    // be caught before it.
    if (std::isnan(val)) val = 0.0f;
    val = std::clamp(val, 0.0f, 1.0f);
    if (eng::RectTransform* filler = ProgressFiller.Get()) {
        const glm::vec2 target{val * fillerFullWidth, filler->sizeDelta.y};
        // Stopped even when the new value is not animated: a tween still running would overwrite
        // the new width.
        _sizeTween.Kill();
        if (animation) {
            eng::Handle<eng::RectTransform> h(filler);
            _sizeTween = eng::Tweens::To<glm::vec2>(
                [h] { return h ? h->sizeDelta : glm::vec2(0.0f); },
                [h](const glm::vec2& v) {
                    if (h) h->sizeDelta = v;
                },
                target, 1.0f, filler->Id());
        } else {
            filler->sizeDelta = target;
        }
    }
    // The label shows the final percent at once, also while the bar is still moving.
    if (eng::Text* label = PercentageText.Get()) Utils::ChangeText(label, PercentText(val));
}

void ProgressPanelCtrl::SetText(const std::string& text) {
    if (eng::Text* label = Text.Get()) Utils::ChangeText(label, text);
}

const eng::FieldTable& ProgressPanelCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ProgressPanelCtrl>()
        .Add("ProgressFiller", &ProgressPanelCtrl::ProgressFiller)
        .Add("Text", &ProgressPanelCtrl::Text)
        .Add("PercentageText", &ProgressPanelCtrl::PercentageText)
        .Add("fillerFullWidth", &ProgressPanelCtrl::fillerFullWidth).Range(0, 10000);
    return table;
}

PARKHAVEN_COMPONENT(ProgressPanelCtrl);
