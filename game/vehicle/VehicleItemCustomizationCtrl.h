#pragma once
// VehicleItemCustomizationCtrl: the look of one vehicle (paint, body
// texture, rims, sticker, steering-wheel design), on every vehicle template.
//
// Init applies the choices stored for the vehicle's catalogue id
// ("vehicle_textureindex_", "vehicle_colorindex_", "vehicle_rimindex_",
// "vehicle_stickerindex_" + id); the vehicle calls SetParent(itself) at its
// first frame, and the garage calls the setters to try items on. Every
// index is checked against this vehicle's content: a stored index the
// content does not have (an older version, a damaged store) applies item 0
// instead, so no lookup ever leaves the lists.
//
// Content: `colors` is the paint palette (also the garage's swatches);
// `textures` the body textures (entry 0 is the plain body, usually none);
// rim designs are children "Wheel1", "Wheel2", ... under every visible wheel;
// `stickers` are the decal textures shown on the sticker surface (entry 0 is
// "no sticker", usually none); a vehicle without a list of its own shows the
// garage's shared set (GarageArt::StickerTextures).
//
// The body texture and the sticker are kept apart: SetTexture records
// currentTextureIndex only, so painting after choosing a sticker never makes
// the sticker menu think sticker 0 is on.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/color.h"
#include "engine/render/texture.h"
#include "engine/templates/fields.h"

namespace eng {
class MeshRenderer;
}
class VehicleItemBaseCtrl;

class VehicleItemCustomizationCtrl : public eng::Component {
public:
    eng::Handle<eng::MeshRenderer> material; // the paint surface (its material gets colour and texture)
    std::vector<std::shared_ptr<eng::Texture>> textures;
    std::vector<eng::Color> colors;
    std::vector<std::shared_ptr<eng::Texture>> stickers;
    int currentColorIndex = 0; // -1: white
    int currentRimIndex = 0;
    int currentStickerIndex = 0;
    int currentTextureIndex = 0;
    int currentSteerIndex = 0;
    eng::Handle<VehicleItemBaseCtrl> parent;
    int _rimIndexForPromo = 0; // kept with the template; not used

    static const eng::FieldTable& Fields();

    void Init();
    void SetParent(VehicleItemBaseCtrl* parent);
    void SetTexture(int textureIndex);
    void SetColor(int colorIndex);
    void SetRim(int rimIndex);
    void SetSticker(int stickerIndex);
    void SetSteer(int steerIndex) { currentSteerIndex = steerIndex; }

    // How many rim designs every wheel of this vehicle carries.
    int RimCount() const;
    // How many stickers this vehicle offers (entry 0, "none", included).
    int StickerCount() const;
    // The catalogue id the stored keys use (the parent's itemId, 0 without one).
    int ItemId() const;
};
