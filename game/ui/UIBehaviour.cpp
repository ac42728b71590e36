/*
 * The shared element behaviour: small layout and window helpers that subclasses call, and a
 * start-up pass that attaches localisation to text labels.
 */
#include "ui/UIBehaviour.h"

#include "config/__Config.h"
#include "core/LocalizationLabel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/ClosableWindowCtrl.h"

void UIBehaviour::SetData(UIBehaviourOptionsPtr) {}

void UIBehaviour::Recenter() {
    if (auto* rt = GetComponent<eng::RectTransform>()) rt->anchoredPosition = {0.0f, 0.0f};
}

void UIBehaviour::MoveUp() { transform()->SetAsLastSibling(); }

void UIBehaviour::CloseParentWindow() {
    if (auto* window = GetComponentInParent<ClosableWindowCtrl>()) window->Close();
}

void UIBehaviour::Start() {
    // A subclass that overrides Start has to call this one, or its labels stay without
    // localisation.
    if (!__Config::localizationEnabled) return;
    // Nested elements run this pass over the same labels, so the component check prevents a second
    // one.
    for (eng::Text* text : gameObject()->GetComponentsInChildren<eng::Text>(true))
        if (!text->gameObject()->GetComponent<LocalizationLabel>()) text->gameObject()->AddComponent<LocalizationLabel>();
}

const eng::FieldTable& UIBehaviour::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<UIBehaviour>();
    return table;
}
