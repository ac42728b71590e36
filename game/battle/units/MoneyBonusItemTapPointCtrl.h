#pragma once
// The cash box's tap point: a button on the battle HUD (under its
// MiddleContainer) kept over the box as the camera pans. The box's renderer
// makes it in Init and removes it with the box.
//
// A tap kills the box (its kill event runs the generator's callback), adds
// the configured courage clamped to the battle money's maximum, shows the
// gain over the box and plays "cashbox_pickup". A box already DESTROYED, or
// gone, pays nothing: two taps in one frame pay once.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/templates/fields.h"

namespace eng {
class RectTransform;
}
class SceneItemBaseCtrl;

class MoneyBonusItemTapPointCtrl : public eng::Component {
public:
    eng::Handle<eng::RectTransform> RectTransform;
    eng::Handle<SceneItemBaseCtrl> _parent;

    void SetData(SceneItemBaseCtrl* parent);
    // Over the box: its world point through the main camera, as a local
    // point of the tap point's parent. Needs the box, the open HUD, the rect
    // and an active object.
    void Place();
    void OnClickThis();

    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();

private:
    void _Unsubscribe();
    uint64_t _panSubscription = 0;
};
