// The boss card and the window of boss cards.
#include "battle/play/BossItemCtrl.h"
#include "battle/play/BossesWindowCtrl.h"
#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "core/Utils.h"
#include "data/EconomyData.h"
#include "data/Items.h"
#include "data/WorldData.h"
#include "engine/core/invoke.h"
#include "engine/render/sprites.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "ui/DataListComponentCtrl.h"
#include "ui/ProgressPanelCtrl.h"
#include "ui/ResourceItemCtrl.h"
#include "ui/UIController.h"

namespace {
// Fills boss cards from the item tables and the player's store, and builds the window that lists
// them. The window turns the ids of one market item into list entries, hands them to the list
// component and then refreshes each card, so levels are read again on every opening. A card keeps
// just its boss id and level; the level record it finds decides between the completed panel and
// the fight panels, and the player's rank then decides between the fight button and the rank
// notice. A paid click closes the window and starts the battle.
void Show(const eng::Handle<eng::GameObject>& h, bool shown) {
    if (eng::GameObject* go = h.Get()) go->SetActive(shown);
}
} // namespace

// ---- the card ----
int BossItemCtrl::RankNeeded(int id, int level) {
    // The level number leads to a level record, and that record's itemId is the key into the
    // boss's own levelUnlocks. A missing boss, record or entry gives 0, which a rank of 0 already
    // meets.
    const Data::BossItemData* boss = Items::instance ? Items::instance->GetBossItem(id) : nullptr;
    const Data::UnitLevelItemData* record = Items::instance ? Items::instance->GetBossLevelItem(level) : nullptr;
    return boss && record ? boss->levelUnlocks.Get(record->itemId, 0) : 0;
}

void BossItemCtrl::SetData(UIBehaviourOptionsPtr data) {
    UIBehaviour::SetData(data);
    // Null data leaves the card with the boss it showed before, though the base class has already
    // received the null.
    if (!data) return;
    bossId = data->id;
    LoadMissionDetails();
}

void BossItemCtrl::LoadMissionDetails() {
    Items* items = Items::instance;
    const Data::BossItemData* boss = items ? items->GetBossItem(bossId) : nullptr;
    if (!boss) return;
    // Read again on every call, so Refresh picks up a level raised since the card was filled.
    _level = Utils::GetBossLevel(bossId);
    Utils::ChangeText(NameText.Get(), boss->name);
    if (eng::Image* t = Thumb.Get(); t && boss->renderData.thumbName)
        if (auto s = eng::Sprites::Get(*boss->renderData.thumbName)) t->sprite = s;
    const size_t levels = items->GetBossLevels().size();
    if (ProgressPanelCtrl* bar = LevelProgressBar.Get()) {
        bar->SetText(std::to_string(_level));
        // The casts keep the fraction: level 3 of 10 gives 0.3, where integer division would give
        // 0. An empty level table gives an empty bar instead of a division by zero.
        bar->SetProgress(levels > 0 ? float(_level) / float(levels) : 0.0f, false);
    }
    // No record for this level means the boss is completed: the fight panels are hidden and the
    // method stops below, before anything that reads the record.
    const Data::UnitLevelItemData* record = items->GetBossLevelItem(_level);
    Show(RewardsDetails, record != nullptr);
    Show(FightButton, record != nullptr);
    Show(NeedPlayerRankPanel, record != nullptr);
    Show(CompletedPanel, record == nullptr);
    if (!record) return;
    if (eng::GameObject* panel = RewardsPanel.Get()) {
        // Refresh runs on cards that are already filled, so without this the reward cells would
        // pile up with each call.
        Utils::ClearAllChildren(panel->transform());
        UIController* ui = UIController::instance.Get();
        if (std::optional<Data::IdCountMap> rewards = items->GetRewardsFromMission(bossId, Data::MissionType::ADVANCE_PARKING);
            rewards && ui)
            for (const auto& [id, count] : *rewards) {
                eng::GameObject* cell = Utils::CreateInstance(ui->ResourceItem, panel->transform(), true);
                if (ResourceItemCtrl* r = cell ? cell->GetComponent<ResourceItemCtrl>() : nullptr) {
                    auto o = std::make_shared<ResourceItemOptions>();
                    o->id = id;
                    o->count = count;
                    o->kFormat = true;
                    r->SetData(o);
                }
            }
    }
    // Same lookup as RankNeeded. With a need of 5, rank 4 hides the button and shows "5", while
    // rank 5 shows the button. Without a LocalStore the rank counts as 0.
    const int need = boss->levelUnlocks.Get(record->itemId, 0);
    const int rank = LocalStore::instance ? LocalStore::instance->storeData.currentRank : 0;
    Show(FightButton, rank >= need);
    Show(NeedPlayerRankPanel, rank < need);
    if (rank < need) Utils::ChangeText(NeedPlayerRankInfoText.Get(), std::to_string(need));
    if (ResourceItemCtrl* price = FightButtonResourceItem.Get()) {
        auto o = std::make_shared<ResourceItemOptions>();
        // The id and count must match the UseCost call in OnClickFightButton, or the card would
        // show another price than the one charged.
        o->id = 257;
        o->count = items->missionCost;
        price->SetData(o);
    }
}

void BossItemCtrl::OnClickFightButton() {
    SceneController* sc = SceneController::instance.Get();
    // UseCost comes last in the condition, so nothing is charged when the controller or the item
    // tables are missing. A refused payment leaves the window open.
    if (!sc || !Items::instance || !sc->UseCost(257, Items::instance->missionCost)) return;
    if (BossesWindowCtrl* w = BossesWindowCtrl::instance.Get()) w->Close();
    sc->LoadBoss(bossId);
}

const eng::InvokeTable* BossItemCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<BossItemCtrl>({{"OnClickFightButton", &BossItemCtrl::OnClickFightButton}});
    return &table;
}

const eng::FieldTable& BossItemCtrl::Fields() {
    using B = BossItemCtrl;
    static const eng::FieldTable table = eng::FieldsOf<B>()
                                             .Base<UIBehaviour>()
                                             .Add("Thumb", &B::Thumb)
                                             .Add("NameText", &B::NameText)
                                             .Add("LevelProgressBar", &B::LevelProgressBar)
                                             .Add("RewardsDetails", &B::RewardsDetails)
                                             .Add("RewardsPanel", &B::RewardsPanel)
                                             .Add("FightButton", &B::FightButton)
                                             .Add("NeedPlayerRankPanel", &B::NeedPlayerRankPanel)
                                             .Add("CompletedPanel", &B::CompletedPanel)
                                             .Add("NeedPlayerRankInfoText", &B::NeedPlayerRankInfoText)
                                             .Add("FightButtonResourceItem", &B::FightButtonResourceItem);
    return table;
}
PARKHAVEN_COMPONENT(BossItemCtrl);

// ---- the window ----
eng::Handle<BossesWindowCtrl> BossesWindowCtrl::instance;

void BossesWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void BossesWindowCtrl::OnDestroy() {
    // A newer window may have taken over the handle, and destroying the older one must not clear
    // it.
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

void BossesWindowCtrl::SetOptions(ClosableWindowOptionsPtr options) {
    // Set again on each opening, so the Fight button closes the window opened last.
    instance = this;
    ClosableWindowCtrl::SetOptions(std::move(options));
    Render();
}

void BossesWindowCtrl::Render() {
    DataListComponentCtrl* list = BossList.Get();
    const Data::MarketItemData* bosses = Items::instance ? Items::instance->GetMarketItem(223) : nullptr;
    if (!list || !bosses) return;
    auto options = std::make_shared<DataListComponentOptions>();
    options->prefab = BossItem;
    for (int id : bosses->GetItems()) {
        auto o = std::make_shared<UIBehaviourOptions>();
        o->id = id;
        options->list.push_back(o);
    }
    list->Clear();
    list->SetData(options);
    // A card reused from an earlier opening shows the level as it is now;
    // each is named by its boss, so scripts and the player's eye can tell them apart.
    for (UIBehaviour* b : list->GetItems())
        if (auto* card = dynamic_cast<BossItemCtrl*>(b)) {
            // The loop relies on bossId, so it has to follow the list's SetData. A card for boss
            // 12 is named "Boss12".
            card->gameObject()->name = "Boss" + std::to_string(card->bossId);
            card->Refresh();
        }
}

const eng::FieldTable& BossesWindowCtrl::Fields() {
    using W = BossesWindowCtrl;
    static const eng::FieldTable table =
        eng::FieldsOf<W>().Base<ClosableWindowCtrl>().Add("BossList", &W::BossList).Template("BossItem", &W::BossItem);
    return table;
}
PARKHAVEN_COMPONENT(BossesWindowCtrl);
