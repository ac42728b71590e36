#pragma once
// Booster packs in the battle HUD and the army screens.
//
// BoosterPackItemCtrl (template UIController::BoosterPackItem, also a cell
// among rewards): the pack's icon, its count (timer -1), a countdown
// (timer > 0) and a glow while the pack runs. A tap in a running battle uses
// the pack through the scene controller, which charges it; a refusal opens
// the shop. Running packs: 649 reinforcement, 650 artillery support, 651
// medic kit, 106-108 the production, shield and attack flags; any other id
// counts as not running.
//
// BoosterPackItemButtonCtrl (the booster page's buttons, one per pack):
// opens the purchase window; its success uses the pack, and a used pack
// counts down its level duration as "mm:ss". SetLocked shows the lock and
// the disabling overlay.
#include "engine/core/event.h"
#include "ui/UIBehaviour.h"

namespace eng {
class Image;
class Text;
} // namespace eng
namespace Data {
struct BoosterPackItemData;
}
class CountDownTimerCtrl;

struct BoosterPackItemOptions : UIBehaviourOptions {
    int itemId = 0; // 0: take `id`
    int count = 0;
    int timer = -1; // seconds; -1 shows the count, no countdown
};

class BoosterPackItemCtrl : public UIBehaviour {
public:
    eng::Handle<eng::Image> Icon;
    eng::Handle<eng::GameObject> CountPanel;
    eng::Handle<eng::Text> CountText;
    eng::Handle<CountDownTimerCtrl> CountDownTimer;
    eng::Handle<eng::GameObject> ToggleGraphic;
    // The pack's catalogue id.
    int itemId = 0;
    std::shared_ptr<BoosterPackItemOptions> _data;
    // Raised after a tap (the booster tutorial listens).
    eng::Event<> OnClick;

    void SetData(UIBehaviourOptionsPtr data) override;
    void Refresh();
    void OnClickThis();
    bool IsBoosterPackActive() const;
    int GetItemId() const { return itemId; }
    static bool IsBoosterPackRunning(int itemId);

    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};

class BoosterPackItemButtonCtrl : public UIBehaviour {
public:
    eng::Handle<eng::GameObject> Glow;
    eng::Handle<eng::GameObject> DisableOverlay;
    eng::Handle<eng::Text> Text;
    eng::Handle<eng::GameObject> LockImage;
    eng::Handle<eng::Image> Icon;      // optional
    eng::Handle<eng::Text> NameText;   // optional
    int id = 0;
    bool isLocked = false;
    const Data::BoosterPackItemData* _boosterPackItemData = nullptr;
    bool _startedUsingBoosterPack = false;
    float _remainingTime = 0.0f;

    void Init();
    void OnClickThis();
    void StartUsingBoosterPack();
    void StopUsingBoosterPack();
    void SetLocked(bool isTrue);
    void RefreshText();
    // "mm:ss" of a remaining time: whole minutes (floored), the seconds
    // modulo 60 rounded to the nearest whole number (59.6 reads 00:60).
    static std::string FormatRemaining(float seconds);

    void Update() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};
