#pragma once
// The read-only data folder ("assets/") and the overlay roots for generated
// content (the build writes generated sounds and sprites to build/gen_assets).
// A relative path is looked up in the main root first, then in each overlay
// in the order added. Paths use '/', never leave the root ("..", absolute
// paths and backslashes are refused) and are case-sensitive. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"

namespace eng {

// A file read that routines can wait for; `text` is set when isDone (empty
// optional: the file was missing or unreadable).
class TextReadOperation : public AsyncOperation {
public:
    std::optional<std::string> text;
};

class Assets {
public:
    // The main data folder (the app sets it from --assets). Overlays stay
    // and are still searched after it.
    static void SetRoot(const std::string& dir);
    static const std::string& Root();
    static void AddOverlayRoot(const std::string& dir);
    static void ClearOverlayRoots();
    static const std::vector<std::string>& OverlayRoots();

    // Full path of the first root that holds relPath, or nullopt.
    static std::optional<std::string> Resolve(std::string_view relPath);
    static bool Exists(std::string_view relPath);
    static std::optional<std::string> ReadText(std::string_view relPath);
    // Reads now and completes on the next frame, so a loader routine that
    // awaits it always yields once (like a request on a device would).
    static std::shared_ptr<TextReadOperation> ReadTextAsync(std::string_view relPath);

    // Relative paths of all files under `folder` (recursively, in every
    // root, without duplicates, sorted) whose names end with `suffix`.
    static std::vector<std::string> List(std::string_view folder, std::string_view suffix = "");
};

} // namespace eng
