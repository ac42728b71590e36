#pragma once
// The level map. It has no InitUI of its own (the window base's applies).
#include "data/DataEnums.h"
#include "ui/ClosableWindowCtrl.h"

class MissionsWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<MissionsWindowCtrl> instance;

    // The mode whose levels the map shows.
    Data::MissionType selectedMissionType = Data::MissionType::STARTER;
    // Pages rendered since the window was created.
    int renderCount = 0;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    // Clears the map's list and renders the page of the selected mission type
    // again (STARTER classic, ADVANCE_PARKING advanced, CHALLENGES).
    virtual void RenderPage();

    void OnDestroy() override;
};
