// The quests window, its rows and the quest-boost window.
#include <algorithm>

#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "data/Items.h"
#include "engine/render/render_fields.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "progression/QuestsWindowCtrl.h"
#include "progression/RewardArt.h"
#include "progression/RewardUi.h"
#include "progression/ShopItemCtrl.h"
#include "ui/DataListComponentCtrl.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/ProgressPanelCtrl.h"
#include "ui/ResourceItemCtrl.h"
#include "ui/VillageWindowCtrl.h"
#include "ui/WindowOptions.h"

using namespace rewardui;

eng::Handle<QuestsWindowCtrl> QuestsWindowCtrl::instance;
eng::Handle<QuestBoostWindowCtrl> QuestBoostWindowCtrl::instance;

void rewardui::RefreshHubChrome() {
    // Runs InitUI again on the village window and the game overlay, whichever are active. Both
    // quest windows call this after closing.
    if (VillageWindowCtrl* v = VillageWindowCtrl::instance.Get(); v && v->IsActive()) v->InitUI();
    if (GameOverlayWindowCtrl* h = GameOverlayWindowCtrl::instance.Get(); h && h->IsActive()) h->InitUI();
}

namespace {

const Data::QuestItemData* Quest(int id) { return Items::instance ? Items::instance->GetQuestItem(id) : nullptr; }
bool Claimed(int id) { return LocalStore::instance && LocalStore::instance->IsQuestClaimed(id); }

std::shared_ptr<ResourceItemOptions> Cell(int id, int count) {
    auto o = std::make_shared<ResourceItemOptions>();
    o->id = id;
    o->count = count;
    return o;
}

void ShowCell(const eng::Handle<ResourceItemCtrl>& cell, int id, int count) {
    if (ResourceItemCtrl* c = cell.Get()) c->SetData(Cell(id, count));
}

// Pays a quest's reward set once: a claimed quest pays nothing, and the
// quest is marked claimed before the grant.
bool PayQuestOnce(int questId, const Data::IdCountMap& rewards) {
    // The claim is tested again here although callers test it too, because payment happens when
    // the coin flight calls back. Another claim of the same quest may have been paid in the
    // meantime. Without a profile nothing is granted.
    if (!LocalStore::instance || Claimed(questId)) return false;
    LocalStore::instance->SetQuestAsClaimed(questId);
    Grant(rewards);
    // Rebuilding the list removes the row just paid, since RowIds leaves out claimed slot quests.
    // The grant does not depend on the window being open.
    if (QuestsWindowCtrl* w = QuestsWindowCtrl::instance.Get()) w->RenderItems();
    return true;
}

// The coin-flight window, then `then` (at once when there is no UI).
void FlyThen(int resourceId, int count, std::function<void()> then) {
    // The clamp limits only the count handed to the flight window; the amount paid is fixed inside
    // the callback. A reward of 250 flies as 10, and the -1 used for "no reward" becomes 0.
    if (UIController* ui = UI())
        ui->ShowResourceExpenditureWindow(resourceId, std::move(then), std::clamp(count, 0, 10), nullptr, nullptr);
    else
        then();
}

} // namespace

// ---- the window ----

void QuestsWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void QuestsWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    ClosableWindowCtrl::SetOptions(std::move(o));
    instance = this;
    RenderItems();
}

// Builds the row order: unclaimed slot quests first, in slot order, then the fillers. A slot
// holding 0 gives no row.
std::vector<int> QuestsWindowCtrl::RowIds() {
    std::vector<int> ids;
    if (!Items::instance) return ids;
    const std::vector<int> slots = Items::instance->GetAcivedQuests();
    for (int id : slots)
        if (id != 0 && !Claimed(id)) ids.push_back(id);
    // Fillers make up for slots missing from five, at most two: 5 slots give 0, 4 give 1, and 2
    // give 2 rather than 3. The count uses every slot, including zero and claimed ones, so
    // claiming a quest does not bring in another filler. The upper bound also limits the index
    // into FillerQuests.
    const int fillers = std::clamp(5 - int(slots.size()), 0, 2);
    for (int i = 0; i < fillers; ++i) ids.push_back(FillerQuests[i]);
    return ids;
}

void QuestsWindowCtrl::RenderItems() {
    DataListComponentCtrl* list = DataList.Get();
    if (!list) return;
    list->Clear();
    auto data = std::make_shared<DataListComponentOptions>();
    data->prefab = UITemplate(QuestItem);
    for (int id : RowIds()) {
        auto row = std::make_shared<UIBehaviourOptions>();
        row->id = id;
        data->list.push_back(row);
    }
    list->SetData(data);
    // A reused row keeps its old sibling place; the list order is the slot order.
    int i = 0;
    // The index advances only for rows the list actually returns, so a missing row leaves no gap
    // in the sibling order.
    for (auto& row : data->list)
        if (UIBehaviour* item = list->GetItem(row->id)) item->transform()->SetSiblingIndex(i++);
}

void QuestsWindowCtrl::Close() {
    ClosableWindowCtrl::Close();
    RefreshHubChrome();
}

void QuestsWindowCtrl::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

const eng::FieldTable& QuestsWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<QuestsWindowCtrl>()
                                             .Base<ClosableWindowCtrl>()
                                             .Template("QuestItem", &QuestsWindowCtrl::QuestItem)
                                             .Add("DataList", &QuestsWindowCtrl::DataList)
                                             .Required();
    return table;
}

// ---- one row ----

void QuestItemCtrl::SetData(UIBehaviourOptionsPtr data) {
    if (!data) return;
    _itemId = data->id;
    Refresh();
}

void QuestItemCtrl::Refresh() {
    const Data::QuestItemData* q = Quest(_itemId);
    // An unknown quest id leaves the row's present contents untouched.
    if (!q) return;
    const int wins = LocalStore::instance ? LocalStore::instance->storeData.wins : 0;
    // This compares the stored classic wins directly, without the 0..50 clamp of ProgressionRules.
    // Reaching the rank exactly unlocks the quest.
    const bool unlocked = wins >= q->unlockRank;
    SetShown(Container, unlocked);
    SetShown(LockedContainer, !unlocked);
    if (!unlocked) {
        if (eng::Text* t = UnlockRankText.Get()) t->text = "Unlocks at rank " + std::to_string(q->unlockRank);
        // A locked row needs only its unlock text, so progress, reward and claim button are not
        // updated while their container is hidden.
        return;
    }
    const int v = LocalStore::instance ? LocalStore::instance->GetQuestValue(_itemId) : 0;
    const int target = q->linkedQuestValue;
    if (eng::Text* t = NameText.Get()) t->text = q->name;
    // A target of zero or less shows a full bar and avoids a division by zero. Otherwise 3 of 4
    // gives 0.75.
    if (ProgressPanelCtrl* bar = ProgressBar.Get()) bar->SetProgress(target > 0 ? float(v) / float(target) : 1.0f, false);
    if (eng::Text* t = ProgressBarText.Get()) t->text = std::to_string(v) + "/" + std::to_string(target);
    // The row shows and flies only the first reward entry, while the claim grants the whole set.
    // The -1 pair stands for an empty reward.
    _rewardItemId = q->reward.empty() ? -1 : q->reward.front().first;
    _rewardCount = q->reward.empty() ? -1 : q->reward.front().second;
    ShowCell(RewardResourceItem, _rewardItemId, _rewardCount);
    if (eng::Image* icon = RewardIcon.Get()) {
        if (q->thumbName) icon->sprite = RewardArt::Sprite(*q->thumbName);
        // The icon and the claim button take turns: at 4 of 5 the icon shows, at 5 of 5 it goes
        // and the button appears if the quest is unclaimed.
        icon->gameObject()->SetActive(v < target);
    }
    SetShown(ClaimButton, v >= target && !Claimed(_itemId));
}

void QuestItemCtrl::OnClickClaimButton() {
    const Data::QuestItemData* q = Quest(_itemId);
    if (!q || Claimed(_itemId)) return;
    // The conditions are checked again on the click, since the button reflects the state at the
    // last Refresh.
    if (LocalStore::instance && LocalStore::instance->GetQuestValue(_itemId) < q->linkedQuestValue) return;
    // A quest whose first reward is resource 257 is not paid here. The boost window takes over and
    // pays either the plain or the boosted reward, so the claim stays open until then.
    if (_rewardItemId == 257) {
        if (UIController* ui = UI()) ui->ShowQuestBoostWindow(q);
        return;
    }
    // Hidden before the flight starts, so the button cannot be pressed again while the icons are
    // still moving.
    SetShown(ClaimButton, false);
    const int questId = _itemId;
    // The id and rewards are copied into the callback, so payment does not need this row to exist
    // when the flight ends.
    const Data::IdCountMap rewards = q->reward;
    FlyThen(_rewardItemId, _rewardCount, [questId, rewards] { PayQuestOnce(questId, rewards); });
}

const eng::InvokeTable* QuestItemCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<QuestItemCtrl>({{"OnClickClaimButton", &QuestItemCtrl::OnClickClaimButton}});
    return &table;
}

const eng::FieldTable& QuestItemCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<QuestItemCtrl>()
                                             .Base<UIBehaviour>()
                                             .Add("NameText", &QuestItemCtrl::NameText)
                                             .Add("ClaimButton", &QuestItemCtrl::ClaimButton)
                                             .Add("RewardResourceItem", &QuestItemCtrl::RewardResourceItem)
                                             .Add("RewardIcon", &QuestItemCtrl::RewardIcon)
                                             .Add("ProgressBar", &QuestItemCtrl::ProgressBar)
                                             .Add("ProgressBarText", &QuestItemCtrl::ProgressBarText)
                                             .Add("UnlockRankText", &QuestItemCtrl::UnlockRankText)
                                             .Add("Container", &QuestItemCtrl::Container)
                                             .Add("LockedContainer", &QuestItemCtrl::LockedContainer);
    return table;
}

// ---- the boost window ----

void QuestBoostWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void QuestBoostWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    // The quest has to be read before the options are moved into the base call below. Options of
    // another type leave the earlier quest in place.
    if (auto q = OptionsAs<QuestBoostWindowOptions>(o)) _questItem = q->questItem;
    // A new opening accepts a payment again; _Pay sets this flag and does not clear it.
    _paying = false;
    ClosableWindowCtrl::SetOptions(std::move(o));
    instance = this;
    Refresh();
}

void QuestBoostWindowCtrl::Refresh() {
    if (ShopItemCtrl* card = QuestBoostShopItem.Get()) {
        auto o = std::make_shared<ShopItemOptions>();
        o->id = BoostShopItem;
        card->SetData(o);
    }
    int r = -1, c = -1;
    // The preview uses the last reward entry, the same one OnFinishPurchase doubles. A last entry
    // of 5 shows 5 on the left, and coinReward and 10 on the right.
    if (_questItem && !_questItem->reward.empty()) std::tie(r, c) = _questItem->reward.back();
    ShowCell(ResourceItemFrom, r, c);
    ShowCell(ResourceItemTo1, 148, coinReward);
    ShowCell(ResourceItemTo2, r, 2 * c);
}

// Shared by the boosted and the plain path. The flag lets only the first choice through, so
// pressing the other button during the flight cannot start a second one.
void QuestBoostWindowCtrl::_Pay(const Data::IdCountMap& rewards) {
    if (!_questItem || _paying || Claimed(_questItem->itemId)) return;
    _paying = true;
    // This pair only drives the flight; an empty reward flies no icons. The amounts granted come
    // from the rewards argument.
    const auto [r, c] = _questItem->reward.empty() ? Data::IdCountMap::Entry{-1, 0} : _questItem->reward.back();
    const int questId = _questItem->itemId;
    eng::Handle<QuestBoostWindowCtrl> self(this);
    FlyThen(r, c, [self, questId, rewards] {
        PayQuestOnce(questId, rewards);
        // Payment comes first and does not need the window. If the window is already gone when the
        // flight ends, the quest is still paid and only the close is skipped.
        if (QuestBoostWindowCtrl* w = self.Get()) w->Close();
    });
}

void QuestBoostWindowCtrl::OnFinishPurchase() {
    if (!_questItem || _questItem->reward.empty()) return;
    const auto [r, c] = _questItem->reward.back();
    Data::IdCountMap rewards;
    // The doubled entry must be set before the coins are added, because the reward itself may be
    // resource 148. With 100 coins and a coinReward of 50, the entry becomes 200 and then 250; in
    // the reverse order the 50 would be overwritten.
    rewards.Set(r, 2 * c);
    rewards.Set(148, rewards.Get(148) + coinReward);
    _Pay(rewards);
}

void QuestBoostWindowCtrl::OnClickNoBoostButton() {
    // Declining the boost pays the quest's full reward set unchanged, through the same guard and
    // flight.
    if (_questItem) _Pay(_questItem->reward);
}

void QuestBoostWindowCtrl::Close() {
    ClosableWindowCtrl::Close();
    // Runs after the base close, so the hub windows are refreshed once this window has handled its
    // own closing.
    RefreshHubChrome();
}

void QuestBoostWindowCtrl::OnDestroy() {
    // Another boost window may have become the instance since, and it must stay registered.
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

const eng::InvokeTable* QuestBoostWindowCtrl::GetInvokeTable() const {
    // The base window's table is passed along, so handlers bound by name in the base class can
    // still be found.
    static const auto table = eng::MakeInvokeTable<QuestBoostWindowCtrl>(
        {{"OnClickNoBoostButton", &QuestBoostWindowCtrl::OnClickNoBoostButton}}, &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& QuestBoostWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<QuestBoostWindowCtrl>()
                                             .Base<ClosableWindowCtrl>()
                                             .Add("ResourceItemFrom", &QuestBoostWindowCtrl::ResourceItemFrom)
                                             .Add("ResourceItemTo1", &QuestBoostWindowCtrl::ResourceItemTo1)
                                             .Add("ResourceItemTo2", &QuestBoostWindowCtrl::ResourceItemTo2)
                                             .Add("QuestBoostShopItem", &QuestBoostWindowCtrl::QuestBoostShopItem)
                                             .Add("coinReward", &QuestBoostWindowCtrl::coinReward)
                                             .Range(0, 100000000);
    return table;
}

PARKHAVEN_COMPONENT(QuestsWindowCtrl);
PARKHAVEN_COMPONENT(QuestItemCtrl);
PARKHAVEN_COMPONENT(QuestBoostWindowCtrl);
