/*
 * Finds and reads data files by relative path across a main folder and an ordered list of
 * overlays. Lookups pass through Resolve(), which rejects unacceptable paths and takes the first
 * root holding a regular file; List() walks the roots itself and merges the results. The roots are
 * one shared set, and changing it drops the parsed templates, which were cached under the same
 * relative paths.
 */
#include "engine/templates/assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/log.h"
#include "engine/templates/templates.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

struct AssetRoots {
    std::string root;
    std::vector<std::string> overlays;
};

// A function-local static is built on first use, so the roots also work during static
// initialisation.
AssetRoots& R() {
    static AssetRoots r;
    return r;
}

// Data paths come from content and templates; never let one climb out of
// the data folder.
bool IsSafeRelative(std::string_view p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos) return false;
    if (p.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // Whole segments are compared, so "a..b" passes while "a/../b" is refused. The <= lets the
    // loop see the empty segment after a trailing slash and then stop.
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string_view::npos) end = p.size();
        if (p.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::vector<std::string> AllRoots() {
    std::vector<std::string> roots;
    // An unset root is left out, because joining a path to an empty one would search the working
    // directory.
    if (!R().root.empty()) roots.push_back(R().root);
    for (auto& o : R().overlays) roots.push_back(o);
    return roots;
}

// op is taken by value so that the coroutine keeps the operation alive across the wait, even if
// the caller has let go of it.
Routine CompleteNextFrame(std::shared_ptr<TextReadOperation> op) {
    co_await NextFrame{};
    op->progress = 1.0f;
    op->Complete();
}

} // namespace

// Parsed templates are cached by path: under another root the same path is
// another file, so a root change drops them.
void Assets::SetRoot(const std::string& dir) {
    if (R().root != dir) Templates::ClearCache();
    R().root = dir;
}
const std::string& Assets::Root() { return R().root; }

void Assets::AddOverlayRoot(const std::string& dir) {
    // Adding a known overlay again changes nothing: it keeps its place in the search order and the
    // cache survives.
    if (std::find(R().overlays.begin(), R().overlays.end(), dir) == R().overlays.end()) {
        R().overlays.push_back(dir);
        Templates::ClearCache();
    }
}

void Assets::ClearOverlayRoots() {
    if (!R().overlays.empty()) Templates::ClearCache();
    R().overlays.clear();
}
const std::vector<std::string>& Assets::OverlayRoots() { return R().overlays; }

std::optional<std::string> Assets::Resolve(std::string_view relPath) {
    if (!IsSafeRelative(relPath)) return std::nullopt;
    for (const std::string& root : AllRoots()) {
        fs::path full = fs::path(root) / std::string(relPath);
        // The error_code form reports a failed check as false instead of throwing, so the search
        // goes on to the next root.
        std::error_code ec;
        if (fs::is_regular_file(full, ec)) return full.string();
    }
    return std::nullopt;
}

bool Assets::Exists(std::string_view relPath) { return Resolve(relPath).has_value(); }

// A path that does not resolve gives nullopt silently, while a file that is found but cannot be
// opened is logged. An empty file gives an empty string, not nullopt.
std::optional<std::string> Assets::ReadText(std::string_view relPath) {
    auto full = Resolve(relPath);
    if (!full) return std::nullopt;
    std::ifstream in(*full, std::ios::binary);
    if (!in) {
        Log::Warning("Assets: cannot read " + *full);
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        Log::Warning("Assets: read error in " + *full);
        return std::nullopt;
    }
    return ss.str();
}

std::shared_ptr<TextReadOperation> Assets::ReadTextAsync(std::string_view relPath) {
    auto op = std::make_shared<TextReadOperation>();
    op->text = ReadText(relPath);
    op->progress = 0.5f;
    Routines::Start(ObjectId{}, CompleteNextFrame(op));
    return op;
}

std::vector<std::string> Assets::List(std::string_view folder, std::string_view suffix) {
    // The set both sorts the paths and merges a file present in several roots into one entry.
    std::set<std::string> found;
    if (!folder.empty() && !IsSafeRelative(folder)) return {};
    for (const std::string& root : AllRoots()) {
        fs::path base = folder.empty() ? fs::path(root) : fs::path(root) / std::string(folder);
        std::error_code ec;
        if (!fs::is_directory(base, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            // Paths are relative to the root, not to `folder`, so they can be passed straight to
            // ReadText(): listing "units" gives entries such as "units/a.json".
            std::string rel = fs::relative(it->path(), root, ec).generic_string();
            if (ec) continue;
            if (rel.size() >= suffix.size() && rel.compare(rel.size() - suffix.size(), suffix.size(), suffix) == 0)
                found.insert(rel);
        }
    }
    return {found.begin(), found.end()};
}

} // namespace eng
