// Baking one soldier headless: an armature of nine parts photographed on the
// software device, 6 animations x 10 frames at 100 px a unit, cropped,
// sheeted and packed into one atlas (not written).
#include <benchmark/benchmark.h>

#include "battle/units/SceneItemPrefabCtrl.h"
#include "battle/units/SpriteSheetBaking.h"
#include "engine/anim/armature.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/presentation.h"
#include "engine/render/sprites.h"

namespace {

using namespace eng;

std::shared_ptr<Sprite> Part(const char* name, int w, int h, Color32 fill, glm::vec2 pivot) {
    auto t = std::make_shared<Texture>(w, h);
    t->Fill({0, 0, 0, 0});
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            const bool edge = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
            t->SetPixel(x, y, edge ? Color32{30, 30, 25, 255} : fill);
        }
    auto s = Sprite::Create(t, Rect{0, 0, float(w), float(h)}, pivot, glm::vec4(0), 100.0f);
    s->name = name;
    Sprites::Register(s);
    return s;
}

std::shared_ptr<ArmatureData> Soldier() {
    auto d = std::make_shared<ArmatureData>();
    d->name = "bench_soldier";
    const Color32 olive{96, 104, 58, 255}, skin{226, 180, 140, 255}, steel{80, 84, 90, 255};
    Part("bench_torso", 34, 46, olive, {0.5f, 0.0f});
    Part("bench_head", 24, 24, skin, {0.5f, 0.0f});
    Part("bench_helmet", 32, 14, olive, {0.5f, 0.0f});
    Part("bench_arm", 12, 34, olive, {0.5f, 1.0f});
    Part("bench_leg", 14, 44, olive, {0.5f, 1.0f});
    Part("bench_rifle", 64, 8, steel, {0.2f, 0.5f});
    d->bones = {{"root", -1, {0, -0.8f}, 0, {1, 1}},     {"hip", 0, {0, 0.44f}, 0, {1, 1}},
                {"torso", 1, {0, 0}, 0, {1, 1}},         {"head", 2, {0, 0.46f}, 0, {1, 1}},
                {"armL", 2, {-0.1f, 0.42f}, 0, {1, 1}},  {"armR", 2, {0.1f, 0.42f}, 0, {1, 1}},
                {"legL", 1, {-0.07f, 0}, 0, {1, 1}},     {"legR", 1, {0.07f, 0}, 0, {1, 1}},
                {"gun", 5, {0, -0.3f}, 0, {1, 1}}};
    d->slots = {{"legL", 6, "bench_leg", 0, {0, 0}, 0, Color::White()},   {"armL", 4, "bench_arm", 1, {0, 0}, 0, Color::White()},
                {"torso", 2, "bench_torso", 2, {0, 0}, 0, Color::White()}, {"legR", 7, "bench_leg", 3, {0, 0}, 0, Color::White()},
                {"head", 3, "bench_head", 4, {0, 0}, 0, Color::White()},   {"helmet", 3, "bench_helmet", 5, {0, 0.2f}, 0, Color::White()},
                {"rifle", 8, "bench_rifle", 6, {0, 0}, 0, Color::White()}, {"armR", 5, "bench_arm", 7, {0, 0}, 0, Color::White()}};
    for (const char* name : {"Entry", "Idle", "Run", "Attack", "Reload", "FallBack"}) {
        ArmatureData::Animation a;
        a.name = name;
        a.duration = 0.8f;
        for (int bone : {4, 5, 6, 7}) {
            ArmatureData::BoneTrack t;
            t.bone = bone;
            const float s = bone % 2 ? 1.0f : -1.0f;
            t.rotate = {{0, {-25 * s, 0, 0, 0}, Ease::InOutSine}, {0.4f, {25 * s, 0, 0, 0}, Ease::InOutSine}, {0.8f, {-25 * s, 0, 0, 0}}};
            a.bones.push_back(t);
        }
        d->animations.push_back(a);
    }
    return d;
}

void BM_BakeOneSoldier(benchmark::State& state) {
    Engine::Init({});
    Engine::SetBackend(CreateHeadlessBackend(320, 200));
    InstallPresentation();
    GameObject* model = GameObject::Create("BenchSoldier");
    GameObject* arm = GameObject::Create("Armature");
    arm->transform()->SetParent(model->transform());
    auto* armature = arm->AddComponent<Armature>();
    armature->Build(Soldier());
    auto* prefab = model->AddComponent<SceneItemPrefabCtrl>();
    prefab->Armature = armature;
    GameObject* camGo = GameObject::Create("RenderCamera");
    camGo->transform()->localPosition = {0, 0, -10};
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 1.0f; // 200 px over 2 units
    cam->backgroundColor = Color(0, 0, 0, 0);
    cam->targetTexture = std::make_shared<Texture>(200, 200);
    camGo->AddComponent<RenderCameraCtrl>();
    auto* composer = GameObject::Create("Composer")->AddComponent<SpriteSheetComposer>();
    composer->Rendercamera = cam;
    composer->Prefab = prefab;
    composer->framesCount = 10;
    composer->animations = {"Entry", "Idle", "Run", "Attack", "Reload", "FallBack"};
    Engine::Step();
    for (auto _ : state) {
        std::string error;
        if (!composer->ComposeSprite(&error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(composer->atlas->texture->pixels().data());
    }
    state.counters["frames"] = 60;
    state.counters["atlas_px"] = double(composer->atlas->texture->width()) * composer->atlas->texture->height();
    Engine::Shutdown();
}
BENCHMARK(BM_BakeOneSoldier)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
