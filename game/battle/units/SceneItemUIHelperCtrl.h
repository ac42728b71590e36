#pragma once
// The item's world-space UI container (mirrored for enemies) and the pooled
// pieces lent to it (health bar, floating texts). Scene items show no
// health bars; a floating text is shown by the cash box's collection.
#include <string>

#include "engine/core/object.h"
#include "engine/render/color.h"
#include "engine/templates/fields.h"

#include "battle/units/UnitOverlays.h"

class SceneItemBaseCtrl;

class SceneItemUIHelperCtrl : public eng::Component {
public:
    eng::Handle<eng::Transform> UIContainer;
    eng::Handle<SceneItemBaseCtrl> _parent;
    eng::Handle<SceneItemUICtrl> _healthBar; // the health bar (HealthBarPrefabCtrl), when one is lent

    void Init(SceneItemBaseCtrl* parent);
    // Kill step: a held health bar goes back to its pool.
    void OnUnitKilled();
    // Unload: every child of UIContainer removed, the bar forgotten.
    void Unload();
    // Floating text over the item (the cash box's courage).
    void ShowText(const std::string& text, eng::Color color, const std::string& iconName, float time, bool big);

    static const eng::FieldTable& Fields();
};
