// libFuzzer target for the profile store's readers: the saved document
// "ParkingStoreKey", the older document "game_save_data" and the older loose
// keys. The input is split at 0x00 bytes into those three parts (a missing
// part is an absent key); the third holds "key=value" lines, stored as an
// integer when the value is one, else as text. A store is created on them
// with the real catalogue; whatever the input, what it saves must read back
// as the same record, and a second start on the saved state must change
// nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

#include "core/LocalStore.h"
#include "data/Items.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "fuzz_input.h"

namespace {

Items* Catalogue() {
    static Items* items = [] {
        auto* i = new Items();
        i->LoadFromFolder(PARKHAVEN_SOURCE_ASSETS);
        return i;
    }();
    return items;
}

void OpenStore() {
    static const bool opened = [] {
        // A throwaway folder, on tmpfs when there is one.
        std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string dir = base + "/parkhaven-profile-fuzz-" + std::to_string(getpid());
        std::filesystem::create_directories(dir);
        if (!eng::Prefs::Open(dir)) std::abort();
        static const std::string folder = dir;
        std::atexit([] {
            eng::Prefs::Close();
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
        return true;
    }();
    (void)opened;
}

bool IsInteger(const std::string& s, int& out) {
    if (s.empty() || s.size() > 10) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return false;
    long long v = std::stoll(s);
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = int(v);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Log::SetQuiet(true), true);
    (void)quiet;
    Catalogue();
    OpenStore();

    auto parts = SplitAtNul(data, size, 3);

    eng::Prefs::DeleteAll();
    if (parts[0]) eng::Prefs::SetString("ParkingStoreKey", *parts[0]);
    if (parts[1]) eng::Prefs::SetString("game_save_data", *parts[1]);
    if (parts[2]) {
        std::istringstream lines(*parts[2]);
        for (std::string line; std::getline(lines, line);) {
            size_t eq = line.find('=');
            if (eq == std::string::npos || eq == 0) continue;
            std::string key = line.substr(0, eq), value = line.substr(eq + 1);
            int n = 0;
            if (IsInteger(value, n)) eng::Prefs::SetInt(key, n);
            else eng::Prefs::SetString(key, value);
        }
    }

    StoreData first;
    {
        LocalStore store;
        first = store.storeData;
        // What was saved is what is held.
        std::optional<StoreData> saved = store.GetLocalData(store.storeKey);
        if (!saved || !(*saved == first)) __builtin_trap();
    }
    {
        // Starting again on the saved state loses and adds nothing.
        LocalStore again;
        if (!(again.storeData == first)) __builtin_trap();
    }
    return 0;
}
