#pragma once
// Cell elements of the crate and reward windows: one reward or gift each.
#include "ui/UIBehaviour.h"

struct RewardItemOptions : UIBehaviourOptions {
    int count = 0;
};

class RewardItemCtrl : public UIBehaviour {
public:
    int itemId = 0;
    int count = 0;
    void SetData(UIBehaviourOptionsPtr data) override;
};

class GiftItemCtrl : public RewardItemCtrl {};
