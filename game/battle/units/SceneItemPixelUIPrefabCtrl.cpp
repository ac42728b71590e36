/*
 * Keeps a unit preview lively by switching its sprite to a randomly drawn animation every few
 * seconds, in a routine that runs until it is stopped.
 */
#include "battle/units/SceneItemPixelUIPrefabCtrl.h"

#include "battle/units/SceneItemPixelSpriteCtrl.h"

void SceneItemPixelUIPrefabCtrl::Play() {
    // Stopping the earlier routine first keeps a repeated Play from leaving two loops switching
    // the same sprite.
    StopRoutine(_coroutine);
    _coroutine = StartRoutine(_Preview());
}

eng::Routine SceneItemPixelUIPrefabCtrl::_Preview() {
    for (;;) {
        co_await eng::EndOfFrame{};
        eng::Random& rnd = SceneItemRendererCtrl::RenderRandom();
        // The index comes from the list itself, so a shorter list never
        // reads past its end and an empty one plays nothing.
        if (SceneItemPixelSpriteCtrl* a = Armature.Get(); a && !animations.empty())
            a->Play(animations[size_t(rnd.Range(0, int(animations.size())))], 0, true);
        // Whole seconds, 3 to 5, as the upper bound is left out. Drawing the current name again
        // just lets it run on.
        co_await eng::WaitForSeconds{float(rnd.Range(3, 6))};
    }
}

const eng::FieldTable& SceneItemPixelUIPrefabCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SceneItemPixelUIPrefabCtrl>()
                                             .Add("itemId", &SceneItemPixelUIPrefabCtrl::itemId)
                                             .Add("Armature", &SceneItemPixelUIPrefabCtrl::Armature)
                                             .Add("animations", &SceneItemPixelUIPrefabCtrl::animations);
    return table;
}
PARKHAVEN_COMPONENT(SceneItemPixelUIPrefabCtrl);
