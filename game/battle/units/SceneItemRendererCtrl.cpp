// The renderer contract's default picture: MainSprite's sprite renderer,
// tinted by state. Every kind starts clean on Init, so a borrowed renderer
// never shows its previous unit's fade, fall or mask.
#include "battle/units/SceneItemRendererCtrl.h"

#include "battle/units/SceneItemBaseCtrl.h"
#include "battle/units/SceneItemPixelSpriteCtrl.h"
#include "battle/units/SceneItemPrefabCtrl.h"
#include "battle/units/SceneItemSpriteCtrl.h"
#include "engine/render/renderers.h"

namespace {
eng::SpriteRenderer* Picture(const SceneItemRendererCtrl& r) {
    eng::GameObject* go = r.MainSprite.Get();
    if (!go) go = r.gameObject();
    return go->GetComponentInChildren<eng::SpriteRenderer>(true);
}
} // namespace

void SceneItemRendererCtrl::Init() {
    _parent = gameObject()->GetComponentInParent<SceneItemBaseCtrl>();
    if (eng::GameObject* m = Mask.Get()) m->SetActive(false);
    if (eng::GameObject* s = MainSprite.Get()) {
        s->SetActive(true);
        s->transform()->localPosition = glm::vec3(0.0f);
        s->transform()->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    if (eng::SpriteRenderer* sr = Picture(*this)) sr->color = eng::Color::White();
    _state = Data::State::IDLE;
}

void SceneItemRendererCtrl::SetState(Data::State state) {
    _state = state;
    eng::SpriteRenderer* sr = Picture(*this);
    if (!sr) return;
    // The default picture: a fallen item greys and lies down; an attacking
    // one flashes warm.
    switch (state) {
    case Data::State::DESTROYED:
        sr->color = eng::Color{0.45f, 0.45f, 0.45f, 1.0f};
        sr->transform()->localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
        break;
    case Data::State::ATTACK: sr->color = eng::Color{1.0f, 0.92f, 0.8f, 1.0f}; break;
    default:
        sr->color = eng::Color::White();
        sr->transform()->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        break;
    }
}

void SceneItemRendererCtrl::SetSortingOrder(int order) {
    sortingOrder = order;
    transform()->localPosition.z = -float(order) / 1000.0f;
    if (eng::SpriteRenderer* sr = Picture(*this)) sr->sortingOrder = order;
}

void SceneItemRendererCtrl::WearMask(bool isTrue) {
    if (eng::GameObject* m = Mask.Get()) m->SetActive(isTrue);
}

const eng::FieldTable& SceneItemSpriteCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SceneItemSpriteCtrl>()
                                             .Add("GunPoint", &SceneItemSpriteCtrl::GunPoint)
                                             .Add("Mask", &SceneItemSpriteCtrl::Mask)
                                             .Add("MainSprite", &SceneItemSpriteCtrl::MainSprite);
    return table;
}
PARKHAVEN_COMPONENT(SceneItemSpriteCtrl);

const eng::FieldTable& SceneItemPixelSpriteCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SceneItemPixelSpriteCtrl>()
                                             .Add("GunPoint", &SceneItemPixelSpriteCtrl::GunPoint)
                                             .Add("MainSprite", &SceneItemPixelSpriteCtrl::MainSprite);
    return table;
}
PARKHAVEN_COMPONENT(SceneItemPixelSpriteCtrl);

const eng::FieldTable& SceneItemPrefabCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SceneItemPrefabCtrl>()
                                             .Add("GunPoint", &SceneItemPrefabCtrl::GunPoint)
                                             .Add("Mask", &SceneItemPrefabCtrl::Mask)
                                             .Add("MainSprite", &SceneItemPrefabCtrl::MainSprite);
    return table;
}
PARKHAVEN_COMPONENT(SceneItemPrefabCtrl);
