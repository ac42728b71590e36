// The renderer contract's shared parts: finding the unit, depth, the mask,
// the death-particle anchor and the pictures' own random stream.
#include "battle/units/SceneItemRendererCtrl.h"

#include "battle/units/SceneItemBaseCtrl.h"

void SceneItemRendererCtrl::Init() { _parent = gameObject()->GetComponentInParent<SceneItemBaseCtrl>(); }

void SceneItemRendererCtrl::SetSortingOrder(int order) {
    sortingOrder = order;
    transform()->localPosition.z = -float(order) / 1000.0f;
}

void SceneItemRendererCtrl::WearMask(bool isTrue) {
    if (eng::GameObject* m = Mask.Get()) m->SetActive(isTrue);
}

void SceneItemRendererCtrl::SetDeathParticlePosition(eng::Transform* t) {
    if (SceneItemBaseCtrl* item = _parent.Get(); item && t) item->DeadStateParticleInstantiatePosition = t;
}

eng::Random& SceneItemRendererCtrl::RenderRandom() {
    static eng::Random r(0x5eed5eedULL);
    return r;
}
