#pragma once
// The pets window: the first pet of market list 791 in its own little world.
// Opened only through UIController::ShowPetsWindow (cache name
// "pets_window"); closing keeps it for the next opening.
//
// Every opening (SetOptions -> InitPetWorld) replaces the pet and its world
// with fresh instances (the previous ones are destroyed, so a reopened
// window never holds two pets) and starts asleep: the tap hint shows and the
// feed button is hidden. A tap on the stage (OnClickRaycaster) wakes the pet
// and brings the feed button in; a tap on an awake pet makes it jump.
//
// Feeding (OnClickFoodResourceButton): a full pet is not fed, nothing is
// charged and the log gets "Pet is full: <name>"; otherwise one food (792) is charged through
// SceneController::UseCost and, when paid, the hunger drops one step (see
// PetHunger), the food flies in 0.5 s along a curve from the feed button to
// FoodPlacingPosition, the pet eats for 3 s, the values refresh and the
// reward for the hunger left is claimed (ClaimReward). Taps while a feeding
// runs are ignored. The log line "Pet fed: <name>, hunger <h>" marks each
// paid feeding.
//
// Rewards go through the flying-resource window, whose callback (on the
// timer service) adds them to the earned rewards and opens the collection
// window; a window closed in the middle of a feeding pays the pending reward
// at once instead, so the food is never spent for nothing.
//
// The world is placed first under the pet container's parent (the stage), so
// it is drawn behind the pet and the controls while the shared window frame
// stays around it. Pet and world templates are picked from their lists by
// object name, which is their file name.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/timers.h"
#include "ui/ClosableWindowCtrl.h"
#include "vehicle/PetHunger.h"

namespace eng {
class Image;
class Text;
} // namespace eng
class CountDownTimerCtrl;
class PetItemCtrl;
class PetWorldComponentCtrl;
class ProgressPanelCtrl;
class ResourceItemCtrl;

struct PetsWindowOptions : ClosableWindowOptions {};

class PetsWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<PetsWindowCtrl> instance;

    eng::Handle<eng::GameObject> PetContainer;
    std::vector<std::string> PetItemPrefabs;  // template paths
    std::vector<std::string> PetWorldPrefabs; // template paths
    eng::Handle<eng::Text> PetNameText;
    eng::Handle<eng::Text> PetStateText;
    eng::Handle<ProgressPanelCtrl> ProgressPanel;         // fullness, 1 - 0.25 x hunger
    std::vector<eng::Handle<eng::Image>> LifeIcons;      // white or black by hunger
    eng::Handle<CountDownTimerCtrl> Timer;                // shown while the pet is full
    eng::Handle<eng::GameObject> TapToWakeLabel;
    eng::Handle<eng::Transform> FoodResourceButton;       // scaled 0 / 1 to hide / show
    eng::Handle<eng::Transform> FoodPlacingPosition;
    eng::Handle<eng::GameObject> FlyingFood;
    eng::Handle<ResourceItemCtrl> ClaimResourceItem;      // scaled 0 / 1 to hide / show

    // Base, options kept when they are PetsWindowOptions, InitPetWorld.
    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Close() override;

    void InitPetWorld();
    // Hunger (with growth) onto the bar, the icons, the text and the countdown.
    void RefreshValues();
    void OnClickRaycaster();
    void OnClickFoodResourceButton();
    // Claims the reward of the stored hunger value (PetHunger::RewardFor).
    void ClaimReward();

    // The first entry of the list whose object name is `name`; "" for none.
    std::string GetPetItemPrefab(const std::string& name) const;
    std::string GetPetWorldPrefab(const std::string& name) const;

    // State for tools and tests.
    PetItemCtrl* pet() const;
    PetWorldComponentCtrl* petWorld() const;
    bool isAsleep() const { return _asleep; }
    bool isFeeding() const { return _feeding; }
    int currentPetId() const { return _GetCurrentPetId(); }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    int _GetCurrentPetId() const;
    int _GetHungryValue(int petId) { return PetHunger::Read(petId); }
    void _Wake();
    void _Feed();
    eng::Routine _FeedEnumerator();
    void ShowFoodResourceButton(bool isTrue);
    void ShowClaimResourceItem(bool isTrue);
    void HideClaimResourceItem() { ShowClaimResourceItem(false); }
    void _StopFeeding();
    static void _Grant(PetHunger::Reward reward);

    std::shared_ptr<PetsWindowOptions> _options;
    eng::Handle<PetItemCtrl> _pet;
    eng::Handle<PetWorldComponentCtrl> _petWorld;
    std::string _petName;
    bool _asleep = true;
    bool _feeding = false;
    // The reward of the feeding in progress, until it is claimed.
    std::optional<PetHunger::Reward> _pendingReward;
    eng::RoutineHandle _feedRoutine;
    eng::TimerHandle _claimHideTimer;
};
