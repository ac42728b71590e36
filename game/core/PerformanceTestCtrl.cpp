/*
 * Rebuilds a crowd of test units from one of two templates. The buttons change either the kind or
 * the count, keep the other choice, and then call CreateItems, which replaces the whole crowd.
 */
#include "core/PerformanceTestCtrl.h"

#include "core/Utils.h"
#include "engine/core/random.h"

const eng::FieldTable& PerformanceTestCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<PerformanceTestCtrl>()
                                             .Template("ArmatureItem", &PerformanceTestCtrl::ArmatureItem)
                                             .Template("SpriteSheetItem", &PerformanceTestCtrl::SpriteSheetItem)
                                             .Add("Container", &PerformanceTestCtrl::Container);
    return table;
}
PARKHAVEN_COMPONENT(PerformanceTestCtrl);

void PerformanceTestCtrl::Start() { CreateItems(); }

void PerformanceTestCtrl::CreateItems() {
    // The handles come back empty for units that were already destroyed elsewhere, so those are
    // skipped.
    for (auto& item : _items)
        if (eng::GameObject* go = item.Get()) eng::GameObject::Destroy(go);
    _items.clear();
    const std::string& path = _renderType == RenderType::ARMATURE ? ArmatureItem : SpriteSheetItem;
    auto& rng = eng::Random::Global();
    for (int i = 0; i < _itemsCount; ++i) {
        eng::GameObject* go = Utils::CreateInstance(path, Container.Get(), true);
        // Stops at the first failure, because the path is the same for each unit and the rest
        // would fail too.
        if (!go) break; // a missing template is logged once by the loader
        go->transform()->localPosition = {rng.Range(-7.0f, 7.0f), rng.Range(-4.0f, 4.0f), 0.0f};
        _items.emplace_back(go);
    }
}

// A count of zero or less clears the crowd and creates nothing, since the loop never runs.
void PerformanceTestCtrl::OnClickItemButton(int count) {
    _itemsCount = count;
    CreateItems();
}

void PerformanceTestCtrl::OnClickArmatureButton() {
    _renderType = RenderType::ARMATURE;
    CreateItems();
}

void PerformanceTestCtrl::OnClickSpriteSheetButton() {
    _renderType = RenderType::SPRITESHEET;
    CreateItems();
}

void PerformanceTestCtrl::Test() {
    progress += 0.05f;
    if (progress >= 1.0f) progress = 0.0f;
}
