// The 2D batch: one vertex stream a frame, back to front, one command per
// run of a texture page; visibility callbacks; sprite drawn size; trails and
// world text.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/fx/particle_emitter.h"
#include "engine/render/batch2d.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/presentation.h"
#include "engine/render/render_device.h"
#include "engine/render/renderer.h"
#include "engine/render/renderers.h"
#include "engine/render/sprites.h"
#include "engine/render/text_renderer.h"
#include "engine/render/trail_renderer.h"

using namespace eng;

namespace {

// Runs each test on a fresh headless engine with an 800 x 400 view. The cameras have a half height
// of 5, so at this 2:1 shape they see 20 x 10 units.
class Batch2D : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Init({});
        Engine::SetBackend(CreateHeadlessBackend(800, 400));
        InstallPresentation();
        // Texture pages are shared by all tests in the process, so they are cleared before and
        // after; a page left over would change how many runs a later test counts.
        TexturePages::Clear();
    }
    void TearDown() override {
        TexturePages::Clear();
        Engine::Shutdown();
    }
    Camera* MakeCamera(float x = 0.0f) {
        GameObject* g = GameObject::Create("Cam");
        g->tag = "MainCamera";
        auto* c = g->AddComponent<Camera>();
        c->orthographic = true;
        c->orthographicSize = 5;
        // The camera stands at z = -10 and looks along +z, so a larger z is farther away.
        g->transform()->localPosition = {x, 0, -10};
        return c;
    }
    static std::shared_ptr<Texture> Solid(Color c, int size = 8) {
        auto t = std::make_shared<Texture>(size, size);
        t->Fill(c.ToColor32());
        return t;
    }
    static std::shared_ptr<Sprite> SpriteOf(const std::shared_ptr<Texture>& t) {
        return Sprite::Create(t, Rect{0, 0, float(t->width()), float(t->height())});
    }
    static std::shared_ptr<Mesh> QuadMesh() { return Mesh::Quad(1.0f, 1.0f); }
    // Steps the engine by one frame and returns the renderer's own list by reference. Finish
    // reading one result before asking for the next.
    static const DrawList& Frame() {
        Engine::Step();
        return Renderer::Get().lastFrame();
    }
    // Counts draw commands of the batch kind, not the objects in them: sixty objects on one page
    // can still be a single run.
    static int BatchRuns(const DrawList& l) {
        return int(std::count_if(l.commands.begin(), l.commands.end(), [](const DrawCommand& c) { return c.kind == DrawKind::Batch; }));
    }
};

TEST_F(Batch2D, MixedKindsAtRandomDepthsDrawBackToFrontInOneRunPerPage) {
    MakeCamera();
    auto texA = Solid(Color(1, 0, 0, 1)), texB = Solid(Color(0, 1, 0, 1)), texC = Solid(Color(0, 0, 1, 1));
    // The three textures must share a page for the single run expected below; a change of texture
    // would start a new one.
    TexturePages::Add({texA, texB, texC});
    ASSERT_EQ(TexturePages::PageCount(), 1u);
    Random rng(42);
    std::vector<std::pair<float, ObjectId>> expected; // depth, object
    for (int i = 0; i < 60; ++i) {
        GameObject* g = GameObject::Create("Item" + std::to_string(i));
        float z = rng.Range(-1.0f, 1.0f);
        g->transform()->localPosition = {rng.Range(-4.0f, 4.0f), rng.Range(-3.0f, 3.0f), z};
        switch (i % 3) {
        case 0: g->AddComponent<SpriteRenderer>()->sprite = SpriteOf(texA); break;
        case 1: {
            auto* mr = g->AddComponent<MeshRenderer>();
            mr->mesh = QuadMesh();
            mr->material = std::make_shared<Material>(ShaderKind::Sprite);
            mr->material->mainTexture = texB;
            break;
        }
        default: {
            auto* pe = g->AddComponent<ParticleEmitter>();
            pe->sprite = SpriteOf(texC);
            pe->space = ParticleSpace::World;
            // World space, no speed and a 5 second lifetime keep the particles alive and at the
            // emitter's depth for the frame under test.
            pe->startSize = {0.2f, 0.2f};
            pe->startSpeed = {0.0f, 0.0f};
            pe->lifetime = {5.0f, 5.0f};
            pe->Emit(3);
        }
        }
        // Draw records name their object but are not asked for a depth, so the depth is remembered
        // here and looked up by id.
        expected.emplace_back(z, g->Id());
    }
    const DrawList& l = Frame();
    EXPECT_EQ(BatchRuns(l), 1) << "three kinds, three source textures, one page: one draw";
    std::vector<float> depths;
    for (const DrawRecord& r : l.records) {
        auto it = std::find_if(expected.begin(), expected.end(), [&](auto& e) { return e.second == r.object; });
        ASSERT_NE(it, expected.end());
        depths.push_back(it->first);
        EXPECT_EQ(l.commands[r.command].kind, DrawKind::Batch);
    }
    // One record per object, also for an emitter that contributes three quads.
    ASSERT_EQ(depths.size(), 60u);
    EXPECT_TRUE(std::is_sorted(depths.begin(), depths.end(), std::greater<float>())) << "far to near";
    // The uvs were folded into the page: every vertex samples inside it.
    for (const BatchVertex& v : l.batchVertices) {
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
    }
    EXPECT_EQ(l.batchIndices.size(), (20u + 20u + 60u) * 6u) << "a quad per sprite, mesh and particle";

    // Without pages the kinds alternate textures: many runs. Overlays in a
    // higher sorting layer come after every unit whatever their depth.
    TexturePages::Clear();
    GameObject* overlay = GameObject::Create("Overlay");
    overlay->transform()->localPosition = {0, 0, 5}; // far behind the units
    auto* bar = overlay->AddComponent<SpriteRenderer>();
    // Shares its texture with a third of the units, so the sorting layer and not the texture is
    // what puts it last.
    bar->sprite = SpriteOf(texA);
    bar->sortingLayer = 1;
    const DrawList& l2 = Frame();
    EXPECT_GT(BatchRuns(l2), 10);
    EXPECT_EQ(l2.records.back().object, overlay->Id()) << "the overlay layer is drawn last";
}

TEST_F(Batch2D, SpriteDrawnSizeGrowsFromThePivot) {
    MakeCamera();
    auto tex = Solid(Color::White(), 100);
    GameObject* g = GameObject::Create("Fill");
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(tex, Rect{0, 0, 100, 20}, {0.0f, 0.5f}); // 1 x 0.2 units, left pivot
    // Corners 0 and 1 share the left edge and differ in height; corners 0 and 2 differ in width.
    glm::vec3 c[4];
    sr->WorldCorners(c);
    EXPECT_NEAR(c[2].x - c[0].x, 1.0f, 1e-5f) << "natural size: pixels / pixelsPerUnit";
    sr->size = {0.5f, 0.2f};
    sr->WorldCorners(c);
    EXPECT_NEAR(c[0].x, 0.0f, 1e-5f) << "left edge stays at the pivot";
    EXPECT_NEAR(c[2].x, 0.5f, 1e-5f);
    EXPECT_NEAR(c[1].y - c[0].y, 0.2f, 1e-5f) << "height stays";
    const DrawList& l = Frame();
    ASSERT_EQ(l.records.size(), 1u);
    // Starts below any real position, so the loop ends with the right edge of what was drawn.
    float x1 = -1e9f;
    for (const BatchVertex& v : l.batchVertices) x1 = std::max(x1, v.position.x);
    EXPECT_NEAR(x1, 0.5f, 1e-5f) << "the batch draws the drawn size";
}

// Counts the visibility callbacks its object gets.
class VisibilityProbe : public Component {
public:
    int visible = 0, invisible = 0;
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override { ++invisible; }
};

TEST_F(Batch2D, VisibilityOnEnterLeaveAndDeactivateOncePerEdge) {
    MakeCamera();
    // The two views cover x from -10 to 10 and from 90 to 110. Positions 20 and 50 lie outside
    // both, 3 only in the first and 100 only in the second.
    Camera* second = MakeCamera(100.0f);
    // Takes the tag off again so that only the first camera carries "MainCamera".
    second->gameObject()->tag = "Untagged";
    GameObject* g = GameObject::Create("Unit");
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->sprite = SpriteOf(Solid(Color::White(), 50)); // 0.5 units
    auto* probe = g->AddComponent<VisibilityProbe>();
    g->transform()->localPosition = {20, 0, 0}; // between the two views
    Frame();
    EXPECT_EQ(probe->visible, 0);
    EXPECT_FALSE(sr->isVisible());

    g->transform()->localPosition = {3, 0, 0};
    Frame();
    Frame();
    EXPECT_EQ(probe->visible, 1) << "entering gives one call, staying none";
    EXPECT_TRUE(sr->isVisible());

    g->transform()->localPosition = {100, 0, 0}; // leaves the first, enters the second camera
    Frame();
    EXPECT_EQ(probe->invisible, 0) << "in view of another camera: still visible";

    g->transform()->localPosition = {50, 0, 0};
    Frame();
    EXPECT_EQ(probe->invisible, 1) << "out of every camera's view";

    g->transform()->localPosition = {0, 0, 0};
    Frame();
    EXPECT_EQ(probe->visible, 2);
    g->SetActive(false);
    Frame();
    EXPECT_EQ(probe->invisible, 2) << "deactivation counts as leaving";
    g->SetActive(true);
    Frame();
    EXPECT_EQ(probe->visible, 3) << "and coming back as entering";
    // Headless runs without a window still get the callbacks: the test
    // backend above is the headless one.
    EXPECT_TRUE(Graphics::Device().IsNull());
}

TEST_F(Batch2D, ParticlesUseTheirOwnSeededStream) {
    MakeCamera();
    // Emits 20 particles and simulates 10 steps of 1/64 s, about 0.16 s. That is below the
    // shortest lifetime of 1 s, so none expires before the positions are compared.
    auto run = [&](uint32_t seed) {
        GameObject* g = GameObject::Create("Fx");
        auto* pe = g->AddComponent<ParticleEmitter>();
        pe->space = ParticleSpace::World;
        // The ranges for speed, spread and lifetime give the seed something to decide; with fixed
        // values, two seeds could look alike.
        pe->startSpeed = {1.0f, 3.0f};
        pe->spread = 90.0f;
        pe->lifetime = {1.0f, 2.0f};
        pe->SetSeed(seed);
        pe->Emit(20);
        for (int i = 0; i < 10; ++i) pe->Simulate(1.0f / 64.0f);
        std::vector<glm::vec2> out;
        for (const Particle& p : pe->particles()) out.push_back(p.position);
        GameObject::DestroyImmediate(g);
        return out;
    };
    Random::Global().Seed(7);
    // The first number that a stream seeded with 7 gives. Had an emitter drawn from the global
    // stream, its first draw at the end would be a later number.
    const int before = Random(7).Range(0, 1 << 30);
    auto a = run(5), b = run(5), c = run(6);
    EXPECT_EQ(a, b) << "one seed, the same particles";
    EXPECT_NE(a, c);
    EXPECT_EQ(Random::Global().Range(0, 1 << 30), before) << "the game's stream is untouched";
}

TEST_F(Batch2D, TrailAgesOutAndDrawsAStrip) {
    MakeCamera();
    GameObject* g = GameObject::Create("Shell");
    auto* trail = g->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    // Just under two steps of 0.05, so that rounding in the sum cannot push a point back to the
    // third step.
    trail->minVertexDistance = 0.099f;
    for (int i = 0; i < 32; ++i) {
        g->transform()->localPosition = {i * 0.05f, 0, 0};
        trail->Step(1.0f / 64.0f);
    }
    // A point every 0.1 units (two steps), each living 0.5 s (32 steps).
    EXPECT_EQ(trail->positionCount(), 16);
    // 40 steps are 0.625 s, longer than the 0.5 s a point lives, so all points from the movement
    // run out.
    for (int i = 0; i < 40; ++i) trail->Step(1.0f / 64.0f);
    EXPECT_EQ(trail->positionCount(), 1) << "only the point made while standing still is young enough";
    trail->emitting = false;
    // With emission off nothing replaces the last point, and the trail empties completely.
    for (int i = 0; i < 40; ++i) trail->Step(1.0f / 64.0f);
    EXPECT_EQ(trail->positionCount(), 0);
    trail->emitting = true;
    // Four positions 0.2 apart are each beyond the minimum distance: four points, three segments
    // and so at least 18 indices.
    for (int i = 0; i < 4; ++i) {
        g->transform()->localPosition = {3.0f + i * 0.2f, 0, 0};
        trail->Step(1.0f / 64.0f);
    }
    const DrawList& l = Frame();
    ASSERT_EQ(l.records.size(), 1u);
    EXPECT_EQ(l.records[0].kind, "Trail");
    EXPECT_GE(l.batchIndices.size(), 6u * 3u) << "a quad per segment";
    // Switching the object off and on has to drop the old points, or a reused object would draw a
    // line from its last place to its new one.
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_EQ(trail->positionCount(), 0) << "a pooled shell starts a fresh trail";
}

TEST_F(Batch2D, WorldTextReadsLeftToRightUnderAMirroredParent) {
    MakeCamera();
    for (bool mirrored : {false, true}) {
        GameObject* unit = GameObject::Create("Unit");
        // A negative x scale on the parent would, if simply inherited, reverse the order of the
        // glyphs and flip each one.
        unit->transform()->localScale = {mirrored ? -1.0f : 1.0f, 1, 1};
        GameObject* g = GameObject::Create("Text", unit->transform());
        auto* text = g->AddComponent<TextRenderer>();
        // The tags are markup and draw nothing, which leaves the three glyphs 1, 2 and 3.
        text->text = "<color=#ff0000>12</color>3";
        auto glyphs = text->WorldGlyphs();
        ASSERT_EQ(glyphs.size(), 3u);
        EXPECT_LT(glyphs[0][0].x, glyphs[1][0].x) << (mirrored ? "mirrored" : "plain") << ": first glyph on the left";
        EXPECT_LT(glyphs[1][0].x, glyphs[2][0].x);
        EXPECT_LT(glyphs[0][0].x, glyphs[0][2].x) << "glyphs are not flipped";
        // Halfway between the left edge of the first glyph and the right edge of the last.
        float mid = (glyphs.front()[0].x + glyphs.back()[2].x) * 0.5f;
        EXPECT_NEAR(mid, 0.0f, 0.05f) << "centred on its object";
        // Removes the parent together with its text, so the frame drawn after the loop holds a
        // single record.
        GameObject::DestroyImmediate(unit);
    }
    GameObject* g = GameObject::Create("Text");
    auto* text = g->AddComponent<TextRenderer>();
    text->text = "+5";
    const DrawList& l = Frame();
    ASSERT_EQ(l.records.size(), 1u);
    EXPECT_EQ(l.records[0].kind, "WorldText");
    EXPECT_EQ(l.records[0].detail, "+5");
    // The record leads to its command and that to the texture; a one-channel format tells the
    // atlas from a colour texture.
    EXPECT_EQ(l.commands[l.records[0].command].texture->format(), TextureFormat::Alpha8) << "on the glyph atlas";
}

} // namespace
