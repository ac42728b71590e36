// parkhaven_sprite_pages OUT_DIR: paints the built-in interface pictures
// (engine/render/sprite_art.cpp) into PNG pages and their index in OUT_DIR,
// which the game reads at start-up instead of painting them.
#include <cstdio>

#include "engine/render/sprite_pages.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: parkhaven_sprite_pages OUT_DIR\n");
        return 2;
    }
    eng::art::SpritePages pages = eng::art::PaintBuiltinPages();
    if (!eng::art::WriteSpritePages(pages, argv[1], "builtin_sprites")) {
        std::fprintf(stderr, "parkhaven_sprite_pages: cannot write to %s\n", argv[1]);
        return 1;
    }
    std::printf("%zu sprites on %zu page(s) in %s\n", pages.sprites.size(), pages.pages.size(), argv[1]);
    return 0;
}
