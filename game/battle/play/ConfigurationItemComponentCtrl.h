#pragma once
// One stat bar of the unit stats panel: the value at the unit's stored level
// as text (RANGE x 10 floored, every other stat "0.0"), a bar of value / top
// (the value at the last unit level) and a next-level bar of the value one
// level up / top. A stat of 0 hides its bar; DURATION shows nothing more.
// Type is also the stat selector of Utils::GetLevelItemValue.
#include <cstdint>
#include <string>

#include "ui/UIBehaviour.h"

namespace eng {
class RectTransform;
class Text;
} // namespace eng

class ConfigurationItemComponentCtrl : public UIBehaviour {
public:
    enum class Type : int32_t { DAMAGE = 0, HEALTH = 1, RANGE = 2, SPEED = 3, DURATION = 4 };
    eng::Handle<eng::RectTransform> ProgressBar;
    eng::Handle<eng::RectTransform> ProgressFiller;
    eng::Handle<eng::RectTransform> ProgressFillerNextLevel;
    eng::Handle<eng::Text> ValueText;
    Type type = Type::DAMAGE;
    int _itemLevel = 0;
    float _barFullWidth = 0.0f;

    void SetData(int itemId, Type statType);
    void _SetProgress(eng::RectTransform* filler, float value);
    // The value text: RANGE x 10 floored as a whole number, else "0.0".
    static std::string FormatValue(float value, Type statType);
    // value / top and next / top; 0 when top is 0 or less.
    static float Share(float value, float top);

    void Awake() override;
    static const eng::FieldTable& Fields();
};
