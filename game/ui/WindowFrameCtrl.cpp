/*
 * Applies the values a template set on the nested frame to the frame's own parts once, in Awake;
 * changing the fields later has no effect on what is shown.
 */
#include "ui/WindowFrameCtrl.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

void WindowFrameCtrl::Awake() {
    // An empty title leaves the label's existing text alone, and an unset handle skips just its
    // own part.
    if (eng::Text* text = TitleText.Get(); text && !title.empty()) text->text = title;
    if (eng::RectTransform* panel = Panel.Get()) panel->sizeDelta = panelSize;
    if (eng::GameObject* close = CloseButton.Get()) close->SetActive(showCloseButton);
}

const eng::FieldTable& WindowFrameCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<WindowFrameCtrl>()
        .Add("title", &WindowFrameCtrl::title)
        .Add("panelSize", &WindowFrameCtrl::panelSize)
        .Add("showCloseButton", &WindowFrameCtrl::showCloseButton)
        .Add("TitleText", &WindowFrameCtrl::TitleText)
        .Add("Panel", &WindowFrameCtrl::Panel)
        .Add("CloseButton", &WindowFrameCtrl::CloseButton);
    return table;
}

PARKHAVEN_COMPONENT(WindowFrameCtrl);
