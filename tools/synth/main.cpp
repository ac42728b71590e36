// Writes every sound the game names to <folder>/<name>.wav (44.1 kHz, 16-bit
// mono). The build runs it so a clean clone gets its sounds.
//   parkhaven_synth <folder> [name ...]    only the named sounds when given
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "sounds.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder> [name ...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::set<std::string> only(argv + 2, argv + argc);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    auto recipes = synth::Effects();
    auto music = synth::Music();
    recipes.insert(recipes.end(), music.begin(), music.end());
    int written = 0;
    for (const auto& r : recipes) {
        if (!only.empty() && !only.count(r.name)) continue;
        synth::Buf b = r.render();
        // Write beside and rename, so a reader never sees half a file.
        std::filesystem::path target = folder / (r.name + ".wav");
        std::filesystem::path tmp = folder / (r.name + ".wav.tmp");
        if (!synth::WriteWav(tmp.string(), b)) {
            std::fprintf(stderr, "cannot write %s\n", tmp.c_str());
            return 1;
        }
        std::filesystem::rename(tmp, target, ec);
        if (ec) {
            std::fprintf(stderr, "cannot write %s: %s\n", target.c_str(), ec.message().c_str());
            return 1;
        }
        ++written;
    }
    if (!only.empty() && written != int(only.size())) {
        std::fprintf(stderr, "unknown sound name among the arguments\n");
        return 1;
    }
    std::printf("parkhaven_synth: %d sounds in %s\n", written, folder.c_str());
    return 0;
}
