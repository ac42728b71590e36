// One battle frame's drawing: N units a side of mixed kinds (sprite sheets,
// armatures of three slots, pixel sprites), each with a health bar, every
// fourth with a floating text, every fifth with smoke particles and every
// tenth with a trail, all at random depths.
//   BM_BattleSpriteBatch     null device: the renderers' per-frame steps,
//                            the frame's build (the 2D batch) and the
//                            visibility pass. Counters: draw_calls (equal on
//                            every row: one run per texture page and shader),
//                            per_unit_us.
//   BM_BattleSpriteBatchGL   the same frame drawn by OpenGL in a window
//                            (Mesa llvmpipe under xvfb-run -a); skipped
//                            without a display.
//   xvfb-run -a build/bench/bench_battle_sprite_batch
// Goals: the same draw_calls on every row; per_unit_us at 1000 within 1.3x
// of 50; 2 x 500 at most 1.5 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/units/SceneItemPixelSpriteCtrl.h"
#include "battle/units/SceneItemPrefabCtrl.h"
#include "battle/units/SceneItemSpriteCtrl.h"
#include "engine/anim/armature.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/fx/particle_emitter.h"
#include "engine/render/batch2d.h"
#include "engine/render/camera.h"
#include "engine/render/gl_device.h"
#include "engine/render/presentation.h"
#include "engine/render/render_device.h"
#include "engine/render/renderer.h"
#include "engine/render/renderers.h"
#include "engine/render/text_renderer.h"
#include "engine/render/trail_renderer.h"

namespace {

using json = nlohmann::ordered_json;

// Builds a fixed scene of two facing sides of units, then times how long it takes to animate it
// and turn it into one draw list. The textures and sheet descriptions are made in memory, so no
// asset files are read. The Scene constructor keeps pointers to the components that need stepping;
// Frame steps them, rebuilds the reused list and runs the visibility pass. Both benchmarks set up
// engine, backend and presentation before the Scene, and destroy the Scene before shutting the
// engine down.
std::shared_ptr<eng::Texture> Tex(int w, int h, eng::Color32 c) {
    auto t = std::make_shared<eng::Texture>(w, h);
    t->Fill(c);
    return t;
}

// Describes a sheet with four animations of 10 frames each, in 5 rows of 2. packedRects holds 16
// numbers, four per animation, and each group covers one quarter of the atlas.
json Atlas() {
    json sets = json::array();
    const char* names[] = {"Idle", "Run", "Attack", "FallBack"};
    for (int k = 0; k < 4; ++k) {
        json s{{"name", names[k]}, {"originalWidth", 200}, {"originalHeight", 300}, {"posX", 50}, {"posY", 40},
               {"width", 100}, {"height", 200}, {"frames", 10}, {"rows", 5}, {"columns", 2}, {"fps", 12}};
        json p = json::array();
        for (int i = 0; i < 70; ++i) p.push_back(100);
        s["parameters"] = p;
        sets.push_back(s);
    }
    return {{"name", "Rifleman"},
            {"spriteGroup", {{"name", "Rifleman"}, {"spriteSets", sets}}},
            {"packedRects", {0, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0, 0, 0.5, 0.5, 0.5, 0, 0.5, 0.5}}};
}

json PixelSheet() {
    json frames = json::array();
    // Two rows of five: frame 7 lands at x 20, y 10. The grid fills 50 x 20, so it has to agree
    // with the size below and with the pixel texture in Scene.
    for (int i = 0; i < 10; ++i) frames.push_back({{"frame", {{"x", (i % 5) * 10}, {"y", (i / 5) * 10}, {"w", 10}, {"h", 10}}}});
    // json::array keeps the lone tag in a list; bare braces around name and value pairs would make
    // an object.
    return {{"frames", frames},
            {"meta", {{"size", {{"w", 50}, {"h", 20}}}, {"frameTags", json::array({json{{"name", "Run"}, {"from", 0}, {"to", 9}}})}}}};
}

// The scene, built once per row.
struct Scene {
    std::shared_ptr<eng::Texture> atlas = Tex(256, 256, {200, 180, 120, 255});
    std::shared_ptr<eng::Texture> pixel = Tex(50, 20, {90, 120, 60, 255});
    std::shared_ptr<eng::Texture> parts = Tex(32, 32, {120, 110, 100, 255});
    std::shared_ptr<eng::Texture> ui = Tex(8, 8, {255, 255, 255, 255});
    std::shared_ptr<eng::Texture> smoke = Tex(16, 16, {200, 200, 200, 160});
    std::shared_ptr<eng::ArmatureData> armature;
    std::vector<SceneItemSpriteCtrl*> sheets;
    std::vector<SceneItemPixelSpriteCtrl*> pixels;
    std::vector<eng::Armature*> armatures;
    std::vector<eng::ParticleEmitter*> emitters;
    std::vector<eng::TrailRenderer*> trails;
    eng::DrawList list;

    explicit Scene(int perSide) {
        // The page registry is global, so it is emptied first: a row then starts with just its own
        // five textures.
        eng::TexturePages::Clear();
        eng::TexturePages::Add({atlas, pixel, parts, ui, smoke});
        list.keepRecords = false;
        eng::GameObject* camGo = eng::GameObject::Create("Cam");
        auto* cam = camGo->AddComponent<eng::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 5;
        camGo->transform()->localPosition = {0, 1, -10};
        std::string error;
        // One rig is parsed here and shared by each armature unit. In Run the body lifts by 0.05
        // and the arm swings to -8 halfway through the 0.8 s.
        armature = std::const_pointer_cast<eng::ArmatureData>(eng::ArmatureData::Parse(
            json::parse(R"({"bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 0.5},
                {"name": "arm", "parent": "body", "x": 0.2}],
              "slots": [{"name": "legs", "bone": "root"}, {"name": "torso", "bone": "body", "order": 1},
                {"name": "gun", "bone": "arm", "order": 2}],
              "animations": [{"name": "Run", "duration": 0.8,
                "bones": {"body": {"translate": [{"time": 0}, {"time": 0.4, "y": 0.05, "ease": "InOutSine"}, {"time": 0.8}]},
                          "arm": {"rotate": [{"time": 0}, {"time": 0.4, "angle": -8}, {"time": 0.8}]}}}]})"),
            "bench", &error));
        auto partSprite = eng::Sprite::Create(parts, {0, 0, 32, 32});
        // The pivot at the left middle makes a health bar shrink towards its left end instead of
        // its centre.
        auto uiSprite = eng::Sprite::Create(ui, {0, 0, 8, 8}, {0.0f, 0.5f});
        auto smokeSprite = eng::Sprite::Create(smoke, {0, 0, 16, 16});
        auto material = std::make_shared<eng::Material>(eng::ShaderKind::Sprite);
        material->mainTexture = atlas;
        auto pixelMaterial = std::make_shared<eng::Material>(eng::ShaderKind::Sprite);
        pixelMaterial->mainTexture = pixel;
        // A fixed seed gives the same layout each time the benchmark function is called for a row,
        // so timings stay comparable.
        eng::Random r(11);
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < perSide; ++i) {
                // n counts on across both sides and picks what a unit carries. With 50 a side, i =
                // 10 on the second side is n = 60: a sprite sheet with text, smoke and a trail.
                const int n = side * perSide + i;
                eng::GameObject* unit = eng::GameObject::Create("Unit");
                unit->transform()->localPosition = {r.Range(-8.0f, 8.0f), r.Range(-1.0f, 2.0f), 0.0f};
                // The second side is mirrored by a negative x scale, which its child objects
                // inherit.
                unit->transform()->localScale = {side ? -1.0f : 1.0f, 1.0f, 1.0f};
                eng::GameObject* picture = eng::GameObject::Create("Renderer", unit->transform());
                // The integer range leaves out its upper end, so z falls between -0.02 and -1.419;
                // a draw of 500 gives -0.5. This mixes the kinds in depth.
                picture->transform()->localPosition.z = -float(r.Range(20, 1420)) / 1000.0f;
                switch (n % 3) {
                case 0: {
                    auto* s = picture->AddComponent<SceneItemSpriteCtrl>();
                    s->material = material;
                    s->SetData(Atlas(), error);
                    s->Play("Run", 0, true);
                    sheets.push_back(s);
                    break;
                }
                case 1: {
                    auto* a = picture->AddComponent<eng::Armature>();
                    a->Build(armature);
                    for (const char* slot : {"legs", "torso", "gun"}) a->Slot(slot)->sprite = partSprite;
                    a->Play("Run", 0);
                    // A random start within the 0.8 s of Run keeps the armatures out of step with
                    // each other.
                    a->Advance(r.Range(0.0f, 0.8f));
                    armatures.push_back(a);
                    break;
                }
                default: {
                    auto* p = picture->AddComponent<SceneItemPixelSpriteCtrl>();
                    p->SetData(PixelSheet(), error);
                    p->meshFilter->material = pixelMaterial;
                    p->Play("Run", 0, true);
                    pixels.push_back(p);
                }
                }
                eng::GameObject* bar = eng::GameObject::Create("HealthBar", unit->transform());
                bar->transform()->localPosition = {-0.4f, 1.6f, 0.0f};
                auto* fill = bar->AddComponent<eng::SpriteRenderer>();
                fill->sprite = uiSprite;
                // Full width is 0.8 and the bar starts at x -0.4, so a full bar is centred on the
                // unit and a half-full one ends at 0.
                fill->size = {0.8f * r.Range(0.1f, 1.0f), 0.08f};
                fill->sortingLayer = 1;
                if (n % 4 == 0) {
                    eng::GameObject* t = eng::GameObject::Create("Text", unit->transform());
                    t->transform()->localPosition = {0.0f, 1.9f, 0.0f};
                    auto* text = t->AddComponent<eng::TextRenderer>();
                    // n is a multiple of 4 here, so the number is one of 5, 9, 13, 17 and 21.
                    text->text = "<color=#ffd040>+" + std::to_string(5 + n % 20) + "</color>";
                    text->sortingLayer = 2;
                }
                if (n % 5 == 0) {
                    eng::GameObject* fx = eng::GameObject::Create("Smoke", unit->transform());
                    auto* e = fx->AddComponent<eng::ParticleEmitter>();
                    e->space = eng::ParticleSpace::World;
                    e->sprite = smokeSprite;
                    e->startSize = {0.2f, 0.4f};
                    e->startSpeed = {0.2f, 0.5f};
                    e->lifetime = {1.0f, 1.5f};
                    e->rate = 4.0f;
                    e->loop = true;
                    // Seeds differ per unit so the puffs don't look alike, yet repeat from run to
                    // run.
                    e->SetSeed(uint32_t(n + 1));
                    e->Emit(4);
                    emitters.push_back(e);
                }
                if (n % 10 == 0) {
                    auto* tr = picture->AddComponent<eng::TrailRenderer>();
                    tr->sprite = smokeSprite;
                    // Frame doesn't move the units, so the trail gets its length here: eight steps
                    // take the picture from x 0 to 0.7, where it stays.
                    for (int k = 0; k < 8; ++k) {
                        picture->transform()->localPosition.x = float(k) * 0.1f;
                        tr->Step(1.0f / 64.0f);
                    }
                    trails.push_back(tr);
                }
            }
    }
    // Runs before Engine::Shutdown, since both benchmarks keep the Scene in an inner block.
    ~Scene() { eng::TexturePages::Clear(); }

    // What a frame asks of the renderers and the batch.
    void Frame() {
        // A fixed step, not measured time, so the animation advances equally on a fast or slow
        // machine. Everything is stepped before Build, so the list shows this frame's state.
        const float dt = 1.0f / 64.0f;
        for (SceneItemSpriteCtrl* s : sheets) s->UpdateRenderPlane();
        for (SceneItemPixelSpriteCtrl* p : pixels) p->UpdateRenderPlane();
        for (eng::Armature* a : armatures) a->Advance(dt);
        for (eng::ParticleEmitter* e : emitters) e->Simulate(dt);
        for (eng::TrailRenderer* t : trails) t->Step(dt);
        eng::RenderItem::BeginRenderPass(); // as Renderer::Run does
        eng::Renderer::Get().Build(list);
        eng::RenderItem::UpdateVisibility(eng::Camera::allCameras());
        eng::RenderItem::EndRenderPass();
    }
    int drawCalls() const { return int(list.commands.size()); }
};

void Report(benchmark::State& state, const Scene& s, int perSide) {
    state.counters["units"] = double(2 * perSide);
    state.counters["draw_calls"] = double(s.drawCalls());
    state.counters["vertices"] = double(s.list.batchVertices.size());
    // kIsRate divides by the elapsed time and kInvert flips the result, leaving microseconds per
    // unit and frame. For 1000 units, 100 iterations and 0.15 s: 0.1 / 0.15 inverted is 1.5.
    state.counters["per_unit_us"] = benchmark::Counter(double(2 * perSide) * double(state.iterations()) * 1e-6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BattleSpriteBatch(benchmark::State& state) {
    eng::Engine::Init({});
    eng::Engine::SetBackend(eng::CreateHeadlessBackend(1280, 720));
    eng::InstallPresentation();
    const int perSide = int(state.range(0));
    {
        Scene scene(perSide);
        // Eight untimed frames keep first-use costs, such as the list's vectors growing, out of
        // the measurement.
        for (int i = 0; i < 8; ++i) scene.Frame();
        for (auto _ : state) scene.Frame();
        Report(state, scene, perSide);
    }
    eng::Engine::Shutdown();
}
BENCHMARK(BM_BattleSpriteBatch)->Arg(50)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_BattleSpriteBatchGL(benchmark::State& state) {
    eng::EngineConfig cfg;
    cfg.headless = false;
    eng::Engine::Init(cfg);
    eng::Engine::SetBackend(eng::CreateSdlBackend(1280, 720, "battle sprite batch"));
    eng::InstallPresentation();
    // Without a window or a real device the time would mean nothing, so the row is skipped. The
    // early return bypasses the final Shutdown, hence the one here.
    if (eng::Engine::GetBackend().IsHeadless() || eng::Graphics::Device().IsNull()) {
        eng::Engine::Shutdown();
        state.SkipWithError("no display (run under xvfb-run -a)");
        return;
    }
    const int perSide = int(state.range(0));
    {
        Scene scene(perSide);
        for (int i = 0; i < 8; ++i) scene.Frame();
        for (auto _ : state) {
            scene.Frame();
            // Render takes the list Frame has just built, so the order matters; drawing and
            // presenting both count in the time.
            eng::Graphics::Device().Render(scene.list);
            eng::Engine::GetBackend().Present();
        }
        Report(state, scene, perSide);
    }
    eng::Engine::Shutdown();
}
BENCHMARK(BM_BattleSpriteBatchGL)->Arg(500)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
