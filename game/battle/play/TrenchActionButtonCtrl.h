#pragma once
// The action button of one trench the player's run-and-hit units hold
// (template UI/Parts/TrenchActionButton), made by the HUD when the first of
// them arrives and destroyed when the trench's last unit dies or at the next
// battle load. Move-all sends every unit waiting there on; the lock control
// locks or unlocks the trench (a locked trench keeps whoever reaches it);
// the group control opens a list with one entry per bunch in the trench,
// each of which sends only its bunch on. Under the old rules a trench may
// first be held for its `holdingTrenches` seconds, during which move-all
// does nothing.
//
// The bunch list is rebuilt only when the trench's bunch count changes
// (two leaving and two arriving between refreshes rebuild nothing).
#include "engine/core/routine.h"
#include "engine/core/event.h"
#include "ui/UIBehaviour.h"
#include "ui/UITemplate.h"

namespace eng {
class Image;
class RectTransform;
} // namespace eng
namespace Data {
struct SceneItemData;
}
class StateChangerCtrl;
class DataListComponentCtrl;

struct TrenchActionGroupItemButtonOptions : UIBehaviourOptions {
    // `id`: the bunch id.
    int itemId = -1; // the bunch's unit type (-1: none of it lives)
    int trenchIndex = -1;
};

class TrenchActionGroupItemButtonCtrl : public UIBehaviour {
public:
    eng::Handle<eng::Image> Thumb;
    eng::Handle<eng::RectTransform> RectTransform;
    eng::Handle<eng::RectTransform> Container;
    const Data::SceneItemData* _itemData = nullptr;
    int _bunchId = -1;
    int _trenchIndex = -1;

    void SetData(UIBehaviourOptionsPtr data) override;
    // Only this bunch advances.
    void OnClickThis();
    // Raised after a tap (the trench tutorial listens).
    eng::Event<> OnClick;

    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};

class TrenchActionButtonCtrl : public eng::Component {
public:
    std::string TrenchActionGroupItemButton = "UI/Parts/TrenchActionGroupItem";
    eng::Handle<eng::RectTransform> RectTransform;
    eng::Handle<eng::RectTransform> Container;
    eng::Handle<StateChangerCtrl> LockStateChanger;
    eng::Handle<eng::GameObject> Icon;
    eng::Handle<DataListComponentCtrl> GroupContainer;
    int trenchIndex = -1;
    bool isHolding = false;
    bool _isGroupOpen = false;
    int _previousBunchCount = 0;

    void Init();
    void Refresh();
    void StartTimer();
    void OnClickMoveAllButton();
    void OnClickLockOrUnlockTrenchButton();
    void OnClickMoveGroupButton();
    void ShowGroupItems();
    void HideGroupItems();
    // Anchored position (x + 80, 0).
    void SetPosition(const glm::vec2& position);
    void SetInnerScale(float s);
    void RefreshLockState();
    // The first bunch entry among the button's children, else nullptr.
    TrenchActionGroupItemButtonCtrl* FirstGroupItem() const;

    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    eng::Routine _HoldRoutine(int seconds);
    eng::RoutineHandle _holdRoutine;
};
