#pragma once
// The one tutorial state of the game (class-wide `instance`, set when the
// component wakes): which tutorials were played, and whether a scripted
// sequence runs now (`isTutorialPlaying`, read by every play mode).
//
// Marks: integer preference "tutorial_" followed by the id; 1 is played,
// anything else (or nothing) is not. In DEVELOPMENT every tutorial counts as
// played, so none ever starts.
//
// Sequences are resumable routines registered by event name (the play modes
// that script them register at start-up). At most one runs: starting one
// stops the previous. `isTutorialPlaying` is set only when a registered
// sequence really starts; an event without a sequence starts nothing and
// leaves the flag as it was.
//
// Level hooks: OnMissionLoaded (level start, at most 2 experience) starts the
// level's tutorial when due; OnMissionUnloaded (level end) stops the
// sequence, clears the flag, closes the tutorial message and arrow, and
// detaches every listener and window callback a sequence left behind.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/templates/fields.h"

namespace Data {
struct TutorialItemData;
}
struct CameraEvent;
class ItemButtonCtrl;
class SceneItemBaseCtrl;
class TrenchActionButtonCtrl;
class TrenchActionGroupItemButtonCtrl;
class BoosterPackItemCtrl;

class TutorialController : public eng::Component {
public:
    static eng::Handle<TutorialController> instance;

    using Sequence = std::function<eng::Routine(TutorialController&)>;

    bool isTutorialPlaying = false;
    // Set by the mortar step; the next drag-and-drop drop clears it and
    // starts the rage step (OnAfterDragAndDrop).
    bool dragGranadeStepIsPlaying = false;

    bool IsTutorialPlayed(int tutorialId) const;
    void MarkTutorialAsPlayed(int tutorialId);
    void MarkTutorialAsNotPlayed(int tutorialId);

    // The event of the word game's introduction.
    static constexpr const char* wordIntroEvent = "TUTORIAL_INTRO";

    // Starts the level's tutorial when the level was never won, a record
    // targets it, it is not played and its sequence exists. True when started.
    // The word game's introduction is never started from here (a driving
    // level 1 would start it): see CheckWordTutorialNeededAndPlay.
    bool CheckTutorialNeededAndPlay(int mission);
    // The same for a word level, by word progress ("word_wins"): only the
    // introduction's record counts.
    bool CheckWordTutorialNeededAndPlay(int mission);
    // A running sequence moves on to its next part: the part's routine
    // replaces the running one; the flag stays set.
    void ContinueSequence(eng::Routine part);
    // Starts the record's sequence regardless of the marks; true when started.
    bool PlayTutorial(const Data::TutorialItemData& tutorialItem);
    // Clears the flag and stops the running sequence.
    void StopTutorial();
    // Only stops the running sequence.
    void _StopTutorialCoroutines();

    void OnMissionLoaded();
    void OnMissionUnloaded();

    // ---- battle tutorials (battle/play/BattleTutorials.cpp) ----
    // Ids: 112 trench action and courage, 117 mortar and rage (the artillery
    // tutorial marks it too), 118 swipe, 664 booster, 665 artillery.
    static constexpr int artilleryTutorialId = 665;
    static constexpr const char* swipeEvent = "TUTORIAL_SWIPE";
    static constexpr const char* dragNDropEvent = "TUTORIAL_DRAG_N_DROP";
    static constexpr const char* boosterEvent = "TUTORIAL_BOOSTER";
    static constexpr const char* artilleryEvent = "TUTORIAL_ARTILLERY";
    eng::Handle<ItemButtonCtrl> _soldierButton;
    eng::Handle<TrenchActionButtonCtrl> _trenchActionButton;
    eng::Handle<TrenchActionGroupItemButtonCtrl> _trenchActionGroupItemButton;
    bool _isFirstBunchReachedTrench = false;
    eng::Handle<SceneItemBaseCtrl> _soldier;
    eng::Handle<ItemButtonCtrl> _mortarButton;
    eng::Handle<SceneItemBaseCtrl> _machineGunGuy;
    eng::Handle<ItemButtonCtrl> _artilleryButton;
    eng::Handle<ItemButtonCtrl> _officerButton;
    // The trench tutorial sent its bunch: the next enemy death explains courage.
    bool _courageStepDue = false;
    // Enemies the courage and rage steps dropped (tests read their health).
    std::vector<eng::Handle<SceneItemBaseCtrl>> tutorialEnemies;

    // The level-start hook of a single-player battle (before the stage
    // starts): the first unplayed of swipe 118; mortar 117 (644 unlocked and
    // among the battle's units); booster 664 (649 unlocked); artillery (76
    // and 264 likewise). True when one started.
    bool CheckBattleTutorialNeededAndPlay();
    void OnFirstUnitReachedTrench();
    void OnClickTrenchActionButtonListener();
    // The scene controller after every enemy death.
    void OnEnemyUnitKilled();
    void OnSoldierKilledEvent();
    void _PlayTutorialDragNDrop();
    void OnClickGranadeButtonListener();
    void OnAfterDragAndDrop();
    void _PlayTutorialSwipe();
    void _PlayTutorialBooster();
    void OnClickBoosterButtonListener();
    void _PlayTutorialArtilleryStep1();
    void OnClickArtilleryButtonListener();
    void OnClickOfficerButtonListener();
    void OnClickArtilleryButtonFinalListener();
    void OnTapGroundEvent(const CameraEvent& evt);
    void OnClickSoldierButtonListener();
    // Starts the computer opponent (AIController::OnMissionLoaded) unless it
    // already plays.
    static void StartOpponent(bool insideTutorial);
    // Registers the battle sequences by event name (at wake).
    static void RegisterBattleTutorials();

    // A sequence for an event name ("TUTORIAL_INTRO", ...); replaces an
    // earlier one of the same name.
    static void RegisterSequence(const std::string& eventName, Sequence sequence);
    static void UnregisterSequence(const std::string& eventName);
    static bool HasSequence(const std::string& eventName);

    // A sequence step's listener on an event of `source` (the component that
    // owns the event), detached at level end or through Detach; a source
    // destroyed meanwhile needs no detaching.
    template <class F, class... Args>
    uint64_t Listen(eng::Component* source, eng::Event<Args...>& event, F listener) {
        const uint64_t id = event.Subscribe(std::function<void(Args...)>(std::move(listener)));
        eng::Handle<eng::Component> alive(source);
        _detachers.push_back({id, [alive, &event, id] {
                                  if (alive.Get()) event.Unsubscribe(id);
                              }});
        return id;
    }
    void Detach(uint64_t listenerId);
    size_t listenerCount() const { return _detachers.size(); }
    bool IsSequenceRunning() const { return _tutorialCoroutine.IsRunning(); }

    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();

private:
    bool _PlayTutorial(const Data::TutorialItemData& tutorialItem);
    void _DetachAll();
    // Starts the battle sequence of that event without a record.
    bool _PlayBattleSequence(const std::string& eventName);
    eng::Routine _OnSoldierKilledEvent();
    eng::Routine _OnAfterDragAndDrop();
    eng::Routine _PlayTutorialArtilleryStep2();
    eng::Routine _PlayTutorialArtilleryStep3();
    eng::Routine _PlayTutorialArtilleryStep4();
    eng::Routine _PlayTutorialArtilleryStep5();
    void _FinishBattleTutorial(int markId);
    std::vector<uint64_t> _boosterListeners;
    uint64_t _mortarDragListener = 0, _mortarClickListener = 0, _trenchListener = 0;
    uint64_t _artilleryListener = 0, _officerListener = 0, _tapListener = 0;

    eng::RoutineHandle _tutorialCoroutine;
    struct Detacher {
        uint64_t id;
        std::function<void()> detach;
    };
    std::vector<Detacher> _detachers;
    static std::map<std::string, Sequence>& Sequences();
};
