// libFuzzer target for the `--script` language: any text must parse to
// commands or to one "line N: ..." error, never crash or hang; the label
// number reader runs on every line too.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/script.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Log::SetQuiet(true), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    ScriptParse parsed = ParseScript(text);
    if (!parsed.error.empty() && parsed.error.rfind("line ", 0) != 0) __builtin_trap();
    for (const ScriptCommand& c : parsed.commands)
        if (c.verb.empty()) __builtin_trap();
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) (void)NumberInText(line);
    return 0;
}
