#pragma once
// Compares a frame with a stored reference picture the way a person would
// glance at both: each picture is averaged over a coarse grid of cells, and a
// cell counts as different when one of its colour channels moved by more
// than `cellThreshold` (0..255). Software rendering differences (edge
// smoothing, a pixel of text) move a cell's average by a few levels; a window
// that is missing, moved or another colour moves whole regions of cells.
#include <string>

namespace eng {
class Texture;
}

struct ShotComparison {
    bool comparable = false;    // false: sizes differ or a picture is empty (see error)
    double differingShare = 0;  // 0..1 of the cells
    int differingCells = 0;
    int cells = 0;
    std::string error;
};

struct ShotGrid {
    int columns = 32;
    int rows = 18;
    int cellThreshold = 24;
};

ShotComparison CompareShots(const eng::Texture& expected, const eng::Texture& actual, const ShotGrid& grid = {});
