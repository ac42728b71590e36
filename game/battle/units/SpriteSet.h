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
// an array. The baking side (frames, cropping, packing, writing) extends
// these records.
#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/sprite.h"

struct SpriteSet {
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

    // Derives the four anchor lists from `parameters` and `originalWidth`.
    void _InitPositions();
    nlohmann::ordered_json GetJsonData() const;
    // Reads one element of "spriteSets"; integers and "fps" truncate.
    static std::optional<SpriteSet> Read(const nlohmann::ordered_json& data, const std::string& where, std::string& error);
};

struct SpriteGroup {
    std::string name;
    std::vector<SpriteSet> spriteSets;

    nlohmann::ordered_json GetJsonData() const;
    static std::optional<SpriteGroup> Read(const nlohmann::ordered_json& data, const std::string& where, std::string& error);
    // A whole "TextureData.json": the group plus "packedRects" given to the
    // sets in order (4 numbers a set).
    static std::optional<SpriteGroup> ReadAtlasData(const nlohmann::ordered_json& data, const std::string& source,
                                                    std::string& error);
};
