/*
 * Holds the one process-wide screen size, at least 1x1, and a version for noticing that it
 * changed.
 */
#include "engine/render/screen.h"

#include <algorithm>

namespace eng {

namespace {
int gWidth = 1500, gHeight = 750;
uint64_t gVersion = 1;
} // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
float Screen::dpi() { return 96.0f; }
Rect Screen::safeArea() { return {0, 0, float(gWidth), float(gHeight)}; }
uint64_t Screen::sizeVersion() { return gVersion; }

void Screen::SetSize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // Setting the same size again leaves the version alone, so nothing reacts needlessly.
    if (width == gWidth && height == gHeight) return;
    gWidth = width;
    gHeight = height;
    ++gVersion;
}

} // namespace eng
