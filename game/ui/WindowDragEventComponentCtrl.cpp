/*
 * Beginning a drag stores the start point and arms a flag. Drag steps measure travel from that
 * point, and the first one past the threshold disarms the flag, so the rest of the drag is
 * ignored.
 */
#include "ui/WindowDragEventComponentCtrl.h"

#include "engine/core/log.h"

void WindowDragEventComponentCtrl::OnBeginDrag(eng::PointerEventData& e) {
    _dragStartPosition = e.position;
    _dragStarted = true;
}

void WindowDragEventComponentCtrl::OnDrag(eng::PointerEventData& e) {
    if (!_dragStarted) return;
    // Positive means the wanted direction: with Upwards false, going from y 500 to 340 gives 160,
    // past the default 150.
    const float moved = Upwards ? e.position.y - _dragStartPosition.y : _dragStartPosition.y - e.position.y;
    if (moved <= ThresholdValue) return;
    _dragStarted = false;
    Event.Raise();
    eng::Log::Info(Upwards ? "UpwardsAction" : "DownwardsAction");
}

void WindowDragEventComponentCtrl::OnEndDrag(eng::PointerEventData&) { _dragStarted = false; }

const eng::FieldTable& WindowDragEventComponentCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<WindowDragEventComponentCtrl>()
        .Add("ThresholdValue", &WindowDragEventComponentCtrl::ThresholdValue).Range(0, 10000)
        .Add("Upwards", &WindowDragEventComponentCtrl::Upwards);
    return table;
}

PARKHAVEN_COMPONENT(WindowDragEventComponentCtrl);
