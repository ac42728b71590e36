#pragma once
// On/off switches. A click flips the toggle; SetIsOn raises onValueChanged
// when the value changes (SetIsOnWithoutNotify does not). The `graphic`
// (a check mark) is shown while on. In a ToggleGroup at most one toggle is
// on; turning one on turns the others off (each raising its event), and
// without allowSwitchOff the last one on cannot be turned off by a click.
#include <vector>

#include "engine/ui/selectable.h"

namespace eng {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    enum class ToggleTransition { None, Fade };

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Handle<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    ToggleGroup* group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;
    static const FieldTable& Fields();

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic(bool instant);
    bool _isOn = true;
    Handle<ToggleGroup> _group;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // With allowSwitchOff off and none on, turns the first registered one on.
    void EnsureValidState();

    void Start() override { EnsureValidState(); }
    static const FieldTable& Fields();

private:
    std::vector<Handle<Toggle>> _toggles;
};

} // namespace eng
