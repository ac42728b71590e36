#pragma once
// What the sprite-sheet and pixel-sprite renderers share: one textured quad
// ("Container"/"RenderPlane", a MeshRenderer with its own 4-vertex mesh the
// 2D batch draws), its texture coordinates and vertex colours, the blink
// and fade by vertex alpha, and the side's material.
//
// Blink (0.5 s): alpha 1 -> 0.2 in steps of 0.2 every 0.05 s, back to 1,
// repeating. Fade (time t): 20 steps of 1/20 alpha, t / 20 s apart; the
// picture stays invisible. Both run on the scene controller (they go on
// while the renderer is inactive) and stop in Unload or StopBlink. SetColor
// changes nothing while the renderer is not active in the hierarchy.
//
// Init (clean start of a borrowed instance): vertex colours opaque white
// (even while inactive), a running fall or pull-back tween killed and the
// quad back in its place, Mask hidden, the side's material (enemyMaterial
// for an enemy when set, else the template's own).
#include <memory>

#include "battle/units/SceneItemRendererCtrl.h"
#include "engine/core/routine.h"
#include "engine/render/material.h"

namespace eng {
class MeshRenderer;
}

class SceneItemQuadRendererCtrl : public SceneItemRendererCtrl {
public:
    eng::Handle<eng::GameObject> container;   // "Container"
    eng::Handle<eng::GameObject> renderPlane; // "RenderPlane", holds the quad
    eng::Handle<eng::MeshRenderer> meshFilter;
    std::shared_ptr<eng::Material> material;      // the template's material
    std::shared_ptr<eng::Material> enemyMaterial; // optional: the enemy side's uniform
    eng::RoutineHandle _fadeOutCoroutine, _blinkCoroutine;
    bool _blinkStarted = false;

    void Init() override;
    void StartBlink() override;
    void StopBlink() override;
    void FadeOut(float time) override;
    void Unload() override;
    // Every vertex colour; nothing while inactive in the hierarchy.
    void SetColor(float r, float g, float b, float a);
    // The quad's texture coordinates, vertex by vertex: (left, bottom),
    // (right, top), (right, bottom), (left, top).
    void SetQuadUVs(float left, float bottom, float right, float top);
    // The quad's current vertex colour (tests).
    eng::Color QuadColor() const;
    // The material the quad draws with now.
    const eng::Material* currentMaterial() const;

protected:
    // Builds Container / RenderPlane / the quad where missing.
    void _CreateRenderPlane();
    // A still picture makes no quad and ignores colour (pixel sprites).
    virtual bool IsStatic() const { return false; }
    // Where the quad rests (the fall and pull-back tweens leave from it).
    virtual glm::vec3 QuadRestPosition() const { return glm::vec3(0.0f); }
    void ApplySideMaterial(bool enemy);
    void TweenQuadX(float delta, float duration);
    void KillQuadTween();

private:
    void _SetVertexColor(eng::Color c);
    eng::Routine _Blink(float time);
    eng::Routine _FadeOut(float time);
};
