/*
 * Keeps one reusable UI element per record id and sizes its own rectangle to fit them. A change to
 * the elements ends in RefreshSize, which starts a delayed routine and opens a per-frame phase in
 * LateUpdate. Both measure through _ApplyLayoutSize and pass the request on to the enclosing list,
 * so nested lists settle from the inside out. _resizing guards the cycle: while it is set further
 * requests are dropped, and it is cleared by LateUpdate on an active list or by the routine on a
 * hidden one.
 */
#include "ui/DataListComponentCtrl.h"

#include "core/SceneController.h"
#include "engine/core/log.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "ui/UIController.h"

void DataListComponentCtrl::SetData(UIBehaviourOptionsPtr data) {
    UIBehaviour::SetData(data);
    if (auto typed = OptionsAs<DataListComponentOptions>(data)) SetData(typed);
}

void DataListComponentCtrl::SetData(std::shared_ptr<DataListComponentOptions> data) {
    if (!data) return;
    if (!items) items.emplace();
    // Elements whose ids are missing from the new records stay as they are; a Clear before the
    // refill hides them. Two entries with the same id share one element, which ends up showing the
    // later record.
    for (size_t i = 0; i < data->list.size(); ++i) {
        const UIBehaviourOptionsPtr& entry = data->list[i];
        if (!entry) continue;
        const int key = entry->id;
        UIBehaviour* element = GetItem(key);
        // Also null when the stored element has been destroyed since; the new one then replaces
        // the dead handle under the same id.
        if (!element) {
            const UITemplate& pattern =
                i < data->prefabs.size() && data->prefabs[i].IsSet() ? data->prefabs[i] : data->prefab;
            eng::GameObject* obj = pattern.Instantiate(transform());
            if (!obj) {
                eng::Log::Warning("DataList: no template for entry " + std::to_string(i) + " (id " +
                                  std::to_string(key) + ")");
                continue;
            }
            element = obj->GetComponent<UIBehaviour>();
            if (!element) {
                eng::Log::Warning("DataList: entry template has no UI element (" + obj->name + ")");
                // It never enters items, so no later call could find or hide it.
                eng::GameObject::Destroy(obj);
                continue;
            }
            (*items)[key] = element;
        }
        element->SetData(entry);
        element->gameObject()->SetActive(true);
        element->transform()->SetAsLastSibling();
    }
    RefreshSize();
}

void DataListComponentCtrl::Clear() {
    if (!items) return;
    // The handles stay in the map, so the next fill with the same ids reuses these elements.
    for (auto& [id, h] : *items)
        if (UIBehaviour* e = h.Get()) e->gameObject()->SetActive(false);
    RefreshSize();
}

void DataListComponentCtrl::Remove(int itemId) {
    if (UIBehaviour* e = GetItem(itemId)) e->gameObject()->SetActive(false);
    RefreshSize();
}

UIBehaviour* DataListComponentCtrl::GetItem(int itemId) const {
    if (!items) return nullptr;
    auto it = items->find(itemId);
    return it == items->end() ? nullptr : it->second.Get();
}

std::vector<UIBehaviour*> DataListComponentCtrl::GetItems() const {
    std::vector<UIBehaviour*> out;
    if (!items) return out;
    // The result is in ascending id order, which can differ from the order on screen, and includes
    // inactive elements.
    for (auto& [id, h] : *items)
        if (UIBehaviour* e = h.Get()) out.push_back(e);
    return out;
}

void DataListComponentCtrl::RefreshSize() {
    if (_resizing) return;
    // Hosted on a long-lived object so a list hidden right after a fill
    // still gets its size.
    eng::Component* host = SceneController::instance.Get();
    if (!host) host = UIController::instance.Get();
    if (!host) host = this;
    _resizeRoutine = host->StartRoutine(_DelayedResize());
    _resizing = true;
    _resizeCounter = 0;
}

eng::Routine DataListComponentCtrl::_DelayedResize() {
    // The host can outlive this list, so the weak handle is tested after each wait before a member
    // is touched.
    eng::Handle<DataListComponentCtrl> self(this);
    co_await eng::WaitForSeconds{0.1f};
    if (!self) co_return;
    self->_ApplyLayoutSize(true);
    co_await eng::WaitForSeconds{0.1f};
    if (!self) co_return;
    if (DataListComponentCtrl* outer = self->_EnclosingList()) outer->RefreshSize();
    // A hidden list gets no per-frame steps; do not leave it resizing for ever.
    if (!self->isActiveAndEnabled()) self->_resizing = false;
}

// Uses the first layout group found, in the order vertical, grid, horizontal. With
// consultHorizontal false, as in the per-frame pass, a horizontal list or one without a group
// keeps its size, so those two cases are set by the delayed pass alone.
void DataListComponentCtrl::_ApplyLayoutSize(bool consultHorizontal) {
    auto* rt = GetComponent<eng::RectTransform>();
    if (!rt) return;
    if (auto* v = GetComponent<eng::VerticalLayoutGroup>()) {
        rt->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, v->PreferredSize(1));
    } else if (auto* g = GetComponent<eng::GridLayoutGroup>()) {
        rt->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, g->PreferredSize(1));
    } else if (!consultHorizontal) {
        return;
    } else if (auto* h = GetComponent<eng::HorizontalLayoutGroup>()) {
        rt->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, h->PreferredSize(0));
    } else {
        rt->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, 0.0f);
        rt->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, 0.0f);
    }
}

DataListComponentCtrl* DataListComponentCtrl::_EnclosingList() const {
    // The search starts at the parent so that this list cannot find itself.
    eng::Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->GetComponentInParent<DataListComponentCtrl>() : nullptr;
}

void DataListComponentCtrl::LateUpdate() {
    if (!_resizing) return;
    _ApplyLayoutSize(false);
    if (DataListComponentCtrl* outer = _EnclosingList()) outer->RefreshSize();
    // The counter starts at 0 and passes 10 on the eleventh frame, which ends the phase.
    if (++_resizeCounter > 10) _resizing = false;
}

// The routine may be running on a controller object, so it is stopped here by id.
void DataListComponentCtrl::OnDestroy() { eng::Routines::Stop(_resizeRoutine.Id()); }

const eng::FieldTable& DataListComponentCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<DataListComponentCtrl>().Base<UIBehaviour>();
    return table;
}

PARKHAVEN_COMPONENT(DataListComponentCtrl);
