#pragma once
// The quests window (kept under "quest_window"), its rows and the boost
// window that doubles an energy reward.
//
// A claim pays once: the row's claim button hides on the tap, and the grant
// (run by the coin flight 0.5 s later) pays only while the quest is still
// unclaimed, marking it claimed before it pays. The boost window follows the
// same rule for both of its ways out.
#include <string>

#include "data/DataShared.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/UIBehaviour.h"

namespace Data {
struct QuestItemData;
}
namespace eng {
class Image;
class Text;
} // namespace eng
class DataListComponentCtrl;
class ProgressPanelCtrl;
class ResourceItemCtrl;
class ShopItemCtrl;

class QuestsWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<QuestsWindowCtrl> instance;
    // Filler rows shown after the active slots, up to five rows in all.
    static constexpr int FillerQuests[2] = {747, 748};

    std::string QuestItem = "UI/Parts/QuestItem"; // row template
    eng::Handle<DataListComponentCtrl> DataList;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    // One row per unclaimed quest in an active slot (empty slots, id 0, get
    // no row), then the fillers.
    void RenderItems();
    void Refresh() { RenderItems(); }
    void Close() override;
    // The quest ids RenderItems shows, in order.
    static std::vector<int> RowIds();

    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class QuestItemCtrl : public UIBehaviour {
public:
    eng::Handle<eng::Text> NameText;
    eng::Handle<eng::GameObject> ClaimButton;
    eng::Handle<ResourceItemCtrl> RewardResourceItem;
    eng::Handle<eng::Image> RewardIcon;
    eng::Handle<ProgressPanelCtrl> ProgressBar;
    eng::Handle<eng::Text> ProgressBarText;
    eng::Handle<eng::Text> UnlockRankText;
    eng::Handle<eng::GameObject> Container;
    eng::Handle<eng::GameObject> LockedContainer;

    int _itemId = 0;
    int _rewardItemId = -1;
    int _rewardCount = -1;

    void SetData(UIBehaviourOptionsPtr data) override;
    void Refresh();
    void OnClickClaimButton();

    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};

class QuestBoostWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<QuestBoostWindowCtrl> instance;
    static constexpr int BoostShopItem = 749;

    eng::Handle<ResourceItemCtrl> ResourceItemFrom;
    eng::Handle<ResourceItemCtrl> ResourceItemTo1;
    eng::Handle<ResourceItemCtrl> ResourceItemTo2;
    eng::Handle<ShopItemCtrl> QuestBoostShopItem;
    // Coins added to the doubled reward.
    int coinReward = 80000;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Refresh();
    // The boost was granted (achievement 789): twice the last reward entry
    // plus coinReward coins (one summed entry when the resource is coins).
    void OnFinishPurchase();
    // Declined: the quest's own reward.
    void OnClickNoBoostButton();
    void Close() override;

    const Data::QuestItemData* questItem() const { return _questItem; }

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    // Flies the last reward's icons, then pays `rewards` once for the quest.
    void _Pay(const Data::IdCountMap& rewards);

    const Data::QuestItemData* _questItem = nullptr;
    bool _paying = false;
};
