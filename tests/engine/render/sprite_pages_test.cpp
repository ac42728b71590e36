// The built-in pictures baked at build time: the pages in the generated
// assets are what the painter draws, pixel for pixel, and a damaged index is
// refused (the game then paints instead of drawing garbage).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/render/sprite_names.h"
#include "engine/render/sprite_pages.h"
#include "engine/render/sprites.h"
#include "engine/templates/assets.h"

using namespace eng;

namespace {
// The folder comes from a macro set by the build, so these tests need the generated assets to
// exist before they run.
const std::string kIndex = std::string(PARKHAVEN_GEN_ASSETS) + "/" + art::kBuiltinPagesIndex;
}

// Sprites and pages are compared by position, so the baked index must keep the painter's order as
// well as its contents.
TEST(SpritePages, BakedPagesHoldWhatThePainterDraws) {
    std::string error;
    auto baked = art::ReadSpritePages(kIndex, error);
    ASSERT_TRUE(baked) << error;
    art::SpritePages painted = art::PaintBuiltinPages();
    // The loops below run over the painter's counts and index the baked lists with them, so
    // unequal counts must end the test here.
    ASSERT_EQ(baked->sprites.size(), painted.sprites.size());
    ASSERT_EQ(baked->pages.size(), painted.pages.size());
    std::vector<std::string> names;
    for (size_t i = 0; i < painted.sprites.size(); ++i) {
        const art::PagedSprite &b = baked->sprites[i], &p = painted.sprites[i];
        names.push_back(b.name);
        EXPECT_EQ(b.name, p.name);
        EXPECT_EQ(std::tie(b.page, b.x, b.y, b.width, b.height), std::tie(p.page, p.x, p.y, p.width, p.height)) << b.name;
        EXPECT_EQ(b.border, p.border) << b.name;
        EXPECT_EQ(b.tight, p.tight) << b.name;
    }
    for (size_t i = 0; i < painted.pages.size(); ++i) {
        // The sizes are checked first, because two pages of different shape can hold equally many
        // bytes.
        ASSERT_EQ(baked->pages[i]->width(), painted.pages[i]->width());
        ASSERT_EQ(baked->pages[i]->height(), painted.pages[i]->height());
        EXPECT_TRUE(baked->pages[i]->pixels() == painted.pages[i]->pixels()) << "page " << i << " differs from the painter";
    }
    // Sorting takes order out of this comparison. Because whole lists are compared, a missing,
    // extra or repeated name still fails.
    std::vector<std::string> expected = BuiltinSpriteNames();
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

TEST(SpritePages, RegistryReadsThePagesAndDecodesThemOnFirstUse) {
    // Leaves the generated assets as the only overlay root, and the cleared cache makes the lookup
    // below start afresh.
    Assets::ClearOverlayRoots();
    Assets::AddOverlayRoot(PARKHAVEN_GEN_ASSETS);
    Sprites::ClearCache();
    std::vector<std::string> warnings;
    // Collects every message above or below Info level while the sprite is fetched. The sink
    // writes to a local vector by reference, so it has to be removed before that vector goes away.
    int sink = Log::AddSink([&](LogLevel level, std::string_view l) {
        if (level != LogLevel::Info) warnings.emplace_back(l);
    });
    auto circle = Sprites::Get("circle");
    Log::RemoveSink(sink);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front() << ": the pages were not read";
    ASSERT_TRUE(circle);
    ASSERT_TRUE(circle->texture);
    // Compares the texture objects themselves, not their pixels: the sprite must point at the
    // shared atlas and not at a copy.
    EXPECT_EQ(circle->texture.get(), Sprites::BuiltinAtlas().get()) << "built-ins share one page";
    // The centre of the white circle is opaque white once the page is read.
    const Rect r = circle->pixelRect;
    Color32 c = circle->texture->GetPixel(int(r.x + r.width / 2), int(r.y + r.height / 2));
    EXPECT_EQ(c.a, 255);
    EXPECT_EQ(c.r, 255);
    // Roots and cache are shared by the whole process, so they are emptied again for the tests
    // that follow.
    Sprites::ClearCache();
    Assets::ClearOverlayRoots();
}

TEST(SpritePages, DamagedIndexOrPageIsRefusedOrDrawnClear) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "parkhaven-sprite-pages-test";
    fs::create_directories(dir);
    const std::string page = R"({"file": "p.png", "width": 64, "height": 64})";
    // Each index breaks one rule, from broken JSON to bad geometry. Page 1 is out of range when
    // there is one page (index 0), and a rectangle at x = 60 with width 8 ends at 68 on a page 64
    // wide.
    struct Case {
        const char* what;
        std::string index;
    } cases[] = {
        {"not JSON", "{\"pages\": ["},
        {"no sprites list", "{\"pages\": [" + page + "]}"},
        {"page size out of range", R"({"pages": [{"file": "p.png", "width": 0, "height": 64}], "sprites": []})"},
        {"sprite names no page",
         "{\"pages\": [" + page + R"(], "sprites": [{"name": "a", "page": 1, "rect": [0, 0, 4, 4], "border": [0, 0, 0, 0]}]})"},
        {"rectangle leaves the page",
         "{\"pages\": [" + page + R"(], "sprites": [{"name": "a", "page": 0, "rect": [60, 0, 8, 4], "border": [0, 0, 0, 0]}]})"},
        {"rectangle not whole numbers",
         "{\"pages\": [" + page + R"(], "sprites": [{"name": "a", "page": 0, "rect": [0.5, 0, 4, 4], "border": [0, 0, 0, 0]}]})"},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of the statement, so the index is complete before
        // it is read.
        std::ofstream(dir / "index.json", std::ios::trunc) << c.index;
        std::string error;
        EXPECT_FALSE(art::ReadSpritePages((dir / "index.json").string(), error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // A well-formed index whose page file is missing: the sprite exists and
    // its pixels read as clear instead of failing.
    std::ofstream(dir / "index.json", std::ios::trunc)
        << "{\"pages\": [" + page + R"(], "sprites": [{"name": "a", "page": 0, "rect": [0, 0, 4, 4], "border": [0, 0, 0, 0]}]})";
    std::string error;
    auto pages = art::ReadSpritePages((dir / "index.json").string(), error);
    ASSERT_TRUE(pages) << error;
    EXPECT_EQ(pages->pages[0]->GetPixel(1, 1).a, 0);
    // The page keeps the size its index declares, 64 * 64 pixels of 4 bytes, even with no picture
    // file. Sprite rectangles checked against that size therefore stay within the buffer.
    EXPECT_EQ(pages->pages[0]->pixels().size(), size_t(64 * 64 * 4));
    fs::remove_all(dir);
}

// The backgrounds' bands: their tight covers hold every visible pixel and
// leave most of the empty sky out, and a band's two edges meet (copies side
// by side show no seam).
TEST(SpritePages, BackgroundBandsAreCoveredTightlyAndRepeatWithoutASeam) {
    art::SpritePages painted = art::PaintBuiltinPages();
    int bands = 0;
    for (const art::PagedSprite& s : painted.sprites) {
        // rfind with position 0 matches only at the start of the name. Skies and grounds are left
        // out, so the checks apply to the bands between them.
        if (s.name.rfind("battle_layer_", 0) != 0 || s.name.find("_sky") != std::string::npos ||
            s.name.find("_ground") != std::string::npos)
            continue;
        ++bands;
        // An empty cover has an area of 0 and would pass the area check below without covering
        // anything.
        ASSERT_FALSE(s.tight.empty()) << s.name;
        const Texture& page = *painted.pages[size_t(s.page)];
        // Takes coordinates relative to the sprite's own rectangle, with y counted down from its
        // top, and adds the sprite's offset on the page. Byte 3 of each four is alpha.
        auto alpha = [&](int x, int y) { return page.pixels()[(size_t(s.y + y) * page.width() + s.x + x) * 4 + 3]; };
        long covered = 0;
        // z and w hold width and height. Overlapping rectangles are counted twice, so the sum can
        // overstate the covered area but never understate it.
        for (const glm::ivec4& r : s.tight) covered += long(r.z) * r.w;
        EXPECT_LT(covered, long(s.width) * s.height * 3 / 4) << s.name << ": the cover leaves the empty sky out";
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                if (alpha(x, y) == 0) continue;
                // In a band 100 rows high, the top row y = 0 becomes 99 and the bottom row y = 99
                // becomes 0.
                const int up = s.height - 1 - y; // covers count rows up from the bottom
                const bool inside = std::any_of(s.tight.begin(), s.tight.end(), [&](const glm::ivec4& r) {
                    return x >= r.x && x < r.x + r.z && up >= r.y && up < r.y + r.w;
                });
                ASSERT_TRUE(inside) << s.name << ": pixel " << x << "," << y << " outside its cover";
            }
        // Left and right columns: the same skyline, within a pixel or two.
        int differ = 0;
        // Counts the rows where one edge is solid and the other clear. A skyline two pixels higher
        // on one side gives two such rows; a soft edge that differs by 128 or less counts as none.
        for (int y = 0; y < s.height; ++y) differ += std::abs(int(alpha(0, y)) - int(alpha(s.width - 1, y))) > 128 ? 1 : 0;
        EXPECT_LE(differ, 3) << s.name << ": the band's edges do not meet";
    }
    // Also guards the loop itself: if the name filter matched nothing, every check above would be
    // passed over in silence.
    EXPECT_EQ(bands, 15) << "far, mid and near bands of five backgrounds";
}
