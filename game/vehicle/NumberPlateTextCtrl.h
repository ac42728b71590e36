#pragma once
// NumberPlateTextCtrl: the text of a number plate, drawn into a texture of
// its own and shown on a quad (a MeshRenderer on the same object). The quad
// faces -Z like every sprite quad; the front plate's node is turned 180°
// about Y. SetText re-draws at once; the vehicle calls it through
// RefreshNumberPlate with the stored "numberplate_string".
//
// Units: `size` in metres; the texture in pixels. Text wider than the plate
// is scaled down to fit; characters the font lacks draw as its replacement.
#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/render/color.h"
#include "engine/templates/fields.h"

namespace eng {
class Texture;
}

class NumberPlateTextCtrl : public eng::Component {
public:
    glm::vec2 size{0.5f, 0.11f};           // quad, metres
    int textureWidth = 256;                 // pixels
    int textureHeight = 56;
    eng::Color textColor = eng::Color::Hex(0x15181d);
    eng::Color plateColor = eng::Color::Hex(0xf2f2ea);
    std::string text;

    static const eng::FieldTable& Fields();

    void SetText(std::string_view value);
    const std::string& GetText() const { return text; }
    const std::shared_ptr<eng::Texture>& texture() const { return _texture; }

    void Awake() override;

private:
    void _Draw();
    std::shared_ptr<eng::Texture> _texture;
};
