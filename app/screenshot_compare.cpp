/*
 * Reduces two pictures to a coarse grid of average colours and counts the cells whose averages lie
 * too far apart. CompareShots first turns away inputs that cannot be compared, giving the reason
 * in `error` and leaving `comparable` false. Only then does CellMeans run on both pictures with
 * the same grid, so equal indices mean equal places. The result is a count and a share without a
 * verdict; how much is too much is left to the caller.
 */
#include "screenshot_compare.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/render/texture.h"

namespace {
// Average RGB of every cell, row by row.
std::vector<double> CellMeans(const eng::Texture& t, const ShotGrid& g) {
    std::vector<double> sum(size_t(g.columns * g.rows) * 3, 0.0);
    std::vector<int> count(size_t(g.columns * g.rows), 0);
    const int w = t.width(), h = t.height(), bpp = t.BytesPerPixel();
    const auto& px = t.pixels();
    for (int y = 0; y < h; ++y) {
        // Integer scaling spreads the remainder over the rows: with h = 100 and 18 rows, y = 5
        // gives row 0 and y = 6 gives row 1.
        const int row = std::min(g.rows - 1, y * g.rows / h);
        for (int x = 0; x < w; ++x) {
            const int col = std::min(g.columns - 1, x * g.columns / w);
            const size_t cell = size_t(row * g.columns + col);
            const uint8_t* p = &px[(size_t(y) * w + x) * bpp];
            // Without 4 bytes a pixel, the first byte stands for all three channels.
            for (int c = 0; c < 3; ++c) sum[cell * 3 + c] += bpp == 4 ? p[c] : p[0];
            ++count[cell];
        }
    }
    for (size_t cell = 0; cell < count.size(); ++cell)
        for (int c = 0; c < 3; ++c) sum[cell * 3 + c] /= std::max(1, count[cell]);
    return sum;
}
} // namespace

ShotComparison CompareShots(const eng::Texture& expected, const eng::Texture& actual, const ShotGrid& grid) {
    ShotComparison r;
    if (expected.width() <= 0 || expected.height() <= 0 || actual.width() <= 0 || actual.height() <= 0) {
        r.error = "a picture is empty";
        return r;
    }
    if (expected.width() != actual.width() || expected.height() != actual.height()) {
        r.error = "the frame is " + std::to_string(actual.width()) + "x" + std::to_string(actual.height()) +
                  ", the reference " + std::to_string(expected.width()) + "x" + std::to_string(expected.height());
        return r;
    }
    // With no more cells than pixels each way, every cell receives at least one pixel.
    if (grid.columns <= 0 || grid.rows <= 0 || grid.columns > expected.width() || grid.rows > expected.height()) {
        r.error = "the grid does not fit the picture";
        return r;
    }
    const auto a = CellMeans(expected, grid), b = CellMeans(actual, grid);
    r.comparable = true;
    r.cells = grid.columns * grid.rows;
    for (int cell = 0; cell < r.cells; ++cell) {
        bool differs = false;
        for (int c = 0; c < 3; ++c) differs |= std::abs(a[size_t(cell) * 3 + c] - b[size_t(cell) * 3 + c]) > grid.cellThreshold;
        r.differingCells += differs ? 1 : 0;
    }
    r.differingShare = double(r.differingCells) / r.cells;
    return r;
}
