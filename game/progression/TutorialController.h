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

class TutorialController : public eng::Component {
public:
    static eng::Handle<TutorialController> instance;

    using Sequence = std::function<eng::Routine(TutorialController&)>;

    bool isTutorialPlaying = false;
    // Read by drag-and-drop after each drop; no sequence here sets it.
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

    eng::RoutineHandle _tutorialCoroutine;
    struct Detacher {
        uint64_t id;
        std::function<void()> detach;
    };
    std::vector<Detacher> _detachers;
    static std::map<std::string, Sequence>& Sequences();
};
