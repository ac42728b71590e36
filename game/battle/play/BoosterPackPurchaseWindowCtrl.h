#pragma once
// The booster purchase window ("boster_pack_purchase_window", one kept
// object): the pack's icon, name, text, price and duration. Use runs the
// caller's OnSuccess once (the use pays, through the scene controller) and
// closes; closing otherwise runs nothing.
//
// BoosterContentsCtrl is the troops window's booster page: its stats panel
// of the booster kind is set up once, 0.1 s after the page is first shown.
#include <functional>

#include "engine/core/routine.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/WindowOptions.h"

namespace eng {
class Image;
class Text;
} // namespace eng
class ResourceItemCtrl;
class UnitsStatsComponentCtrl;

class BoosterPackPurchaseWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<BoosterPackPurchaseWindowCtrl> instance;
    eng::Handle<eng::Image> Icon;
    eng::Handle<eng::Text> NameText;
    eng::Handle<eng::Text> DescriptionText;
    eng::Handle<eng::Text> DurationText;
    eng::Handle<ResourceItemCtrl> PriceItem;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void OnClickUseButton();

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    std::shared_ptr<BoosterPackPurchaseWindowOptions> _options;
};

class BoosterContentsCtrl : public eng::Component {
public:
    eng::Handle<UnitsStatsComponentCtrl> BoostersStatsComponent;
    bool isInited = false;
    void Init();
    int initCount() const { return _initCount; }
    void OnEnable() override;
    static const eng::FieldTable& Fields();

private:
    eng::Routine _StartUp();
    int _initCount = 0;
};
