/*
 * Photographs an armature model pose by pose and turns the pictures into a sprite atlas.
 * ComposeSprite steps through each animation, takes every picture through the shared
 * RenderCameraCtrl instance, records where the mask, gun point and head appear on screen, and
 * passes both to the SpriteGroup that the Atlas then packs. The RenderCameraCtrl must have woken
 * before a bake starts, since its Awake sets that instance. ArmatureOptimizer works apart from
 * this and covers an armature's mesh parts with sprites of the same name.
 */
#include "battle/units/SpriteSheetBaking.h"

#include <cmath>

#include "battle/units/SceneItemPrefabCtrl.h"
#include "engine/anim/armature.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/renderers.h"
#include "engine/templates/fields.h"

RenderCameraCtrl* RenderCameraCtrl::instance = nullptr;

// The last component to wake becomes the instance. A camera that is already assigned is kept;
// otherwise the one on the same object is used.
void RenderCameraCtrl::Awake() {
    instance = this;
    if (!_camera.Get()) _camera = gameObject()->GetComponent<eng::Camera>();
}

// Clears the pointer only if it is still this object, so destroying an older component does not
// unhook a newer one.
void RenderCameraCtrl::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Besides a missing camera or target, a failed draw also gives nullptr, which ComposeSprite treats
// as the end of the bake.
std::shared_ptr<eng::Texture> RenderCameraCtrl::Render() {
    eng::Camera* cam = _camera.Get();
    if (!cam || !cam->targetTexture || !cam->Render()) return nullptr;
    const eng::Texture& target = *cam->targetTexture;
    auto copy = std::make_shared<eng::Texture>(target.width(), target.height());
    copy->pixels() = target.pixels();
    copy->Apply();
    return copy;
}

bool SpriteSheetComposer::ComposeSprite(std::string* error) {
    // Reports a failure both to the caller and to the log, and returns false so that each check
    // can end the bake in one statement.
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        eng::Log::Error("sprite bake: " + what);
        return false;
    };
    SceneItemPrefabCtrl* model = Prefab.Get();
    eng::Camera* cam = Rendercamera.Get();
    RenderCameraCtrl* photographer = RenderCameraCtrl::instance;
    if (!model || !model->Armature.Get()) return fail("no armature model to bake");
    if (!cam || !cam->targetTexture) return fail(model->gameObject()->name + ": no render camera with a target");
    if (!photographer) return fail(model->gameObject()->name + ": no RenderCameraCtrl in the scene");
    if (framesCount < 1) return fail(model->gameObject()->name + ": framesCount below 1");
    eng::Armature& armature = *model->Armature.Get();
    // The mask is hidden so that it stays out of the pictures; its position and angle are still
    // recorded for each frame below.
    if (eng::GameObject* mask = model->Mask.Get()) mask->SetActive(false);
    SpriteGroup group(model->gameObject()->name);
    armature.timeScale = 0.0f; // poses come from progress only

    // Projects through Rendercamera, while the pictures come from the photographer's own camera,
    // so the two must show the same view for the anchors to line up with the frames. A missing
    // object gives (0, 0).
    auto screen = [&](eng::GameObject* g) -> glm::vec2 {
        if (!g) return {0.0f, 0.0f};
        const glm::vec3 p = cam->WorldToScreenPoint(g->transform()->position());
        return {p.x, p.y};
    };
    eng::Transform* head = model->DeadStateParticleInstantiatePosition.Get();
    for (const std::string& anim : animations) {
        if (!armature.HasAnimation(anim)) continue;
        const float duration = armature.Duration(anim);
        // Written as a negation so that a NaN length fails too.
        if (!(duration > 0.0f)) return fail(group.name + " " + anim + ": the animation has no length");
        // The playback rate is rounded down to a whole number: 10 frames over 0.8 s give 12.5,
        // stored as 12, while 10 frames over 12 s give 0 and are refused.
        const double rate = std::trunc(double(framesCount) / double(duration));
        if (!(rate >= 1.0) || rate > 1e6) return fail(group.name + " " + anim + ": " + std::to_string(framesCount) +
                                                      " frames over " + std::to_string(duration) + " s give 0 fps");
        std::vector<std::shared_ptr<eng::Texture>> frames(static_cast<size_t>(framesCount));
        std::vector<float> params(static_cast<size_t>(framesCount) * 7, 0.0f);
        for (int f = 0; f < framesCount; ++f) {
            // The pose has to be set before both the picture and the anchors are taken, or they
            // would show the previous frame. With 10 frames the progress runs 0, 0.1 up to 0.9 and
            // never reaches 1.
            armature.GotoAndStopByProgress(anim, float(f) / float(framesCount));
            frames[size_t(f)] = photographer->Render();
            if (!frames[size_t(f)]) return fail(group.name + " " + anim + ": the render camera drew nothing");
            float* p = &params[size_t(f) * 7];
            eng::GameObject* mask = model->Mask.Get();
            const glm::vec2 m = screen(mask), g = screen(model->GunPoint.Get()),
                            h = screen(head ? head->gameObject() : nullptr);
            p[0] = m.x, p[1] = m.y;
            // Slot order must match what SpriteSet::_InitPositions reads back.
            p[2] = mask ? mask->transform()->eulerAngles().z : 0.0f;
            p[3] = g.x, p[4] = g.y;
            p[5] = h.x, p[6] = h.y;
        }
        std::string why;
        // The 5 is the number of cells a line, so 10 frames fill 2 lines.
        if (!group.AddSpriteSet(anim, std::move(frames), 5, int(rate), std::move(params), &why))
            return fail(group.name + ": " + why);
    }
    // Replaced only after every animation succeeded, so an earlier failure leaves the previous
    // atlas in place. If the armature had none of the listed animations, the group is empty and
    // PackTextures reports it.
    atlas = std::make_unique<Atlas>(std::move(group));
    std::string why;
    if (!atlas->PackTextures(&why)) return fail(why);
    if (!streamingAssets.empty() && !atlas->Write(streamingAssets, &why)) return fail(why);
    return true;
}

// No error string is passed, so a failure shows only in the log.
void SpriteSheetComposer::Start() {
    if (composeOnStart) ComposeSprite();
}

std::shared_ptr<eng::Sprite> ArmatureOptimizer::GetSprite(const std::string& name) const {
    for (const auto& s : sprites)
        if (s && s->name == name) return s;
    return nullptr;
}

// Looks at direct children only, matching each object's name to a sprite's name. The mesh renderer
// is switched off rather than removed, and the sprite hangs under the child, so it follows the
// child's movement.
void ArmatureOptimizer::Optimize() {
    // Copy first: the new objects join the children being walked.
    const std::vector<eng::Transform*> children = transform()->children();
    for (eng::Transform* child : children) {
        auto sprite = GetSprite(child->gameObject()->name);
        if (!sprite) continue;
        eng::GameObject* g = eng::GameObject::Create("Sprite");
        g->transform()->SetParent(child, false);
        g->transform()->localPosition = {0, 0, 0};
        g->transform()->localScale = {1, 1, 1};
        g->transform()->SetLocalEulerAngles({0, 0, 0});
        if (auto* mr = child->gameObject()->GetComponent<eng::MeshRenderer>()) mr->SetEnabled(false);
        g->AddComponent<eng::SpriteRenderer>()->sprite = sprite;
    }
}

// Optimize does not set the sorting order, so call this after it, and again whenever orderInLayer
// changes.
void ArmatureOptimizer::RefreshOrder() {
    for (eng::SpriteRenderer* r : gameObject()->GetComponentsInChildren<eng::SpriteRenderer>(true))
        r->sortingOrder = orderInLayer;
}

const eng::FieldTable& RenderCameraCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<RenderCameraCtrl>().Add("_camera", &RenderCameraCtrl::_camera);
    return table;
}
// `atlas` and `streamingAssets` are not in the table; the code that drives a bake sets the folder
// itself.
const eng::FieldTable& SpriteSheetComposer::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SpriteSheetComposer>()
                                             .Add("Rendercamera", &SpriteSheetComposer::Rendercamera)
                                             .Add("Prefab", &SpriteSheetComposer::Prefab)
                                             .Add("animations", &SpriteSheetComposer::animations)
                                             .Add("framesCount", &SpriteSheetComposer::framesCount)
                                             .Add("composeOnStart", &SpriteSheetComposer::composeOnStart);
    return table;
}
const eng::FieldTable& ArmatureOptimizer::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ArmatureOptimizer>()
                                             .Add("sprites", &ArmatureOptimizer::sprites)
                                             .Add("orderInLayer", &ArmatureOptimizer::orderInLayer);
    return table;
}
PARKHAVEN_COMPONENT(RenderCameraCtrl);
PARKHAVEN_COMPONENT(SpriteSheetComposer);
PARKHAVEN_COMPONENT(ArmatureOptimizer);
