#pragma once
// Developer scene that compares drawing many battle units as skeletal
// armatures or as sprite sheets: its buttons choose the kind and the count,
// and every choice rebuilds the crowd under Container at random local
// positions (x in [-7, 7], y in [-4, 4], z 0).
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/templates/fields.h"

class PerformanceTestCtrl : public eng::Component {
public:
    enum class RenderType { ARMATURE = 0, SPRITESHEET = 1 };

    std::string ArmatureItem;    // template path of the armature-drawn unit
    std::string SpriteSheetItem; // template path of the sprite-sheet unit
    eng::Handle<eng::Transform> Container;
    float progress = 0.0f;

    void CreateItems();
    void OnClickItemButton(int count);
    void OnClickArmatureButton();
    void OnClickSpriteSheetButton();
    // Steps the shared "Run" progress by 0.05, wrapping to 0 at 1.
    void Test();

    RenderType renderType() const { return _renderType; }
    int itemsCount() const { return _itemsCount; }
    const std::vector<eng::Handle<eng::GameObject>>& items() const { return _items; }

    void Start() override;

    static const eng::FieldTable& Fields();

private:
    std::vector<eng::Handle<eng::GameObject>> _items;
    RenderType _renderType = RenderType::ARMATURE;
    int _itemsCount = 1;
};
