/*
 * Carries a platform along its stops with a chain of tweens: each leg's completion advances the
 * index and calls MoveLift again until no stop is left. The stored tween id doubles as the moving
 * flag.
 */
#include "vehicle/LiftCtrl.h"

#include "core/CoreServices.h"
#include "engine/tween/tween.h"

const eng::FieldTable& LiftCtrl::Fields() {
    static const eng::FieldTable table =
        eng::FieldsOf<LiftCtrl>().Add("Lift", &LiftCtrl::Lift).Add("positions", &LiftCtrl::positions);
    return table;
}
PARKHAVEN_COMPONENT(LiftCtrl);

void LiftCtrl::MoveLift() {
    // Cast before subtracting, so an empty list gives -1 and returns here. The first stop is never
    // a target: with three stops the legs go to elements 1 and 2.
    if (_posIndex >= int(positions.size()) - 1) return;
    eng::Transform* platform = Lift.Get();
    if (!platform) return;
    CoreServices::PlaySoundEffect("lift", false, 1.0f, 1.0f, false);
    eng::Handle<LiftCtrl> self(this);
    eng::Tween t = eng::Tweens::LocalMove(platform, positions[size_t(_posIndex + 1)], LegSeconds)
                       .SetEase(eng::Ease::InOutSine)
                       .OnComplete([self] {
                           LiftCtrl* lift = self.Get();
                           if (!lift) return;
                           // Cleared before the next call, which stores a new id only if it starts
                           // another leg; at the last stop it stays 0.
                           lift->_tween = 0;
                           ++lift->_posIndex;
                           lift->MoveLift();
                       });
    _tween = t.Id();
}

void LiftCtrl::OnDestroy() {
    if (_tween) eng::Tween(_tween).Kill();
    _tween = 0;
}
