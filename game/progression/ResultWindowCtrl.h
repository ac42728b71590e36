#pragma once
// The result window of a driving level.
#include "ui/ClosableWindowCtrl.h"

class ResultWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<ResultWindowCtrl> instance;

    bool victory = false;
    // Read from the scene controller at set-up: 100 - 50 x collisions on a
    // victory, 0 on a defeat. The window never changes the collision count.
    int noCollisionBonus = 0;
    // Shown only while achievement 799 (every vehicle unlocked) is not done.
    bool showUnlockAllVehiclesOffer = false;
    int initCount = 0;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    // Re-renders the window from the current level state.
    virtual void Init();

    void OnDestroy() override;
};
