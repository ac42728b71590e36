// The battle renderer templates' content checks: every pixel-sprite sheet
// (inline template data or its SpriteSheetData file) reads and fits.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "battle/units/SceneItemPixelSpriteCtrl.h"
#include "data/ContentValidator.h"

namespace ContentValidator {

namespace {
using json = nlohmann::ordered_json;

std::optional<json> ReadJson(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    json j = json::parse(ss.str(), nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

// `relPath` in the first root that holds it (resource paths are relative).
std::optional<json> ReadResource(const std::vector<std::string>& roots, const std::string& relPath) {
    if (relPath.find("..") != std::string::npos) return std::nullopt;
    for (const std::string& root : roots) {
        std::error_code ec;
        const std::filesystem::path p = std::filesystem::path(root) / relPath;
        if (std::filesystem::is_regular_file(p, ec)) return ReadJson(p);
    }
    return std::nullopt;
}

void VisitNode(const json& node, const std::string& templ, const std::vector<std::string>& roots,
               std::vector<std::string>& out) {
    if (!node.is_object()) return;
    if (auto comps = node.find("components"); comps != node.end() && comps->is_array())
        for (const json& c : *comps) {
            if (!c.is_object() || c.value("type", "") != "SceneItemPixelSpriteCtrl") continue;
            const std::string where = "template " + templ;
            int w = 0, h = 0;
            std::vector<SceneItemPixelSpriteCtrl::FrameData> frames;
            std::vector<SceneItemPixelSpriteCtrl::AnimationData> anims;
            std::string error;
            if (c.contains("frames")) {
                // Inline template data: the fields as the component stores them.
                json sheet{{"frames", json::array()}, {"meta", {{"size", {{"w", c.value("width", 0)}, {"h", c.value("height", 0)}}}}}};
                if (c["frames"].is_array())
                    for (const json& f : c["frames"]) sheet["frames"].push_back({{"frame", f}});
                sheet["meta"]["frameTags"] = c.value("animations", json::array());
                if (!SceneItemPixelSpriteCtrl::ReadSheet(sheet, where, w, h, frames, anims, error)) out.push_back(error);
            } else if (c.contains("SpriteSheetData") && c["SpriteSheetData"].is_string()) {
                const std::string path = c["SpriteSheetData"].get<std::string>();
                std::optional<json> sheet = ReadResource(roots, path);
                if (!sheet) out.push_back(where + ": SpriteSheetData: \"" + path + "\" does not read");
                else if (!SceneItemPixelSpriteCtrl::ReadSheet(*sheet, where, w, h, frames, anims, error)) out.push_back(error);
            }
        }
    if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
        for (const json& k : *kids) VisitNode(k, templ, roots, out);
}
} // namespace

std::vector<std::string> ValidateBattleRenderers(const std::vector<std::string>& roots) {
    std::vector<std::string> out;
    for (const std::string& root : roots)
        for (const char* folder : {"Prefabs", "UI"}) {
            std::error_code ec;
            const std::filesystem::path base = std::filesystem::path(root) / folder;
            if (!std::filesystem::is_directory(base, ec)) continue;
            std::vector<std::filesystem::path> files;
            for (auto it = std::filesystem::recursive_directory_iterator(base, ec); !ec && it != std::filesystem::end(it);
                 it.increment(ec))
                if (it->path().extension() == ".json") files.push_back(it->path());
            std::sort(files.begin(), files.end());
            for (const auto& f : files) {
                // Only templates that hold a pixel sprite are parsed.
                std::ifstream in(f, std::ios::binary);
                std::stringstream ss;
                ss << in.rdbuf();
                const std::string text = ss.str();
                if (text.find("SceneItemPixelSpriteCtrl") == std::string::npos) continue;
                json j = json::parse(text, nullptr, false);
                std::string templ = std::filesystem::relative(f, root, ec).replace_extension().generic_string();
                if (j.is_discarded()) {
                    out.push_back("template " + templ + ": not JSON");
                    continue;
                }
                VisitNode(j, templ, roots, out);
            }
        }
    return out;
}

} // namespace ContentValidator
