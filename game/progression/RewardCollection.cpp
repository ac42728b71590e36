// Reward collection and the reward and gift cells.
#include "battle/play/BoosterPackItemCtrl.h"
#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "core/Utils.h"
#include "data/Items.h"
#include "engine/render/render_fields.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "progression/CollectRewardsWindowCtrl.h"
#include "engine/prefs/prefs.h"
#include "progression/RewardCells.h"
#include "ui/UIController.h"

// The window most recently given options. SetOptions sets it, and OnDestroy clears it if it still
// points to the window being destroyed.
eng::Handle<CollectRewardsWindowCtrl> CollectRewardsWindowCtrl::instance;

// ---------------------------------------------------------------- booster inventory

namespace BoosterInventory {
namespace {
// The name under which a pack's count is saved, such as "booster_pack_106". Counts already saved
// are found only while this format stays the same.
std::string Key(int boosterId) { return "booster_pack_" + std::to_string(boosterId); }
} // namespace
// Both ends belong to the range. Add and the gift cell rely on this one test to sort out other
// ids.
bool IsBoosterPack(int itemId) { return itemId >= 106 && itemId <= 108; }
int Count(int boosterId) { return LocalStore::GetDataInt(Key(boosterId), 0); }
// Adds to the saved count: with 2 stored, adding 3 writes 5. Ids that are not booster packs are
// ignored, which lets Collect pass on gifts without checking them.
void Add(int boosterId, int count) {
    if (!IsBoosterPack(boosterId) || count == 0) return;
    LocalStore::SetData(Key(boosterId), Count(boosterId) + count);
}
} // namespace BoosterInventory

// ---------------------------------------------------------------- collection window

void CollectRewardsWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    instance = this;
    ClosableWindowCtrl::SetOptions(std::move(o));
    // A window may be given options more than once. Clearing the flag and cancelling the earlier
    // timer makes each opening collect afresh with a single timer pending.
    _collected = false;
    _collectTimer.Cancel();
    eng::Handle<CollectRewardsWindowCtrl> self(this);
    // Unowned: if the window is gone before it fires, what waits is still credited.
    _collectTimer = eng::Timers::After(0.5f, [self] {
        // A living window goes through StopImmediate, so the flag is respected and the window
        // closes. Otherwise Collect runs without a window, which is why it must not depend on one.
        if (CollectRewardsWindowCtrl* w = self.Get()) w->StopImmediate();
        else Collect();
    }, {.realTime = true});
}

void CollectRewardsWindowCtrl::InitUI() {}

// Collects now instead of waiting for the timer; the timer itself ends up here as well. Further
// calls for the same opening do nothing.
void CollectRewardsWindowCtrl::StopImmediate() {
    if (_collected) return;
    // Set before Collect, so that a call arriving here while the credits are being made returns at
    // once.
    _collected = true;
    _collectTimer.Cancel();
    Collect();
    if (!IsClosing()) Close();
}

// Moves what the scene controller has queued into the player's store: rewards first, then the
// new-rank window if one is due, then gifts.
void CollectRewardsWindowCtrl::Collect() {
    SceneController* sc = SceneController::instance.Get();
    LocalStore* store = LocalStore::instance;
    // Returning here leaves both queues untouched, so their contents remain for a later
    // collection.
    if (!sc || !store) return;
    // Every credit of one collection lands in one write.
    eng::Prefs::Batch batch;
    StoreData& s = store->storeData;
    // Read before the loop because s refers to the live store data, which the updates below
    // change.
    const int rankBefore = s.currentRank;
    // Taken out first: a change listener that grants again starts a new batch.
    const SceneController::RewardMap rewards = sc->earnedRewards;
    sc->earnedRewards.Clear();
    // The update calls take the new total, not the difference: with 50 coins and a reward of 20,
    // UpdateCoin receives 70. Ids without a case are passed over.
    for (const auto& [id, count] : rewards) {
        switch (id) {
        case 148: sc->UpdateCoin(s.coinCount + count); break;
        case 155: sc->UpdateXP(s.xp + count); break;
        case 257: sc->UpdateEnergy(s.energyCount + count); break;
        case 272: sc->UpdateCash(s.cashCount + count); break;
        case 678: sc->UpdateKey(s.keyCount + count); break;
        case 792: sc->UpdateFood(s.foodCount + count); break;
        case 793: sc->UpdateToken(s.tokenCount + count); break;
        default: break;
        }
    }
    // Compared once after the whole loop, so a rise over several ranks, say from 3 to 5, opens one
    // window covering both numbers.
    if (s.currentRank > rankBefore)
        if (UIController* ui = UIController::instance.Get()) ui->ShowNewRankWindow(s.currentRank, rankBefore);
    const SceneController::RewardMap gifts = sc->earnedGifts;
    sc->earnedGifts.Clear();
    for (const auto& [id, count] : gifts) BoosterInventory::Add(id, count);
}

// A newer window may already have taken over the instance, so it is cleared only when it still
// refers to this one.
void CollectRewardsWindowCtrl::OnDestroy() {
    // A window destroyed before its timer leaves the timer to collect.
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

const eng::FieldTable& CollectRewardsWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<CollectRewardsWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(CollectRewardsWindowCtrl);

// ---------------------------------------------------------------- reward cell

void RewardItemCtrl::SetData(UIBehaviourOptionsPtr data) {
    UIBehaviour::SetData(data);
    auto o = OptionsAs<RewardItemOptions>(data);
    // On this and the next early return the cell keeps what it showed before.
    if (!o || !Items::instance) return;
    const Data::ResourceItemData* resource = Items::instance->GetResourceItem(o->itemId);
    if (!resource) return;
    itemId = o->itemId;
    count = o->count;
    if (eng::Image* icon = Icon.Get())
        if (UIController* ui = UIController::instance.Get())
            if (auto sprite = ui->GetSpriteByName(resource->spriteName)) icon->sprite = sprite;
    // Doubling affects the label alone: for a count of 15 with rewardUsed set, the text reads 30
    // while the count member stays 15.
    Utils::ChangeText(CountText.Get(), std::to_string(o->rewardUsed ? o->count * 2 : o->count));
    eng::Color c = eng::Color::White();
    // One colour for both the count text and the cell's image. Resources without a case are shown
    // in white.
    switch (resource->itemId) {
    case 148: c = coinColor; break;
    case 151: c = moneyColor; break;
    case 152: c = ragePointsColor; break;
    case 155: c = xpColor; break;
    default: break;
    }
    if (eng::Text* t = CountText.Get()) t->color = c;
    if (eng::Image* bg = Image.Get()) bg->color = c;
    if (eng::GameObject* panel = MultiplyerPanel.Get()) panel->SetActive(!o->rewardUsed);
    Utils::ChangeText(MultiplyerText.Get(), "x" + std::to_string(o->rewardMultiplyer));
}

void RewardItemCtrl::OnClickThis() {
    if (OnClickCallback) OnClickCallback();
}

// Makes the click handler reachable by its name as a string, so the string has to match what the
// layouts refer to.
const eng::InvokeTable* RewardItemCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<RewardItemCtrl>({{"OnClickThis", &RewardItemCtrl::OnClickThis}});
    return &table;
}

// Lists the references and colours that can be set by name. itemId, count and the callback are
// left out, as they are filled in at run time.
const eng::FieldTable& RewardItemCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<RewardItemCtrl>()
                                             .Base<UIBehaviour>()
                                             .Add("Image", &RewardItemCtrl::Image)
                                             .Add("Icon", &RewardItemCtrl::Icon)
                                             .Add("CountText", &RewardItemCtrl::CountText)
                                             .Add("MultiplyerText", &RewardItemCtrl::MultiplyerText)
                                             .Add("MultiplyerPanel", &RewardItemCtrl::MultiplyerPanel)
                                             .Add("coinColor", &RewardItemCtrl::coinColor)
                                             .Add("moneyColor", &RewardItemCtrl::moneyColor)
                                             .Add("ragePointsColor", &RewardItemCtrl::ragePointsColor)
                                             .Add("xpColor", &RewardItemCtrl::xpColor);
    return table;
}
PARKHAVEN_COMPONENT(RewardItemCtrl);

// ---------------------------------------------------------------- gift cell

void GiftItemCtrl::SetData(UIBehaviourOptionsPtr data) {
    UIBehaviour::SetData(data);
    auto o = OptionsAs<GiftItemOptions>(data);
    // Other ids return before anything is touched, so a cell created earlier stays as it is.
    if (!o || !BoosterInventory::IsBoosterPack(o->itemId)) return;
    itemId = o->itemId;
    count = o->count;
    UIController* ui = UIController::instance.Get();
    if (!ui || ui->BoosterPackItem.empty()) return;
    // The previous child is removed first; otherwise a cell that is filled again would hold two
    // packs on top of each other.
    if (eng::GameObject* old = cell.Get()) eng::GameObject::Destroy(old);
    eng::GameObject* go = Utils::CreateInstance(ui->BoosterPackItem, transform(), true);
    if (!go) return;
    cell = go;
    // Position and scale are set after the instance has its parent, since both are relative to
    // this cell.
    go->transform()->localPosition = glm::vec3(0.0f);
    go->transform()->localScale = glm::vec3(0.7f);
    if (BoosterPackItemCtrl* pack = go->GetComponent<BoosterPackItemCtrl>()) {
        auto b = std::make_shared<BoosterPackItemOptions>();
        // The pack cell is given the id alone; the gift's count stays in this class.
        b->id = o->itemId;
        pack->SetData(b);
    }
}

const eng::FieldTable& GiftItemCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<GiftItemCtrl>().Base<UIBehaviour>();
    return table;
}
PARKHAVEN_COMPONENT(GiftItemCtrl);
