/*
 * Turns sprite sheets on disk into named registry entries and writes them back. ReadSpriteSheet
 * checks an index field by field and builds the texture last, MakeSprites cuts that one texture
 * into sprites, and RegisterSpriteSheets runs both over the asset folder and hands the results to
 * Sprites. WriteSpriteSheet produces the layout the reader expects, so a change to a field name or
 * rule on one side needs the same change on the other.
 */
#include "engine/render/sprite_sheets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/render/sprites.h"
#include "engine/templates/assets.h"

namespace eng {

std::vector<std::shared_ptr<Sprite>> SpriteSheet::MakeSprites() const {
    std::vector<std::shared_ptr<Sprite>> out;
    for (const SheetSprite& s : sprites) {
        // The zero vector is the border; sheet entries carry none.
        auto sp = Sprite::Create(texture, s.rect, s.pivot, glm::vec4(0.0f), pixelsPerUnit);
        sp->name = s.name;
        out.push_back(std::move(sp));
    }
    return out;
}

std::optional<SpriteSheet> ReadSpriteSheet(const std::string& indexPath, std::string& error) {
    namespace fs = std::filesystem;
    using Json = nlohmann::json;
    std::ifstream in(indexPath, std::ios::binary);
    if (!in) {
        error = indexPath + ": cannot read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad syntax gives a discarded value that is not an object, so it is
    // reported under "(root)" below.
    Json j = Json::parse(text.str(), nullptr, false);
    auto fail = [&](const std::string& field, const std::string& problem) {
        error = indexPath + ": " + field + ": " + problem;
        return std::nullopt;
    };
    if (!j.is_object()) return fail("(root)", "not a JSON object");
    // Leaves `out` untouched on failure, so a default set by the caller survives. The type is
    // tested first because get<double>() throws on a non-number.
    auto number = [&](const Json& o, const char* key, double& out) {
        auto it = o.find(key);
        if (it == o.end() || !it->is_number()) return false;
        out = it->get<double>();
        return true;
    };
    SpriteSheet sheet;
    // The sheet is named after the index file, not after anything inside it.
    sheet.name = fs::path(indexPath).stem().string();
    if (!j.contains("texture") || !j["texture"].is_string()) return fail("texture", "missing or not a string");
    const std::string file = j["texture"].get<std::string>();
    // Separators and ".." are refused, so the name is joined to the index's own folder as a plain
    // file name.
    if (file.empty() || file.find('/') != std::string::npos || file.find('\\') != std::string::npos || file == "..")
        return fail("texture", "must be a file name beside the index");
    double w = 0, h = 0, ppu = 100;
    if (!number(j, "width", w) || !number(j, "height", h) || w < 1 || h < 1 || w > 16384 || h > 16384)
        return fail("width/height", "missing or out of range");
    // A missing key keeps 100; a key that is present but zero, negative or not a number fails the
    // whole sheet.
    if (j.contains("pixelsPerUnit") && (!number(j, "pixelsPerUnit", ppu) || !(ppu > 0)))
        return fail("pixelsPerUnit", "not a positive number");
    sheet.pixelsPerUnit = float(ppu);
    const fs::path png = fs::path(indexPath).parent_path() / file;
    std::error_code ec;
    // The error_code overload does not throw, so a file system error is also reported as a missing
    // file.
    if (!fs::is_regular_file(png, ec)) return fail("texture", png.string() + " is missing");
    if (!j.contains("sprites") || !j["sprites"].is_array()) return fail("sprites", "missing or not an array");
    for (size_t i = 0; i < j["sprites"].size(); ++i) {
        const Json& e = j["sprites"][i];
        const std::string at = "sprites[" + std::to_string(i) + "]";
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty())
            return fail(at + ".name", "missing or not a string");
        // `e` is const, and operator[] on a const object needs the key to exist, hence the
        // contains() test first.
        const Json* r = e.contains("rect") ? &e["rect"] : nullptr;
        if (!r || !r->is_array() || r->size() != 4) return fail(at + ".rect", "needs 4 numbers");
        for (const Json& v : *r)
            if (!v.is_number()) return fail(at + ".rect", "needs 4 numbers");
        SheetSprite s;
        s.name = e["name"].get<std::string>();
        s.rect = {(*r)[0].get<float>(), (*r)[1].get<float>(), (*r)[2].get<float>(), (*r)[3].get<float>()};
        // Touching the far edge is allowed: in a 1024 wide texture, x 1000 with width 24 passes,
        // while width 25 reaches 1025 and fails.
        if (s.rect.x < 0 || s.rect.y < 0 || s.rect.width <= 0 || s.rect.height <= 0 || s.rect.xMax() > float(w) ||
            s.rect.yMax() > float(h))
            return fail(at + ".rect", "outside the texture");
        // The pivot is optional and not range checked, so a point outside the rect is accepted.
        if (e.contains("pivot")) {
            const Json& p = e["pivot"];
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                return fail(at + ".pivot", "needs 2 numbers");
            s.pivot = {p[0].get<float>(), p[1].get<float>()};
        }
        sheet.sprites.push_back(std::move(s));
    }
    // The size comes from the index, not from the PNG, whose pixels are not read here.
    sheet.texture = Texture::DeferredPNG(png.string(), int(w), int(h));
    sheet.texture->name = sheet.name;
    return sheet;
}

bool WriteSpriteSheet(const SpriteSheet& sheet, const std::string& dir) {
    namespace fs = std::filesystem;
    if (!sheet.texture) return false;
    const std::string file = sheet.name + ".png";
    nlohmann::ordered_json j;
    j["texture"] = file;
    j["width"] = sheet.texture->width();
    j["height"] = sheet.texture->height();
    j["pixelsPerUnit"] = sheet.pixelsPerUnit;
    // An explicit array makes an empty sheet write [] rather than null, which the reader would
    // reject.
    j["sprites"] = nlohmann::ordered_json::array();
    for (const SheetSprite& s : sheet.sprites)
        j["sprites"].push_back({{"name", s.name},
                                {"rect", {s.rect.x, s.rect.y, s.rect.width, s.rect.height}},
                                {"pivot", {s.pivot.x, s.pivot.y}}});
    // The picture first: an index is only ever beside a whole PNG.
    return WriteFileAtomic((fs::path(dir) / file).string(), sheet.texture->EncodeToPNG()) &&
           WriteFileAtomic((fs::path(dir) / (sheet.name + ".json")).string(), j.dump(1) + "\n");
}

// An index that does not resolve is skipped without an error. When two sheets share a sprite name,
// the one registered later wins.
std::vector<std::string> RegisterSpriteSheets() {
    std::vector<std::string> errors;
    for (const std::string& rel : Assets::List(kSpriteSheetFolder, ".json")) {
        auto path = Assets::Resolve(rel);
        if (!path) continue;
        std::string error;
        auto sheet = ReadSpriteSheet(*path, error);
        if (!sheet) {
            Log::Warning("Sprite sheet " + error);
            errors.push_back(error);
            continue;
        }
        for (auto& s : sheet->MakeSprites()) Sprites::Register(std::move(s));
    }
    return errors;
}

} // namespace eng
