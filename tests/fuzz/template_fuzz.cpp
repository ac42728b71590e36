// libFuzzer target for template documents: the input is written as a
// template file and built the way `Templates::Validate` builds every shipped
// template (every object, component and field binding, no life cycle), with
// every game component registered and the shipped templates reachable for
// nested "template" references. A broken document must come back as load
// errors, never a crash, a hang or unbounded allocation.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"

namespace {
std::string Overlay() {
    static const std::string dir = [] {
        std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string d = base + "/parkhaven-template-fuzz-" + std::to_string(getpid());
        std::filesystem::create_directories(d + "/Prefabs");
        eng::Log::SetQuiet(true);
        eng::Engine::Init({});
        eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
        eng::Assets::ClearOverlayRoots();
        eng::Assets::AddOverlayRoot(d);
        static const std::string folder = d;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
        return d;
    }();
    return dir;
}
} // namespace

// The first template that names a sprite or a font loads the picture pages
// and the glyphs (seconds under ASan): done here, outside the per-input
// timeout, so a fresh fuzzing process does not report its warm-up as a hang.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Overlay();
    std::vector<std::string> errors;
    eng::Templates::Validate("UI/Parts/WindowFrame", errors);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = Overlay() + "/Prefabs/FuzzInput.json";
    if (FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    eng::Templates::ClearCache();
    std::vector<std::string> errors;
    eng::Templates::Validate("Prefabs/FuzzInput", errors);
    return 0;
}
