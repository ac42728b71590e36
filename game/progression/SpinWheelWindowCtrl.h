#pragma once
// The spin wheel (kept under "spin_wheel_window"): wheel 794 turns for its
// cost, then the same window shows wheel 796, which its shop product 797
// turns (linked unlock 798).
//
// A spin: 10 to 14 turns plus the chosen slot over 5 to 9 s along `Curve`,
// an overshoot of 15 degrees over 1 to 2 s, then either back onto the slot
// (0.5 s) or on to the next one (1 s). Slot i sits under the pointer when
// the wheel's angle is -45 i (mod 360); the reward is always the cell under
// the pointer. The pointer flicks once each time a peg's area enters its own
// (eng::TriggerArea2D), never while its area is off (from the settle on).
// The window refuses to close from the spin until the reward is collected.
// Every set-up stops a leftover spin, settle, reward routine or timer, and
// unlock 798 turns the wheel only while the window is up on wheel 796.
#include <vector>

#include "engine/anim/curve.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/timers.h"
#include "engine/tween/tween.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/UIBehaviour.h"

namespace eng {
class Image;
class ParticleEmitter;
class Text;
class TriggerArea2D;
} // namespace eng
class ResourceItemCtrl;
class ShopItemCtrl;
class SpinWheelController;

class SpinWheelWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<SpinWheelWindowCtrl> instance;
    static constexpr int FirstWheel = 794, GoldenWheel = 796, GoldenProduct = 797;

    eng::Handle< ::SpinWheelController> SpinWheelController;
    eng::Handle<eng::ParticleEmitter> CoinParticles;
    eng::Handle<eng::ParticleEmitter> CoinParticleDown;
    eng::Handle<ResourceItemCtrl> RewardResourceItem;
    eng::Handle<ResourceItemCtrl> CostResourceItem;
    eng::Handle<eng::GameObject> SpinButton;
    eng::Handle<eng::GameObject> CollectButton;
    eng::Handle<eng::Text> CountTextBig;
    eng::Handle<eng::GameObject> Glow;
    eng::Handle<eng::GameObject> ShopItem; // carries a ShopItemCtrl
    eng::Handle<eng::Image> BG, BG1, TopImage, DownImage, BaseImage, WheelImage, SwordImage;

    bool _closeAvailable = true;
    int _rewardId = -1, _rewardCount = 0;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void OnClickSpinButton();
    // Turns the wheel once (the spin button after paying, or unlock 798).
    void TurnWheel();
    void InitiateRewards(int rewardId, int count);
    void OnClickCollectButton() { CollectReward(); }
    void CollectReward();
    void Close() override;

    int spinWheelId() const { return _wheelId; }
    bool rewardShown() const { return _rewardShown; }
    int payouts() const { return _payouts; }

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    eng::Routine _ShowReward();
    void _StopAll();
    int _wheelId = -1;
    bool _rewardShown = false, _collected = false;
    int _payouts = 0;
    eng::RoutineHandle _rewardRoutine;
    eng::TimerHandle _overlayTimer, _switchTimer;
};

class SpinWheelController : public UIBehaviour {
public:
    eng::Handle<eng::Transform> Wheel;
    eng::AnimationCurve Curve = eng::AnimationCurve::EaseInOut(0, 0, 1, 1);
    std::vector<eng::Handle<ResourceItemCtrl>> ResourceItems;
    eng::Handle<eng::TriggerArea2D> SpinWheelArrowCollider;

    bool _isStarted = false;
    float _startAngle = 0.0f, _endAngle = 0.0f;
    int _randomRewardIndex = 0;
    float _currentRotationTime = 0.0f, _maxRotationTime = 0.0f;
    eng::Tween _tweenForward;
    // Draws come from here when set (tests), else the game's source.
    eng::Random* random = nullptr;

    void SetSpinWheel(int wheelId);
    void TurnWheel();
    void SettleWheel();
    void SettleFinal();
    // Ends any spin, settle or tween without paying.
    void Stop();
    bool busy() const { return _isStarted || _tweenForward.IsActive(); }
    // The wheel's angle in degrees, 0..360.
    float WheelAngle() const;
    void SetWheelAngle(float degrees);
    // The slot whose cell sits under the pointer at this wheel angle.
    static int SlotUnderPointer(float degrees);
    // The end angle of a spin of `turns` turns onto `slot`.
    static float EndAngle(int turns, int slot) { return -float(360 * turns + (slot * 360) / 8); }

    void Awake() override;
    void Update() override;
    static const eng::FieldTable& Fields();

private:
    int RangeInt(int a, int b);
    float RangeFloat(float a, float b);
    void _Pay();
    int _wheelId = -1;
};

class SpinWheelArrowCtrl : public UIBehaviour {
public:
    eng::Handle<eng::TriggerArea2D> Area; // the pointer's area (this object's when empty)
    int flicks = 0;

    void OnPegEntered(eng::TriggerArea2D& peg);
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();

private:
    eng::Tween _tweenFirst, _tweenLast;
    eng::ObjectId _lastCollider{};
    uint64_t _subscription = 0;
};
