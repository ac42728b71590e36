/*
 * Fills two kinds of speech bubble, a popup with a title and a cell list and a tooltip with one
 * text, and aligns each to one side of the point it marks. Both take their pivot from PivotFor and
 * call Recenter after it. The popup then fills its list, refreshes its layout and moves to its
 * world position last. It also keeps a shared handle to the popup filled most recently, which
 * OnDestroy clears.
 */
#include "ui/PopupComponentCtrl.h"

#include "engine/render/render_fields.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

eng::Handle<PopupComponentCtrl> PopupComponentCtrl::instance;

// The pivot lies on the edge facing the marked point: LEFT gives x = 1, the right edge, so the
// bubble extends to the left of its position. On false the output stays unwritten, so callers must
// not read it.
bool PopupComponentCtrl::PivotFor(Direction direction, glm::vec2& pivot) {
    switch (direction) {
    case Direction::LEFT: pivot = {1.0f, 0.5f}; return true;
    case Direction::RIGHT: pivot = {0.0f, 0.5f}; return true;
    case Direction::TOP: pivot = {0.5f, 0.0f}; return true;
    case Direction::BOTTOM: pivot = {0.5f, 1.0f}; return true;
    }
    return false;
}

void PopupComponentCtrl::SetData(UIBehaviourOptionsPtr data) {
    UIBehaviour::SetData(data);
    if (auto typed = OptionsAs<PopupComponentOptions>(data)) SetData(typed);
}

void PopupComponentCtrl::SetData(std::shared_ptr<PopupComponentOptions> data) {
    if (!data) return;
    instance = this;
    if (eng::Text* title = TitleText.Get()) {
        title->gameObject()->SetActive(!data->title.empty());
        title->text = data->title;
    }
    glm::vec2 pivot;
    auto* rt = GetComponent<eng::RectTransform>();
    if (PivotFor(data->direction, pivot)) {
        if (rt) rt->pivot = pivot;
        // The last arm needs no test for BOTTOM, because PivotFor has already turned away values
        // outside the four.
        std::shared_ptr<eng::Sprite> box = data->direction == Direction::LEFT    ? boxBubbleLeft
                                           : data->direction == Direction::RIGHT ? boxBubbleRight
                                           : data->direction == Direction::TOP   ? boxBubbleTop
                                                                                 : boxBubbleBottom;
        if (eng::Image* image = BoxImage.Get()) image->sprite = box;
    }
    Recenter();
    if (DataListComponentCtrl* list = DataList.Get()) list->SetData(data->listOptions);
    if (rt) rt->Refresh();
    // Placed after the list fill and the layout refresh, so no earlier step here can shift the
    // bubble off the requested point.
    transform()->SetPosition(data->position);
}

void PopupComponentCtrl::OnDestroy() {
    // A newer popup may have taken over the handle; clearing it then would lose track of that one.
    if (instance.Get() == this) instance.Reset();
}

const eng::FieldTable& PopupComponentCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<PopupComponentCtrl>()
        .Base<UIBehaviour>()
        .Add("BoxImage", &PopupComponentCtrl::BoxImage)
        .Add("TitleText", &PopupComponentCtrl::TitleText)
        .Add("DataList", &PopupComponentCtrl::DataList)
        .Add("boxBubbleLeft", &PopupComponentCtrl::boxBubbleLeft)
        .Add("boxBubbleRight", &PopupComponentCtrl::boxBubbleRight)
        .Add("boxBubbleTop", &PopupComponentCtrl::boxBubbleTop)
        .Add("boxBubbleBottom", &PopupComponentCtrl::boxBubbleBottom);
    return table;
}

void ToolTipComponentCtrl::SetData(const std::string& message, Direction direction) {
    if (eng::Text* text = Text.Get()) text->text = message;
    glm::vec2 pivot;
    // The cast relies on both Direction enums using the same numbers for the same sides.
    if (PopupComponentCtrl::PivotFor(static_cast<PopupComponentCtrl::Direction>(direction), pivot))
        if (auto* rt = GetComponent<eng::RectTransform>()) rt->pivot = pivot;
    Recenter();
}

const eng::FieldTable& ToolTipComponentCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ToolTipComponentCtrl>()
        .Base<UIBehaviour>()
        .Add("BoxImage", &ToolTipComponentCtrl::BoxImage)
        .Add("Text", &ToolTipComponentCtrl::Text)
        .Add("boxBubbleLeft", &ToolTipComponentCtrl::boxBubbleLeft)
        .Add("boxBubbleRight", &ToolTipComponentCtrl::boxBubbleRight)
        .Add("boxBubbleTop", &ToolTipComponentCtrl::boxBubbleTop)
        .Add("boxBubbleBottom", &ToolTipComponentCtrl::boxBubbleBottom);
    return table;
}

PARKHAVEN_COMPONENT(PopupComponentCtrl);
PARKHAVEN_COMPONENT(ToolTipComponentCtrl);
