/*
 * Checks that the grid-based screenshot comparison accepts rendering noise, notices a window that
 * is gone and refuses pictures it cannot compare. Screen draws the pictures in memory, so the test
 * needs no image files.
 */
#include <gtest/gtest.h>

#include <random>

#include "../../app/screenshot_compare.h"
#include "engine/render/texture.h"

namespace {
// A sky-blue screen with a cream window in the middle, as the hub shows one.
eng::Texture Screen(bool withWindow, int w = 320, int h = 180) {
    eng::Texture t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // At 320 x 180 the window covers x 80 to 239 and y 45 to 134: half of each side, a
            // quarter of the area.
            bool inWindow = withWindow && x >= w / 4 && x < w * 3 / 4 && y >= h / 4 && y < h * 3 / 4;
            t.SetPixel(x, y, inWindow ? eng::Color32{250, 240, 210, 255} : eng::Color32{90, 160, 220, 255});
        }
    return t;
}
} // namespace

TEST(ScreenshotCompare, ToleratesRenderingNoiseButNotAMissingWindow) {
    const eng::Texture reference = Screen(true);

    // Software rendering: every pixel a few levels off, the window's edges smoothed differently.
    eng::Texture noisy = Screen(true);
    // A fixed seed makes the noise repeatable from run to run.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> jitter(-8, 8);
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x) {
            eng::Color32 c = noisy.GetPixel(x, y);
            // Without the clamp, the window's red of 250 plus 8 would wrap from 258 to 2.
            auto j = [&](uint8_t v) { return uint8_t(std::clamp(int(v) + jitter(rng), 0, 255)); };
            // Darkens all of column 80 and row 45 to three quarters, so 250 becomes 187.
            bool edge = x == noisy.width() / 4 || y == noisy.height() / 4;
            auto dim = [](uint8_t v) { return uint8_t(v * 3 / 4); };
            noisy.SetPixel(x, y, edge ? eng::Color32{dim(c.r), dim(c.g), dim(c.b), 255}
                                      : eng::Color32{j(c.r), j(c.g), j(c.b), 255});
        }
    ShotComparison same = CompareShots(reference, reference);
    ASSERT_TRUE(same.comparable);
    EXPECT_EQ(same.differingCells, 0);
    ShotComparison n = CompareShots(reference, noisy);
    ASSERT_TRUE(n.comparable);
    EXPECT_LT(n.differingShare, 0.02) << n.differingCells << " cells";

    // The window is gone: a quarter of the screen changed.
    ShotComparison missing = CompareShots(reference, Screen(false));
    ASSERT_TRUE(missing.comparable);
    // Cells are 10 x 10 pixels, so the window's top and bottom cut through cells. Counting those
    // cells or not gives 160 or 128 of 576, which is 0.278 or 0.222, both within the tolerance.
    EXPECT_NEAR(missing.differingShare, 0.25, 0.03);
    EXPECT_EQ(missing.cells, 32 * 18);
}

TEST(ScreenshotCompare, PicturesOfAnotherSizeAreNotCompared) {
    ShotComparison c = CompareShots(Screen(true), Screen(true, 640, 360));
    EXPECT_FALSE(c.comparable);
    EXPECT_EQ(c.error, "the frame is 640x360, the reference 320x180");
    ShotComparison tiny = CompareShots(Screen(true, 8, 8), Screen(true, 8, 8));
    EXPECT_FALSE(tiny.comparable) << "a grid finer than the picture says so";
}
