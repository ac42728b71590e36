#pragma once
// One character's baked animations ("TextureData.json" of its atlas): a
// SpriteGroup of SpriteSets, each one animation as a sheet of equal cells
// (`rows` cells a line, `columns` lines) somewhere in the atlas texture
// (`rect`, texture units, set by the renderer's SetData from "packedRects").
// The anchors (mask, gun point, head) are derived per frame from the 7
// parameters of each frame, in local units (100 source pixels a unit).
//
// Reading checks what it reads: a field of the wrong type, a count below 1
// (rows, columns) or more frames than cells, parameters that are not 7 a
// frame, fail with "<source>: <field>: <problem>", and nothing is read past
// an array. The baking side (frames, cropping, packing, writing) is in
// SpriteAtlas.h.
#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

struct SpriteSet {
    SpriteSet() = default;
    // Baking: `frames` = textures, `columns` = ceil(frames / numberOfRows).
    // Pack() then crops and lays out the sheet.
    SpriteSet(std::string name, std::vector<std::shared_ptr<eng::Texture>> textures, int numberOfRows, int fps,
              std::vector<float> parameters);

    std::string name;
    int originalWidth = 0, originalHeight = 0;
    int posX = 0, posY = 0;
    int width = 0, height = 0;
    int rows = 2, columns = 2;
    int frames = 0;
    float fps = 12.0f;
    std::vector<float> parameters;
    std::vector<glm::vec3> maskPositions, maskRotations, gunPointPositions, headPositions;
    eng::Rect rect; // texture units of the atlas
    // Baking only, never written.
    std::vector<std::shared_ptr<eng::Texture>> textures;
    std::shared_ptr<eng::Texture> packedTexture;
    // Baking only: the crop to use instead of the frames' own (a second
    // uniform cut alike, so one description serves both atlases).
    std::optional<eng::Rect> fixedCrop;
    static constexpr int spacing = 5; // empty pixels on each side of a cell

    // The smallest area holding every visible pixel of every frame, in
    // pixels from the frame's bottom-left corner; width and height are the
    // differences of the extreme coordinates (the Part's measure). A set
    // with no visible pixel gives a negative size.
    eng::Rect _CalculateContainingRect() const;
    // Crops the frames and lays them out `rows` a line, top line first.
    // Nothing happens without frames. False (with `error` naming the set)
    // when no frame has a visible pixel.
    bool Pack(std::string* error = nullptr);

    // Derives the four anchor lists from `parameters` and `originalWidth`.
    void _InitPositions();
    nlohmann::ordered_json GetJsonData() const;
    // Reads one element of "spriteSets"; integers and "fps" truncate.
    static std::optional<SpriteSet> Read(const nlohmann::ordered_json& data, const std::string& where, std::string& error);
};

struct SpriteGroup {
    SpriteGroup() = default;
    explicit SpriteGroup(std::string groupName) : name(std::move(groupName)) {}
    std::string name;
    std::vector<SpriteSet> spriteSets;

    // Bakes and packs a set, then appends it. False (nothing appended) when
    // Pack fails.
    bool AddSpriteSet(const std::string& setName, std::vector<std::shared_ptr<eng::Texture>> frames, int numberOfRows,
                      int fps, std::vector<float> parameters, std::string* error = nullptr);

    nlohmann::ordered_json GetJsonData() const;
    static std::optional<SpriteGroup> Read(const nlohmann::ordered_json& data, const std::string& where, std::string& error);
    // A whole "TextureData.json": the group plus "packedRects" given to the
    // sets in order (4 numbers a set).
    static std::optional<SpriteGroup> ReadAtlasData(const nlohmann::ordered_json& data, const std::string& source,
                                                    std::string& error);
};
