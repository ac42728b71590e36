/*
 * Keeps a HUD button over one scene item and turns a click on it into courage. Awake wires the
 * click; SetData binds the item and subscribes Place to the camera's pan event, so afterwards the
 * button moves only when that event fires or Place is called. The item is held by a handle that
 * Place and OnClickThis look up again each time, and both give up when it is gone. OnDestroy ends
 * the pan subscription.
 */
#include "battle/units/MoneyBonusItemTapPointCtrl.h"

#include <algorithm>

#include "battle/play/CameraController.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "battle/units/SceneItemRenderHelperCtrl.h"
#include "battle/units/SceneItemUIHelperCtrl.h"
#include "core/SceneController.h"
#include "core/SoundController.h"
#include "data/DataShared.h"
#include "data/Items.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/UIBindings.h"

void MoneyBonusItemTapPointCtrl::Awake() {
    if (!RectTransform) RectTransform = GetComponent<eng::RectTransform>();
    UIBindings::BindClick(this, [this] { OnClickThis(); });
}

void MoneyBonusItemTapPointCtrl::SetData(SceneItemBaseCtrl* parent) {
    _parent = parent;
    // Only one subscription id is kept, so the old one has to go before a second SetData
    // overwrites it.
    _Unsubscribe();
    if (CameraController* cam = CameraController::instance.Get()) {
        // The callback holds a handle instead of `this`, so a pan after the button's destruction
        // finds null and does nothing.
        eng::Handle<MoneyBonusItemTapPointCtrl> self(this);
        _panSubscription = cam->OnUpdateScenePan.Subscribe([self] {
            if (MoneyBonusItemTapPointCtrl* t = self.Get()) t->Place();
        }, Id());
    }
    // Without this call the button would stay at its old spot until the first pan.
    Place();
}

void MoneyBonusItemTapPointCtrl::Place() {
    SceneItemBaseCtrl* box = _parent.Get();
    eng::RectTransform* rt = RectTransform.Get();
    if (!box || !GameOverlayWindowCtrl::instance || !rt || !gameObject()->activeInHierarchy()) return;
    eng::Camera* cam = eng::Camera::main();
    auto* area = rt->transform()->parent() ? rt->transform()->parent()->GetComponent<eng::RectTransform>() : nullptr;
    if (!cam || !area) return;
    const glm::vec3 screen = cam->WorldToScreenPoint(box->GetActualPosition());
    glm::vec2 local{0.0f};
    if (eng::RectTransform::ScreenPointToLocalPointInRectangle(area, glm::vec2(screen), nullptr, local))
        rt->anchoredPosition = local;
}

void MoneyBonusItemTapPointCtrl::OnClickThis() {
    SceneItemBaseCtrl* box = _parent.Get();
    if (!box || box->isDestroyed) return;
    if (SceneItemRenderHelperCtrl* r = box->RenderHelper.Get(); r && r->GetCurrentState() == Data::State::DESTROYED) return;
    box->Kill();
    SceneController* sc = SceneController::instance.Get();
    Items* items = Items::instance;
    if (sc && items) {
        const Data::ResourceItemData* money = items->GetResourceItem(151);
        const int before = sc->currentCouragePoints();
        // With 90 courage, a bonus of 25 and a maximum of 100 this gives 100, and the text shows
        // "+10". Without the resource entry the current amount is the ceiling, so nothing is
        // gained.
        const int after = std::clamp(before + items->moneyBonusThresholdLimit, 0, money ? money->max : before);
        sc->SetCurrentCouragePoints(after);
        if (after > before)
            if (SceneItemUIHelperCtrl* ui = box->UIHelper.Get())
                ui->ShowText("+" + std::to_string(after - before), eng::Color::Hex(0xffd84a), "", 1.0f, true);
    }
    // The sound belongs to the tap, not to the gain: it also plays when courage was already full.
    if (SoundController* snd = SoundController::instance.Get()) snd->PlaySoundEffect("cashbox_pickup", false, 0.7f, 1.0f);
}

// An id of 0 means no subscription, which makes repeated calls harmless; the id is cleared even
// when the camera has gone.
void MoneyBonusItemTapPointCtrl::_Unsubscribe() {
    if (!_panSubscription) return;
    if (CameraController* cam = CameraController::instance.Get()) cam->OnUpdateScenePan.Unsubscribe(_panSubscription);
    _panSubscription = 0;
}

void MoneyBonusItemTapPointCtrl::OnDestroy() { _Unsubscribe(); }

const eng::FieldTable& MoneyBonusItemTapPointCtrl::Fields() {
    static const eng::FieldTable table =
        eng::FieldsOf<MoneyBonusItemTapPointCtrl>().Add("RectTransform", &MoneyBonusItemTapPointCtrl::RectTransform);
    return table;
}
PARKHAVEN_COMPONENT(MoneyBonusItemTapPointCtrl);
