#pragma once
// Baking side of the sprite atlases: one character's SpriteGroup packed into
// one texture ("Texture.png") and described by "TextureData.json" in the
// folder "<streaming assets>/<Name>/" (build/gen_assets/Atlases/<Name>/).
//
// The packer never shrinks a sheet: when the sheets do not fit a 2048-pixel
// square the bake fails naming the atlas. Both files are written under a
// temporary name and renamed, so an interrupted build never leaves a torn
// atlas.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/units/SpriteSet.h"

inline constexpr const char* kAtlasFolder = "Atlases";

class Atlas {
public:
    explicit Atlas(SpriteGroup group) : name(group.name), spriteGroup(std::move(group)) {}

    float maxCompressionAllowed = 0.8f;
    std::string name;
    SpriteGroup spriteGroup;
    std::shared_ptr<eng::Texture> texture;
    std::vector<eng::Rect> packedRects; // texture units, v up
    std::map<size_t, size_t> textureIndexMap; // packed sheet -> set index

    static constexpr int kPadding = 2;
    static constexpr int kMaxSize = 2048;

    // Packs every set's sheet; `rect` of each set becomes its window. False,
    // with `error` naming the atlas, when nothing is packed or the sheets
    // do not fit.
    bool PackTextures(std::string* error = nullptr);
    // Re-cuts and re-packs two bakes of one character (the two uniforms) to
    // one layout: each set's crop is the union of both, so the player's
    // description places the enemy's frames too. False, naming the
    // atlases, when their sets differ.
    static bool ShareLayout(Atlas& a, Atlas& b, std::string* error = nullptr);
    // {"name", "spriteGroup", "packedRects"} in that order.
    nlohmann::ordered_json GetJSONData() const;
    // Writes "<streamingAssets>/<name>/Texture.png" and "TextureData.json".
    bool Write(const std::string& streamingAssets, std::string* error = nullptr) const;
};
