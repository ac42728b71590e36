#pragma once
// The hub's BOSSES screen ("bosses_window"): one boss card (BossItemCtrl)
// per boss of list 223, in list order, rebuilt on every opening.
#include "ui/ClosableWindowCtrl.h"

class DataListComponentCtrl;

class BossesWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<BossesWindowCtrl> instance;
    eng::Handle<DataListComponentCtrl> BossList;
    std::string BossItem = "UI/Parts/BossItem";

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Render();
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};
