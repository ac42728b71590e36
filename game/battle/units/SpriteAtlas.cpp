/*
 * Packs animation frames into sheets, sheets into one atlas picture, and writes that picture with
 * its description. SpriteSet::Pack crops the frames of one animation to a common rectangle and
 * lays them out in equal cells; Atlas::PackTextures then places the sheets and stores each one's
 * rectangle in its set. Write needs a packed atlas. ShareLayout runs both packing steps on two
 * atlases with common crops, so that they can use the same layout.
 */
#include "battle/units/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/atomic_file.h"
#include "engine/core/log.h"

namespace {

void Fail(std::string* error, const std::string& what) {
    // Callers may pass null when they do not want the text.
    if (error) *error = what;
}

// Pixels addressed from the bottom-left corner, as the atlas maths is.
eng::Color32 At(const eng::Texture& t, int x, int y) { return t.GetPixel(x, t.height() - 1 - y); }
void Put(eng::Texture& t, int x, int y, eng::Color32 c) { t.SetPixel(x, t.height() - 1 - y, c); }

} // namespace

SpriteSet::SpriteSet(std::string setName, std::vector<std::shared_ptr<eng::Texture>> frameTextures, int numberOfRows,
                     int framesPerSecond, std::vector<float> params)
    : name(std::move(setName)), fps(float(framesPerSecond)), parameters(std::move(params)),
      textures(std::move(frameTextures)) {
    rows = numberOfRows;
    frames = int(textures.size());
    // `rows` counts the cells in one line and `columns` the lines needed: 10 frames at 4 a line
    // take 3. A `rows` below 1 is accepted here and rejected by Pack.
    columns = rows > 0 ? int(std::ceil(float(frames) / float(rows))) : 0;
    _InitPositions();
}

// Finds one rectangle around the visible pixels of all frames, so that a single crop fits the
// whole animation and the figure does not jump between frames.
eng::Rect SpriteSet::_CalculateContainingRect() const {
    // If no frame has a visible pixel these start values survive and the width comes out as
    // -1999998. Pack and ShareLayout rely on that negative size to recognise an empty set.
    int minX = 999999, minY = 999999, maxX = -999999, maxY = -999999;
    for (const auto& t : textures) {
        if (!t) continue;
        const int w = t->width(), h = t->height();
        int fMinX = w - 1, fMinY = h - 1, fMaxX = 0, fMaxY = 0;
        bool any = false;
        const auto& px = t->pixels();
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) {
                // Pixel rows are stored from the top, while the rectangle is measured from the
                // bottom.
                const int row = h - 1 - y;
                // RGBA8 keeps alpha in the fourth byte of a pixel; any other format is read as one
                // byte a pixel, with that byte as the alpha.
                const uint8_t a = t->format() == eng::TextureFormat::RGBA8 ? px[(size_t(row) * w + x) * 4 + 3]
                                                                           : px[size_t(row) * w + x];
                if (a == 0) continue;
                any = true;
                fMinX = std::min(fMinX, x), fMaxX = std::max(fMaxX, x);
                fMinY = std::min(fMinY, y), fMaxY = std::max(fMaxY, y);
            }
        // An empty frame adds nothing (its start bounds would claim the
        // whole frame).
        if (!any) continue;
        minX = std::min(minX, fMinX), minY = std::min(minY, fMinY);
        maxX = std::max(maxX, fMaxX), maxY = std::max(maxY, fMaxY);
    }
    return {float(minX), float(minY), float(maxX - minX), float(maxY - minY)};
}

bool SpriteSet::Pack(std::string* error) {
    // Without a first frame there is nothing to pack and that is no error: packedTexture is left
    // alone, and Atlas::PackTextures passes over sets that have none.
    if (textures.empty() || !textures.front()) return true;
    if (rows < 1) {
        Fail(error, "sprite set " + name + ": rows below 1");
        return false;
    }
    // A crop fixed by ShareLayout takes precedence over the set's own, which keeps two atlases in
    // step.
    const eng::Rect crop = fixedCrop ? *fixedCrop : _CalculateContainingRect();
    const int w = int(crop.width), h = int(crop.height);
    if (w <= 0 || h <= 0) {
        Fail(error, "sprite set " + name + ": every frame is transparent (nothing to crop)");
        return false;
    }
    // Each cell has the spacing on all four sides. A 30 x 40 crop with spacing 1 makes cells of 32
    // x 42, and 4 across by 3 lines gives a sheet of 128 x 126.
    const int cellW = w + 2 * spacing, cellH = h + 2 * spacing;
    auto sheet = std::make_shared<eng::Texture>(rows * cellW, columns * cellH);
    sheet->Fill({0, 0, 0, 0});
    sheet->name = name;
    // The first frame stands for the uncropped size of them all. Together with posX and posY it
    // lets SceneItemSpriteCtrl::QuadRestPosition put the cropped art back in place.
    originalWidth = textures.front()->width();
    originalHeight = textures.front()->height();
    posX = int(crop.x);
    posY = int(crop.y);
    width = w;
    height = h;
    // Filling starts in the top line, as SceneItemSpriteCtrl::SetFrame expects. In the 126-pixel
    // sheet above, cy begins at 126 - 40 - 1 = 85 and then falls by 42 to 43 and 1.
    int cx = spacing, cy = sheet->height() - h - spacing, inLine = 0;
    for (const auto& t : textures) {
        if (inLine == rows) {
            cy -= cellH;
            cx = spacing;
            inLine = 0;
        }
        if (!t) continue;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) Put(*sheet, cx + x, cy + y, At(*t, posX + x, posY + y));
        cx += cellW;
        ++inLine;
    }
    sheet->Apply();
    packedTexture = std::move(sheet);
    // The anchors follow the frame size now known.
    _InitPositions();
    return true;
}

bool SpriteGroup::AddSpriteSet(const std::string& setName, std::vector<std::shared_ptr<eng::Texture>> frames,
                               int numberOfRows, int fps, std::vector<float> parameters, std::string* error) {
    SpriteSet s(setName, std::move(frames), numberOfRows, fps, std::move(parameters));
    // The set joins the group only after it packs, so a failure leaves the group as it was.
    if (!s.Pack(error)) return false;
    spriteSets.push_back(std::move(s));
    return true;
}

// Places all sheets in one picture and gives each set its rectangle. Run it again after any set is
// repacked, since the rectangles belong to the sheets of the last run.
bool Atlas::PackTextures(std::string* error) {
    std::vector<const eng::Texture*> sheets;
    textureIndexMap.clear();
    for (size_t i = 0; i < spriteGroup.spriteSets.size(); ++i)
        if (const auto& t = spriteGroup.spriteSets[i].packedTexture) {
            // Sets without a sheet are skipped, so sheet numbers and set numbers can drift apart.
            // If set 1 of three has none, sheet 1 belongs to set 2.
            textureIndexMap[sheets.size()] = i;
            sheets.push_back(t.get());
        }
    if (sheets.empty()) {
        Fail(error, "atlas " + name + ": no sheet to pack");
        return false;
    }
    // Checked before packing so that the message can name the sheet that is too large, padding
    // included.
    for (const eng::Texture* s : sheets)
        if (s->width() + 2 * kPadding > kMaxSize || s->height() + 2 * kPadding > kMaxSize) {
            Fail(error, "atlas " + name + ": sheet " + s->name + " (" + std::to_string(s->width()) + " x " +
                            std::to_string(s->height()) + ") is larger than " + std::to_string(kMaxSize) + " pixels");
            return false;
        }
    packedRects.clear();
    texture = eng::Texture::Pack(sheets, kPadding, kMaxSize, packedRects);
    if (!texture) {
        Fail(error, "atlas " + name + ": the sheets do not fit " + std::to_string(kMaxSize) + " x " +
                        std::to_string(kMaxSize) + " pixels");
        return false;
    }
    texture->name = name;
    texture->filterMode = eng::FilterMode::Point;
    for (size_t k = 0; k < packedRects.size(); ++k) {
        const eng::Rect& r = packedRects[k];
        const eng::Texture& s = *sheets[k];
        // Only reported: our packer never shrinks.
        if (r.width * float(texture->width()) / float(s.width()) <= maxCompressionAllowed ||
            r.height * float(texture->height()) / float(s.height()) < maxCompressionAllowed) {
            eng::Log::Warning("atlas " + name + ": filled");
            break;
        }
    }
    // SetFrame reads its cells from these rectangles, through the written description.
    for (const auto& [k, i] : textureIndexMap) spriteGroup.spriteSets[i].rect = packedRects[k];
    return true;
}

// Makes two atlases with the same sets use the same crops, so that one description can serve both
// pictures. A failure partway leaves the earlier sets already repacked.
bool Atlas::ShareLayout(Atlas& a, Atlas& b, std::string* error) {
    std::vector<SpriteSet>&sa = a.spriteGroup.spriteSets, &sb = b.spriteGroup.spriteSets;
    if (sa.size() != sb.size()) {
        Fail(error, "atlases " + a.name + " and " + b.name + ": different sets");
        return false;
    }
    for (size_t i = 0; i < sa.size(); ++i) {
        SpriteSet &x = sa[i], &y = sb[i];
        // The sets are matched by position, so their order must agree as well as their names and
        // frame counts.
        if (x.name != y.name || x.frames != y.frames || x.textures.size() != y.textures.size()) {
            Fail(error, "atlases " + a.name + " and " + b.name + ": set " + x.name + " differs");
            return false;
        }
        if (x.textures.empty()) continue;
        const eng::Rect p = x._CalculateContainingRect(), q = y._CalculateContainingRect();
        // A transparent side keeps the other's crop (Pack reports it alone).
        eng::Rect u = p.width <= 0 ? q : q.width <= 0 ? p : p;
        // With visible pixels on both sides the crop is the union: x from 10 to 50 and from 5 to
        // 40 gives 5 to 50, a width of 45.
        if (p.width > 0 && q.width > 0) {
            const float x0 = std::min(p.x, q.x), y0 = std::min(p.y, q.y);
            const float x1 = std::max(p.x + p.width, q.x + q.width), y1 = std::max(p.y + p.height, q.y + q.height);
            u = {x0, y0, x1 - x0, y1 - y0};
        }
        // The crop stays on both sets, so a later Pack of either one keeps the common size.
        x.fixedCrop = y.fixedCrop = u;
        if (!x.Pack(error) || !y.Pack(error)) return false;
    }
    return a.PackTextures(error) && b.PackTextures(error);
}

nlohmann::ordered_json Atlas::GetJSONData() const {
    nlohmann::ordered_json j;
    j["name"] = name;
    j["spriteGroup"] = spriteGroup.GetJsonData();
    j["packedRects"] = nlohmann::ordered_json::array();
    // The rectangles go into one flat list, four numbers each in the order x, y, width, height;
    // two sheets give eight numbers.
    for (const eng::Rect& r : packedRects)
        for (float v : {r.x, r.y, r.width, r.height}) j["packedRects"].push_back(v);
    return j;
}

bool Atlas::Write(const std::string& streamingAssets, std::string* error) const {
    namespace fs = std::filesystem;
    if (!texture) {
        Fail(error, "atlas " + name + ": not packed");
        return false;
    }
    // The name becomes a single folder below streamingAssets, so separators and the two dot names
    // are refused.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "." ||
        name == "..") {
        Fail(error, "atlas name \"" + name + "\" is not a folder name");
        return false;
    }
    const fs::path dir = fs::path(streamingAssets) / name;
    // The picture first, so the description never names a missing one.
    if (!eng::WriteFileAtomic((dir / "Texture.png").string(), texture->EncodeToPNG()) ||
        !eng::WriteFileAtomic((dir / "TextureData.json").string(), GetJSONData().dump(1) + "\n")) {
        Fail(error, "atlas " + name + ": cannot write " + dir.string());
        return false;
    }
    return true;
}
