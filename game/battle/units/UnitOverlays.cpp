/*
 * Draws what accompanies a battlefield unit: a health bar, a timed floating text, and edge
 * detectors that hide the unit's picture off screen. Both overlays set their sorting layers in
 * SetData and leave through Return, which hands them to the scene controller and then makes sure
 * they are inactive. Nothing here polls the unit, so the bar moves only when SetData or Refresh is
 * called. The two detectors of a unit share its visibility flags, and Refresh turns them into one
 * on or off state.
 */
#include "battle/units/UnitOverlays.h"

#include <algorithm>

#include "battle/units/SceneItemBaseCtrl.h"
#include "battle/units/SceneItemRenderHelperCtrl.h"
#include "core/SceneController.h"
#include "data/SceneItemData.h"
#include "engine/render/renderers.h"
#include "engine/render/sprite.h"
#include "engine/render/text_renderer.h"
#include "ui/UIController.h"

// ---- base ----
void SceneItemUICtrl::Return() {
    // The controller takes the overlay first; the activeSelf test below then avoids a second
    // deactivation if the pool has already done it.
    if (SceneController* sc = SceneController::instance.Get()) sc->ReturnSceneItemUI(this);
    // An overlay whose pool is gone still leaves the field.
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

// Layers are set as absolute values, so calling this again on a reused overlay cannot push it
// further forward.
void SceneItemUICtrl::SetOverlayLayer(int layer) {
    for (eng::SpriteRenderer* r : gameObject()->GetComponentsInChildren<eng::SpriteRenderer>(true)) r->sortingLayer = layer;
    for (eng::TextRenderer* t : gameObject()->GetComponentsInChildren<eng::TextRenderer>(true)) t->sortingLayer = layer + 1;
}

const eng::FieldTable& SceneItemUICtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SceneItemUICtrl>();
    return table;
}
PARKHAVEN_COMPONENT(SceneItemUICtrl);

// ---- health bar ----
void HealthBarPrefabCtrl::SetData(SceneItemBaseCtrl* parent) {
    _parent = parent;
    SetOverlayLayer(1);
    // A null parent gets the user colour, and Refresh then returns early and leaves the fill as it
    // was.
    if (eng::SpriteRenderer* f = FillerSpriteRenderer.Get()) f->color = parent && parent->isEnemy ? enemyColor : userColor;
    Refresh();
}

float HealthBarPrefabCtrl::FillWidth(int health, int maxHealth) const {
    // Also keeps the division below from a zero divisor. With a full width of 2, health 30 of 120
    // gives 0.25 x 2 = 0.5, while 150 of 120 is clamped to 2. The float casts matter: integer
    // division would give 0 for any health below the maximum.
    if (maxHealth <= 0) return 0.0f;
    return std::clamp(float(health) / float(maxHealth), 0.0f, 1.0f) * fillerFullWidth;
}

void HealthBarPrefabCtrl::Refresh() {
    SceneItemBaseCtrl* u = _parent.Get();
    eng::SpriteRenderer* f = FillerSpriteRenderer.Get();
    if (!u || !f) return;
    // The level-scaled maximum: an upgraded unit starts full, not wider.
    int maxHealth = u->MaxHealth();
    // A unit that reports no maximum falls back to its record's health; if that is missing or 0
    // too, the bar is drawn empty.
    if (maxHealth <= 0 && u->itemData) maxHealth = u->itemData->healthPoints;
    const float w = FillWidth(u->healthPoints, maxHealth);
    // The bar empties toward its left edge whatever the fill sprite's pivot
    // (the edge is where the template put the full fill's).
    const float pivot = f->sprite ? f->sprite->pivot.x : 0.0f;
    // The edge has to be read before the first move below, because from then on x depends on the
    // current width. It is kept when the bar is reused for another unit.
    if (!_leftKnown) {
        _fillerLeft = f->transform()->localPosition.x - pivot * fillerFullWidth;
        _leftKnown = true;
    }
    f->size = {w, f->drawnSize().y};
    // With pivot 0.5, full width 2 and a template x of 0, the left edge is -1; at half health w is
    // 1 and x becomes -0.5, so the fill spans -1 to 0.
    f->transform()->localPosition.x = _fillerLeft + pivot * w;
}

const eng::FieldTable& HealthBarPrefabCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<HealthBarPrefabCtrl>()
                                             .Add("FillerSpriteRenderer", &HealthBarPrefabCtrl::FillerSpriteRenderer)
                                             .Add("fillerFullWidth", &HealthBarPrefabCtrl::fillerFullWidth).Range(0, 100)
                                             .Add("enemyColor", &HealthBarPrefabCtrl::enemyColor)
                                             .Add("userColor", &HealthBarPrefabCtrl::userColor);
    return table;
}
PARKHAVEN_COMPONENT(HealthBarPrefabCtrl);

// ---- floating text ----
void RaisingTextPrefabCtrl::StopReturn() {
    if (_returnRoutine.Id()) eng::Routines::Stop(_returnRoutine.Id());
    _returnRoutine.Reset();
}

void RaisingTextPrefabCtrl::SetData(const std::string& text, eng::Color color, const std::string& iconName, float time) {
    // A timer left from an earlier use would otherwise return the new text too soon.
    StopReturn();
    SetOverlayLayer(1);
    if (eng::TextRenderer* t = Text.Get()) {
        t->text = text;
        t->color = color;
        // Undoes SetAsBigger from an earlier use, so SetAsBigger has to be called after SetData.
        t->transform()->localScale = glm::vec3(1.0f);
    }
    if (eng::SpriteRenderer* i = Icon.Get()) {
        const bool show = !iconName.empty();
        // Set both ways, since an earlier use without an icon may have left it inactive.
        i->gameObject()->SetActive(show);
        if (show)
            if (UIController* ui = UIController::instance.Get()) i->sprite = ui->GetSpriteByName(iconName);
    }
    // On the scene controller: the return comes even if the text is
    // deactivated meanwhile.
    eng::Handle<RaisingTextPrefabCtrl> self(this);
    // The lambda captures nothing on purpose: its parameters are copied into the coroutine,
    // whereas captures would live in the local lambda object, which is gone once SetData returns.
    auto wait = [](eng::Handle<RaisingTextPrefabCtrl> h, float seconds) -> eng::Routine {
        co_await eng::WaitForSeconds{seconds};
        if (RaisingTextPrefabCtrl* r = h.Get()) {
            // The running routine drops its own handle, then calls the base Return directly, so
            // that nothing tries to stop the routine from inside itself.
            r->_returnRoutine.Reset();
            r->SceneItemUICtrl::Return();
        }
    };
    if (SceneController* sc = SceneController::instance.Get()) _returnRoutine = sc->StartRoutine(wait(self, time));
    else _returnRoutine = StartRoutine(wait(self, time));
}

void RaisingTextPrefabCtrl::SetAsBigger() {
    if (eng::TextRenderer* t = Text.Get()) t->transform()->localScale = glm::vec3(1.5f);
}

void RaisingTextPrefabCtrl::Return() {
    // Without this the timer could fire after the pool has issued the overlay again, and take it
    // away from its new user.
    StopReturn();
    SceneItemUICtrl::Return();
}

const eng::FieldTable& RaisingTextPrefabCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<RaisingTextPrefabCtrl>()
                                             .Add("Text", &RaisingTextPrefabCtrl::Text)
                                             .Add("Icon", &RaisingTextPrefabCtrl::Icon);
    return table;
}
PARKHAVEN_COMPONENT(RaisingTextPrefabCtrl);

// ---- visibility ----
void VisiblityDetectorCtrl::Set(bool visible) {
    // A pooled unit is reissued for each new user: find it again.
    SceneItemBaseCtrl* u = parent.Get();
    if (!u && (u = gameObject()->GetComponentInParent<SceneItemBaseCtrl>())) parent = u;
    // Units whose record lacks the option keep their flags and container untouched.
    if (!u || !u->itemData || !u->itemData->renderData.invisibleOnOutOfScreen) return;
    (isLeft ? u->leftVisibleOnScreen : u->rightVisibleOnScreen) = visible;
    Refresh(*u);
}

void VisiblityDetectorCtrl::Refresh(SceneItemBaseCtrl& u) {
    SceneItemRenderHelperCtrl* r = u.RenderHelper.Get();
    eng::Transform* c = r ? r->RenderContainer.Get() : nullptr;
    const bool any = u.leftVisibleOnScreen || u.rightVisibleOnScreen;
    // Acts only on a change against isVisibleOnScreen. If the left edge leaves while the right is
    // still in view, nothing happens; the container goes off when the right edge leaves too.
    if (!any && u.isVisibleOnScreen) {
        // Only the picture's container is switched, not the unit. A detector under it would be
        // deactivated as well and could not report the unit's return.
        if (c) c->gameObject()->SetActive(false);
        u.isVisibleOnScreen = false;
    }
    if (any && !u.isVisibleOnScreen) {
        if (c) c->gameObject()->SetActive(true);
        u.isVisibleOnScreen = true;
    }
}

const eng::FieldTable& VisiblityDetectorCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<VisiblityDetectorCtrl>()
                                             .Add("parent", &VisiblityDetectorCtrl::parent)
                                             .Add("isLeft", &VisiblityDetectorCtrl::isLeft);
    return table;
}
PARKHAVEN_COMPONENT(VisiblityDetectorCtrl);
