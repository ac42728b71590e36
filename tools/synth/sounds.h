#pragma once
// Every sound the game names, as a recipe that renders it.
#include <string>
#include <vector>

#include "dsp.h"

namespace synth {

struct Recipe {
    std::string name;
    Buf (*render)();
    bool loop; // must join end to start without a click
};

// Effects (sounds.cpp) followed by the music and ambience loops (music.cpp).
std::vector<Recipe> Effects();
std::vector<Recipe> Music();

} // namespace synth
