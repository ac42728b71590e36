/*
 * Builds and animates the single textured quad behind the sheet and pixel renderers.
 * _CreateRenderPlane finds or makes the objects, and the other methods reach the quad through the
 * renderPlane and meshFilter handles, doing nothing while these are empty. Colour lives in the
 * mesh's vertices, where Init, blink and fade all write it. The blink and fade routines are held
 * by handles, so that a restart or Unload can stop them.
 */
#include "battle/units/SceneItemQuadRendererCtrl.h"

#include "battle/units/SceneItemBaseCtrl.h"
#include "battle/units/SpriteSheetPlayers.h"
#include "core/SceneController.h"
#include "engine/render/mesh.h"
#include "engine/render/renderers.h"
#include "engine/tween/tween.h"

namespace {

// Routines of these renderers run on the scene controller, else on the
// renderer itself (a renderer tested alone).
eng::RoutineHandle StartOnController(eng::Component* self, eng::Routine r) {
    if (SceneController* sc = SceneController::instance.Get()) return sc->StartRoutine(std::move(r));
    return self->StartRoutine(std::move(r));
}

// The reset clears the id, so a second stop does nothing and Unload can tell whether a blink is
// held.
void StopHandle(eng::RoutineHandle& h) {
    if (h.Id()) eng::Routines::Stop(h.Id());
    h.Reset();
}

} // namespace

// Children are looked up by name before any are made, so a template that already holds them gets
// no second set. A repeated call keeps the objects but gives the quad a fresh mesh, which drops
// its texture window and colours.
void SceneItemQuadRendererCtrl::_CreateRenderPlane() {
    if (IsStatic()) return;
    if (!container) {
        eng::Transform* t = transform()->Find("Container");
        eng::GameObject* c = t ? t->gameObject() : eng::GameObject::Create("Container", transform());
        // Only a container made here is moved to the origin; one from the template keeps its
        // offset.
        if (!t) c->transform()->localPosition = glm::vec3(0.0f);
        container = c;
    }
    if (!renderPlane) {
        eng::Transform* t = container->transform()->Find("RenderPlane");
        eng::GameObject* p = t ? t->gameObject() : eng::GameObject::Create("RenderPlane", container->transform());
        renderPlane = p;
    }
    if (!meshFilter) {
        eng::MeshRenderer* mr = renderPlane->GetComponent<eng::MeshRenderer>();
        if (!mr) mr = renderPlane->AddComponent<eng::MeshRenderer>();
        meshFilter = mr;
    }
    eng::MeshRenderer* mr = meshFilter.Get();
    // Each instance animates its own uvs: a mesh of its own.
    mr->mesh = MakeRenderPlaneQuad();
    // The template's material is remembered here because ApplySideMaterial overwrites the
    // renderer's own; without this copy an instance used by an enemy could not return to it.
    if (!material) material = mr->material;
    if (!material) material = std::make_shared<eng::Material>(eng::ShaderKind::Sprite);
    if (!mr->material) mr->material = material;
}

void SceneItemQuadRendererCtrl::ApplySideMaterial(bool enemy) {
    eng::MeshRenderer* mr = meshFilter.Get();
    if (!mr) return;
    mr->material = enemy && enemyMaterial ? enemyMaterial : material;
}

const eng::Material* SceneItemQuadRendererCtrl::currentMaterial() const {
    const eng::MeshRenderer* mr = meshFilter.Get();
    return mr ? mr->material.get() : nullptr;
}

void SceneItemQuadRendererCtrl::Init() {
    SceneItemRendererCtrl::Init();
    if (eng::GameObject* m = Mask.Get()) m->SetActive(false);
    if (IsStatic()) return;
    // The tween must die before the quad is put back, or it would go on moving the quad away from
    // its rest place.
    KillQuadTween();
    if (eng::GameObject* p = renderPlane.Get()) p->transform()->localPosition = QuadRestPosition();
    // Written directly, since SetColor would skip an instance that is still inactive.
    _SetVertexColor(eng::Color::White());
    SceneItemBaseCtrl* item = _parent.Get();
    ApplySideMaterial(item && item->isEnemy);
}

void SceneItemQuadRendererCtrl::_SetVertexColor(eng::Color c) {
    eng::MeshRenderer* mr = meshFilter.Get();
    if (!mr || !mr->mesh) return;
    const eng::Color32 c32 = c.ToColor32();
    for (eng::Vertex& v : mr->mesh->vertices) v.color = c32;
    mr->mesh->MarkModified();
}

void SceneItemQuadRendererCtrl::SetColor(float r, float g, float b, float a) {
    if (IsStatic() || !gameObject()->activeInHierarchy()) return;
    _SetVertexColor(eng::Color(r, g, b, a));
}

eng::Color SceneItemQuadRendererCtrl::QuadColor() const {
    const eng::MeshRenderer* mr = meshFilter.Get();
    // Without a quad the answer is white. Otherwise one vertex speaks for all, because
    // _SetVertexColor gives them the same colour.
    if (!mr || !mr->mesh || mr->mesh->vertices.empty()) return eng::Color::White();
    return eng::Color::FromColor32(mr->mesh->vertices[0].color);
}

void SceneItemQuadRendererCtrl::SetQuadUVs(float left, float bottom, float right, float top) {
    eng::MeshRenderer* mr = meshFilter.Get();
    if (mr && mr->mesh) SetRenderPlaneWindow(*mr->mesh, left, bottom, right, top);
}

void SceneItemQuadRendererCtrl::TweenQuadX(float delta, float duration) {
    eng::GameObject* p = renderPlane.Get();
    if (!p) return;
    // The old tween is stopped first, so the move starts from wherever it left the quad: at x =
    // 0.1, a delta of 0.3 ends at 0.4.
    KillQuadTween();
    glm::vec3 to = p->transform()->localPosition + glm::vec3(delta, 0.0f, 0.0f);
    eng::Tweens::LocalMove(p->transform(), to, duration).SetEase(eng::Ease::InOutSine);
}

void SceneItemQuadRendererCtrl::KillQuadTween() {
    if (eng::GameObject* p = renderPlane.Get()) eng::Tweens::Kill(p->transform());
}

void SceneItemQuadRendererCtrl::StartBlink() {
    if (IsStatic()) return;
    _blinkStarted = true;
    // Two blinks at once would write different alphas to the same vertices, so the earlier one
    // ends first.
    StopHandle(_blinkCoroutine);
    _blinkCoroutine = StartOnController(this, _Blink(0.5f));
}

// Leaves the alpha where the blink had it; Init makes the quad opaque again.
void SceneItemQuadRendererCtrl::StopBlink() {
    StopHandle(_blinkCoroutine);
    _blinkStarted = false;
}

eng::Routine SceneItemQuadRendererCtrl::_Blink(float time) {
    // The routine may run on the scene controller and so outlive this renderer; the handle is
    // checked after each wait, before the object is touched.
    eng::Handle<SceneItemQuadRendererCtrl> self(this);
    const int steps = 5;
    const float wait = time * 0.5f / float(steps);
    for (;;) {
        float alpha = 1.0f;
        // Down to 0.2 and back up to 1, one step every `wait` seconds.
        do {
            co_await eng::WaitForSeconds{wait};
            if (!self) co_return;
            // Alpha goes 0.8, 0.6, 0.4, 0.2. The limit of 0.25 lies between the last two values,
            // so rounding cannot add or drop a step.
            alpha -= 1.0f / float(steps);
            self->SetColor(1, 1, 1, alpha);
        } while (alpha > 0.25f);
        do {
            co_await eng::WaitForSeconds{wait};
            if (!self) co_return;
            // The small margin in the test below accepts a sum just short of 1; without it,
            // rounding could cause a further step to 1.2. Down and up take eight waits, 0.4 s in
            // all.
            alpha += 1.0f / float(steps);
            self->SetColor(1, 1, 1, alpha);
        } while (alpha < 1.0f - 1e-4f);
    }
}

void SceneItemQuadRendererCtrl::FadeOut(float time) {
    if (IsStatic()) return;
    StopHandle(_fadeOutCoroutine);
    _fadeOutCoroutine = StartOnController(this, _FadeOut(time));
}

eng::Routine SceneItemQuadRendererCtrl::_FadeOut(float time) {
    eng::Handle<SceneItemQuadRendererCtrl> self(this);
    const int steps = 20;
    for (int i = 1; i <= steps; ++i) {
        co_await eng::WaitForSeconds{time / float(steps)};
        if (!self) co_return;
        // Alpha is computed from the step number instead of being summed, so the last step gives
        // exactly 0. With time = 2 a step comes every 0.1 s, and the fifth sets 0.75.
        self->SetColor(1, 1, 1, 1.0f - float(i) / float(steps));
    }
}

// Has to run before the instance goes back to its pool: routines on the scene controller do not
// end with the loan and would recolour the next unit's picture.
void SceneItemQuadRendererCtrl::Unload() {
    StopHandle(_fadeOutCoroutine);
    if (_blinkCoroutine.Id() || _blinkStarted) StopBlink();
}
