#pragma once
// What sits on or beside a battlefield unit: the pooled world-space overlays
// (health bar, floating text; base SceneItemUICtrl, back to the scene
// controller's overlay pool) and the two edge detectors that switch a unit's
// picture off while it is out of every camera's view.
//
// Overlays are drawn in front of every unit: their renderers go to sorting
// layers above the units' (bars and icons 1, texts 2), whatever their depth.
#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/color.h"
#include "engine/templates/fields.h"

namespace eng {
class SpriteRenderer;
class TextRenderer;
} // namespace eng
class SceneItemBaseCtrl;

class SceneItemUICtrl : public eng::Component {
public:
    // Back to the overlay pool.
    virtual void Return();
    static const eng::FieldTable& Fields();

protected:
    // Puts every renderer below this overlay in `layer`.
    void SetOverlayLayer(int layer);
};

// A world-space bar whose fill's drawn width is the unit's health against
// its level-scaled maximum, clamped to [0, fillerFullWidth].
class HealthBarPrefabCtrl : public SceneItemUICtrl {
public:
    eng::Handle<eng::SpriteRenderer> FillerSpriteRenderer;
    float fillerFullWidth = 1.0f;
    eng::Color enemyColor = eng::Color::Hex(0xd8402f);
    eng::Color userColor = eng::Color::Hex(0x5cc23c);
    eng::Handle<SceneItemBaseCtrl> _parent;
    float _fillerLeft = 0.0f; // the fill's left edge, local x (read once)
    bool _leftKnown = false;

    void SetData(SceneItemBaseCtrl* parent);
    void Refresh();
    // Drawn fill width for a health against a maximum (0 maximum: empty).
    float FillWidth(int health, int maxHealth) const;
    static const eng::FieldTable& Fields();
};

// A floating text (damage, reward) with an optional icon, returned after its
// time. A new SetData or a Return stops the pending return first.
class RaisingTextPrefabCtrl : public SceneItemUICtrl {
public:
    eng::Handle<eng::TextRenderer> Text;
    eng::Handle<eng::SpriteRenderer> Icon;
    eng::RoutineHandle _returnRoutine;

    void SetData(const std::string& text, eng::Color color, const std::string& iconName, float time);
    void SetAsBigger();
    void Return() override;
    static const eng::FieldTable& Fields();

private:
    void StopReturn();
};

// One edge of a unit (isLeft: its left edge). On an object with a renderer
// (eng::VisibilityBox), beside the unit's RenderContainer, never under it.
// Only for records with invisibleOnOutOfScreen: the unit's picture is drawn
// while at least one edge is in some camera's view.
class VisiblityDetectorCtrl : public eng::Component {
public:
    eng::Handle<SceneItemBaseCtrl> parent;
    bool isLeft = false;

    void OnBecameVisible() override { Set(true); }
    void OnBecameInvisible() override { Set(false); }
    // The unit's container follows its two edge flags.
    static void Refresh(SceneItemBaseCtrl& unit);
    static const eng::FieldTable& Fields();

private:
    void Set(bool visible);
};
