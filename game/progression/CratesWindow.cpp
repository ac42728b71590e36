// Crate collection, crate opening (normal and random) and the reward tile.
#include <algorithm>
#include <cmath>

#include "core/SoundController.h"
#include "data/Items.h"
#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/fx/particle_emitter.h"
#include "engine/render/render_fields.h"
#include "engine/render/sprites.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progression/CratesWindowCtrl.h"
#include "progression/ResultWindowCtrl.h"
#include "progression/RewardArt.h"
#include "progression/RewardUi.h"
#include "ui/DataListComponentCtrl.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/ResourceItemCtrl.h"
#include "ui/WindowController.h"
#include "ui/WindowOptions.h"

using namespace rewardui;

eng::Handle<CrateCollectionWindowCtrl> CrateCollectionWindowCtrl::instance;
eng::Handle<CrateOpenWindowCtrl> CrateOpenWindowCtrl::instance;

void rewardui::Sound(const std::string& name, float volume) {
    if (SoundController* s = SoundController::instance.Get()) s->PlaySoundEffect(name, false, volume);
}

namespace {
// Null when the item table does not exist yet. Callers test the result before reading the crate's
// cost, sprite or rewards.
const Data::CrateItemData* Crate(int id) { return Items::instance ? Items::instance->GetCrateItem(id) : nullptr; }
// When no sprite is found for the name, the image keeps the picture it already has.
void SetSprite(const eng::Handle<eng::Image>& img, const std::string& name) {
    if (eng::Image* i = img.Get())
        if (auto s = RewardArt::Sprite(name)) i->sprite = s;
}
} // namespace

// ---- collection ----

void CrateCollectionWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void CrateCollectionWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    ClosableWindowCtrl::SetOptions(std::move(o));
    // Set here as well as in Awake, so instance names the window that received options last, even
    // if another one woke in between.
    instance = this;
    Init();
}

void CrateCollectionWindowCtrl::Init() {
    // Same order as Crates: wooden takes 535, silver 291 and gold 292. Reordering one list without
    // the other would put the wrong price and picture on a card.
    const eng::Handle<CrateCollectionCrateItemCtrl>* cards[3] = {&WoodenCrateItem, &SilverCrateItem, &GoldCrateItem};
    for (int i = 0; i < 3; ++i)
        if (CrateCollectionCrateItemCtrl* c = cards[i]->Get()) c->SetData(Crates[i]);
}

void CrateCollectionWindowCtrl::OnClickCrateItem(int crateId) {
    // The collection closes before the crate window is requested, so the chrome refresh in Close
    // runs first. No cost is taken on this path, unlike OnClickOpen on a card.
    Close();
    if (UIController* ui = UI()) ui->ShowCrateOpenWindow(crateId, false);
}

void CrateCollectionWindowCtrl::Close() {
    ClosableWindowCtrl::Close();
    RefreshHubChrome();
}

void CrateCollectionWindowCtrl::OnDestroy() {
    // Cleared only by the window that still holds it; a newer window that has taken over instance
    // keeps it when the older one is destroyed.
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

const eng::FieldTable& CrateCollectionWindowCtrl::Fields() {
    // Built on the first call and then shared. The keys are plain strings, so renaming a member
    // does not rename its key.
    static const eng::FieldTable table = eng::FieldsOf<CrateCollectionWindowCtrl>()
                                             .Base<ClosableWindowCtrl>()
                                             .Add("WoodenCrateItem", &CrateCollectionWindowCtrl::WoodenCrateItem)
                                             .Add("SilverCrateItem", &CrateCollectionWindowCtrl::SilverCrateItem)
                                             .Add("GoldCrateItem", &CrateCollectionWindowCtrl::GoldCrateItem);
    return table;
}

void CrateCollectionCrateItemCtrl::SetData(int crateId) {
    // Kept even when the crate is unknown: OnClickOpen looks the id up again and then returns
    // without charging.
    _crateId = crateId;
    const Data::CrateItemData* c = Crate(crateId);
    if (!c) return;
    if (eng::Text* t = CostText.Get()) t->text = "x" + std::to_string(c->cost.cost);
    SetSprite(Thumb, c->spriteName);
}

void CrateCollectionCrateItemCtrl::OnClickOpen() {
    const Data::CrateItemData* c = Crate(_crateId);
    SceneController* sc = SC();
    if (!c || !sc) return;
    // The charge comes before the window is requested because the crate window rolls and opens
    // without looking at the cost. A refused charge must therefore stop here.
    if (!sc->UseCost(c->cost.costType, c->cost.cost)) return; // UseCost has reacted (shop or message)
    if (UIController* ui = UI()) ui->ShowCrateOpenWindow(_crateId, false);
}

const eng::InvokeTable* CrateCollectionCrateItemCtrl::GetInvokeTable() const {
    static const auto table =
        eng::MakeInvokeTable<CrateCollectionCrateItemCtrl>({{"OnClickOpen", &CrateCollectionCrateItemCtrl::OnClickOpen}});
    return &table;
}

const eng::FieldTable& CrateCollectionCrateItemCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<CrateCollectionCrateItemCtrl>()
                                             .Base<UIBehaviour>()
                                             .Add("CostText", &CrateCollectionCrateItemCtrl::CostText)
                                             .Add("Thumb", &CrateCollectionCrateItemCtrl::Thumb);
    return table;
}

// ---- the crate window ----

CrateOpenWindowCtrl::Roll CrateOpenWindowCtrl::RollCrate(const Data::CrateItemData* crate, int k, const IntRange& range) {
    // Starts with no rewards and shownId 148. A null crate or an id without a case returns it like
    // that, and Init then finds no count to show and builds no reward cell.
    Roll roll;
    if (!crate) return roll;
    switch (crate->itemId) {
    // These three crates pay coins only, with the amount taken from the crate's data for kingdom
    // k, so shownId can stay at its default of 148.
    case 535:
    case 291:
    case 292: roll.guaranteed.Set(148, crate->GetCoinRewardsForKingdom(k)); break;
    case RandomCrate: {
        const auto& entries = crate->randomItems.entries();
        // Without this exit, the draw below would index into an empty list.
        if (entries.empty()) break;
        // The upper bound is excluded, so with 4 entries the index runs from 0 to 3 and never
        // passes the end.
        const auto [key, count] = entries[size_t(range(0, int(entries.size())))];
        // For this id the entry's own count is ignored; the draw gives 2, 3 or 4, since 5 is
        // excluded.
        if (key == 678) {
            roll.guaranteed.Set(678, range(2, 5));
            roll.shownId = 678;
        } else if (key == 148) {
            // The entry's count is ignored here too. The base is 6000 to 14999 and grows by a
            // fifth for each kingdom index: k = 2 with r = 7001 gives 1.4 * 7001 = 9801.4, rounded
            // up to 9802. With k = 0 the base is paid unchanged.
            const int r = range(6000, 15000);
            // single precision on purpose: the shipped rule rounds this way
            const float coins = (1.0f + 0.2f * float(k)) * float(r);
            roll.guaranteed.Set(148, int(std::ceil(coins)));
        } else {
            // Any other id pays the count listed in its entry, and shownId follows it so that the
            // reward panel shows the item actually rolled.
            roll.guaranteed.Set(key, count);
            roll.shownId = key;
        }
        break;
    }
    default: break;
    }
    return roll;
}

void CrateOpenWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void CrateOpenWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    // Read before o is moved into the base call below. Options of another type leave the crate id
    // and mode as they were.
    if (auto c = OptionsAs<CrateOpenWindowOptions>(o)) {
        _crateId = c->crateId;
        isRandom = c->isRandom;
    }
    ClosableWindowCtrl::SetOptions(std::move(o));
    instance = this;
    Init();
}

// Brings the window to its starting state: makes a new roll, clears the flags, sets the pictures
// and emitters for the crate and prepares the hidden reward list. A normal crate then opens at
// once, while a random one waits for a pick. Each call rolls again, so it must not run between
// showing a reward and claiming it.
void CrateOpenWindowCtrl::Init() {
    const Data::CrateItemData* crate = Crate(_crateId);
    // Without a scene controller the roll is made for kingdom index 0.
    SceneController* sc = SC();
    Roll roll = RollCrate(crate, sc ? sc->GetCurrentKingdomIndex() : 0,
                          [](int a, int b) { return eng::Random::Global().Range(a, b); });
    guaranteed = roll.guaranteed;
    shownId = roll.shownId;
    // Each flag lets its action through once; clearing them lets a window that receives options
    // again be picked, claimed and closed again.
    _claimed = _picked = _closingDone = false;

    // Index into the three sprite name lists. Crate 535 uses look 0 with one emitter, 291 look 1
    // with two, and 292 and the random crate look 2 with all three. An unknown id keeps look 0 and
    // leaves the emitters as they are.
    int look = 0;
    std::vector<eng::ParticleEmitter*> on, off;
    eng::ParticleEmitter* p1 = CoinParticle1.Get(), *p2 = CoinParticle2.Get(), *p3 = CoinParticle3.Get();
    switch (_crateId) {
    case 535: on = {p1}; off = {p2, p3}; break;
    case 291: on = {p1, p2}; off = {p3}; look = 1; break;
    case 292:
    case RandomCrate: on = {p1, p2, p3}; look = 2; break;
    default: break;
    }
    // Only enables or disables here; _Opening later plays just the emitters that are enabled, so
    // this choice decides how many of them burst.
    for (auto* p : on) if (p) p->SetEnabled(true);
    for (auto* p : off) if (p) p->SetEnabled(false);
    // A list too short for the look yields an empty name instead of an out-of-range read.
    auto pick = [look](const std::vector<std::string>& names) { return size_t(look) < names.size() ? names[size_t(look)] : std::string(); };
    SetSprite(TopImage, pick(TopImages));
    SetSprite(BottomImage, pick(BottomImages));
    SetSprite(OpenImage, pick(OpenImages));
    SetShown(TopImage, true);
    SetShown(BottomImage, true);
    SetShown(OpenImage, false);

    if (DataListComponentCtrl* list = RewardsPanel.Get()) {
        // The reward is already known at this point, so the panel stays hidden until _Opening
        // reveals it.
        list->gameObject()->SetActive(false);
        list->Clear();
        auto data = std::make_shared<DataListComponentOptions>();
        data->prefab = UITemplate(ResourceItem);
        // Only the shownId entry gets a cell. An empty roll finds nothing here, and the list
        // receives no cells.
        if (const int* count = guaranteed.Find(shownId)) {
            auto cell = std::make_shared<ResourceItemOptions>();
            cell->id = shownId;
            cell->count = *count;
            data->list.push_back(cell);
        }
        list->SetData(data);
    }
    SetShown(NormalContainer, !isRandom);
    SetShown(RandomContainer, isRandom);
    SetShown(ClaimButton, false);
    // Undoes an earlier pick, which froze the clicked crate and hid the others.
    for (auto& h : RandomCrates)
        if (RandomCrateItemCtrl* c = h.Get()) {
            c->_isClicked = false;
            c->gameObject()->SetActive(true);
        }
    // In random mode the opening starts later: a click leads to OnClickRandomCrateItem, whose
    // tween ends in OpenRandomCrate and so in OpenCrate.
    if (!isRandom) OpenCrate();
}

void CrateOpenWindowCtrl::OpenCrate() {
    Sound("crate_reward", 1.0f);
    // A sequence still running is stopped first, otherwise two of them would move and swap the
    // same images on different clocks.
    StopRoutine(_opening);
    _opening = StartRoutine(_Opening());
}

// Timeline: the lid moves at 0 s, the closed pictures give way to the open one at 1.2 s, and the
// reward panel and claim button appear at 2.2 s. The button comes last, so the player can claim
// only after the reward is revealed. Handles are resolved again after each wait because their
// objects may have gone meanwhile.
eng::Routine CrateOpenWindowCtrl::_Opening() {
    if (eng::Animator* a = CrateAnimator.Get()) a->SetTrigger("open");
    // the lid lifts off while the animation runs
    if (eng::Image* top = TopImage.Get()) {
        // Both lid tweens last 1 s, so they finish inside the 1.2 s wait, before the lid is
        // hidden.
        eng::Tweens::LocalMove(top->transform(), top->transform()->localPosition + glm::vec3(0, 60, 0), 1.0f);
        eng::Tweens::LocalRotate(top->transform(), {0, 0, 20}, 1.0f);
    }
    co_await eng::WaitForSeconds{1.2f};
    SetShown(TopImage, false);
    SetShown(BottomImage, false);
    SetShown(OpenImage, true);
    if (eng::Image* open = OpenImage.Get()) eng::Tweens::PunchScale(open->transform(), glm::vec3(0.2f), 0.5f);
    Sound("coin", 0.2f);
    for (auto* p : {CoinParticle1.Get(), CoinParticle2.Get(), CoinParticle3.Get()})
        if (p && p->enabled()) p->Play();
    co_await eng::WaitForSeconds{1.0f};
    if (DataListComponentCtrl* list = RewardsPanel.Get()) list->gameObject()->SetActive(true);
    SetShown(ClaimButton, true);
}

void CrateOpenWindowCtrl::OnClickRandomCrateItem(RandomCrateItemCtrl* crate) {
    // Blocks a second pick during the one-second flight, which would otherwise start another
    // opening.
    if (!crate || _picked) return;
    _picked = true;
    for (auto& h : RandomCrates)
        if (RandomCrateItemCtrl* c = h.Get(); c && c != crate) c->gameObject()->SetActive(false);
    // The crate flies to the animator's object, or to CrateSpot when there is no animator. With
    // neither, the target is its own position: it stays in place, but the scale tween still runs
    // and the window still opens.
    eng::GameObject* spot = CrateAnimator ? CrateAnimator->gameObject() : CrateSpot.Get();
    eng::Transform* t = crate->transform();
    const glm::vec3 to = spot ? spot->transform()->position() : t->position();
    eng::Tweens::Move(t, to, 1.0f);
    // The tween can outlive the window, so the callback holds a handle and does nothing once the
    // window is gone; a raw this pointer would dangle.
    eng::Handle<CrateOpenWindowCtrl> self(this);
    // Only one of the two tweens carries the callback, so the crate opens once. Both last 1 s, so
    // the crate has arrived by then.
    eng::Tweens::Scale(t, 1.5f, 1.0f).OnComplete([self] {
        if (CrateOpenWindowCtrl* w = self.Get()) w->OpenRandomCrate();
    });
}

void CrateOpenWindowCtrl::OpenRandomCrate() {
    // The picked crate's container is swapped for the normal one before the opening starts,
    // because the sequence animates the large crate pictures.
    SetShown(NormalContainer, true);
    SetShown(RandomContainer, false);
    // A picked crate always bursts from all three emitters, whatever Init chose for the crate id.
    for (auto* p : {CoinParticle1.Get(), CoinParticle2.Get(), CoinParticle3.Get()})
        if (p) p->SetEnabled(true);
    OpenCrate();
}

void CrateOpenWindowCtrl::OnClickClaimButton() {
    if (_claimed) return;
    // Set before anything is paid, so a second click, even before the button disappears, cannot
    // pay the roll twice.
    _claimed = true;
    SetShown(ClaimButton, false);
    // The flight calls back after this window has gone: the roll travels with it.
    const Data::IdCountMap roll = guaranteed;
    auto pay = [roll] { Grant(roll); };
    // The flight window receives pay as its callback. Without a UIController there is no flight,
    // so the roll is granted directly and is not lost.
    if (UIController* ui = UI()) ui->ShowResourceExpenditureWindow(148, pay, 15, nullptr, nullptr);
    else pay();
    Close();
}

void CrateOpenWindowCtrl::Close() {
    // The steps below open other windows and unload the mission, so they must run once. The flag
    // is set before the base Close, which makes any repeated or nested call return here.
    if (IsClosing() || _closingDone) return;
    _closingDone = true;
    ClosableWindowCtrl::Close();
    if (!isRandom) {
        // A normal crate was opened from the collection, so the player returns there and the level
        // steps below are skipped.
        if (UIController* ui = UI()) ui->ShowCrateCollectionWindow();
        return;
    }
    // The result window's crate ends the level as its Home button does.
    if (ResultWindowCtrl* r = ResultWindowCtrl::instance.Get(); r && r->IsActive()) r->Close();
    // The stage is unloaded before the HUD is closed, and the village is shown last, once the
    // level's windows have been dealt with.
    if (SceneController* sc = SC()) sc->UnloadMission();
    if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get(); hud && hud->IsActive()) hud->Close();
    if (UIController* ui = UI()) ui->ShowVillageWindow();
}

void CrateOpenWindowCtrl::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

const eng::InvokeTable* CrateOpenWindowCtrl::GetInvokeTable() const {
    // The base window's table is passed along, so this table adds the claim button to those
    // entries and does not replace them.
    static const auto table = eng::MakeInvokeTable<CrateOpenWindowCtrl>(
        {{"OnClickClaimButton", &CrateOpenWindowCtrl::OnClickClaimButton}}, &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& CrateOpenWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<CrateOpenWindowCtrl>()
                                             .Base<ClosableWindowCtrl>()
                                             .Template("ResourceItem", &CrateOpenWindowCtrl::ResourceItem)
                                             .Add("RewardsPanel", &CrateOpenWindowCtrl::RewardsPanel)
                                             .Required()
                                             .Add("CrateAnimator", &CrateOpenWindowCtrl::CrateAnimator)
                                             .Add("CrateSpot", &CrateOpenWindowCtrl::CrateSpot)
                                             .Add("NormalContainer", &CrateOpenWindowCtrl::NormalContainer)
                                             .Add("RandomContainer", &CrateOpenWindowCtrl::RandomContainer)
                                             .Add("RandomCrates", &CrateOpenWindowCtrl::RandomCrates)
                                             .Add("ClaimButton", &CrateOpenWindowCtrl::ClaimButton)
                                             .Add("CoinParticle1", &CrateOpenWindowCtrl::CoinParticle1)
                                             .Add("CoinParticle2", &CrateOpenWindowCtrl::CoinParticle2)
                                             .Add("CoinParticle3", &CrateOpenWindowCtrl::CoinParticle3)
                                             .Add("TopImage", &CrateOpenWindowCtrl::TopImage)
                                             .Add("BottomImage", &CrateOpenWindowCtrl::BottomImage)
                                             .Add("OpenImage", &CrateOpenWindowCtrl::OpenImage)
                                             .Add("TopImages", &CrateOpenWindowCtrl::TopImages)
                                             .Add("BottomImages", &CrateOpenWindowCtrl::BottomImages)
                                             .Add("OpenImages", &CrateOpenWindowCtrl::OpenImages);
    return table;
}

// ---- circling crates ----

void RandomCrateItemCtrl::Start() {
    // The distance from the anchor in the layout becomes the circle's radius: a crate placed at
    // (90, 120) circles at 150. Only the distance is used; its place on the circle comes from
    // angle at the first Update.
    if (auto* rt = GetComponent<eng::RectTransform>()) _radius = glm::length(rt->anchoredPosition);
}

void RandomCrateItemCtrl::Update() {
    // A clicked crate stops circling, otherwise this method would overwrite the position that the
    // flight tween sets.
    if (_isClicked) return;
    // At 25 degrees per second a full circle takes 14.4 s.
    angle += degreesPerSecond * eng::Time::deltaTime();
    const float a = glm::radians(angle);
    // Sine drives x and cosine y, which puts 0 degrees at the top and 90 degrees at the right, so
    // a growing angle moves clockwise.
    if (auto* rt = GetComponent<eng::RectTransform>()) rt->anchoredPosition = {_radius * std::sin(a), _radius * std::cos(a)};
}

void RandomCrateItemCtrl::OnClickThis() {
    if (_isClicked) return;
    // Set before the window is told, so circling has ended when the move tween begins.
    _isClicked = true;
    if (CrateOpenWindowCtrl* w = CrateOpenWindowCtrl::instance.Get()) w->OnClickRandomCrateItem(this);
}

const eng::InvokeTable* RandomCrateItemCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<RandomCrateItemCtrl>({{"OnClickThis", &RandomCrateItemCtrl::OnClickThis}});
    return &table;
}

const eng::FieldTable& RandomCrateItemCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<RandomCrateItemCtrl>()
                                             .Base<UIBehaviour>()
                                             .Add("angle", &RandomCrateItemCtrl::angle)
                                             .Add("degreesPerSecond", &RandomCrateItemCtrl::degreesPerSecond);
    return table;
}

// ---- reward tile and flying icons ----

std::string CrateCollectItemCtrl::SpriteFor(int id) {
    // Also covers the booster packs 106 to 108, which Credit does not handle. Other ids give an
    // empty name.
    switch (id) {
    case 106: return "booster_production_icon";
    case 107: return "booster_shield_icon";
    case 108: return "booster_attack_icon";
    case 148: return "coin_icon";
    case 155: return "xp_icon";
    case 257: return "fuel_icon";
    case 272: return "cash_icon";
    default: return "";
    }
}

bool CrateCollectItemCtrl::Credit(int id, int n) {
    // The update calls take the new total, not the amount to add: with 40 coins stored and n = 15,
    // UpdateCoin receives 55. False means that nothing was credited, because the controller or
    // store is absent or the id has no counter here.
    SceneController* sc = SC();
    if (!sc || !LocalStore::instance) return false;
    const StoreData& s = LocalStore::instance->storeData;
    switch (id) {
    case 148: sc->UpdateCoin(s.coinCount + n); return true;
    case 155: sc->UpdateXP(s.xp + n); return true;
    case 257: sc->UpdateEnergy(s.energyCount + n); return true;
    case 272: sc->UpdateCash(s.cashCount + n); return true;
    default: return false;
    }
}

void CrateCollectItemCtrl::SetData(int id, int n) {
    itemId = id;
    count = n;
}

void CrateCollectItemCtrl::Open() {
    if (eng::Image* i = ItemImage.Get()) i->sprite = eng::Sprites::Get(SpriteFor(itemId));
    if (eng::Text* t = CountText.Get()) t->text = "+" + std::to_string(count);
    if (eng::Animator* a = Animator.Get()) a->SetTrigger("open");
}

void CrateCollectItemCtrl::Collect() {
    if (collected) return;
    // Set before crediting, so another call cannot add the count again.
    collected = true;
    // Credit first: the icons are only the show, and the tile may go first.
    Credit(itemId, count);
    if (eng::Animator* a = Animator.Get()) a->SetTrigger("collect");
    // A third of the count, rounded down and capped: 10 gives 3 icons, 100 gives 30 rather than
    // 33, and 2 gives none although it is still credited.
    StartRoutine(_Collect(std::min(count / 3, MaxIcons)));
}

eng::Routine CrateCollectItemCtrl::_Collect(int icons) {
    for (int i = 0; i < icons; ++i) {
        eng::GameObject* g = UITemplate(CollectItem).Instantiate(transform());
        // A failed instantiation skips this icon only; the loop goes on, and iconsSpawned counts
        // just those that exist.
        if (g) {
            g->transform()->SetPosition(transform()->position());
            // A random whole-degree turn from 0 to 359 keeps icons that start at the same point
            // from looking identical.
            g->transform()->localRotation = eng::Transform::Euler({0, 0, float(eng::Random::Global().Range(0, 360))});
            if (auto* c = g->GetComponent<CollectItemCtrl>()) c->SetData(itemId);
            ++iconsSpawned;
        }
        // Spreads the burst out: 30 icons take about 0.3 s instead of appearing together.
        co_await eng::WaitForSeconds{0.01f};
    }
}

const eng::InvokeTable* CrateCollectItemCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<CrateCollectItemCtrl>(
        {{"Open", &CrateCollectItemCtrl::Open}, {"Collect", &CrateCollectItemCtrl::Collect}});
    return &table;
}

const eng::FieldTable& CrateCollectItemCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<CrateCollectItemCtrl>()
                                             .Base<UIBehaviour>()
                                             .Template("CollectItem", &CrateCollectItemCtrl::CollectItem)
                                             .Add("Glow", &CrateCollectItemCtrl::Glow)
                                             .Add("ItemImage", &CrateCollectItemCtrl::ItemImage)
                                             .Add("Animator", &CrateCollectItemCtrl::Animator)
                                             .Add("CountText", &CrateCollectItemCtrl::CountText);
    return table;
}

void CollectItemCtrl::SetData(int id) {
    itemId = id;
    if (eng::Image* i = Image.Get()) i->sprite = eng::Sprites::Get(CrateCollectItemCtrl::SpriteFor(id));
    // The icon rests where it was spawned until this routine sets hasTarget, which Update waits
    // for.
    StartRoutine(_Wait());
}

eng::Routine CollectItemCtrl::_Wait() {
    // Each icon draws its own delay, so the icons of one burst set off at different moments.
    co_await eng::WaitForSeconds{eng::Random::Global().Range(0.5f, 1.0f)};
    if (WindowController* wc = WindowController::instance.Get())
        if (eng::GameObject* panel = wc->CoinResourcePanel.Get()) {
            // The counter's position is read once, after the delay; a panel that moves later is
            // not followed. The target is stored before hasTarget lets Update use it.
            target = panel->transform()->position();
            hasTarget = true;
        }
}

void CollectItemCtrl::Update() {
    if (!hasTarget) return;
    const float dt = eng::Time::deltaTime();
    glm::vec3 p = transform()->position();
    const glm::vec3 d = target - p;
    const float dist = glm::length(d);
    const float step = speed * dt;
    // A step that would reach or pass the target lands exactly on it, which prevents overshoot. At
    // speed 5 and dt 0.02 the step is 0.1, so an icon 0.04 away snaps to the target. The same test
    // covers a distance of 0, so the division never has a zero divisor.
    p = step >= dist ? target : p + d / dist * step;
    transform()->SetPosition(p);
    // Raised after the move, so the first step uses the starting speed of 5; after one second of
    // flight it is 35.
    speed += 30.0f * dt;
    // The snap above makes this distance 0, so the icon is destroyed in the same frame in which it
    // arrives.
    if (glm::length(target - p) < 0.001f) eng::GameObject::Destroy(gameObject());
}

const eng::FieldTable& CollectItemCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<CollectItemCtrl>().Base<UIBehaviour>().Add("Image", &CollectItemCtrl::Image);
    return table;
}

PARKHAVEN_COMPONENT(CrateCollectionWindowCtrl);
PARKHAVEN_COMPONENT(CrateCollectionCrateItemCtrl);
PARKHAVEN_COMPONENT(CrateOpenWindowCtrl);
PARKHAVEN_COMPONENT(RandomCrateItemCtrl);
PARKHAVEN_COMPONENT(CrateCollectItemCtrl);
PARKHAVEN_COMPONENT(CollectItemCtrl);
