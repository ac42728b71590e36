#pragma once
// Booster-pack cell of the battle HUD and the army screens, created by other
// windows from the UI root's `BoosterPackItem` template.
#include "ui/UIBehaviour.h"

struct BoosterPackItemOptions : UIBehaviourOptions {};

class BoosterPackItemCtrl : public UIBehaviour {
public:
    // The booster pack's catalogue id from the record's `id`.
    int itemId = 0;
    void SetData(UIBehaviourOptionsPtr data) override;
};
