// Utils: objects from templates, unit level values and the lock rules.
#include "core/Utils.h"

#include <algorithm>

#include "battle/play/ConfigurationItemComponentCtrl.h"
#include "core/LocalStore.h"
#include "core/LocalizationLabel.h"
#include "data/EconomyData.h"
#include "data/Items.h"
#include "engine/core/object.h"
#include "engine/prefs/prefs.h"
#include "engine/templates/templates.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {
// Builds under a construction batch so the copy's components wake only once
// the requested active state is set: an inactive copy does not wake at all.
template <class Make>
eng::GameObject* Build(Make make, bool isActive) {
    eng::GameObject::BeginConstruction();
    eng::GameObject* go = make();
    // A failed copy skips the activation, but EndConstruction still runs, so the batch opened
    // above is closed on both outcomes.
    if (go) go->SetActive(isActive);
    eng::GameObject::EndConstruction();
    return go;
}
} // namespace

eng::GameObject* Utils::CreateInstance(std::string_view templatePath, eng::Transform* parent, bool isActive) {
    // An empty path returns before Build, so no construction batch is opened for it.
    if (templatePath.empty()) return nullptr;
    return Build([&] { return eng::Templates::Instantiate(templatePath, parent); }, isActive);
}

eng::GameObject* Utils::CreateInstance(const eng::GameObject* original, eng::Transform* parent, bool isActive) {
    if (!original) return nullptr;
    return Build([&] { return eng::Templates::Instantiate(original, parent); }, isActive);
}

void Utils::ClearAllChildren(eng::Transform* parent) {
    if (!parent) return;
    // The loop runs over a copy of the child list, so a change to the parent's own list while
    // children are destroyed cannot disturb it.
    std::vector<eng::Transform*> children = parent->children();
    for (eng::Transform* child : children) eng::GameObject::Destroy(child->gameObject());
}

void Utils::FitRowToWidth(eng::GameObject* row, float width) {
    auto* rt = row ? row->GetComponent<eng::RectTransform>() : nullptr;
    auto* layout = row ? row->GetComponent<eng::HorizontalLayoutGroup>() : nullptr;
    if (!rt || !layout) return;
    // The needed width starts from the left and right padding; the loop adds the child widths and
    // the last step adds the gaps.
    float needed = float(layout->padding.horizontal());
    int n = 0;
    for (eng::Transform* child : rt->transform()->children()) {
        eng::GameObject* go = child->gameObject();
        auto* r = go->GetComponent<eng::RectTransform>();
        // A child skipped here adds neither width nor a gap, because n counts only the children
        // that are added.
        if (!r || !go->activeSelf() || go->IsDestroying()) continue;
        needed += r->sizeDelta.x;
        ++n;
    }
    // There is one gap fewer than there are children, and the max keeps an empty row from
    // subtracting a gap. Three children of 100 with spacing 10 and no padding need 320; for a
    // width of 240 the scale is 0.75, and 320 x 0.75 gives 240.
    needed += layout->spacing * float(std::max(0, n - 1));
    // The layout starts an overflowing row at its left edge: widen the rect
    // so the row stays centred, then scale it back to the width it may take.
    const float s = needed > width && width > 0.0f ? width / needed : 1.0f;
    // The other branch also undoes an earlier shrink, so the row can be fitted again after its
    // children change.
    rt->sizeDelta.x = s < 1.0f ? needed : width;
    rt->transform()->localScale = glm::vec3(s, s, 1.0f);
}

void Utils::ChangeText(eng::Text* textComponent, const std::string& text) {
    if (!textComponent) return;
    // A localised label keeps the word and shows its translation.
    if (LocalizationLabel* label = textComponent->GetComponent<LocalizationLabel>()) {
        label->SetText(text);
        return;
    }
    textComponent->text = text;
}

float Utils::GetLevelItemValue(const Data::SceneItemData& d, int level, bool isBossItem, int type) {
    using T = ConfigurationItemComponentCtrl::Type;
    // An unknown type leaves both values at 0, so the result is 0. Speed uses the same number for
    // both ends and therefore does not change with the level.
    float base = 0.0f, maximum = 0.0f;
    switch (static_cast<T>(type)) {
    case T::DAMAGE: base = float(d.hitPoints); maximum = float(d.hitPointsMax); break;
    case T::HEALTH: base = float(d.healthPoints); maximum = float(d.healthPointsMax); break;
    case T::RANGE: base = d.attackRange; maximum = d.attackRangeMax; break;
    case T::SPEED: base = d.speed; maximum = d.speed; break;
    default: break;
    }
    size_t count = 0;
    if (Items::instance) count = isBossItem ? Items::instance->GetBossLevels().size() : Items::instance->GetUnitLevels().size();
    // No level records: every level has the base value (no division by zero).
    if (count == 0) return base;
    const int b = isBossItem ? 1 : 0;
    // With base 100, maximum 200 and 10 records, one step is 10: a unit at level 3 gets 130 and a
    // boss at level 3 gets 120. A boss has its base value at level 1, a unit at level 0. The level
    // is not clamped here.
    return base + ((maximum - base) / float(count)) * float(level - b);
}

int Utils::GetBossItemFromUnit(int unitId) {
    if (!Items::instance) return -1;
    // The ids listed by this market item are looked up as boss ids. Ids without a boss record are
    // passed over, and the first boss linked to the unit wins.
    const Data::MarketItemData* bosses = Items::instance->GetMarketItem(223);
    if (!bosses) return -1;
    for (int bossId : bosses->GetItems()) {
        const Data::BossItemData* boss = Items::instance->GetBossItem(bossId);
        if (boss && boss->linkedUnit == unitId) return bossId;
    }
    return -1;
}

bool Utils::IsItemLocked(int itemId) {
    const Data::SceneItemData* item = Items::instance ? Items::instance->GetSceneItemById(itemId) : nullptr;
    // An id the catalogue does not know, or a catalogue that is not there yet, counts as locked.
    if (!item) return true;
    const StoreData* s = LocalStore::instance ? &LocalStore::instance->storeData : nullptr;
    // unlockRank is compared with wins for a vehicle and with the player's rank for anything else.
    // With unlockRank 5, a vehicle opens at the fifth win. Without a profile the value is 0, so
    // only items that need more than 0 stay locked.
    const int value = item->isVehicle ? (s ? s->wins : 0) : (s ? s->currentRank : 0);
    return value < item->unlockRank;
}

bool Utils::IsVehicleUnlocked(int vehicleIndex) {
    if (LocalStore::instance && LocalStore::instance->storeData.allVehiclesUnlocked) return true;
    // Vehicle 0 is open by default; the others need their own stored flag, unless the profile-wide
    // flag above has already opened them.
    return LocalStore::GetDataBool("vehicle_unlocked_" + std::to_string(vehicleIndex), vehicleIndex == 0);
}

// The key must stay the same as the one IsVehicleUnlocked builds, or an unlock would not be found
// again.
void Utils::UnlockVehicle(int vehicleIndex) { LocalStore::SetData("vehicle_unlocked_" + std::to_string(vehicleIndex), 1); }

int Utils::GetBossLevel(int bossId) { return eng::Prefs::GetInt("boss_level_" + std::to_string(bossId), 1); }

bool Utils::IsBoosterPackUnlocked(int packId) {
    const Data::BoosterPackItemData* pack = Items::instance ? Items::instance->GetBoosterPackItem(packId) : nullptr;
    const int rank = LocalStore::instance ? LocalStore::instance->storeData.currentRank : 0;
    // An unknown pack stays locked, and a missing profile counts as rank 0.
    return pack && rank >= pack->unlockRank;
}

void Utils::RaiseBossLevel(int bossId) {
    // Reading through GetBossLevel makes the first raise start from the default 1 and store 2.
    eng::Prefs::SetInt("boss_level_" + std::to_string(bossId), GetBossLevel(bossId) + 1);
}

bool Utils::IsBossUnlocked(int bossId) {
    if (!Items::instance) return false;
    const Data::BossItemData* boss = Items::instance->GetBossItem(bossId);
    const Data::UnitLevelItemData* level1 = Items::instance->GetBossLevelItem(1);
    if (!boss || !level1) return false;
    // The unlock table is keyed by the item id of the level record, not by the level number, which
    // is why the level 1 record is fetched first. A boss without an entry needs rank 0.
    const int needed = boss->levelUnlocks.Get(level1->itemId, 0);
    const int rank = LocalStore::instance ? LocalStore::instance->storeData.currentRank : 0;
    return rank >= needed;
}
