#pragma once
// The one list and grid element of the UI.
//
// A window hands it records (each with an `id`) and an element template (or
// one per entry). The list keeps one element per id, created on first use
// and reused on every refill; elements are never destroyed by the list,
// removal only deactivates them. Each shown element gets its record through
// SetData, is activated and moved last, so the on-screen order follows the
// records. Afterwards the list resizes its rectangle to the preferred size of
// its layout group (vertical or grid: height; horizontal: width; none: 0 x 0)
// 0.1 s later, and also for 11 frames after the request (LateUpdate), passing
// the resize up to the nearest enclosing list. Requests during a resize are
// ignored.
//
// Entry i uses prefabs[i] when that exists, else prefab; an entry with
// neither is skipped (logged).
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/routine.h"
#include "ui/UIBehaviour.h"
#include "ui/UITemplate.h"

struct DataListComponentOptions : UIBehaviourOptions {
    UITemplate prefab;
    std::vector<UITemplate> prefabs;
    std::vector<UIBehaviourOptionsPtr> list;
};

class DataListComponentCtrl : public UIBehaviour {
public:
    // Every element created so far, active or not; absent before the first fill.
    std::optional<std::map<int, eng::Handle<UIBehaviour>>> items;

    // Fills or refills the list; a missing record changes nothing.
    void SetData(std::shared_ptr<DataListComponentOptions> data);
    // The element slot: takes the record as DataListComponentOptions.
    void SetData(UIBehaviourOptionsPtr data) override;
    // Deactivates every element and resizes (nothing before the first fill).
    void Clear();
    // Deactivates that element; resizes in any case.
    void Remove(int itemId);
    UIBehaviour* GetItem(int itemId) const;
    std::vector<UIBehaviour*> GetItems() const;
    void RefreshSize();

    bool isResizing() const { return _resizing; }

    void LateUpdate() override;
    void OnDestroy() override;

    static const eng::FieldTable& Fields();

private:
    eng::Routine _DelayedResize();
    void _ApplyLayoutSize(bool consultHorizontal);
    DataListComponentCtrl* _EnclosingList() const;

    int _resizeCounter = 0;
    bool _resizing = false;
    eng::RoutineHandle _resizeRoutine;
};
