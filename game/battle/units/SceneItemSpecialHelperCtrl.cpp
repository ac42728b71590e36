/*
 * Runs the timed behaviour of two special items: 211 produces a money bonus again and again, and
 * 349 explodes once in a short series. Attach starts the clock for a unit, Step compares it with
 * the item's specialItemTime, and Detach ends the work. The two flags keep Step, called on each
 * Update, from starting the same event twice.
 */
#include "battle/units/SceneItemSpecialHelperCtrl.h"

#include "battle/units/SceneItemAttackHelperCtrl.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "battle/units/SceneItemRenderHelperCtrl.h"
#include "core/SceneController.h"
#include "data/SceneItemData.h"
#include "engine/core/time.h"

void SceneItemSpecialHelperCtrl::Attach(SceneItemBaseCtrl* parent) {
    // A bomb routine begun for the former unit must not go on after the helper changes hands.
    StopAllRoutines();
    _parent = parent;
    startTime = eng::Time::time();
    bonusMoneyIsReady = false;
    timeBombExploded = false;
}

void SceneItemSpecialHelperCtrl::Detach() {
    StopAllRoutines();
    _parent.Reset();
    bonusMoneyIsReady = false;
}

void SceneItemSpecialHelperCtrl::OnBonusCollected() {
    bonusMoneyIsReady = false;
    // The next wait counts from the pickup, not from the moment the bonus appeared. With a time of
    // 10, a bonus ready at 15 and collected at 18 is followed by one at 28.
    startTime = eng::Time::time();
}

void SceneItemSpecialHelperCtrl::Update() { Step(); }

void SceneItemSpecialHelperCtrl::Step() {
    SceneItemBaseCtrl* p = _parent.Get();
    SceneController* sc = SceneController::instance.Get();
    // Outside a running mission, or once the unit is destroyed, neither timer can fire.
    if (!p || !p->itemData || !sc || !sc->missionStarted || sc->isPaused || p->isDestroyed) return;
    const float now = eng::Time::time();
    const Data::SceneItemData& d = *p->itemData;
    if (d.itemId == 211) {
        if (now - startTime >= d.specialItemTime && !bonusMoneyIsReady) {
            bonusMoneyIsReady = true;
            // The callback holds handles: a generator that became another item
            // (or a box killed after it left) restarts nothing.
            eng::Handle<SceneItemSpecialHelperCtrl> self(this);
            eng::Handle<SceneItemBaseCtrl> owner(p);
            sc->CreateMoneyBonusItem(p->GetPosition() + glm::vec3(0.5f, 0.0f, 0.0f), [self, owner] {
                SceneItemSpecialHelperCtrl* h = self.Get();
                if (h && owner.Get() && h->_parent.Get() == owner.Get()) h->OnBonusCollected();
            });
        }
        if (SceneItemRenderHelperCtrl* r = p->RenderHelper.Get()) {
            const Data::State want = bonusMoneyIsReady ? Data::State::IDLE : Data::State::WALK;
            // Set only on a change, since calling SetState on each step would keep restarting the
            // animation. The item runs while it is producing and idles while a bonus waits.
            if (r->GetCurrentState() != want) r->SetState(want);
        }
    } else if (d.itemId == 349) {
        if (now - startTime >= d.specialItemTime && !timeBombExploded) {
            // Set before the routine starts, because Step is called again during the routine's
            // waits.
            timeBombExploded = true;
            StartRoutine(_TimeBombRoutine());
        }
    }
}

// Three blasts 0.1 s apart, at the start, one unit to the left and one to the right: from x = 5
// they fall at 5, 4 and 6. The item itself is moved each time, and is unloaded only after the last
// blast has used its position.
eng::Routine SceneItemSpecialHelperCtrl::_TimeBombRoutine() {
    SceneItemBaseCtrl* p = _parent.Get();
    if (!p) co_return;
    eng::Handle<SceneItemBaseCtrl> self(p);
    SceneItemAttackHelperCtrl* a = p->AttackHelper.Get();
    if (!a) co_return;
    a->ExplosionAtPosition(p->GetPosition());
    co_await eng::WaitForSeconds{0.1f};
    // The item may have gone during the wait, so the handle is tested before the pointer is used
    // again.
    if (!self.Get()) co_return;
    p->SetPosition(p->GetPosition() - glm::vec3(1.0f, 0.0f, 0.0f));
    a->ExplosionAtPosition(p->GetPosition());
    co_await eng::WaitForSeconds{0.1f};
    if (!self.Get()) co_return;
    p->SetPosition(p->GetPosition() + glm::vec3(2.0f, 0.0f, 0.0f));
    a->ExplosionAtPosition(p->GetPosition());
    p->Unload();
}

const eng::FieldTable& SceneItemSpecialHelperCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SceneItemSpecialHelperCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(SceneItemSpecialHelperCtrl);
