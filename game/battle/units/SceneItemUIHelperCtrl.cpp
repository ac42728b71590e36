/*
 * Orients a unit's UI container to its side and gives lent pieces back to the scene controller
 * when the unit dies or unloads. Init comes first, as it stores the parent and sets the mirroring.
 * OnUnitKilled deals with the health bar alone, while Unload empties the whole container.
 */
#include "battle/units/SceneItemUIHelperCtrl.h"

#include "battle/units/SceneItemBaseCtrl.h"
#include "core/SceneController.h"
#include "engine/core/log.h"

void SceneItemUIHelperCtrl::Init(SceneItemBaseCtrl* parent) {
    _parent = parent;
    if (eng::Transform* c = UIContainer.Get())
        c->localScale = parent && parent->isEnemy ? glm::vec3(-1.0f, 1.0f, 1.0f) : glm::vec3(1.0f);
}

void SceneItemUIHelperCtrl::OnUnitKilled() {
    if (SceneController* sc = SceneController::instance.Get())
        if (_healthBar) sc->ReturnSceneItemUI(_healthBar.Get());
    // The handle is dropped even without a scene controller, so a second call has no bar to
    // return.
    _healthBar.Reset();
}

void SceneItemUIHelperCtrl::Unload() {
    if (eng::Transform* c = UIContainer.Get()) {
        // The children are copied first, because returning or destroying a piece can change the
        // list being walked.
        std::vector<eng::Transform*> kids(c->children().begin(), c->children().end());
        for (eng::Transform* k : kids) {
            // Pooled pieces go back to their pool; anything else is removed.
            if (SceneItemUICtrl* piece = k->gameObject()->GetComponent<SceneItemUICtrl>()) {
                if (SceneController* sc = SceneController::instance.Get()) sc->ReturnSceneItemUI(piece);
            } else {
                eng::GameObject::Destroy(k->gameObject());
            }
        }
    }
    _healthBar.Reset();
}

void SceneItemUIHelperCtrl::ShowText(const std::string& text, eng::Color, const std::string&, float, bool) {
    eng::Log::Info("unit text: " + text);
}

const eng::FieldTable& SceneItemUIHelperCtrl::Fields() {
    static const eng::FieldTable table =
        eng::FieldsOf<SceneItemUIHelperCtrl>().Add("UIContainer", &SceneItemUIHelperCtrl::UIContainer);
    return table;
}
PARKHAVEN_COMPONENT(SceneItemUIHelperCtrl);
