#pragma once
// A passive cell showing the icon and an amount of a resource or reward item
// (prices, rewards, pet claims, garage and village costs). Filled through
// SetData, directly or as an entry of a data list.
//
// Every SetData starts from the label's template colour (remembered when the
// cell wakes), so a cell once shown unaffordable (red) is not stuck red when
// it is refilled as affordable.
//
// kFormat shows whole thousands followed by "k" from 1000 up (15500 reads
// "15k"); amounts of magnitude below 1000 are written as plain numbers.
#include <memory>

#include "engine/render/color.h"
#include "engine/tween/tween.h"
#include "ui/UIBehaviour.h"

namespace eng {
class Image;
class Text;
} // namespace eng

struct ResourceItemOptions : UIBehaviourOptions {
    // `id` is the resource or reward item id.
    int32_t count = 0;
    bool isAvailable = true; // false: the amount is red (cannot afford)
    bool kFormat = false;    // whole thousands followed by "k"
    bool tweenNeeded = false; // count to the amount over 1 s instead of writing it
};

class ResourceItemCtrl : public UIBehaviour {
public:
    eng::Handle<eng::Image> Icon;
    eng::Handle<eng::Text> CountText;
    // The record last set.
    std::shared_ptr<ResourceItemOptions> data;

    void SetData(std::shared_ptr<ResourceItemOptions> data);
    // The element entry point; a record of another type changes nothing.
    void SetData(UIBehaviourOptionsPtr data) override;
    // Icon only.
    void HideCountText();

    // The sprite name a cell shows for an item id ("" when there is none).
    static std::string SpriteNameFor(int itemId);
    // The amount's text without a tween.
    static std::string FormatCount(int count, bool kFormat);

    void Awake() override;
    static const eng::FieldTable& Fields();

private:
    eng::Color _templateColor = eng::Color::White();
    bool _templateColorKept = false;
    eng::Tween _countTween;
};
