#pragma once
// The troops window ("units_window"): tabs TROOPS (the unit stats panel of
// the troop kind), DECK (the deck list) and BOOSTERS (the booster page).
// Each Init (opening, and the new-rank window while it is open) rebuilds the
// panels 0.1 s later and selects the first tab.
#include "engine/core/routine.h"
#include "ui/ClosableWindowCtrl.h"

class TabComponentCtrl;
class DeckContentsCtrl;
class UnitsStatsComponentCtrl;
class BoosterContentsCtrl;

class TroopsWindowCtrl : public ClosableWindowCtrl {
public:
    enum class Tab : int32_t { TROOPS = 0, DECK = 1, BOOSTERS = 2 };
    static eng::Handle<TroopsWindowCtrl> instance;
    eng::Handle<TabComponentCtrl> TabComponent;
    eng::Handle<DeckContentsCtrl> DeckContents;
    eng::Handle<UnitsStatsComponentCtrl> UnitsStatsComponent;
    eng::Handle<BoosterContentsCtrl> BoosterContents;
    Tab selectedTab = Tab::TROOPS;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Init();
    void OnSelectTab();

    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();

private:
    eng::Routine _InitRoutine();
    eng::RoutineHandle _init;
    uint64_t _tabSubscription = 0;
};
