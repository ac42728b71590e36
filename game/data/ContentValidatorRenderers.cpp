// The battle renderer templates' content checks: every pixel-sprite sheet
// (inline template data or its SpriteSheetData file) reads and fits; every
// baked atlas and named sprite sheet reads back.
#include <algorithm>
#include <set>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "battle/units/RendererTemplates.h"
#include "battle/units/SceneItemPixelSpriteCtrl.h"
#include "battle/units/SheetUnitRenderers.h"
#include "battle/units/SpriteAtlas.h"
#include "engine/render/sprite_sheets.h"
#include "data/ContentValidator.h"
#include "data/Items.h"

namespace ContentValidator {

namespace {
using json = nlohmann::ordered_json;

// With exceptions turned off, bad syntax comes back as a discarded value, so an unopenable file
// and malformed JSON both end as nullopt and callers cannot tell them apart. Any valid JSON
// passes; its shape is not checked here.
std::optional<json> ReadJson(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    json j = json::parse(ss.str(), nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

// `relPath` in the first root that holds it (resource paths are relative),
// else empty.
std::filesystem::path FindResource(const std::vector<std::string>& roots, const std::string& relPath) {
    // An empty path, or one with ".." anywhere in it, counts as not found, so it takes the same
    // route as a missing file.
    if (relPath.empty() || relPath.find("..") != std::string::npos) return {};
    // Root order is the priority: when two folders hold the same path, the earlier one wins. The
    // error_code overload turns a filesystem failure into "not in this root" instead of an
    // exception.
    for (const std::string& root : roots) {
        std::error_code ec;
        const std::filesystem::path p = std::filesystem::path(root) / relPath;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

// Only the copy FindResource picks is parsed: a broken file in an earlier root is not replaced by
// a good one in a later root.
std::optional<json> ReadResource(const std::vector<std::string>& roots, const std::string& relPath) {
    const std::filesystem::path p = FindResource(roots, relPath);
    if (p.empty()) return std::nullopt;
    return ReadJson(p);
}

// The texture path a template material names, else empty.
std::string MaterialTexture(const json& component, const char* key) {
    // Each step down (key, object, string) falls back to an empty string. FindResource rejects
    // that, so a template lacking the material shows up as a texture that does not read.
    auto m = component.find(key);
    if (m == component.end() || !m->is_object()) return {};
    auto t = m->find("texture");
    return t != m->end() && t->is_string() ? t->get<std::string>() : std::string();
}

// The atlas description at `relPath` read back, else a problem in `out`.
std::optional<SpriteGroup> ReadAtlas(const std::vector<std::string>& roots, const std::string& relPath,
                                     const std::string& who, std::vector<std::string>& out) {
    // A failure adds exactly one line, prefixed with `who`, and returns nullopt. Callers therefore
    // only skip what depends on the atlas and must not report it again.
    std::optional<json> d = ReadResource(roots, relPath);
    if (!d) {
        out.push_back(who + ": \"" + relPath + "\" does not read");
        return std::nullopt;
    }
    std::string error;
    std::optional<SpriteGroup> g = SpriteGroup::ReadAtlasData(*d, relPath, error);
    if (!g) out.push_back(who + ": " + error);
    return g;
}

// Walks the node tree depth first and runs each pixel-sprite component through ReadSheet. Children
// get the same `templ`, so a problem names the template and not the node inside it. The decoded
// size, frames and animations are thrown away; only success or `error` matters.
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
            // Inline frames win: when both are present, the SpriteSheetData path is not looked at.
            // A component with neither adds no problem.
            if (c.contains("frames")) {
                // Inline template data: the fields as the component stores them.
                json sheet{{"frames", json::array()}, {"meta", {{"size", {{"w", c.value("width", 0)}, {"h", c.value("height", 0)}}}}}};
                // The inline fields are rewrapped in the layout of a sheet file, so both sources
                // pass the same ReadSheet rules. A frame f becomes {"frame": f}, and width 64 with
                // height 32 becomes meta.size {"w": 64, "h": 32}. A missing size goes in as 0 and
                // a `frames` that is no array as an empty list, which leaves the verdict to
                // ReadSheet.
                if (c["frames"].is_array())
                    for (const json& f : c["frames"]) sheet["frames"].push_back({{"frame", f}});
                sheet["meta"]["frameTags"] = c.value("animations", json::array());
                if (!SceneItemPixelSpriteCtrl::ReadSheet(sheet, where, w, h, frames, anims, error)) out.push_back(error);
            } else if (c.contains("SpriteSheetData") && c["SpriteSheetData"].is_string()) {
                const std::string path = c["SpriteSheetData"].get<std::string>();
                // The sheet is looked up in all roots, so a template in one data folder may name a
                // sheet that lies in another.
                std::optional<json> sheet = ReadResource(roots, path);
                if (!sheet) out.push_back(where + ": SpriteSheetData: \"" + path + "\" does not read");
                else if (!SceneItemPixelSpriteCtrl::ReadSheet(*sheet, where, w, h, frames, anims, error)) out.push_back(error);
            }
        }
    if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
        for (const json& k : *kids) VisitNode(k, templ, roots, out);
}

// Lists the direct entries of `dir`: subfolders when `folders` is set, else entries with
// `extension`, which is not read for folders and may then be null. A missing directory gives an
// empty list, so optional asset folders cause no problem lines.
std::vector<std::filesystem::path> Sorted(const std::filesystem::path& dir, bool folders, const char* extension) {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return found;
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::end(it); it.increment(ec))
        if (folders ? it->is_directory(ec) : it->path().extension() == extension) found.push_back(it->path());
    // Directory iteration has no defined order; sorting keeps the report the same from run to run.
    std::sort(found.begin(), found.end());
    return found;
}

// "Atlases/<Name>/": the description reads (types, counts, rects) and the
// picture decodes with every set's rectangle inside it.
void CheckAtlases(const std::string& root, std::vector<std::string>& out) {
    // Each step needs the one before it, so the first failure ends this atlas with one line and
    // the loop goes on to the next folder.
    for (const auto& dir : Sorted(std::filesystem::path(root) / kAtlasFolder, true, nullptr)) {
        const std::string where = std::string(kAtlasFolder) + "/" + dir.filename().string() + "/TextureData.json";
        std::optional<json> data = ReadJson(dir / "TextureData.json");
        if (!data) {
            out.push_back(where + ": does not read");
            continue;
        }
        std::string error;
        auto group = SpriteGroup::ReadAtlasData(*data, where, error);
        if (!group) {
            out.push_back(error);
            continue;
        }
        if (!eng::Texture::LoadPNG((dir / "Texture.png").string())) {
            out.push_back(std::string(kAtlasFolder) + "/" + dir.filename().string() + "/Texture.png: does not decode");
            continue;
        }
        // Rectangles are fractions of the texture, not pixels. The 0.0001 of slack absorbs float
        // rounding: x 0.75 with width 0.25 reaches 1.0 and passes, x 0.8 with width 0.25 reaches
        // 1.05 and is reported. An empty rectangle is a problem too.
        for (const SpriteSet& s : group->spriteSets)
            if (s.rect.x < 0 || s.rect.y < 0 || s.rect.width <= 0 || s.rect.height <= 0 ||
                s.rect.x + s.rect.width > 1.0001f || s.rect.y + s.rect.height > 1.0001f)
                out.push_back(where + ": " + s.name + ": rectangle outside the texture");
    }
}

void CheckSpriteSheets(const std::string& root, std::vector<std::string>& out) {
    for (const auto& index : Sorted(std::filesystem::path(root) / eng::kSpriteSheetFolder, false, ".json")) {
        std::string error;
        if (!eng::ReadSpriteSheet(index.string(), error)) out.push_back(error);
    }
}

// The template text of the first candidate found in a root, or nothing.
std::optional<std::string> FindTemplateText(const std::vector<std::string>& roots, const std::vector<std::string>& candidates) {
    // Candidates are the outer loop and roots the inner one, so an earlier candidate in the last
    // root still beats a later candidate in the first root.
    for (const std::string& c : candidates) {
        const std::filesystem::path p = FindResource(roots, c + ".json");
        if (p.empty()) continue;
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    return std::nullopt;
}
} // namespace

std::vector<std::string> ValidateRenderNames(const Items& items, const std::vector<std::string>& roots) {
    std::vector<std::string> out;
    std::set<std::string> reported;
    // The kind's component: the pixel sprite, or the armature renderer and
    // the effect objects built on it (all named "...PrefabCtrl").
    auto check = [&](const std::string& kind, const std::string& name, const std::vector<std::string>& candidates,
                     const char* component, const std::string& owner) {
        // Each kind and name pair is checked once, and its problem names the first owner that uses
        // it. The kind is part of the key because one name may be wanted both as a pixel sprite
        // and as an armature.
        if (!reported.insert(kind + name).second) return;
        std::optional<std::string> text = FindTemplateText(roots, candidates);
        if (!text) out.push_back(owner + ": " + kind + " \"" + name + "\" has no template (" + candidates.back() + ")");
        else if (text->find(component) == std::string::npos)
            out.push_back(owner + ": " + kind + " \"" + name + "\": its template holds no " + kind + " renderer");
    };
    for (const RendererTemplates::RenderName& r : RendererTemplates::BattleRenderNames(items)) {
        const bool pixel = r.kind == RendererTemplates::Kind::Pixel;
        check(pixel ? "pixel sprite" : "armature", r.name, RendererTemplates::Candidates(r.kind, r.name),
              pixel ? "\"SceneItemPixelSpriteCtrl\"" : "PrefabCtrl\"", "scene item " + std::to_string(r.itemId));
    }
    return out;
}

std::vector<std::string> ValidateBattleRenderers(const std::vector<std::string>& roots) {
    std::vector<std::string> out;
    // Templates are checked in every root, even when an earlier root holds the same path, unlike
    // lookups through FindResource.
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
                // Problems name the template relative to its root and without extension:
                // root/Prefabs/Battle/X.json is reported as "Prefabs/Battle/X".
                std::string templ = std::filesystem::relative(f, root, ec).replace_extension().generic_string();
                if (j.is_discarded()) {
                    out.push_back("template " + templ + ": not JSON");
                    continue;
                }
                VisitNode(j, templ, roots, out);
            }
        }
    // Atlases and named sheets are checked per root on their own, whether or not a template refers
    // to them.
    for (const std::string& root : roots) {
        CheckAtlases(root, out);
        CheckSpriteSheets(root, out);
    }
    return out;
}

std::vector<std::string> ValidateSheetRenderers(const Items& items, const std::vector<std::string>& roots) {
    namespace units = SheetUnitRenderers;
    std::vector<std::string> out;
    std::error_code ec;
    // One root with the atlas folder is enough to turn the check on for all of them, since
    // templates and atlases may lie in different roots.
    const bool baked = std::any_of(roots.begin(), roots.end(), [&](const std::string& r) {
        return std::filesystem::is_directory(std::filesystem::path(r) / kAtlasFolder, ec);
    });
    if (!baked) return out;
    for (const std::string& name : units::RenderNames(items)) {
        const std::string who = "sheet render name \"" + name + "\"";
        const std::string templ = units::TemplatePath(name);
        if (FindResource(roots, templ + ".json").empty()) {
            out.push_back(who + ": no template " + templ);
            continue;
        }
        std::optional<json> t = ReadResource(roots, templ + ".json");
        // Points into `t`, so `t` has to stay alive and unchanged for the rest of this pass. If
        // several components match, the last one is used.
        const json* renderer = nullptr;
        if (t && t->is_object())
            if (auto comps = t->find("components"); comps != t->end() && comps->is_array())
                for (const json& c : *comps)
                    if (c.is_object() && c.value("type", "") == "SceneItemSpriteCtrl") renderer = &c;
        // A template that exists but does not parse also ends here, because `t` is then empty and
        // no component was found.
        if (!renderer) {
            out.push_back(who + ": template " + templ + " has no SceneItemSpriteCtrl");
            continue;
        }
        // A failed read does not stop the pass yet: the two textures below are still checked, so
        // one run shows all of these problems.
        std::optional<SpriteGroup> group = ReadAtlas(roots, renderer->value("textureData", ""), who + ": textureData", out);
        for (const char* key : {"material", "enemyMaterial"}) {
            const std::string png = MaterialTexture(*renderer, key);
            const std::filesystem::path p = FindResource(roots, png);
            if (p.empty() || !eng::Texture::LoadPNG(p.string())) {
                out.push_back(who + ": " + key + " texture \"" + png + "\" does not read");
                continue;
            }
        }
        // The enemy's frames are placed by the player's description: its own
        // must match it set by set.
        if (!group) continue;
        // The enemy's description is found by name, not through the template: the render name plus
        // "Enemy" goes through the same AtlasData path rule.
        const std::string enemyData = units::AtlasData(name + "Enemy");
        std::optional<SpriteGroup> enemy = ReadAtlas(roots, enemyData, who, out);
        if (!enemy) continue;
        // Comparing the counts first also guards the indexing below, since the loop runs only
        // while `same` holds.
        bool same = enemy->spriteSets.size() == group->spriteSets.size();
        for (size_t i = 0; same && i < enemy->spriteSets.size(); ++i) {
            const SpriteSet &a = group->spriteSets[i], &b = enemy->spriteSets[i];
            // Rectangles are compared exactly, without the slack CheckAtlases allows; even a tiny
            // shift counts as another layout. Order matters as well, because sets are paired by
            // index.
            same = a.name == b.name && a.frames == b.frames && a.rows == b.rows && a.rect.x == b.rect.x &&
                   a.rect.y == b.rect.y && a.rect.width == b.rect.width && a.rect.height == b.rect.height;
        }
        if (!same) out.push_back(who + ": " + enemyData + " lays its frames out elsewhere than the player's atlas");
    }
    return out;
}

} // namespace ContentValidator
