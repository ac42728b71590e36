#pragma once
// One unit button of the battle HUD's bar (template UI/Parts/BattleItemButton),
// also the gas-mask button. Made by the HUD for one unit and kept until the
// bar is cleared.
//
// Looks: active (group alpha 1, body at y 0) and inactive (alpha 0.3, body
// 8 units lower); a drag-and-drop unit's button also sits 8 lower while it is
// armed ("pressed"), raising OnStartDrag each time it is refreshed so.
// After Init a plain button is inactive until the HUD's next refresh; a
// drag-and-drop one starts in its cooldown. The cooldown (prepareTimeNew
// under the live rules, prepareTime under the old) runs on game time in the
// per-frame step; the radial filler shows what is left of it.
//
// A tap (OnClickThis, bound by the template) is ignored while inactive or
// cooling down; otherwise it goes to the HUD (GameOverlayWindowCtrl::
// OnClickItemButton), then the unit's usage event is recorded.
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/templates/fields.h"

namespace eng {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace eng
namespace Data {
struct SceneItemData;
}

class ItemButtonCtrl : public eng::Component {
public:
    eng::Handle<eng::Image> Thumb;
    eng::Handle<eng::Text> PriceText;          // optional
    eng::Handle<eng::RectTransform> Container; // the inner body
    eng::Handle<eng::CanvasGroup> Group;
    eng::Handle<eng::GameObject> LockIcon;
    eng::Handle<eng::GameObject> MaxLabel;
    eng::Handle<eng::Image> ProgressFiller;    // optional, radial
    eng::Handle<eng::GameObject> DragNDropPanel;
    int itemId = 0;
    bool isActive = false;
    // Raised when the button takes its pressed look.
    eng::Event<> OnStartDrag;
    // Raised by every tap, taken or not (the tutorials listen).
    eng::Event<> OnClick;

    void SetData(int id);
    void Init();
    void RefreshState();
    void ChangeState(bool active);
    void PressForDragAndDrop(bool isTrue);
    void StartProgressForPrepare();
    void StopProgressForPrepare();
    void OnClickThis();
    const Data::SceneItemData* GetItemData() const { return _itemData; }

    bool IsCoolingDown() const { return _progressStarted; }
    // Cooldown left, 1 just started .. 0 ready (the filler's fill).
    float FillAmount() const;
    bool IsLocked() const;
    // Active, ready, unlocked and affordable: a tap would drop or arm it.
    bool IsUsable() const;

    void Update() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

    // The bar's object name of a unit's button.
    static std::string ButtonName(int itemId);

private:
    void _ProgressStep();
    const Data::SceneItemData* _itemData = nullptr;
    bool _progressStarted = false;
    float _progressStartTime = 0.0f;
    float _progressDuration = 0.0f;
};
