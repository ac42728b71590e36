/*
 * Turns a battle unit's state into animator triggers, particle settings and sorting for artillery,
 * aircraft, gas clouds, sandbag nests and cash boxes. Where a class overrides Init, it runs the
 * base first so that the owner is known, then sets up its extras and ends by applying IDLE. The
 * nest and the cash box also create an object outside their own, a gunner unit and a HUD tap
 * point, and keep it only by handle, so it may vanish at any time and is looked up again at each
 * use. Later state changes arrive through SetState, which the nest passes on to its gunner.
 */
#include "battle/units/BattleEffectPrefabs.h"

#include "battle/units/MoneyBonusItemTapPointCtrl.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "battle/units/SceneItemRenderHelperCtrl.h"
#include "core/SceneController.h"
#include "core/Utils.h"
#include "data/SceneItemData.h"
#include "engine/anim/animator.h"
#include "engine/fx/particle_emitter.h"
#include "engine/render/camera.h"
#include "engine/render/renderers.h"
#include "engine/render/screen.h"
#include "ui/GameOverlayWindowCtrl.h"

namespace {
using S = Data::State;

// An empty handle is skipped quietly, so callers can fire a trigger on a renderer that has no
// animator.
void Fire(const eng::Handle<eng::Animator>& a, const char* trigger) {
    if (eng::Animator* anim = a.Get()) anim->SetTrigger(trigger);
}
} // namespace

// ---- artillery ----
void ArtilleryPrefabCtrl::Init() {
    // The base finds the owner: the item on the object or its ancestors.
    SceneItemPrefabCtrl::Init();
    // Has to follow the base Init: SetState returns at once while _parent is empty, and the IDLE
    // state would be lost.
    SetState(S::IDLE);
}

void ArtilleryPrefabCtrl::SetState(Data::State state) {
    if (!_parent) return;
    SceneItemPrefabCtrl::SetState(state);
    // The crew pair exists for the nest's routine; nothing starts it here,
    // so a crew is only told IDLE and ATTACK if one was ever added.
    if (SceneItemBaseCtrl* crew = _artilleryController.Get())
        if (state == S::IDLE || state == S::ATTACK)
            if (SceneItemRenderHelperCtrl* r = crew->RenderHelper.Get()) r->SetState(state);
}

// ---- aircraft ----
void AircraftPrefabCtrl::SetState(Data::State state) {
    // Stored directly, without the base SetState. There is no owner check before this point, so an
    // aircraft without an owner still remembers its state and fires its trigger.
    _currentState = state;
    if (!Animator) Animator = GetComponent<eng::Animator>();
    // Any other state fires no trigger, yet the code below still runs and corrects the height.
    if (state == S::IDLE) Fire(Animator, "idle");
    else if (state == S::WALK) Fire(Animator, "walk");
    else if (state == S::ATTACK) Fire(Animator, "attack");
    SceneItemBaseCtrl* owner = _parent.Get();
    // Without an owner the id becomes 0, which fails the test below, so the sprite stays where it
    // is.
    const int id = owner ? owner->ItemId() : 0;
    if (id != 141 && id != 411) return;
    eng::SpriteRenderer* sprite = MainSprite.Get();
    eng::Camera* cam = eng::Camera::main();
    if (!sprite || !cam) return;
    // Jets and bombers fly along the top of the view whatever the lane's height.
    const glm::vec3 top = cam->ScreenToWorldPoint(glm::vec3(0.0f, float(eng::Screen::height()), 0.0f));
    glm::vec3 p = sprite->transform()->position();
    // One world unit under the top edge: with the edge at y = 5 the sprite goes to y = 4, keeping
    // its x and z. This is worked out only when a state is set, so a camera change in between
    // shows at the next SetState.
    p.y = top.y - 1.0f;
    sprite->transform()->SetPosition(p);
}

// ---- gas ----
void GasPrefabCtrl::SetState(Data::State state) {
    SceneItemBaseCtrl* owner = _parent.Get();
    if (!owner) return;
    _currentState = state;
    const float speed = owner->itemData ? owner->itemData->splashAttackRadiusSpeed : 0.0f;
    // Half the attack range serves as the particle lifetime, so an attackRange of 4 gives 2. How
    // far the cloud reaches therefore depends on both this and splashAttackRadiusSpeed.
    const float life = state == S::ATTACK ? owner->attackRange * 0.5f : 0.0f;
    // Side 0 is the left emitter and gets the negated speed, side 1 the right one. A missing
    // object skips only its own side.
    for (int side = 0; side < 2; ++side) {
        eng::GameObject* go = (side ? ParticleRight : ParticleLeft).Get();
        if (!go) continue;
        eng::ParticleEmitter* e = go->GetComponentInChildren<eng::ParticleEmitter>(true);
        if (state == S::ATTACK) {
            // Nothing in this method switches the object off again; leaving ATTACK only stops its
            // emitter.
            go->SetActive(true);
            if (e) {
                const float v = side ? speed : -speed;
                e->startSpeed = {v, v};
                e->lifetime = {life, life};
                e->Play();
            }
        } else if (e) {
            // The cloud stops spreading at once.
            e->lifetime = {0.0f, 0.0f};
            e->Stop();
        }
    }
}

// ---- sandbag nest ----
void SackMGGuyPrefabCtrl::Init() {
    // The base finds the owner: the item on the object or its ancestors.
    SceneItemPrefabCtrl::Init();
    // Forgets the gunner of an earlier use without killing it; from here on SetState no longer
    // reaches that unit.
    _sackMGGuyController.Reset();
    // A second Init within the 0.5 s wait must stop the first routine, or both would add a gunner.
    StopRoutine(_crew);
    _crew = StartRoutine(_CrewRoutine());
    SetState(S::IDLE);
}

// Remembers the owner before the wait and compares it afterwards, because the renderer may serve a
// different item by then. Each early exit leaves _sackMGGuyController empty, and the nest simply
// works without a gunner.
eng::Routine SackMGGuyPrefabCtrl::_CrewRoutine() {
    const eng::Handle<SceneItemBaseCtrl> nest = _parent;
    co_await eng::WaitForSeconds{0.5f};
    SceneItemBaseCtrl* n = nest.Get();
    SceneController* sc = SceneController::instance.Get();
    // No gunner for a nest already dead or handed to another item.
    if (!n || n->isDestroyed || !sc || _parent.Get() != n) co_return;
    const glm::vec3 at = SackMGGuyControllerPosition ? SackMGGuyControllerPosition->position() : n->GetPosition();
    SceneItemBaseCtrl* gunner = sc->AddSceneItem(74, {}, true, at);
    if (!gunner) co_return;
    _sackMGGuyController = gunner;
    // The gunner takes this renderer's sorting order so that the two are layered together.
    if (SceneItemRenderHelperCtrl* r = gunner->RenderHelper.Get())
        if (SceneItemRendererCtrl* pic = r->renderer()) pic->SetSortingOrder(sortingOrder);
    // The gunner dies with the nest; both ends are handles, so a gunner slot
    // that became another unit is left alone.
    const eng::Handle<SceneItemBaseCtrl> crew(gunner);
    n->OnItemKilledEvent.Subscribe([crew] {
        if (SceneItemBaseCtrl* g = crew.Get()) g->Kill();
    }, n->Id());
    // While the routine waited, SetState had no gunner to pass states to. If the nest went to
    // ATTACK after 0.2 s, this is where the gunner catches up.
    if (SceneItemRenderHelperCtrl* r = gunner->RenderHelper.Get()) r->SetState(_currentState);
}

void SackMGGuyPrefabCtrl::SetState(Data::State state) {
    if (!_parent) return;
    SceneItemPrefabCtrl::SetState(state);
    if (SceneItemBaseCtrl* g = _sackMGGuyController.Get())
        if (SceneItemRenderHelperCtrl* r = g->RenderHelper.Get()) r->SetState(state);
}

// ---- cash box ----
void MoneyBonusItemPrefabCtrl::Init() {
    // The base finds the owner: the item on the object or its ancestors.
    SceneItemPrefabCtrl::Init();
    // Clears the tap point of an earlier Init first, so that repeated calls never leave two on the
    // HUD.
    _RemoveTapPoint();
    SceneItemBaseCtrl* box = _parent.Get();
    GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get();
    // Without an owner, a HUD or a template name the box gets no tap point, but it still reaches
    // IDLE below.
    if (box && hud && !tapPointTemplate.empty()) {
        eng::Transform* middle = hud->transform()->FindDeepChild("MiddleContainer");
        if (!middle) middle = hud->transform();
        if (eng::GameObject* go = Utils::CreateInstance(tapPointTemplate, middle, true)) {
            auto* tap = go->GetComponent<MoneyBonusItemTapPointCtrl>();
            if (tap) {
                moneyBonusItemTapPoint = tap;
                tap->SetData(box);
            } else {
                // An instance lacking the component could not be held in moneyBonusItemTapPoint,
                // so _RemoveTapPoint would never find it; it is destroyed right away.
                eng::GameObject::Destroy(go);
            }
        }
    }
    SetState(S::IDLE);
}

// Needs no owner, so OnEnable may call it before Init. IDLE fires no trigger and is only
// remembered.
void MoneyBonusItemPrefabCtrl::SetState(Data::State state) {
    if (!Animator) Animator = GetComponent<eng::Animator>();
    if (state == S::DESTROYED) Fire(Animator, "destroyed");
    else if (state == S::ATTACK) Fire(Animator, "attack");
    _currentState = state;
}

// Fires the remembered state's trigger again: a box last set to DESTROYED gets "destroyed" once
// more, unless Init has put it back to IDLE.
void MoneyBonusItemPrefabCtrl::OnEnable() { SetState(_currentState); }

void MoneyBonusItemPrefabCtrl::OnDisable() {
    SetState(_currentState);
    _RemoveTapPoint();
}

void MoneyBonusItemPrefabCtrl::OnDestroy() { _RemoveTapPoint(); }

// May be called repeatedly, as Init, OnDisable and OnDestroy do: once the handle is reset, a
// further call does nothing.
void MoneyBonusItemPrefabCtrl::_RemoveTapPoint() {
    if (MoneyBonusItemTapPointCtrl* tap = moneyBonusItemTapPoint.Get()) eng::GameObject::Destroy(tap->gameObject());
    moneyBonusItemTapPoint.Reset();
}

// ---- fields ----
const eng::FieldTable& ArtilleryPrefabCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ArtilleryPrefabCtrl>()
                                             .Base<SceneItemPrefabCtrl>()
                                             .Add("ArtilleryControllerPosition", &ArtilleryPrefabCtrl::ArtilleryControllerPosition);
    return table;
}
PARKHAVEN_COMPONENT(ArtilleryPrefabCtrl);

const eng::FieldTable& AircraftPrefabCtrl::Fields() {
    static const eng::FieldTable table =
        eng::FieldsOf<AircraftPrefabCtrl>().Base<SceneItemPrefabCtrl>().Add("Animator", &AircraftPrefabCtrl::Animator);
    return table;
}
PARKHAVEN_COMPONENT(AircraftPrefabCtrl);

const eng::FieldTable& GasPrefabCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<GasPrefabCtrl>()
                                             .Base<SceneItemPrefabCtrl>()
                                             .Add("ParticleLeft", &GasPrefabCtrl::ParticleLeft)
                                             .Add("ParticleRight", &GasPrefabCtrl::ParticleRight);
    return table;
}
PARKHAVEN_COMPONENT(GasPrefabCtrl);

// _sackMGGuyController and _crew are left out because Init and the crew routine fill them at run
// time.
const eng::FieldTable& SackMGGuyPrefabCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SackMGGuyPrefabCtrl>()
                                             .Base<SceneItemPrefabCtrl>()
                                             .Add("SackMGGuyControllerPosition", &SackMGGuyPrefabCtrl::SackMGGuyControllerPosition);
    return table;
}
PARKHAVEN_COMPONENT(SackMGGuyPrefabCtrl);

// Init calls _RemoveTapPoint before making its own tap point, so an object assigned to
// moneyBonusItemTapPoint through this table would be destroyed there.
const eng::FieldTable& MoneyBonusItemPrefabCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<MoneyBonusItemPrefabCtrl>()
                                             .Base<SceneItemPrefabCtrl>()
                                             .Add("Animator", &MoneyBonusItemPrefabCtrl::Animator)
                                             .Add("moneyBonusItemTapPoint", &MoneyBonusItemPrefabCtrl::moneyBonusItemTapPoint)
                                             .Add("tapPointTemplate", &MoneyBonusItemPrefabCtrl::tapPointTemplate);
    return table;
}
PARKHAVEN_COMPONENT(MoneyBonusItemPrefabCtrl);
