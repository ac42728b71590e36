#pragma once
// Cell elements of the crate and reward windows.
#include <functional>

#include "engine/render/color.h"
#include "ui/UIBehaviour.h"

namespace eng {
class Image;
class Text;
} // namespace eng

struct RewardItemOptions : UIBehaviourOptions {
    // `id` is unused; the resource is `itemId`.
    int itemId = 0;
    int count = 0;
    int rewardMultiplyer = 1;
    // The reward was doubled: the count shows twice, the multiplier hides.
    bool rewardUsed = false;
};

// One reward: icon, count and a multiplier badge, coloured by resource.
class RewardItemCtrl : public UIBehaviour {
public:
    eng::Handle<eng::Image> Image;
    eng::Handle<eng::Image> Icon;
    eng::Handle<eng::Text> CountText;
    eng::Handle<eng::Text> MultiplyerText;
    eng::Handle<eng::GameObject> MultiplyerPanel;
    eng::Color coinColor{1.0f, 0.84f, 0.3f, 1.0f};
    eng::Color moneyColor{0.35f, 0.8f, 0.35f, 1.0f};
    eng::Color ragePointsColor{0.9f, 0.3f, 0.25f, 1.0f};
    eng::Color xpColor{0.35f, 0.6f, 1.0f, 1.0f};
    std::function<void()> OnClickCallback;

    int itemId = 0;
    int count = 0;

    // Without a resource record nothing changes.
    void SetData(UIBehaviourOptionsPtr data) override;
    void OnClickThis();

    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};

struct GiftItemOptions : UIBehaviourOptions {
    int itemId = 0;
    int count = 0;
};

// One gift: for booster packs 106-108 a booster-pack cell (the UI root's
// BoosterPackItem template) at scale 0.7 as its child; other ids stay empty.
class GiftItemCtrl : public UIBehaviour {
public:
    int itemId = 0;
    int count = 0;
    eng::Handle<eng::GameObject> cell;
    void SetData(UIBehaviourOptionsPtr data) override;
    static const eng::FieldTable& Fields();
};
