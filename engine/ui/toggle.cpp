/*
 * Keeps a toggle's value, its check graphic and its group in step. A click or a setter ends in
 * Toggle::Set, which stores the value and then lets the group switch the others off. The group
 * writes their _isOn directly instead of calling Set, so the group rule does not run again for
 * them. A toggle joins its group's list when enabled and leaves it when disabled; the list holds
 * handles, and dead ones are dropped on the next change.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/render/render_fields.h"

namespace eng {

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic(true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = _group.Get()) g->RegisterToggle(this);
    ShowGraphic(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = _group.Get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

// An inactive toggle just stores the handle and registers later in OnEnable. An active one that is
// already on switches the new group's other toggles off, and their events are raised.
void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = _group.Get()) old->UnregisterToggle(this);
    _group = Handle<ToggleGroup>(g);
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(this);
        if (_isOn) g->NotifyToggleOn(this);
    }
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    if (_isOn == value) return;
    // Stored before the group is asked, because AnyTogglesOn must see the new value. Switching off
    // the last one on finds none on, so the value goes back to true and no event is raised.
    _isOn = value;
    ToggleGroup* g = _group.Get();
    if (g && isActiveAndEnabled()) {
        if (_isOn) g->NotifyToggleOn(this, notify);
        else if (!g->AnyTogglesOn() && !g->allowSwitchOff) {
            _isOn = true; // the group needs one on
            ShowGraphic(false);
            return;
        }
    }
    ShowGraphic(false);
    if (notify) onValueChanged.Raise(_isOn);
}

void Toggle::ShowGraphic(bool instant) {
    if (Graphic* g = graphic.Get())
        g->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, instant || toggleTransition == ToggleTransition::None ? 0.0f : 0.1f);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Handle<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& t : _toggles)
        if (t && t->isOn()) out.push_back(t.Get());
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto a = ActiveToggles();
    return a.empty() ? nullptr : a.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff;
    // Without this, Set would turn the last toggle straight back on.
    allowSwitchOff = true;
    for (auto& t : std::vector<Handle<Toggle>>(_toggles))
        if (Toggle* tg = t.Get()) tg->Set(false, sendCallback);
    allowSwitchOff = old;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Loops over a copy because a callback may register or unregister toggles. Each handle is
    // resolved when its turn comes, so a toggle destroyed by an earlier callback is skipped.
    for (auto& t : std::vector<Handle<Toggle>>(_toggles)) {
        Toggle* other = t.Get();
        if (!other || other == toggle || !other->_isOn) continue;
        other->_isOn = false;
        other->ShowGraphic(false);
        if (sendCallback) other->onValueChanged.Raise(false);
    }
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    // Drops dead handles, then adds the toggle unless it is already listed. The list order decides
    // which toggle counts as first in EnsureValidState.
    std::erase_if(_toggles, [](const Handle<Toggle>& t) { return !t; });
    for (auto& t : _toggles)
        if (t.Get() == toggle) return;
    _toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(_toggles, [toggle](const Handle<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::EnsureValidState() {
    std::erase_if(_toggles, [](const Handle<Toggle>& t) { return !t; });
    if (!allowSwitchOff && !AnyTogglesOn() && !_toggles.empty()) _toggles.front()->SetIsOn(true);
    // Several on (set up that way): keep the first.
    auto on = ActiveToggles();
    if (on.size() > 1) NotifyToggleOn(on.front());
}

// "isOn" is bound to the field itself, so a value written through the table skips Set: no event
// and no group check.
const FieldTable& Toggle::Fields() {
    static const FieldTable table =
        FieldsOf<Toggle>()
            .Base<Selectable>()
            .Add("isOn", &Toggle::_isOn)
            .Enum("toggleTransition", &Toggle::toggleTransition, {{"None", ToggleTransition::None}, {"Fade", ToggleTransition::Fade}})
            .Add("graphic", &Toggle::graphic)
            .Add("group", &Toggle::_group);
    return table;
}

const FieldTable& ToggleGroup::Fields() {
    static const FieldTable table = FieldsOf<ToggleGroup>().Add("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    return table;
}

PARKHAVEN_COMPONENT(Toggle);
PARKHAVEN_COMPONENT(ToggleGroup);

} // namespace eng
