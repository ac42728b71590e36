/*
 * Runs the window where a sleeping pet is woken, fed and pays a reward. SetOptions leads to
 * InitPetWorld, which settles any unfinished feeding and builds the first pet of the market list
 * with its scenery. A tap wakes the pet and brings up the food button; a paid click runs _Feed,
 * the food's flight, _FeedEnumerator and ClaimReward in that order. _feeding blocks clicks during
 * this, and _pendingReward holds what is owed, so that closing or reopening midway can still grant
 * it.
 */
#include "vehicle/PetsWindowCtrl.h"

#include <algorithm>

#include "core/SceneController.h"
#include "data/Items.h"
#include "engine/core/log.h"
#include "engine/templates/templates.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "ui/CountDownTimerCtrl.h"
#include "ui/ProgressPanelCtrl.h"
#include "ui/ResourceItemCtrl.h"
#include "ui/UIController.h"
#include "vehicle/PetItemCtrl.h"
#include "vehicle/PetWorldComponentCtrl.h"

eng::Handle<PetsWindowCtrl> PetsWindowCtrl::instance;

namespace {
constexpr int kFood = 792;
constexpr float kShowTime = 0.5f;
// How high the food's curve rises above the straight line, canvas units.
constexpr float kFlightArc = 260.0f;

// Takes what follows the last slash, or the whole path when there is none: "Prefabs/Pets/PetWorld"
// gives "PetWorld".
std::string ObjectName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FirstNamed(const std::vector<std::string>& list, const std::string& name) {
    // Without this test an empty name would match a path ending in a slash. When several paths
    // share a name, the first wins.
    if (name.empty()) return {};
    for (const std::string& p : list)
        if (ObjectName(p) == name) return p;
    return {};
}

void Retire(eng::GameObject* go) {
    if (!go) return;
    // Deactivated first, so the old object is already inactive whenever its destruction takes
    // place.
    go->SetActive(false);
    eng::GameObject::Destroy(go);
}
} // namespace

void PetsWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void PetsWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    // Cleared only if it still points here, so a window that has since taken over the slot stays
    // registered.
    if (instance.Get() == this) instance.Reset();
}

void PetsWindowCtrl::SetOptions(ClosableWindowOptionsPtr options) {
    ClosableWindowCtrl::SetOptions(options);
    _options = OptionsAs<PetsWindowOptions>(options);
    InitPetWorld();
}

void PetsWindowCtrl::Close() { ClosableWindowCtrl::Close(); }

std::string PetsWindowCtrl::GetPetItemPrefab(const std::string& name) const { return FirstNamed(PetItemPrefabs, name); }
std::string PetsWindowCtrl::GetPetWorldPrefab(const std::string& name) const { return FirstNamed(PetWorldPrefabs, name); }

PetItemCtrl* PetsWindowCtrl::pet() const { return _pet.Get(); }
PetWorldComponentCtrl* PetsWindowCtrl::petWorld() const { return _petWorld.Get(); }

// Only the first id of the list is used; 0 stands for no item data, no such list or an empty one.
int PetsWindowCtrl::_GetCurrentPetId() const {
    if (!Items::instance) return 0;
    const Data::MarketItemData* pets = Items::instance->GetMarketItem(791);
    if (!pets) return 0;
    const std::vector<int> ids = pets->GetItems();
    return ids.empty() ? 0 : ids.front();
}

// Stops each thing that could carry a feeding on: the coroutine, the timer that hides the claim
// item, and the tweens on the food, the button and the claim item. It leaves _pendingReward alone,
// so the callers must settle it themselves.
void PetsWindowCtrl::_StopFeeding() {
    StopRoutine(_feedRoutine);
    _claimHideTimer.Cancel();
    for (eng::Object* o : {static_cast<eng::Object*>(FlyingFood.Get() ? FlyingFood->transform() : nullptr),
                           static_cast<eng::Object*>(FoodResourceButton.Get()),
                           static_cast<eng::Object*>(ClaimResourceItem.Get() ? ClaimResourceItem->transform() : nullptr)})
        if (o) eng::Tweens::Kill(o);
    _feeding = false;
}

void PetsWindowCtrl::InitPetWorld() {
    _StopFeeding();
    // The exchange empties the field before the grant runs, so the same reward cannot be paid
    // twice. This must come before the new pet is set up, while the amount still belongs to the
    // interrupted feeding.
    if (_pendingReward) _Grant(*std::exchange(_pendingReward, std::nullopt));
    if (eng::GameObject* food = FlyingFood.Get()) {
        food->SetActive(false);
        food->transform()->localScale = glm::vec3(1.0f);
    }
    if (ResourceItemCtrl* claim = ClaimResourceItem.Get()) claim->transform()->localScale = glm::vec3(0.0f);

    // A reopened (cached) window must not keep the pet of its last opening.
    Retire(_pet.Get() ? _pet->gameObject() : nullptr);
    Retire(_petWorld.Get() ? _petWorld->gameObject() : nullptr);
    _pet.Reset();
    _petWorld.Reset();

    const int petId = _GetCurrentPetId();
    const Data::PetItemData* record = Items::instance ? Items::instance->GetPetItem(petId) : nullptr;
    if (record) {
        eng::GameObject* container = PetContainer.Get();
        if (const std::string path = GetPetItemPrefab(record->prefabName); !path.empty() && container) {
            if (eng::GameObject* go = eng::Templates::Instantiate(path, container->transform())) {
                _pet = go->GetComponent<PetItemCtrl>();
                if (PetItemCtrl* p = _pet.Get(); p && p->Animation.Get()) p->Animation->Sleep();
            }
        } else {
            // Reached both when no path matches the name and when the container is missing.
            eng::Log::Warning("Pets: no pet template named " + record->prefabName);
        }
        // The scenery goes beside the container, under its parent, or under the window itself if
        // there is no such parent. Being the first sibling puts it behind the pet.
        eng::Transform* stage = container && container->transform()->parent() ? container->transform()->parent() : transform();
        if (const std::string path = GetPetWorldPrefab(record->petWorldName); !path.empty())
            if (eng::GameObject* go = eng::Templates::Instantiate(path, stage)) {
                go->transform()->SetAsFirstSibling();
                _petWorld = go->GetComponent<PetWorldComponentCtrl>();
            }
        _petName = record->name;
        if (eng::Text* t = PetNameText.Get()) t->text = record->name;
    } else {
        eng::Log::Warning("Pets: no pet record for the first entry of market list 791");
    }
    RefreshValues();
    // Every opening starts asleep with the food button scaled to nothing; _Wake reverses both.
    _asleep = true;
    if (eng::GameObject* hint = TapToWakeLabel.Get()) hint->SetActive(true);
    if (eng::Transform* b = FoodResourceButton.Get()) b->localScale = glm::vec3(0.0f);
}

void PetsWindowCtrl::RefreshValues() {
    const int petId = _GetCurrentPetId();
    const int h = _GetHungryValue(petId);
    // Each hunger step takes a quarter off the bar: 0 fills it, 3 leaves 0.25 and 4 empties it.
    if (ProgressPanelCtrl* bar = ProgressPanel.Get()) bar->SetProgress(1.0f - 0.25f * float(h), true);
    // Icons above index 4 - h go black. With five icons, hunger 1 darkens only the last and hunger
    // 3 darkens indices 2 to 4. Index 0 never passes this test, so the step below darkens it at
    // hunger 4.
    for (size_t i = 0; i < LifeIcons.size(); ++i)
        if (eng::Image* icon = LifeIcons[i].Get()) icon->color = int(i) > 4 - h ? eng::Color::Black() : eng::Color::White();
    if (!LifeIcons.empty())
        if (eng::Image* first = LifeIcons.front().Get()) first->color = h == 4 ? eng::Color::Black() : eng::Color::White();
    if (eng::Text* state = PetStateText.Get()) {
        state->text = PetHunger::Text(h);
        // The label is hidden at 0 because PetHunger::Text has no wording for a full pet and would
        // return "Very hungry!".
        state->gameObject()->SetActive(h > 0);
    }
    if (CountDownTimerCtrl* timer = Timer.Get()) {
        timer->gameObject()->SetActive(h < 1);
        if (h < 1) {
            // The end of the full state: read again, which turns the pet peckish.
            eng::Handle<PetsWindowCtrl> self(this);
            timer->OnFinishCallback = [self] {
                if (PetsWindowCtrl* w = self.Get(); w && w->IsActive()) w->RefreshValues();
            };
            // FullSecondsLeft can return 0 if the full state runs out between the two readings;
            // the timer then still gets one second, after which the values are read again.
            timer->SetTime(std::max(1, PetHunger::FullSecondsLeft(petId)), PetHunger::kFullSeconds);
        } else {
            timer->Stop();
        }
    }
}

// Taps are ignored during a feeding; otherwise the first one wakes the pet and later ones make it
// jump.
void PetsWindowCtrl::OnClickRaycaster() {
    if (_feeding) return;
    if (_asleep) {
        _Wake();
        return;
    }
    if (PetItemCtrl* p = _pet.Get(); p && p->Animation.Get()) p->Animation->Jump();
}

void PetsWindowCtrl::_Wake() {
    _asleep = false;
    if (eng::GameObject* hint = TapToWakeLabel.Get()) hint->SetActive(false);
    ShowFoodResourceButton(true);
    if (PetItemCtrl* p = _pet.Get(); p && p->Animation.Get()) p->Animation->Idle();
}

void PetsWindowCtrl::OnClickFoodResourceButton() {
    if (_feeding || _asleep) return;
    const int petId = _GetCurrentPetId();
    if (_GetHungryValue(petId) == 0) {
        // Full: no food is taken and nothing would be earned.
        eng::Log::Info("Pet is full: " + _petName);
        if (PetItemCtrl* p = _pet.Get(); p && p->Animation.Get()) p->Animation->Jump();
        return;
    }
    SceneController* sc = SceneController::instance.Get();
    // Payment comes last, after the checks that could refuse the feeding, and _Feed runs only if
    // it succeeds.
    if (!sc || !sc->UseCost(kFood, 1)) return;
    _Feed();
}

// Hunger is stored and the reward fixed here, before any animation, so an interruption loses
// neither. The bar shows the old value until _FeedEnumerator refreshes it. A pet at 4 drops to 3,
// and the reward is the one for 3.
void PetsWindowCtrl::_Feed() {
    const int petId = _GetCurrentPetId();
    const int h = PetHunger::Feed(petId);
    _pendingReward = PetHunger::RewardFor(h);
    _feeding = true;
    eng::Log::Info("Pet fed: " + _petName + ", hunger " + std::to_string(h));

    eng::GameObject* food = FlyingFood.Get();
    eng::Transform* from = FoodResourceButton.Get();
    eng::Transform* to = FoodPlacingPosition.Get();
    ShowFoodResourceButton(false);
    // If a piece of the flight is missing, the coroutine starts directly; it is what clears
    // _feeding, so skipping it would leave the window deaf to clicks.
    if (!food || !from || !to) {
        _feedRoutine = StartRoutine(_FeedEnumerator());
        return;
    }
    // The flight runs in the food's parent space so the arc is in canvas units.
    eng::Transform* space = food->transform()->parent();
    auto local = [space](const glm::vec3& world) { return space ? space->InverseTransformPoint(world) : world; };
    const glm::vec3 a = local(from->position());
    const glm::vec3 b = local(to->position());
    const glm::vec3 lift(0.0f, kFlightArc, 0.0f);
    food->transform()->localPosition = a;
    food->transform()->localScale = glm::vec3(1.0f);
    food->SetActive(true);
    eng::Handle<PetsWindowCtrl> self(this);
    // The path rises 260 units over the start, passes 156 (260 * 0.6) over the target and ends on
    // it.
    eng::Tweens::Path(food->transform(), {a, a + lift, b + lift * 0.6f, b}, kShowTime, true)
        .SetEase(eng::Ease::Linear)
        .OnComplete([self] {
            // If the window was closed or destroyed during the flight, no coroutine may start on
            // it.
            if (PetsWindowCtrl* w = self.Get(); w && w->isActiveAndEnabled()) w->_feedRoutine = w->StartRoutine(w->_FeedEnumerator());
        });
    // One full turn, timed to end with the flight.
    eng::Tweens::LocalRotate(food->transform(), glm::vec3(0.0f, 0.0f, 360.0f), kShowTime).SetRelative();
}

// Waits half a second, lets the pet eat for 2.5 s while the food shrinks to a quarter, then
// restores the idle state. With the 0.5 s flight a feeding lasts about 3.5 s.
eng::Routine PetsWindowCtrl::_FeedEnumerator() {
    co_await eng::WaitForSeconds{0.5f};
    if (PetItemCtrl* p = _pet.Get(); p && p->Animation.Get()) p->Animation->Eat();
    if (eng::GameObject* food = FlyingFood.Get()) eng::Tweens::Scale(food->transform(), 0.25f, 2.5f);
    co_await eng::WaitForSeconds{2.5f};
    RefreshValues();
    if (PetItemCtrl* p = _pet.Get(); p && p->Animation.Get()) p->Animation->Idle();
    if (eng::GameObject* food = FlyingFood.Get()) {
        // The shrink lasts as long as the wait, so it is stopped before the scale is reset for the
        // next flight.
        eng::Tweens::Kill(food->transform());
        food->SetActive(false);
        food->transform()->localScale = glm::vec3(1.0f);
    }
    ShowFoodResourceButton(true);
    // Cleared before ClaimReward, which takes over the pending reward; from here on OnDisable has
    // nothing left to grant.
    _feeding = false;
    ClaimReward();
}

void PetsWindowCtrl::ClaimReward() {
    // The reward of the feeding just finished; without one (a direct call),
    // the reward of the stored value.
    std::optional<PetHunger::Reward> reward = _pendingReward ? _pendingReward
                                                             : PetHunger::RewardFor(PetHunger::Stored(_GetCurrentPetId()));
    _pendingReward.reset();
    // Feeding a pet from 1 to 0 leaves nothing pending, and the fallback on the stored 0 finds no
    // reward either, so nothing is shown.
    if (!reward) return;
    if (ResourceItemCtrl* claim = ClaimResourceItem.Get()) {
        auto data = std::make_shared<ResourceItemOptions>();
        data->id = reward->resourceId;
        data->count = reward->count;
        data->isAvailable = true;
        claim->SetData(data);
    }
    ShowClaimResourceItem(true);
    // The copy is captured by value and _Grant needs no window, so the callback can still pay
    // after this one has closed. Without a UIController the reward is granted at once.
    const PetHunger::Reward r = *reward;
    if (UIController* ui = UIController::instance.Get())
        ui->ShowResourceExpenditureWindow(r.resourceId, [r] { _Grant(r); }, 15,
                                          ClaimResourceItem.Get() ? ClaimResourceItem->gameObject() : nullptr, nullptr);
    else
        _Grant(r);
    // A hide timer left from an earlier claim would otherwise shrink the new item too soon.
    _claimHideTimer.Cancel();
    eng::Handle<PetsWindowCtrl> self(this);
    _claimHideTimer = eng::Timers::After(2.5f, [self] {
        if (PetsWindowCtrl* w = self.Get()) w->HideClaimResourceItem();
    }, {.realTime = false, .owner = Id()});
}

void PetsWindowCtrl::_Grant(PetHunger::Reward reward) {
    SceneController* sc = SceneController::instance.Get();
    if (!sc) return;
    SceneController::RewardMap m;
    m.Set(reward.resourceId, reward.count);
    sc->AddToEarnedRewards(m);
    sc->CheckAndUpdateEarnedRewards();
}

void PetsWindowCtrl::ShowFoodResourceButton(bool isTrue) {
    eng::Transform* b = FoodResourceButton.Get();
    if (!b) return;
    // Ends any earlier scaling first, so that a show and a hide do not pull the button both ways.
    eng::Tweens::Kill(b);
    eng::Tweens::Scale(b, isTrue ? 1.0f : 0.0f, kShowTime);
}

void PetsWindowCtrl::ShowClaimResourceItem(bool isTrue) {
    ResourceItemCtrl* claim = ClaimResourceItem.Get();
    if (!claim) return;
    eng::Tweens::Kill(claim->transform());
    // OutBack overshoots slightly before settling at full size, which makes the item pop in;
    // hiding just speeds up towards zero.
    eng::Tweens::Scale(claim->transform(), isTrue ? 1.0f : 0.0f, kShowTime).SetEase(isTrue ? eng::Ease::OutBack : eng::Ease::InQuad);
}

void PetsWindowCtrl::OnDisable() {
    // Closed in the middle of a feeding: the food is paid, so is the reward.
    const bool wasFeeding = _feeding;
    _StopFeeding();
    if (wasFeeding && _pendingReward) _Grant(*std::exchange(_pendingReward, std::nullopt));
    ClosableWindowCtrl::OnDisable();
}

const eng::InvokeTable* PetsWindowCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<PetsWindowCtrl>(
        {
            {"OnClickRaycaster", &PetsWindowCtrl::OnClickRaycaster},
            {"OnClickFoodResourceButton", &PetsWindowCtrl::OnClickFoodResourceButton},
        },
        &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& PetsWindowCtrl::Fields() {
    // PetContainer is the one field marked required; the code checks each of the other handles for
    // null before using it, so a template may leave them out.
    static const eng::FieldTable table = eng::FieldsOf<PetsWindowCtrl>()
        .Base<ClosableWindowCtrl>()
        .Add("PetContainer", &PetsWindowCtrl::PetContainer).Required()
        .Template("PetItemPrefabs", &PetsWindowCtrl::PetItemPrefabs)
        .Template("PetWorldPrefabs", &PetsWindowCtrl::PetWorldPrefabs)
        .Add("PetNameText", &PetsWindowCtrl::PetNameText)
        .Add("PetStateText", &PetsWindowCtrl::PetStateText)
        .Add("ProgressPanel", &PetsWindowCtrl::ProgressPanel)
        .Add("LifeIcons", &PetsWindowCtrl::LifeIcons)
        .Add("Timer", &PetsWindowCtrl::Timer)
        .Add("TapToWakeLabel", &PetsWindowCtrl::TapToWakeLabel)
        .Add("FoodResourceButton", &PetsWindowCtrl::FoodResourceButton)
        .Add("FoodPlacingPosition", &PetsWindowCtrl::FoodPlacingPosition)
        .Add("FlyingFood", &PetsWindowCtrl::FlyingFood)
        .Add("ClaimResourceItem", &PetsWindowCtrl::ClaimResourceItem);
    return table;
}

PARKHAVEN_COMPONENT(PetsWindowCtrl);
