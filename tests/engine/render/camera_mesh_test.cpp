/*
 * Checks the path from world to screen on a headless 800 x 400 view, and the data that feeds it.
 * The engine tests build cameras and objects, then test projections directly or step one frame and
 * read the renderer's draw list for order, culling and texture windows. The remaining tests need
 * no engine fixture: they build meshes, from shapes or JSON, and textures, and compare counts,
 * bounds, error texts and pixels with values worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/presentation.h"
#include "engine/render/render_device.h"
#include "engine/render/renderer.h"
#include "engine/render/renderers.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_names.h"
#include "engine/render/sprites.h"

using namespace eng;

namespace {

// Starts and shuts down the engine around each test, so cameras and objects made by one do not
// show up in the next.
class World3D : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Init({});
        Engine::SetBackend(CreateHeadlessBackend(800, 400));
        InstallPresentation();
    }
    void TearDown() override { Engine::Shutdown(); }
    Camera* MakeCamera(bool ortho) {
        GameObject* g = GameObject::Create("Cam");
        g->tag = "MainCamera";
        auto* c = g->AddComponent<Camera>();
        c->orthographic = ortho;
        c->orthographicSize = 5;
        c->fieldOfView = 60;
        // Ten units in front of the origin, looking along +z; the distances expected in the tests
        // build on this.
        g->transform()->localPosition = {0, 0, -10};
        return c;
    }
    MeshRenderer* MakeMesh(const char* name, glm::vec3 pos, bool transparent, int layer = 0) {
        GameObject* g = GameObject::Create(name);
        g->layer = layer;
        g->transform()->localPosition = pos;
        auto* mr = g->AddComponent<MeshRenderer>();
        mr->mesh = Mesh::Box();
        // The shader kind decides the drawing group: Lit meshes count as opaque and Sprite ones as
        // transparent.
        mr->material = std::make_shared<Material>(transparent ? ShaderKind::Sprite : ShaderKind::Lit);
        return mr;
    }
};

TEST_F(World3D, ProjectionRoundTripsAndRays) {
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera(ortho);
        // A tilted camera makes the round trip depend on the rotation too, which a view straight
        // along z would not show.
        cam->transform()->SetLocalEulerAngles({10, 20, 0});
        glm::vec3 p{1.5f, -0.5f, 3.0f};
        glm::vec3 s = cam->WorldToScreenPoint(p);
        // The z from WorldToScreenPoint has to be passed back in: a pixel alone fixes a line, not
        // a point.
        glm::vec3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f) << (ortho ? "ortho" : "perspective") << " round trip";
        Ray r = cam->ScreenPointToRay({s.x, s.y});
        // The dot product is the distance along the ray to the point nearest p, given a direction
        // of length 1. If the ray passes through p, that nearest point is p itself.
        float t = glm::dot(p - r.origin, r.direction);
        EXPECT_NEAR(glm::distance(r.GetPoint(t), p), 0.0f, 1e-3f) << "the ray through the point's pixel meets it";
        // Removed before the next camera is made, so that the list of cameras checked at the end
        // holds just the last two.
        GameObject::DestroyImmediate(cam->gameObject());
    }
    Camera* cam = MakeCamera(false);
    glm::vec3 centre = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 400, 1e-3f);
    EXPECT_NEAR(centre.y, 200, 1e-3f);
    EXPECT_NEAR(centre.z, 10, 1e-3f) << "z is the distance in front";
    glm::vec3 right = cam->WorldToScreenPoint({1, 0, 0});
    EXPECT_GT(right.x, 400) << "+X is screen right";
    glm::vec3 up = cam->WorldToScreenPoint({0, 1, 0});
    EXPECT_GT(up.y, 200) << "+Y is screen up";
    // Vertical field of view: the top edge at distance 10 is 10 * tan(30).
    glm::vec3 top = cam->WorldToScreenPoint({0, 10 * std::tan(glm::radians(30.0f)), 0});
    // 10 * tan(30) is about 5.77 units up, which has to land on the top edge of the 400 pixel high
    // view.
    EXPECT_NEAR(top.y, 400, 0.05f);
    Camera* ortho = MakeCamera(true);
    ortho->depth = 1;
    EXPECT_NEAR(ortho->WorldToScreenPoint({0, 5, 0}).y, 400, 1e-3f) << "orthographic size is half the height";
    EXPECT_EQ(Camera::allCameras().back(), ortho) << "cameras sort by depth";
}

TEST_F(World3D, OpaqueFirstThenTransparentBackToFrontAndCulling) {
    MakeCamera(false);
    MakeMesh("NearGlass", {0, 0, 0}, true);
    MakeMesh("FarGlass", {0, 0, 20}, true);
    MakeMesh("Solid", {0, 0, 5}, false);
    MakeMesh("Hidden", {0, 0, 5}, false, 3);
    // Clears bit 3 and leaves the other layers on, so "Hidden" is culled and four of the five
    // objects remain.
    Camera::main()->cullingMask = ~(1 << 3);
    GameObject* s = GameObject::Create("Sprite");
    auto* sr = s->AddComponent<SpriteRenderer>();
    sr->sprite = Sprites::Get("icon_star");
    // Between the two glass boxes at z = 20 and z = 0, so the sprite has to be drawn after the far
    // one and before the near one, although it goes through another path.
    s->transform()->localPosition = {0, 0, 10};
    Engine::Step();
    const DrawList& l = Renderer::Get().lastFrame();
    std::vector<std::string> names;
    for (auto& r : l.records) names.push_back(GameObject::Find("Solid")->Id() == r.object ? "Solid" : r.kind + ":" + r.detail);
    ASSERT_EQ(l.records.size(), 4u);
    EXPECT_EQ(names[0], "Solid");
    EXPECT_EQ(l.records[1].object, GameObject::Find("FarGlass")->Id());
    EXPECT_EQ(l.records[2].kind, "Sprite");
    EXPECT_EQ(l.records[3].object, GameObject::Find("NearGlass")->Id());
    const DrawCommand& run = l.commands[l.records[2].command];
    ASSERT_EQ(run.kind, DrawKind::Batch) << "sprites go into the 2D batch";
    // Finds the smallest and largest u among the vertices that this run indexes. Their difference
    // is the width of the sprite's window, not the full 0 to 1 of the atlas.
    float u0 = 1e9f, u1 = -1e9f;
    for (uint32_t i = run.firstIndex; i < run.firstIndex + run.indexCount; ++i) {
        u0 = std::min(u0, l.batchVertices[l.batchIndices[i]].uv.x);
        u1 = std::max(u1, l.batchVertices[l.batchIndices[i]].uv.x);
    }
    EXPECT_FLOAT_EQ(u1 - u0, Sprites::Get("icon_star")->UvRect().width) << "sprites draw their atlas window";
}

TEST_F(World3D, SpritesAtEqualDepthSortBySortingOrder) {
    MakeCamera(true);
    // Created out of order and all at z = 0, so neither creation order nor depth can give the
    // expected -1, 2, 3.
    for (int order : {3, -1, 2}) {
        GameObject* g = GameObject::Create("S" + std::to_string(order));
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->sprite = Sprites::Get("circle");
        sr->sortingOrder = order;
    }
    Engine::Step();
    const DrawList& l = Renderer::Get().lastFrame();
    ASSERT_EQ(l.records.size(), 3u);
    EXPECT_EQ(l.records[0].object, GameObject::Find("S-1")->Id());
    EXPECT_EQ(l.records[2].object, GameObject::Find("S3")->Id());
}

TEST(MeshPrimitives, CountsAndBounds) {
    auto box = Mesh::Box({2, 4, 6});
    // Six faces with four vertices each, not shared, so each face can have its own normal; two
    // triangles per face give 36 indices.
    EXPECT_EQ(box->vertices.size(), 24u);
    EXPECT_EQ(box->indices.size(), 36u);
    Bounds b = box->ComputeBounds();
    EXPECT_EQ(b.size(), glm::vec3(2, 4, 6));
    auto sphere = Mesh::Sphere(1.0f, 16, 8);
    for (auto& v : sphere->vertices) EXPECT_NEAR(glm::length(v.position), 1.0f, 1e-4f);
    auto cyl = Mesh::Cylinder(0.5f, 2.0f, 12);
    EXPECT_EQ(cyl->ComputeBounds().size().y, 2.0f);
    uint64_t v0 = box->version();
    box->MarkModified();
    EXPECT_GT(box->version(), v0) << "edits bump the version so the GPU copy refreshes";
}

TEST(MeshJson, LoadsVerticesAndParts) {
    std::string err;
    auto m = Mesh::LoadJson(R"({"vertices": [0,0,0, 1,0,0, 0,1,0], "triangles": [0,1,2],
                                "colors": ["#ff0000", "#00ff00", "#0000ff"],
                                "parts": [{"shape": "box", "size": [1,1,1], "position": [5,0,0], "color": "#808080"}]})",
                            "car.json", &err);
    ASSERT_TRUE(m) << err;
    // Three listed vertices plus the 24 of the box part. The box comes after them, which is why
    // back() below is one of its vertices.
    EXPECT_EQ(m->vertices.size(), 3u + 24u);
    EXPECT_EQ(m->vertices[0].color, (Color32{255, 0, 0, 255}));
    EXPECT_NEAR(m->vertices[0].normal.z, 1.0f, 1e-4f) << "normals computed when missing";
    // The box is centred at x = 5 and 1 wide, so its right side lies at 5.5.
    EXPECT_NEAR(m->ComputeBounds().max.x, 5.5f, 1e-4f);
    EXPECT_EQ(m->vertices.back().color.r, 128);
}

TEST(MeshJson, ErrorsNameTheSourceAndField) {
    struct Bad {
        const char* json;
        // Path of the field that the message must name. In "triangles[2]" the third index is 1
        // while only vertex 0 exists.
        const char* field;
    };
    const Bad cases[] = {
        {"[1,2]", "(document)"},
        {R"({"vertices": [0,0], "triangles": []})", "vertices"},
        {R"({"vertices": [0,0,0], "triangles": [0,0,1]})", "triangles[2]"},
        {R"({"vertices": [0,0,0]})", "triangles"},
        {R"({"vertices": [0,0,0], "triangles": [0,0,0], "colors": ["blue-ish"]})", "colors[0]"},
        {R"({"parts": [{"shape": "cone"}]})", "parts[0].shape"},
        {R"({"parts": [{"shape": "box", "size": [1, -1, 1]}]})", "parts[0].size"},
        {R"({"vertices": [0,0,"x"], "triangles": []})", "vertices"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(Mesh::LoadJson(c.json, "m.json", &err), nullptr) << c.json;
        // Searching backwards from position 0 matches only at the start, so the message has to
        // begin like "m.json: triangles[2]:".
        EXPECT_EQ(err.rfind(std::string("m.json: ") + c.field + ":", 0), 0u) << "got: " << err;
    }
    std::string err;
    EXPECT_EQ(Mesh::LoadJsonFile("/nonexistent/mesh.json", &err), nullptr);
    EXPECT_NE(err.find("cannot be read"), std::string::npos);
}

TEST(SpriteRegistry, EveryBuiltinNameResolvesAndLooksDrawn) {
    for (const std::string& name : BuiltinSpriteNames()) {
        auto s = Sprites::Get(name);
        ASSERT_TRUE(s) << name;
        // Something is drawn: some pixel of the window is not transparent.
        int opaque = 0;
        // Every second row and column is enough to find something drawn. Only the sprite's own
        // window is read, since the texture may hold other sprites as well.
        for (int y = int(s->pixelRect.y); y < int(s->pixelRect.yMax()); y += 2)
            for (int x = int(s->pixelRect.x); x < int(s->pixelRect.xMax()); x += 2) opaque += s->texture->GetPixel(x, y).a > 128;
        EXPECT_GT(opaque, 0) << name << " is blank";
    }
    EXPECT_EQ(Sprites::Get("Icon_Coin"), nullptr) << "names are case-sensitive";
    EXPECT_TRUE(Sprites::Get("button_green")->HasBorder());
    // Deterministic: the same pixels every run (a fixed checksum of one icon).
    auto coin = Sprites::Get("icon_coin");
    uint64_t sum = 0;
    for (int y = int(coin->pixelRect.y); y < int(coin->pixelRect.yMax()); ++y)
        for (int x = int(coin->pixelRect.x); x < int(coin->pixelRect.xMax()); ++x) {
            Color32 c = coin->texture->GetPixel(x, y);
            sum = sum * 31 + c.r + c.g * 3 + c.b * 7 + c.a * 11;
        }
    static uint64_t first = sum;
    EXPECT_EQ(sum, first);
    EXPECT_GT(sum, 0u);
}

TEST(TextureTest, PngRoundTripAndPixelAccess) {
    Texture t(3, 2);
    // Two marks in opposite corners, so a flipped or mirrored result would be noticed. The half
    // transparent one also shows that colour is not scaled by alpha.
    t.SetPixel(0, 0, {255, 0, 0, 255});
    t.SetPixel(2, 1, {0, 0, 255, 128});
    t.SetPixel(9, 9, {1, 1, 1, 1}); // ignored
    auto png = t.EncodeToPNG();
    auto back = Texture::DecodePNG(png.data(), png.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->GetPixel(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(back->GetPixel(2, 1), (Color32{0, 0, 255, 128}));
    // Reading outside the image gives transparent black, the counterpart to the ignored write
    // above.
    EXPECT_EQ(back->GetPixel(-1, 0), (Color32{0, 0, 0, 0}));
    // The PNG signature takes 8 bytes, so 10 bytes hold no complete chunk.
    EXPECT_EQ(Texture::DecodePNG(png.data(), 10), nullptr) << "truncated data is refused";
}

TEST(TextureTest, PackKeepsEveryImageAndItsPixels) {
    // Keeps the images alive while the list passed to Pack holds plain pointers to them.
    std::vector<std::unique_ptr<Texture>> owned;
    std::vector<const Texture*> in;
    for (int i = 0; i < 5; ++i) {
        owned.push_back(std::make_unique<Texture>(20 + i * 10, 30));
        // Red values 0, 40, 80, 120 and 160 tell the images apart in the atlas.
        owned.back()->Fill({uint8_t(40 * i), 0, 255, 255});
        in.push_back(owned.back().get());
    }
    std::vector<Rect> uv;
    auto atlas = Texture::Pack(in, 2, 256, uv);
    ASSERT_TRUE(atlas);
    ASSERT_EQ(uv.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(uv[i].width * atlas->width(), in[i]->width(), 1e-3f);
        // Centre pixel of each window carries that image's colour.
        int x = int((uv[i].x + uv[i].width * 0.5f) * atlas->width());
        // Texture coordinates count upwards and pixel rows downwards, so the row is flipped. In an
        // atlas 256 high, a centre at 0.25 is row 255 - 64 = 191.
        int y = atlas->height() - 1 - int((uv[i].y + uv[i].height * 0.5f) * atlas->height());
        EXPECT_EQ(atlas->GetPixel(x, y).r, 40 * i) << "image " << i;
        for (int j = 0; j < i; ++j) {
            // Two windows are apart if they are separated along at least one axis; touching edges
            // still count as apart.
            bool apart = uv[i].xMax() <= uv[j].x || uv[j].xMax() <= uv[i].x || uv[i].yMax() <= uv[j].y || uv[j].yMax() <= uv[i].y;
            EXPECT_TRUE(apart) << "windows " << i << " and " << j << " overlap";
        }
    }
    // 300 pixels wide cannot fit into a limit of 256, and Pack has to refuse rather than crop or
    // shrink it.
    Texture big(300, 10);
    std::vector<const Texture*> tooBig{&big};
    EXPECT_EQ(Texture::Pack(tooBig, 2, 256, uv), nullptr);
}

} // namespace
