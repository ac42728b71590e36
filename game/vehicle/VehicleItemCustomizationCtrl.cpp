/*
 * Applies a vehicle's look to its renderers and wheel children and remembers the chosen indexes.
 * SetParent links the vehicle and runs Init, which reads the stored choices, replaces unusable
 * ones with 0 and passes them to the same setters that are open to other callers. The setters
 * change the shown look and the current indexes but write nothing to the store.
 */
#include "vehicle/VehicleItemCustomizationCtrl.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/LocalStore.h"
#include "engine/render/render_fields.h"
#include "engine/render/renderers.h"
#include "vehicle/GarageArt.h"
#include "vehicle/VehicleItemBaseCtrl.h"

const eng::FieldTable& VehicleItemCustomizationCtrl::Fields() {
    using V = VehicleItemCustomizationCtrl;
    static const eng::FieldTable table = eng::FieldsOf<V>()
        .Add("material", &V::material).Required()
        .Add("textures", &V::textures)
        .Add("colors", &V::colors).Required()
        .Add("stickers", &V::stickers)
        .Add("currentColorIndex", &V::currentColorIndex)
        .Add("currentRimIndex", &V::currentRimIndex)
        .Add("currentStickerIndex", &V::currentStickerIndex)
        .Add("currentTextureIndex", &V::currentTextureIndex)
        .Add("currentSteerIndex", &V::currentSteerIndex)
        .Add("_rimIndexForPromo", &V::_rimIndexForPromo);
    return table;
}
PARKHAVEN_COMPONENT(VehicleItemCustomizationCtrl);

namespace {
// Joins prefix and id without a separator, so the prefix brings its own underscore:
// "vehicle_rimindex_" and 7 give "vehicle_rimindex_7".
std::string Key(const char* prefix, int id) { return prefix + std::to_string(id); }
} // namespace

int VehicleItemCustomizationCtrl::ItemId() const {
    auto* p = parent.Get();
    return p ? p->itemId : 0;
}

void VehicleItemCustomizationCtrl::Init() {
    const int id = ItemId();
    int t = LocalStore::GetDataInt(Key("vehicle_textureindex_", id), 0);
    // With 3 textures a stored 5 falls back to 0. An empty list also leaves 0 as the one accepted
    // index.
    if (t < 0 || t >= std::max<int>(1, int(textures.size()))) t = 0;
    SetTexture(t);
    // Colour is applied only on the plain body. A body texture has just set the paint to white,
    // and a stored colour would replace that.
    if (t == 0) {
        int c = LocalStore::GetDataInt(Key("vehicle_colorindex_", id), 0);
        // -1 is the stored "white"; anything else must name a palette entry.
        if (c != -1 && (c < 0 || c >= int(colors.size()))) c = 0;
        SetColor(c);
    }
    int r = LocalStore::GetDataInt(Key("vehicle_rimindex_", id), 0);
    if (r < 0 || r >= std::max(1, RimCount())) r = 0;
    SetRim(r);
    int s = LocalStore::GetDataInt(Key("vehicle_stickerindex_", id), 0);
    if (s < 0 || s >= std::max(1, StickerCount())) s = 0;
    SetSticker(s);
}

void VehicleItemCustomizationCtrl::SetParent(VehicleItemBaseCtrl* p) {
    // The link must be set before Init, which reads the itemId and the wheels through it.
    parent = p;
    Init();
}

void VehicleItemCustomizationCtrl::SetTexture(int textureIndex) {
    if (auto* r = material.Get()) {
        eng::Material* m = r->GetMaterialInstance();
        // An index outside the list clears the texture instead of reading past the end.
        m->mainTexture = (textureIndex >= 0 && textureIndex < int(textures.size())) ? textures[size_t(textureIndex)] : nullptr;
        // Texture 0 leaves the paint as it is, for SetColor to decide.
        if (textureIndex != 0) m->color = eng::Color::White();
    }
    currentTextureIndex = textureIndex;
}

void VehicleItemCustomizationCtrl::SetColor(int colorIndex) {
    if (auto* r = material.Get()) {
        eng::Material* m = r->GetMaterialInstance();
        // The stored -1 for white fails the range check and so takes the else branch, as does an
        // index past the palette.
        if (colorIndex >= 0 && colorIndex < int(colors.size())) m->color = colors[size_t(colorIndex)];
        else m->color = eng::Color::White();
    }
    currentColorIndex = colorIndex;
}

// Returns the highest number found after "Wheel" on any wheel, not a count of children: "Wheel1"
// and "Wheel3" alone give 3. A name without digits there, such as "WheelHub", parses as 0 and has
// no effect.
int VehicleItemCustomizationCtrl::RimCount() const {
    auto* p = parent.Get();
    if (!p) return 0;
    int count = 0;
    for (auto& h : p->Wheel_Transforms)
        if (auto* w = h.Get())
            for (eng::Transform* c : w->children()) {
                const std::string& n = c->gameObject()->name;
                if (n.rfind("Wheel", 0) == 0) {
                    int k = std::atoi(n.c_str() + 5);
                    if (k > count) count = k;
                }
            }
    return count;
}

int VehicleItemCustomizationCtrl::StickerCount() const {
    return int(stickers.empty() ? GarageArt::StickerTextures().size() : stickers.size());
}

void VehicleItemCustomizationCtrl::SetRim(int rimIndex) {
    if (auto* p = parent.Get()) {
        // Indexes start at 0 and the names at 1, so index 2 shows "Wheel3".
        const std::string shown = "Wheel" + std::to_string(rimIndex + 1);
        // Each direct child with another name is switched off, rim or not, so parts that must stay
        // visible cannot be placed directly under a wheel transform.
        for (auto& h : p->Wheel_Transforms)
            if (auto* w = h.Get())
                for (eng::Transform* c : w->children()) c->gameObject()->SetActive(c->gameObject()->name == shown);
    }
    currentRimIndex = rimIndex;
}

void VehicleItemCustomizationCtrl::SetSticker(int stickerIndex) {
    // Recorded before the surface check, so the choice is kept even on a vehicle that has no
    // sticker surface.
    currentStickerIndex = stickerIndex;
    auto* p = parent.Get();
    auto* surface = p ? p->StickerProjector.Get() : nullptr;
    if (!surface) return;
    const auto& set = stickers.empty() ? GarageArt::StickerTextures() : stickers;
    std::shared_ptr<eng::Texture> tex;
    if (stickerIndex >= 0 && stickerIndex < int(set.size())) tex = set[size_t(stickerIndex)];
    surface->GetMaterialInstance()->mainTexture = tex;
    // No texture, no decal: the surface is only shown while it carries one.
    surface->gameObject()->SetActive(tex != nullptr);
}
