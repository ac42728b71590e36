// The spin-wheel window, the wheel and its pointer.
#include <algorithm>
#include <cmath>

#include "core/SceneController.h"
#include "data/Items.h"
#include "engine/areas/trigger_area_2d.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/fx/particle_emitter.h"
#include "engine/render/render_fields.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "progression/RewardArt.h"
#include "progression/RewardUi.h"
#include "progression/ShopItemCtrl.h"
#include "progression/SpinWheelWindowCtrl.h"
#include "ui/OverlayMessageWindowCtrl.h"
#include "ui/ResourceItemCtrl.h"
#include "ui/WindowOptions.h"

using namespace rewardui;

// Carries a prize wheel from the paid click to the collected reward, with the window holding the
// money side and the wheel the motion. SetOptions has to run first, because it picks the wheel id
// and fills the cells that later decide the prize. TurnWheel on the window starts the wheel, whose
// Update runs the long spin and then hands over to two chained tweens, SettleWheel and
// SettleFinal. The last tween calls _Pay, which reads the cell at the pointer and reports back
// through the shared `instance` to InitiateRewards. CollectReward then grants the prize and either
// reopens closing or leads on to the golden wheel. The pointer runs apart from this chain and
// reacts to area events.
eng::Handle<SpinWheelWindowCtrl> SpinWheelWindowCtrl::instance;

namespace {
// Null when Items is not up yet or has no such record, so callers test the result before they read
// costs, sprites or rewards.
const Data::SpinWheelItemData* WheelRecord(int id) { return Items::instance ? Items::instance->GetSpinWheelItem(id) : nullptr; }
std::shared_ptr<ResourceItemOptions> Cell(int id, int count, bool kFormat = false) {
    auto o = std::make_shared<ResourceItemOptions>();
    o->id = id;
    o->count = count;
    o->kFormat = kFormat;
    return o;
}
// A missing name or an unknown sprite leaves the image as it was, so a reused window keeps the
// former wheel's picture for that part.
void SetSprite(const eng::Handle<eng::Image>& img, const std::optional<std::string>& name) {
    if (!name) return;
    if (eng::Image* i = img.Get())
        if (auto s = RewardArt::Sprite(*name)) i->sprite = s;
}
// fmod keeps the sign of its input, hence the added turn for negative angles: 725 gives 5, and -45
// stays -45 and becomes 315.
float Normalised(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}
} // namespace

// ---- the window ----

void SpinWheelWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

// Shared by SetOptions and OnDestroy. The switch timer's callback holds a raw `this`, so it must
// be cancelled before the window goes away.
void SpinWheelWindowCtrl::_StopAll() {
    // The leading :: is needed because the member of the same name hides the class inside this
    // scope.
    if (::SpinWheelController* c = SpinWheelController.Get()) c->Stop();
    StopRoutine(_rewardRoutine);
    _overlayTimer.Cancel();
    _switchTimer.Cancel();
}

// Options of another type leave _wheelId unchanged, so the wheel shown before is set up again.
void SpinWheelWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    if (auto w = OptionsAs<SpinWheelWindowOptions>(o)) _wheelId = w->spinWheelId;
    ClosableWindowCtrl::SetOptions(std::move(o));
    // Set again here because a kept window does not wake a second time, and _Pay reports to
    // whichever window `instance` names.
    instance = this;
    // A kept window comes back clean: nothing left over may turn or pay.
    _StopAll();
    // Both flags must fall together: a leftover _rewardShown would refuse the next spin, and a
    // leftover _collected would refuse its reward.
    _rewardShown = _collected = false;
    if (::SpinWheelController* c = SpinWheelController.Get()) c->SetSpinWheel(_wheelId);
    for (auto* p : {CoinParticleDown.Get(), CoinParticles.Get()})
        if (p) {
            p->Clear();
            p->gameObject()->SetActive(false);
        }
    SetShown(RewardResourceItem, false);
    SetShown(CountTextBig, false);
    SetShown(Glow, false);
    SetShown(CollectButton, false);
    SetShown(SpinButton, true);
    SetShown(SwordImage, true);
    if (const Data::SpinWheelItemData* w = WheelRecord(_wheelId)) {
        if (ResourceItemCtrl* cost = CostResourceItem.Get()) cost->SetData(Cell(w->cost.costType, w->cost.cost));
        SetSprite(BG, w->backgroundSpriteName);
        SetSprite(BG1, w->backgroundSpriteName);
        SetSprite(TopImage, w->topSpriteName);
        SetSprite(DownImage, w->downSpriteName);
        SetSprite(BaseImage, w->baseSpriteName);
        SetSprite(WheelImage, w->wheelSpriteName);
        SetSprite(SwordImage, w->swordSpriteName);
    }
    // This has the last word on the spin button, over the earlier call that shows it. Wheel 794
    // gets the button, wheel 796 gets the shop card below, and any other id gets neither.
    SetShown(SpinButton, _wheelId == FirstWheel);
    if (eng::GameObject* shop = ShopItem.Get()) {
        shop->SetActive(_wheelId == GoldenWheel);
        if (_wheelId == GoldenWheel)
            if (auto* card = shop->GetComponent<ShopItemCtrl>()) {
                auto so = std::make_shared<ShopItemOptions>();
                so->id = GoldenProduct;
                card->SetData(so);
            }
    }
    // Needed when the golden wheel follows in the same window, since the first wheel's collect
    // leaves closing refused.
    _closeAvailable = true;
}

// The busy and reward checks stand before UseCost because TurnWheel makes the same checks and
// would return after the cost was taken. When the cost can't be paid, the shop opens instead.
void SpinWheelWindowCtrl::OnClickSpinButton() {
    const Data::SpinWheelItemData* w = WheelRecord(_wheelId);
    SceneController* sc = SC();
    if (!w || !sc) return;
    if (::SpinWheelController* c = SpinWheelController.Get(); c && c->busy()) return;
    if (_rewardShown) return;
    if (sc->UseCost(w->cost.costType, w->cost.cost)) TurnWheel();
    else if (UIController* ui = UI()) ui->ShowShopWindow();
}

// Takes no payment itself, so callers must have settled that. A call during a spin, a settle or an
// uncollected reward does nothing.
void SpinWheelWindowCtrl::TurnWheel() {
    ::SpinWheelController* c = SpinWheelController.Get();
    if (!c || c->busy() || _rewardShown) return;
    c->TurnWheel();
    _closeAvailable = false;
    SetShown(SpinButton, false);
    SetShown(ShopItem, false);
    eng::TimerOptions opts;
    opts.owner = Id();
    // The overlay window is looked up when the timer fires, not now, so one that opened or closed
    // during that second is handled correctly.
    _overlayTimer = eng::Timers::After(1.0f, [] {
        if (OverlayMessageWindowCtrl* o = OverlayMessageWindowCtrl::instance.Get(); o && o->IsActive()) o->Close();
    }, opts);
}

// Called by the wheel's _Pay at the end of a spin. Setting _rewardShown is what lets CollectReward
// through and blocks a further spin until the next SetOptions.
void SpinWheelWindowCtrl::InitiateRewards(int rewardId, int count) {
    _rewardId = rewardId;
    _rewardCount = count;
    _rewardShown = true;
    SetShown(SpinButton, false);
    SetShown(ShopItem, false);
    SetShown(CollectButton, true);
    SetShown(Glow, true);
    if (eng::Text* t = CountTextBig.Get()) {
        t->text = ResourceItemCtrl::FormatCount(count, _wheelId == GoldenWheel);
        t->gameObject()->SetActive(true);
    }
    // An earlier blink routine has to end first, or two of them would switch the same reward cell
    // on and off.
    StopRoutine(_rewardRoutine);
    _rewardRoutine = StartRoutine(_ShowReward());
}

// Blinks the reward for 0.2 + 4 x 0.6 = 2.6 seconds and leaves it visible. The collect button is
// already active meanwhile, and collecting does not stop this routine.
eng::Routine SpinWheelWindowCtrl::_ShowReward() {
    Sound("spin_win");
    if (ResourceItemCtrl* r = RewardResourceItem.Get()) r->SetData(Cell(_rewardId, _rewardCount, _wheelId == GoldenWheel));
    if (eng::ParticleEmitter* p = CoinParticleDown.Get()) {
        p->gameObject()->SetActive(true);
        p->Play();
    }
    co_await eng::WaitForSeconds{0.2f};
    for (int i = 0; i < 4; ++i) {
        SetShown(RewardResourceItem, true);
        co_await eng::WaitForSeconds{0.3f};
        SetShown(RewardResourceItem, false);
        co_await eng::WaitForSeconds{0.3f};
    }
    SetShown(RewardResourceItem, true);
}

// _collected is set before anything else happens, so a second click, or a call made from within
// the payout, cannot grant the reward twice.
void SpinWheelWindowCtrl::CollectReward() {
    if (!_rewardShown || _collected) return;
    _collected = true;
    SetShown(CollectButton, false);
    SetShown(CountTextBig, false);
    SetShown(Glow, false);
    if (eng::ParticleEmitter* p = CoinParticleDown.Get()) p->gameObject()->SetActive(false);
    if (eng::ParticleEmitter* p = CoinParticles.Get()) {
        p->gameObject()->SetActive(true);
        p->Play();
    }
    Sound("coin");
    ++_payouts;
    Data::IdCountMap reward;
    reward.Set(_rewardId, _rewardCount);
    // The reward is captured by value, so the callback pays this spin's prize even if it runs
    // after the window was set up anew. Without a UI controller the payment happens at once.
    auto pay = [reward] { Grant(reward); };
    if (UIController* ui = UI()) ui->ShowResourceExpenditureWindow(_rewardId, pay, 20, nullptr, nullptr);
    else pay();
    // After the first wheel _closeAvailable stays false, which keeps the player here for the two
    // seconds until the golden wheel is shown.
    if (_wheelId == FirstWheel) {
        eng::TimerOptions opts;
        opts.owner = Id();
        _switchTimer = eng::Timers::After(2.0f, [this] {
            Close(); // still refused: the golden wheel follows in this window
            if (UIController* ui = UI()) ui->ShowSpinWheelWindow(GoldenWheel);
        }, opts);
    } else {
        _closeAvailable = true;
    }
}

// Refusal is silent, and the hub is refreshed after the base close so that it is updated with this
// window already closed.
void SpinWheelWindowCtrl::Close() {
    if (!_closeAvailable) return;
    ClosableWindowCtrl::Close();
    RefreshHubChrome();
}

void SpinWheelWindowCtrl::OnDestroy() {
    _StopAll();
    // A newer window may have taken over `instance`, so it is cleared just when it still names
    // this one.
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

const eng::InvokeTable* SpinWheelWindowCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<SpinWheelWindowCtrl>(
        {{"OnClickSpinButton", &SpinWheelWindowCtrl::OnClickSpinButton},
         {"OnClickCollectButton", &SpinWheelWindowCtrl::OnClickCollectButton}},
        &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& SpinWheelWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SpinWheelWindowCtrl>()
                                             .Base<ClosableWindowCtrl>()
                                             .Add("SpinWheelController", &SpinWheelWindowCtrl::SpinWheelController)
                                             .Required()
                                             .Add("CoinParticles", &SpinWheelWindowCtrl::CoinParticles)
                                             .Add("CoinParticleDown", &SpinWheelWindowCtrl::CoinParticleDown)
                                             .Add("RewardResourceItem", &SpinWheelWindowCtrl::RewardResourceItem)
                                             .Add("CostResourceItem", &SpinWheelWindowCtrl::CostResourceItem)
                                             .Add("SpinButton", &SpinWheelWindowCtrl::SpinButton)
                                             .Add("CollectButton", &SpinWheelWindowCtrl::CollectButton)
                                             .Add("CountTextBig", &SpinWheelWindowCtrl::CountTextBig)
                                             .Add("Glow", &SpinWheelWindowCtrl::Glow)
                                             .Add("ShopItem", &SpinWheelWindowCtrl::ShopItem)
                                             .Add("BG", &SpinWheelWindowCtrl::BG)
                                             .Add("BG1", &SpinWheelWindowCtrl::BG1)
                                             .Add("TopImage", &SpinWheelWindowCtrl::TopImage)
                                             .Add("DownImage", &SpinWheelWindowCtrl::DownImage)
                                             .Add("BaseImage", &SpinWheelWindowCtrl::BaseImage)
                                             .Add("WheelImage", &SpinWheelWindowCtrl::WheelImage)
                                             .Add("SwordImage", &SpinWheelWindowCtrl::SwordImage);
    return table;
}

// ---- the wheel ----

void SpinWheelController::Awake() {
    // The spin ends only once the curve reaches 1: a curve short of it at
    // t = 1 would turn forever.
    if (!(Curve.Evaluate(1.0f) >= 1.0f)) {
        // The negated comparison also catches a NaN from the curve, which a plain "less than 1"
        // test would let through.
        eng::Log::Error("SpinWheelController: Curve must reach 1 at t = 1 (it reaches " + std::to_string(Curve.Evaluate(1.0f)) +
                        "); using an ease-in-out curve");
        Curve = eng::AnimationCurve::EaseInOut(0, 0, 1, 1);
    }
}

// The upper bound is exclusive: (0, 8) draws slots 0 to 7, and (0, 2) is an even choice between 0
// and 1. Both helpers use the same source, so a set `random` governs every draw of a spin.
int SpinWheelController::RangeInt(int a, int b) { return (random ? *random : eng::Random::Global()).Range(a, b); }
float SpinWheelController::RangeFloat(float a, float b) { return (random ? *random : eng::Random::Global()).Range(a, b); }

float SpinWheelController::WheelAngle() const {
    eng::Transform* w = Wheel.Get();
    return w ? Normalised(w->localEulerAngles().z) : 0.0f;
}

void SpinWheelController::SetWheelAngle(float degrees) {
    if (eng::Transform* w = Wheel.Get()) w->localRotation = eng::Transform::Euler({0, 0, degrees});
}

// Rounds to the nearest slot, so each owns 22.5 degrees to either side of its centre. At 270 the
// quotient is -6, the remainder -6, and adding 8 gives slot 2. The second modulo brings 8 back to
// 0, as happens at angle 0.
int SpinWheelController::SlotUnderPointer(float degrees) {
    const int i = int(std::lround(-Normalised(degrees) / 45.0f));
    return ((i % 8) + 8) % 8;
}

// Filling stops at the shorter of the two lists, so surplus cells keep their data. The cells are
// more than display: _Pay takes the id and count from them.
void SpinWheelController::SetSpinWheel(int wheelId) {
    _wheelId = wheelId;
    const Data::SpinWheelItemData* w = WheelRecord(wheelId);
    if (w)
        for (size_t i = 0; i < ResourceItems.size() && i < w->rewards.size(); ++i)
            if (ResourceItemCtrl* cell = ResourceItems[i].Get())
                cell->SetData(Cell(w->rewards[i].first, w->rewards[i].second, wheelId == SpinWheelWindowCtrl::GoldenWheel));
    if (eng::TriggerArea2D* a = SpinWheelArrowCollider.Get()) a->gameObject()->SetActive(true);
}

// The two lines match the two halves of busy(): the flag covers the spin driven by Update, the
// tween covers both settling steps.
void SpinWheelController::Stop() {
    _isStarted = false;
    _tweenForward.Kill();
}

void SpinWheelController::TurnWheel() {
    if (busy()) return;
    // The last spin switched off both the area (SettleWheel) and its object (_Pay), so both must
    // come back or the pointer would not flick.
    if (eng::TriggerArea2D* a = SpinWheelArrowCollider.Get()) {
        a->gameObject()->SetActive(true);
        a->SetEnabled(true);
    }
    // Each spin is computed from angle 0, wherever the wheel rested, so that the end angle alone
    // fixes the slot.
    _startAngle = 0.0f;
    _isStarted = true;
    _currentRotationTime = 0.0f;
    _randomRewardIndex = RangeInt(0, 8);
    const int turns = RangeInt(10, 15);
    // Turning is towards negative angles. With 12 turns and slot 3 the end is -(4320 + 135) =
    // -4455, which reads as 225 on the wheel.
    _endAngle = EndAngle(turns, _randomRewardIndex);
    _maxRotationTime = RangeFloat(5.0f, 9.0f);
}

void SpinWheelController::Update() {
    if (!_isStarted) return;
    // The drawn duration is at least 5, so the division is sound after TurnWheel. The clamp makes
    // a late frame land on exactly t = 1, the point for which Awake checked the curve.
    const float t = std::clamp(_currentRotationTime / _maxRotationTime, 0.0f, 1.0f);
    const float angle = _startAngle + (_endAngle - _startAngle) * Curve.Evaluate(t);
    SetWheelAngle(angle);
    // Both angles are zero or below, so "reached" means less than or equal. The end is judged by
    // angle, not time, and a curve that gets to 1 early ends the spin early.
    if (angle <= _endAngle) {
        // The flag falls before SettleWheel starts its tween, all within one call, so busy() has
        // no gap in which another spin could start between frames.
        _isStarted = false;
        SettleWheel();
        return;
    }
    _currentRotationTime += eng::Time::deltaTime();
}

// Goes 15 degrees past the slot, a third of the way to the next one. In the example above the
// wheel moves from 225 to 210.
void SpinWheelController::SettleWheel() {
    if (eng::TriggerArea2D* a = SpinWheelArrowCollider.Get()) a->SetEnabled(false);
    const float from = WheelAngle();
    // The tween callbacks hold a handle rather than `this`, so they do nothing once the wheel is
    // destroyed.
    eng::Handle<SpinWheelController> self(this);
    _tweenForward = eng::Tweens::Value(from, from - 15.0f, RangeFloat(1.0f, 2.0f), [self](float a) {
                        if (SpinWheelController* c = self.Get()) c->SetWheelAngle(a);
                    }).SetTarget(Id()).OnComplete([self] {
        if (SpinWheelController* c = self.Get()) c->SettleFinal();
    });
}

// Decides by an even draw between falling back and rolling on. From 210, going back 15 gives 225,
// still slot 3, while going on 30 gives 180, which is slot 4. Either way the wheel rests on a
// slot's centre.
void SpinWheelController::SettleFinal() {
    const float from = WheelAngle();
    const bool rollOn = RangeInt(0, 2) == 1;
    if (rollOn) _randomRewardIndex = (_randomRewardIndex + 1) % 8;
    eng::Handle<SpinWheelController> self(this);
    _tweenForward = eng::Tweens::Value(from, rollOn ? from - 30.0f : from + 15.0f, rollOn ? 1.0f : 0.5f, [self](float a) {
                        if (SpinWheelController* c = self.Get()) c->SetWheelAngle(a);
                    }).SetTarget(Id()).OnComplete([self] {
        if (SpinWheelController* c = self.Get()) c->_Pay();
    });
}

void SpinWheelController::_Pay() {
    // The cell under the pointer pays, whatever the draws said.
    const int slot = SlotUnderPointer(WheelAngle());
    // Replaces the drawn index with the measured one, so the field agrees with what is paid.
    _randomRewardIndex = slot;
    if (eng::TriggerArea2D* a = SpinWheelArrowCollider.Get()) a->gameObject()->SetActive(false);
    // These values go to the window when the slot has no cell or the cell has no data.
    // InitiateRewards is called all the same.
    int id = -1, count = 0;
    if (size_t(slot) < ResourceItems.size())
        if (ResourceItemCtrl* cell = ResourceItems[size_t(slot)].Get(); cell && cell->data) {
            id = cell->data->id;
            count = cell->data->count;
        }
    // With no window alive the result is dropped, since the wheel itself grants nothing.
    if (SpinWheelWindowCtrl* w = SpinWheelWindowCtrl::instance.Get()) w->InitiateRewards(id, count);
}

const eng::FieldTable& SpinWheelController::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SpinWheelController>()
                                             .Base<UIBehaviour>()
                                             .Add("Wheel", &SpinWheelController::Wheel)
                                             .Required()
                                             .Add("Curve", &SpinWheelController::Curve)
                                             .Add("ResourceItems", &SpinWheelController::ResourceItems)
                                             .Add("SpinWheelArrowCollider", &SpinWheelController::SpinWheelArrowCollider);
    return table;
}

// ---- the pointer ----

void SpinWheelArrowCtrl::Awake() {
    // An area assigned in the data wins. If neither it nor this object has one, no subscription is
    // made and the pointer stays still.
    if (!Area) Area = GetComponent<eng::TriggerArea2D>();
    eng::Handle<SpinWheelArrowCtrl> self(this);
    if (eng::TriggerArea2D* a = Area.Get())
        _subscription = a->onEnter.Subscribe([self](eng::TriggerArea2D& peg) {
            if (SpinWheelArrowCtrl* s = self.Get()) s->OnPegEntered(peg);
        }, Id());
}

// The area may belong to another object that outlives the pointer, so the listener is removed
// here.
void SpinWheelArrowCtrl::OnDestroy() {
    if (eng::TriggerArea2D* a = Area.Get()) a->onEnter.Unsubscribe(_subscription);
}

void SpinWheelArrowCtrl::OnPegEntered(eng::TriggerArea2D& peg) {
    _tweenFirst.Kill();
    _tweenLast.Kill();
    if (peg.Id() == _lastCollider) return;
    _lastCollider = peg.Id();
    ++flicks;
    Sound("spin_tuk");
    eng::Transform* t = transform();
    const float current = Normalised(t->localEulerAngles().z);
    // Brings the angle into -180 to 180 so that the tween takes the short way: 350 becomes -10,
    // instead of swinging back through 325 degrees.
    const float from = current > 180.0f ? current - 360.0f : current;
    eng::Handle<SpinWheelArrowCtrl> self(this);
    auto rotate = [self](float a) {
        if (SpinWheelArrowCtrl* s = self.Get()) s->transform()->localRotation = eng::Transform::Euler({0, 0, a});
    };
    // The time shrinks with the distance left, which keeps the speed constant: from 0 it takes 0.3
    // seconds, from 10 it takes 15 x 0.3 / 25 = 0.18. A pointer already past 25 would give a
    // negative time, so it is held at 0.
    _tweenFirst = eng::Tweens::Value(from, 25.0f, std::max(0.0f, (25.0f - from) * 0.3f / 25.0f), rotate)
                      .SetTarget(Id())
                      .OnComplete([self, rotate] {
                          // The return swing is kept in _tweenLast so that the next peg can stop
                          // it halfway and start from the angle reached.
                          if (SpinWheelArrowCtrl* s = self.Get()) s->_tweenLast = eng::Tweens::Value(25.0f, 0.0f, 0.15f, rotate).SetTarget(s->Id());
                      });
}

const eng::FieldTable& SpinWheelArrowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SpinWheelArrowCtrl>().Base<UIBehaviour>().Add("Area", &SpinWheelArrowCtrl::Area);
    return table;
}

PARKHAVEN_COMPONENT(SpinWheelWindowCtrl);
PARKHAVEN_COMPONENT(SpinWheelController);
PARKHAVEN_COMPONENT(SpinWheelArrowCtrl);
