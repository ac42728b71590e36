#pragma once
// Energy and advert windows.
//
// OutOfEnergyWindowCtrl: the refill countdown copied from the energy
// counter's own; watching an advert flies one energy icon that adds 1 when
// it lands, and closes the window; Buy closes it and opens the shop.
// FuelRewardAdWindowCtrl: a rewarded advert that adds 6 energy and closes.
// AdWindowCtrl: the development stand-in for an interstitial. It finishes by
// itself 1 s after it opens (game time); with a callback its close button
// closes without running it, without one the close button does nothing.
// The button and the 1 s routine together finish at most once.
// WatchAndEarnWindowCtrl: its card shows the watch-an-advert product 696.
// An advert that is never ready grants nothing and the window stays.
#include "engine/core/routine.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/WindowOptions.h"

namespace eng {
class Text;
}
class CountDownTimerCtrl;
class ShopItemCtrl;

class OutOfEnergyWindowCtrl : public ClosableWindowCtrl {
public:
    static constexpr int energyResourceId = 257;
    static eng::Handle<OutOfEnergyWindowCtrl> instance;
    eng::Handle<CountDownTimerCtrl> Timer;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Close() override;
    void OnClickWatchButton();
    void OnClickBuyButton();

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};

class FuelRewardAdWindowCtrl : public ClosableWindowCtrl {
public:
    static constexpr int rewardEnergy = 6;
    static eng::Handle<FuelRewardAdWindowCtrl> instance;
    eng::Handle<eng::Text> RewardCountText;

    void OnClickWatchButton();

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};

class AdWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<AdWindowCtrl> instance;
    eng::Handle<eng::GameObject> FinishButton;
    std::shared_ptr<AdWindowOptions> _options;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void OnClickFinishButton();
    void OnClickCloseButton();

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    eng::Routine _FinishAfter(float seconds);
    bool _finished = false;
};

class WatchAndEarnWindowCtrl : public ClosableWindowCtrl {
public:
    static constexpr int watchAndEarnProductId = 696;
    static eng::Handle<WatchAndEarnWindowCtrl> instance;
    eng::Handle<ShopItemCtrl> ShopItem;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Close() override;

    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};
