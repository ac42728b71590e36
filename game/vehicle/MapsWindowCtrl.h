#pragma once
// The kingdom map: every kingdom of market list 680 as a stop on a vertical
// road, the last kingdom at the top. Reached kingdoms (the first xp / 10 + 1)
// show in colour with their road, later ones grey.
//
// UIController::ShowMapsWindow(true) opens it in the new-kingdom sequence:
// the new kingdom's road is drawn and its picture pops, at 2.5 s the sound
// "map_unlock" plays and the new-map panel shows, at 9.5 s the window closes
// itself; close requests are ignored until then. Closing re-runs InitUI of
// the HUD and the village when they are open.
#include <memory>

#include "engine/core/routine.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/UITemplate.h"
#include "ui/WindowOptions.h"

namespace eng {
class ScrollRect;
}
class DataListComponentCtrl;

class MapsWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<MapsWindowCtrl> instance;

    std::string MapItem = "UI/Parts/MapItem"; // row template path
    eng::Handle<eng::ScrollRect> ScrollView;
    eng::Handle<DataListComponentCtrl> DataList;
    eng::Handle<eng::GameObject> NewMapUnlockedPanel;
    std::shared_ptr<MapsWindowOptions> _options;
    bool _showingIUnlockFinished = true;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Close() override;
    void _RenderMaps();
    void UnlockNewMap();
    void FocusToItem(int itemId);

    // Kingdom ids in the order the rows are listed (the last kingdom first).
    static std::vector<int> RowOrder();

    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    eng::Routine _UnlockSequence();
    eng::RoutineHandle _sequence;
};
