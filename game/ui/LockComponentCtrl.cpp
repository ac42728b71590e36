/*
 * Shows or hides a lock overlay according to preference keys: Awake takes the overlay from the
 * first child and then calls Refresh, so the overlay must be found before the first evaluation.
 */
#include "ui/LockComponentCtrl.h"

#include "core/LocalStore.h"

void LockComponentCtrl::Awake() {
    // Without the profile store there is nothing to read the keys from.
    if (!LocalStore::instance) return;
    eng::Transform* first = transform()->GetChild(0);
    Container = first ? first->gameObject() : nullptr;
    Refresh();
}

void LockComponentCtrl::Refresh() {
    isUnlocked = false;
    for (const std::string& key : keys) {
        // Any value other than 1 counts as locked, and an empty key list never enters the loop.
        if (LocalStore::GetDataInt(key, -1) == 1) {
            isUnlocked = true;
            if (eng::GameObject* c = Container.Get()) c->SetActive(false);
            return;
        }
    }
    if (eng::GameObject* c = Container.Get()) c->SetActive(true);
}

const eng::FieldTable& LockComponentCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<LockComponentCtrl>()
        .Add("keys", &LockComponentCtrl::keys)
        .Add("message", &LockComponentCtrl::message)
        .Add("allowClick", &LockComponentCtrl::allowClick);
    return table;
}

PARKHAVEN_COMPONENT(LockComponentCtrl);
