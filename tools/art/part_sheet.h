#pragma once
// Painted parts gathered into one named sprite sheet (engine/render/
// sprite_sheets.h): shelf-packed in insertion order, so the same parts give
// the same bytes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/render/sprite_painter.h"

namespace art {

class PartSheet {
public:
    explicit PartSheet(std::string name, int width = 1024) : _name(std::move(name)), _width(width) {}
    // Paints a w x h part (pivot in fractions, y up) named `name`.
    void Add(const std::string& name, int w, int h, glm::vec2 pivot, const std::function<void(eng::art::Painter&)>& paint);
    // Writes "<dir>/<name>.png" and ".json". False on I/O error or a part
    // wider than the sheet.
    bool Write(const std::string& dir, std::string& error) const;
    size_t size() const { return _parts.size(); }

private:
    struct Part {
        std::string name;
        int w, h;
        glm::vec2 pivot;
        std::vector<uint8_t> rgba; // top row first
    };
    std::string _name;
    int _width;
    std::vector<Part> _parts;
};

// Writes `j` (indent 1) atomically, making the folders on the way. False
// with `error` naming the file.
bool WriteJsonFile(const std::string& path, const nlohmann::ordered_json& j, std::string& error);

} // namespace art
