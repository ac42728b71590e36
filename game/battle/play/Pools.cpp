// GameObjectPooler and SceneItemPooler.
#include "battle/play/GameObjectPooler.h"
#include "battle/play/SceneItemPooler.h"
#include "battle/units/MachineGunCtrl.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "battle/units/SceneItemAttackHelperCtrl.h"
#include "battle/units/SceneItemRenderHelperCtrl.h"
#include "battle/units/SceneItemSpecialHelperCtrl.h"
#include "battle/units/SceneItemUIHelperCtrl.h"
#include "battle/units/SceneItemWalkHelperCtrl.h"
#include "core/Utils.h"

namespace {
// A handed-out copy gets fresh ids on the components of its root, so
// handles its last user kept (to the unit, the projectile, the renderer)
// read absent. Transforms and children keep theirs: the copy's own
// references to its parts stay good.
void ReissueTree(eng::GameObject* go) {
    for (auto& c : go->components())
        if (c.get() != go->transform()) c->Reissue();
}
} // namespace

// The last path segment names the pool: "A/B/C" gives "C", and a path without a slash is used
// whole. poolName serves only pools without a template path, the factory ones. The result is a
// view, not a copy, so don't keep it past a change to those strings.
std::string_view GameObjectPooler::NameView() const {
    if (itemToPool.empty()) return poolName;
    const std::string_view path = itemToPool;
    const size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A template path wins over the factory when both are set. A factory copy is switched to the
// wanted state only after it is built. The result is null when creation fails, so callers must
// check it.
eng::GameObject* GameObjectPooler::_MakeCopy(bool active) {
    eng::Transform* parent = container ? container->transform() : transform();
    eng::GameObject* go = nullptr;
    if (!itemToPool.empty()) go = Utils::CreateInstance(itemToPool, parent, active);
    else if (factory) {
        go = factory(parent);
        if (go) go->SetActive(active);
    }
    if (go) go->name = Name();
    return go;
}

// Earlier copies are destroyed even if someone still uses them. A copy that can't be made is
// skipped, so pooledCount may end up below amountToPool.
void GameObjectPooler::Init() {
    if (itemToPool.empty() && !factory) return;
    // Copies of an earlier Init are never handed out again: they go.
    for (auto& h : pooledItems)
        if (eng::GameObject* go = h.Get()) eng::GameObject::Destroy(go);
    pooledItems.clear();
    pooledCount = 0;
    for (int i = 0; i < amountToPool; ++i)
        if (eng::GameObject* go = _MakeCopy(false)) pooledItems.emplace_back(go);
    pooledCount = int(pooledItems.size());
    _IndexCopies();
    _searchFrom = 0;
}

// Maps a copy's raw id to its slot, so a give-back finds the slot without a scan. Rebuild it
// whenever slots are added or shift.
void GameObjectPooler::_IndexCopies() {
    _slotOf.clear();
    for (size_t i = 0; i < pooledItems.size(); ++i)
        if (eng::GameObject* go = pooledItems[i].Get()) _slotOf[go->Id().Raw()] = i;
}

eng::GameObject* GameObjectPooler::GetPooledItem() {
    if (itemToPool.empty() && !factory) return nullptr;
    // Size 0 means no pooling: each request builds a new active copy, and ReturnPooledItem
    // destroys it.
    if (amountToPool <= 0) return _MakeCopy(true);
    auto take = [&](size_t from, size_t to) -> eng::GameObject* {
        for (size_t i = from; i < to && i < pooledItems.size(); ++i) {
            eng::GameObject* go = pooledItems[i].Get();
            // Being switched off is the only mark of a free copy. Code that deactivates a copy it
            // still wants may see it handed to someone else.
            if (!go || go->activeSelf()) continue;
            // The ids change before activation, so anything that runs on activation already sees
            // the new ones.
            ReissueTree(go);
            pooledItems[i] = eng::Handle<eng::GameObject>(go);
            go->SetActive(true);
            // Slots before _searchFrom are taken to be in use. With slots 0 to 2 handed out it is
            // 3, and giving back slot 1 lowers it to 1.
            _searchFrom = i + 1;
            return go;
        }
        return nullptr;
    };
    // From the first copy that may be free; before growing, the front once
    // more (a copy switched off without a give-back reports nothing).
    if (eng::GameObject* go = take(_searchFrom, pooledItems.size())) return go;
    if (eng::GameObject* go = take(0, _searchFrom)) return go;
    RescalePool();
    // RescalePool left _searchFrom at the first new copy, or at 0 if slots shifted. This is still
    // null when no copy could be made.
    return take(_searchFrom, pooledItems.size());
}

// Drops dead handles, then adds another amountToPool copies. With 5 slots, one of them dead, and a
// size of 5, four stay, the search restarts at 0 and the pool grows to 9.
void GameObjectPooler::RescalePool() {
    const size_t before = pooledItems.size();
    std::erase_if(pooledItems, [](const eng::Handle<eng::GameObject>& h) { return !h.IsAlive(); });
    // Gone copies shift the slots: search from the start then.
    _searchFrom = pooledItems.size() == before ? before : 0;
    for (int i = 0; i < std::max(1, amountToPool); ++i)
        if (eng::GameObject* go = _MakeCopy(false)) pooledItems.emplace_back(go);
    pooledCount = int(pooledItems.size());
    _IndexCopies();
}

void GameObjectPooler::ReturnPooledItem(eng::GameObject* item) {
    if (!item) return;
    if (amountToPool <= 0) {
        eng::GameObject::Destroy(item);
        return;
    }
    // The user may have hung the copy under another object, so it comes home before it is switched
    // off.
    item->transform()->SetParent(container ? container->transform() : transform(), false);
    item->SetActive(false);
    // The slot must still hold this very item before the search start moves. An item from
    // elsewhere is switched off all the same, but leaves the search alone.
    if (auto it = _slotOf.find(item->Id().Raw());
        it != _slotOf.end() && it->second < pooledItems.size() && pooledItems[it->second].Get() == item)
        _searchFrom = std::min(_searchFrom, it->second);
}

// Counts copies that still exist, in use or idle, not free ones.
int GameObjectPooler::LiveCopies() const {
    int n = 0;
    for (auto& h : pooledItems) n += h.IsAlive() ? 1 : 0;
    return n;
}

void GameObjectPooler::OnDestroy() {
    pooledItems.clear();
    _slotOf.clear();
}

const eng::FieldTable& GameObjectPooler::Fields() {
    // Zero is allowed here because it turns pooling off.
    static const eng::FieldTable table = eng::FieldsOf<GameObjectPooler>()
                                             .Template("itemToPool", &GameObjectPooler::itemToPool)
                                             .Add("amountToPool", &GameObjectPooler::amountToPool)
                                             .Range(0, 10000);
    return table;
}
PARKHAVEN_COMPONENT(GameObjectPooler);

// ---- units ----
SceneItemBaseCtrl* SceneItemPooler::At(int slot) const {
    // An out-of-range slot and a unit that is gone both give null.
    return slot >= 0 && slot < int(pooledItems.size()) ? pooledItems[size_t(slot)].Get() : nullptr;
}

// Unlike the object pool, this one only appends and never erases, so a unit's poolSlot stays a
// valid index.
void SceneItemPooler::RescalePool() {
    eng::Transform* parent = container ? container->transform() : transform();
    for (int i = 0; i < std::max(1, amountToPool); ++i) {
        eng::GameObject* go = nullptr;
        if (!itemToPool.empty()) go = Utils::CreateInstance(itemToPool, parent, false);
        else if (factory) go = factory(parent);
        if (!go) break;
        go->SetActive(false);
        SceneItemBaseCtrl* unit = go->GetComponent<SceneItemBaseCtrl>();
        // An object without the unit component is useless here. Growth stops instead of trying the
        // same source again.
        if (!unit) {
            eng::GameObject::Destroy(go);
            break;
        }
        unit->poolSlot = int(pooledItems.size());
        unit->isEnemy = isEnemyPool;
        pooledItems.emplace_back(unit);
    }
    pooledCount = int(pooledItems.size());
}

// The unit comes back still inactive, unlike a GameObjectPooler copy, and the caller must activate
// it. Until then it still looks free, and a search that wraps to the front could hand it out
// twice.
SceneItemBaseCtrl* SceneItemPooler::GetPooledItem() {
    auto take = [&](size_t from, size_t to) -> SceneItemBaseCtrl* {
        for (size_t i = from; i < to && i < pooledItems.size(); ++i) {
            SceneItemBaseCtrl* unit = pooledItems[i].Get();
            if (!unit || unit->gameObject()->activeSelf()) continue;
            ReissueTree(unit->gameObject());
            pooledItems[i] = eng::Handle<SceneItemBaseCtrl>(unit);
            unit->poolSlot = int(i);
            _searchFrom = i + 1;
            return unit;
        }
        return nullptr;
    };
    // From the first slot that may be free; before growing, the front once
    // more (a unit switched off under an inactive parent reports nothing).
    if (SceneItemBaseCtrl* unit = take(_searchFrom, pooledItems.size())) return unit;
    if (SceneItemBaseCtrl* unit = take(0, _searchFrom)) return unit;
    // New units start at the old size, since growing removes nothing, so the last search covers
    // just those.
    const size_t grown = pooledItems.size();
    RescalePool();
    return take(grown, pooledItems.size());
}

// Empties the field but keeps the units for the next battle. Inactive units are skipped, as they
// are already free.
void SceneItemPooler::Reset() {
    _searchFrom = 0;
    for (size_t i = 0; i < pooledItems.size(); ++i) {
        SceneItemBaseCtrl* unit = pooledItems[i].Get();
        if (!unit || !unit->gameObject()->activeSelf()) continue;
        unit->Kill();
        unit->Unload();
        unit->gameObject()->SetActive(false);
    }
}

const eng::FieldTable& SceneItemPooler::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SceneItemPooler>()
                                             .Template("itemToPool", &SceneItemPooler::itemToPool)
                                             .Add("amountToPool", &SceneItemPooler::amountToPool)
                                             .Range(1, 10000);
    return table;
}
PARKHAVEN_COMPONENT(SceneItemPooler);

const eng::FieldTable& MachineGunCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<MachineGunCtrl>()
                                             .Add("runningPosition", &MachineGunCtrl::runningPosition)
                                             .Add("aimingPosition", &MachineGunCtrl::aimingPosition);
    return table;
}
PARKHAVEN_COMPONENT(MachineGunCtrl);
