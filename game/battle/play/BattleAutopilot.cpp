/*
 * Plays a battle without a player and reports how it ended. BattlePlayDriver::Start registers a
 * scene builder whose component waits for the hub, loads the requested battle, optionally adds a
 * BattleAutopilot to its own object, and then watches SceneController until the war ends or time
 * runs out. The autopilot first deals with tutorial prompts and armed strikes on each frame of a
 * started battle, and at intervals takes one decision from a snapshot of the lane. It acts through
 * buttons and camera events, so a strike needs two stages: a press arms it, and a countdown shared
 * by _Act and _AnswerTutorial releases it some frames later. The result stays in two globals read
 * through ExitCode and Outcome.
 */
#include "battle/play/BattleAutopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "battle/play/CameraController.h"
#include "battle/play/ItemButtonCtrl.h"
#include "battle/play/SceneItemPooler.h"
#include "battle/play/WaypointsHelperCtrl.h"
#include "progression/TutorialArrowCtrl.h"
#include "progression/TutorialWindows.h"
#include "ui/UIController.h"
#include "ui/WindowButtonCtrl.h"
#include "battle/play/TrenchActionButtonCtrl.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "core/GameBoot.h"
#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "core/Utils.h"
#include "data/EconomyData.h"
#include "data/Items.h"
#include "data/SceneItemData.h"
#include "data/WorldData.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "multiplayer/MultiplayerController.h"
#include "engine/ui/selectable.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "vehicle/AutoplayDriver.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {
// Depth-first search that tests a node before its children, so the first match in hierarchy order
// wins. Inactive objects are found too; callers must test for that themselves. A null root gives
// null.
eng::GameObject* FindDeep(eng::Transform* t, const std::string& name) {
    if (!t) return nullptr;
    if (t->gameObject()->name == name) return t->gameObject();
    for (eng::Transform* c : t->children())
        if (eng::GameObject* g = FindDeep(c, name)) return g;
    return nullptr;
}
} // namespace

// ---- the autopilot ----
void BattleAutopilot::Start() {
    // The seed is read here rather than at construction because the driver assigns it after
    // AddComponent. The arithmetic is unsigned and may wrap; seed 0 becomes 17 and seed 1 becomes
    // 7936.
    _rng.Seed(seed * 7919ull + 17ull);
    _next = 0.0f;
}

// Runs the prompt and strike handling on each frame of a started battle, but _Act only once per
// decisionPeriod of game time.
void BattleAutopilot::Update() {
    SceneController* sc = SceneController::instance.Get();
    if (!sc || !sc->battleStarted || sc->warEnded) return;
    // Tutorials first: a player reads and answers them before playing on.
    if (_AnswerTutorial()) return;
    // Tested after the tutorials, so that a prompt is still answered while the battle is not
    // running.
    if (!sc->IsBattleRunning()) return;
    const float now = eng::Time::time();
    if (now < _next) return;
    _next = now + decisionPeriod;
    _Act();
}

// Plays a whole drag in one go: the drag event places the armed item at the point, then the stop
// event with the same point releases it. A strike must already be armed; without a camera
// controller nothing happens.
void BattleAutopilot::_DropArmedAt(const glm::vec3& point) {
    CameraController* cam = CameraController::instance.Get();
    if (!cam) return;
    CameraEvent e;
    e.point = point;
    cam->OnDragAndDrop(e);
    cam->OnStopDragAndDrop(e);
}

// Returns true when it has claimed the frame, which keeps Update from reaching _Act. That covers
// the strike countdown, the reading time, the answer itself and the wait for an answered prompt to
// leave.
bool BattleAutopilot::_AnswerTutorial() {
    const double now = eng::Time::unscaledTime(); // game-independent and deterministic
    SceneController* sc = SceneController::instance.Get();
    // An armed strike is released a few frames on: where the autopilot aimed
    // it, else (a tutorial's mortar) over the first enemy.
    if (_pendingDrop > 0) {
        // Counts calls, not seconds: a value of 8 releases on the eighth call. If no unit is ready
        // to drop by then, the countdown just ends and play goes on.
        if (--_pendingDrop == 0 && sc && sc->GetReadyDropUnit() != -1) {
            glm::vec3 at = _pendingAt;
            bool found = _pendingAimed;
            _pendingAimed = false;
            // Searched only for a strike _Act did not aim. Bosses are passed over, and the first
            // live unit in pool order is taken, not the nearest.
            if (SceneItemPooler* pool = sc->enemyUnitsPooler.Get(); pool && !found)
                for (auto& h : pool->pooledItems)
                    if (SceneItemBaseCtrl* u = h.Get(); u && u->IsLive() && !u->isBoss) {
                        at = u->transform()->position();
                        found = true;
                        break;
                    }
            // With no enemy to aim at, the strike goes 3 units short of the lane's end: an end
            // point at x 100 gives x 97.
            if (StageItemBaseCtrl* s = sc->stage.Get(); !found && s && s->WaypointsHelper && s->WaypointsHelper->EndPoint)
                at = s->WaypointsHelper->EndPoint->position() - glm::vec3(3.0f, 0.0f, 0.0f);
            _DropArmedAt(at);
        }
        return true;
    }
    // Serves purely as an identity to compare with earlier frames, which is why a window and an
    // arrow's target can share it. An open window takes precedence over the arrow.
    const void* prompt = nullptr;
    TutorialWindowCtrl* window = TutorialWindowCtrl::instance.Get();
    if (window && window->IsActive() && !window->IsClosing()) prompt = window;
    UIController* ui = UIController::instance.Get();
    TutorialArrowCtrl* arrow = ui ? ui->tutorialArrow() : nullptr;
    eng::GameObject* target = arrow && arrow->gameObject()->activeInHierarchy() ? arrow->target.Get() : nullptr;
    if (!prompt && target) prompt = target;
    if (!prompt) {
        // Forgetting the prompt makes one that shows up again later start a new reading time.
        _tutorialPrompt = nullptr;
        return false;
    }
    // The prompt just answered is on its way out (the window slides away).
    if (prompt == _answered && now - _answeredAt < 3.0) return true;
    // A different prompt restarts the reading clock; the same one keeps its first time.
    if (prompt != _tutorialPrompt) {
        _tutorialPrompt = prompt;
        _tutorialSeenAt = now;
    }
    // A moment to read, as a player takes.
    if (now - _tutorialSeenAt < 1.2) return true;
    // Cleared so that a prompt still showing 3 s after its answer is read afresh and answered
    // again, about 4.2 s after the first try (3.0 + 1.2).
    _tutorialPrompt = nullptr;
    _answered = prompt;
    _answeredAt = now;
    ++tutorialAnswers;
    if (prompt == window) {
        // If the button is not found, the prompt still counts as answered, and the retry comes
        // through the timing above.
        if (eng::Transform* ok = window->transform()->Find("Panel/OkButton"))
            if (WindowButtonCtrl* b = ok->gameObject()->GetComponent<WindowButtonCtrl>()) b->Run();
        return true;
    }
    // The target cannot be null here: the prompt is set and is not the window, so it came from the
    // arrow.
    if (SceneItemBaseCtrl* unit = target->GetComponent<SceneItemBaseCtrl>()) {
        // "TAP HERE!": the armed artillery goes there, then the tap.
        const glm::vec3 at = unit->transform()->position();
        // The drop must come before the tap, while the strike is still armed.
        if (sc && sc->GetReadyDropUnit() != -1) _DropArmedAt(at);
        if (CameraController* cam = CameraController::instance.Get()) {
            CameraEvent e;
            e.point = at;
            cam->OnTapGround.Raise(e);
        }
        return true;
    }
    if (eng::Button* b = target->GetComponent<eng::Button>()) {
        b->Press();
        ++presses;
        // A drag-and-drop item is merely armed by the press, so the countdown is started to
        // release it. Item 76 is left armed for a later prompt that points at a unit, where the
        // branch above drops it.
        if (ItemButtonCtrl* item = target->GetComponent<ItemButtonCtrl>())
            if (const Data::SceneItemData* d = item->GetItemData(); d && d->dragAndDrop && item->itemId != 76) _pendingDrop = 8;
    }
    return true;
}

// Presses the first HUD object of that name. False means no HUD, no such object, an inactive one
// or no button on it, and callers then fall through to their next choice. True says the press was
// made, not what the game did with it.
bool BattleAutopilot::_Press(const std::string& objectName) {
    GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get();
    if (!hud) return false;
    eng::GameObject* go = FindDeep(hud->transform(), objectName);
    eng::Button* b = go && go->activeInHierarchy() ? go->GetComponent<eng::Button>() : nullptr;
    if (!b) return false;
    b->Press();
    ++presses;
    return true;
}

namespace {
// What a player reads off the battlefield before a move: strength (health
// of the live units that fight) by place along the lane.
struct Field {
    // One unit as seen at the moment of reading; `trench` is used only together with `inTrench`.
    struct Unit {
        float x;
        float health;
        bool inTrench;
        int trench;
    };
    std::vector<Unit> ours, theirs;
    // `ground` is the height of the lane's start point, used as the height at which strikes are
    // aimed.
    float laneStart = 0.0f, laneEnd = 0.0f, ground = 0.0f;
    std::vector<float> trenchX;

    // Sums health over a stretch of lane, both ends included. A stretch whose start lies past its
    // end holds nobody and gives 0, which _Act relies on at the last trench.
    float Strength(const std::vector<Unit>& side, float from, float to) const {
        float sum = 0.0f;
        for (const Unit& u : side)
            if (u.x >= from && u.x <= to) sum += u.health;
        return sum;
    }
};

// Takes a snapshot, so one decision works on fixed numbers. Without a stage or a lane `trenchX`
// stays empty, which makes _Act stop before it indexes it.
Field ReadField(SceneController& sc) {
    Field f;
    StageItemBaseCtrl* s = sc.stage.Get();
    WaypointsHelperCtrl* lane = s ? s->WaypointsHelper.Get() : nullptr;
    if (lane && lane->StartPoint) f.laneStart = lane->StartPoint->position().x, f.ground = lane->StartPoint->position().y;
    if (lane && lane->EndPoint) f.laneEnd = lane->EndPoint->position().x;
    const int trenches = s ? s->laneTrenchCount() : 0;
    // Pushed in trench order, so an index into `trenchX` is the same as a unit's trench index.
    for (int t = 0; lane && t < trenches; ++t) f.trenchX.push_back(lane->TrenchPosition(t).x);
    // Drag-and-drop items share the pools with soldiers but do not hold ground, so they are left
    // out along with the dead.
    auto read = [](SceneItemPooler* pool, std::vector<Field::Unit>& out) {
        if (!pool) return;
        for (auto& h : pool->pooledItems) {
            SceneItemBaseCtrl* u = h.Get();
            if (!u || !u->IsLive() || !u->itemData || u->itemData->dragAndDrop || u->healthPoints <= 0) continue;
            if (u->itemData->itemId == 153) continue; // the cash box
            out.push_back({u->currentPositionX, float(u->healthPoints), u->isInTrench, u->currentTrenchIndex});
        }
    };
    read(sc.userUnitsPooler.Get(), f.ours);
    read(sc.enemyUnitsPooler.Get(), f.theirs);
    return f;
}

// The most courage the purse can hold, taken from resource 151, or 300 when that resource cannot
// be looked up. _Act uses it to tell when saving up further gains nothing.
int CourageCap() {
    const Data::ResourceItemData* r = Items::instance ? Items::instance->GetResourceItem(151) : nullptr;
    return r ? r->max : 300;
}
} // namespace

// Tries its moves in order of urgency: mask, strike, push from the front trench, feeding the front
// from the rear, new unit. It returns after the first successful press, so a decision makes one
// move at most.
void BattleAutopilot::_Act() {
    SceneController* sc = SceneController::instance.Get();
    GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get();
    eng::GameObject* bar = hud ? hud->battleBar() : nullptr;
    StageItemBaseCtrl* stage = sc ? sc->stage.Get() : nullptr;
    if (!sc || !bar || !stage) return;
    // Enemy gas: masks first.
    if (sc->isGasAttackEnemy && !sc->isMaskActivatedUser && _Press("ButtonMask")) return;
    const Field field = ReadField(*sc);
    if (field.trenchX.empty()) return;
    const int trenches = int(field.trenchX.size());
    const float now = eng::Time::time();

    // The unit buttons that are ready and affordable.
    std::vector<ItemButtonCtrl*> walkers, strikes;
    // IsUsable filters out buttons that cannot be pressed now, so both lists may be empty on any
    // given decision.
    for (eng::Transform* c : bar->transform()->children()) {
        ItemButtonCtrl* b = c->gameObject()->GetComponent<ItemButtonCtrl>();
        if (!b || !b->IsUsable()) continue;
        const Data::SceneItemData* d = b->GetItemData();
        if (!d) continue;
        if (!d->dragAndDrop && d->isWalkable) walkers.push_back(b);
        // Blasts thrown onto a spot; the artillery waits for its tutorial.
        else if (d->dragAndDrop && !d->isWalkable && d->itemId != 76 && d->itemId != 68 && d->radius > 0.0f)
            strikes.push_back(b);
    }

    // A crowd of the enemy (three or more within a blast) gets a strike.
    if (!strikes.empty()) {
        // One usable strike is drawn at random and judged by its own radius; if no crowd fits it,
        // the others wait for a later decision.
        ItemButtonCtrl* strike = strikes[size_t(_rng.Range(0, int(strikes.size())))];
        const float r = std::max(1.0f, strike->GetItemData()->radius);
        float bestX = 0.0f, best = 0.0f;
        for (const Field::Unit& u : field.theirs) {
            // The window is narrower than the blast, 0.6 of its radius to either side. With radius
            // 5 it reaches 3: enemies at 10, 11 and 12 with 100 health apiece give 300 around the
            // first. The others only equal that, so the aim stays at x 10.
            const float hp = field.Strength(field.theirs, u.x - r * 0.6f, u.x + r * 0.6f);
            int n = 0;
            // The unit counts itself, so three means it and two neighbours.
            for (const Field::Unit& v : field.theirs) n += std::fabs(v.x - u.x) <= r * 0.6f;
            if (n >= 3 && hp > best) best = hp, bestX = u.x;
        }
        // The aim is stored only once the press went through. _AnswerTutorial releases the strike
        // there on the eighth call from now, and no other decision is made meanwhile.
        if (best > 0.0f && _Press(strike->gameObject()->name)) {
            _pendingAt = glm::vec3(bestX, field.ground, 0.0f);
            _pendingAimed = true;
            _pendingDrop = 8;
            return;
        }
    }

    // Pushes. Our front trench: the furthest one our units sit in.
    int front = -1;
    // Stays -1 when none of our units sits in a trench, which skips the pushes below.
    for (const Field::Unit& u : field.ours)
        if (u.inTrench) front = std::max(front, u.trench);
    eng::GameObject* trenchButtons = hud->TrenchActionButtonsContainer.Get();
    // Presses the move button of the given trench and tells whether it could. Controls that are in
    // the holding state are passed over, and a hidden move button counts as a refusal.
    auto moveAll = [&](int trench) {
        if (!trenchButtons) return false;
        for (eng::Transform* c : trenchButtons->transform()->children()) {
            TrenchActionButtonCtrl* t = c->gameObject()->GetComponent<TrenchActionButtonCtrl>();
            if (!t || t->isHolding || t->trenchIndex != trench) continue;
            eng::Transform* move = c->Find("Container/MoveAllButton");
            eng::Button* b = move ? move->gameObject()->GetComponent<eng::Button>() : nullptr;
            if (!b || !move->gameObject()->activeInHierarchy()) return false;
            b->Press();
            ++presses;
            return true;
        }
        return false;
    };
    if (front >= 0) {
        const float fx = field.trenchX[size_t(front)];
        // What stands between our front and the next trench (or the end).
        const float nextX = front + 1 < trenches ? field.trenchX[size_t(front + 1)] : field.laneEnd;
        // The 2 units past the next trench take in the enemies sitting in it, since they are part
        // of what the push must beat.
        const float ahead = field.Strength(field.theirs, fx + 0.5f, nextX + 2.0f);
        // When the front is the last trench this stretch starts at laneEnd + 2 and stops at
        // laneEnd + 1, so it is empty and gives 0.
        const float beyond = field.Strength(field.theirs, nextX + 2.0f, field.laneEnd + 1.0f);
        float here = 0.0f;
        for (const Field::Unit& u : field.ours)
            if (u.inTrench && u.trench == front) here += u.health;
        // Walkers on their way up count too, they arrive with the push.
        const float coming = field.Strength(field.ours, fx - 6.0f, fx - 0.5f);
        // Capacity is counted in squads, three to a trench, not in soldiers.
        const bool full = stage->GetBunchCountInTrench(front) >= 3;
        // Attackers in the open fight at a disadvantage: go with clearly
        // more, or when nothing more can be gathered (full trench, full
        // purse) rather than wait for ever.
        const bool saturated = full && sc->currentCouragePoints() >= CourageCap() - 10;
        // An empty way to the next trench is enough to go, unless more than 600 health waits
        // behind it.
        const bool clear = ahead <= 0.0f && beyond <= 600.0f;
        // With 200 health ahead the push needs 2.2 * 200 + 150 = 590; 500 in the trench plus 200
        // coming, counted half, makes 600 and goes. Someone must be in the trench in any case, as
        // walkers alone cannot be sent from it.
        if (here > 0.0f && (here + 0.5f * coming >= 2.2f * ahead + 150.0f || clear || (saturated && now >= _pushAfter))) {
            if (moveAll(front)) {
                // This pause holds back only the pushes made for want of anything better; a strong
                // or unopposed push may follow at the next decision.
                _pushAfter = now + 6.0f;
                return;
            }
        }
        // Rear trenches feed the front while it has room.
        for (int t = 0; t < front; ++t)
            if (stage->GetUnitsCount(t) > 0 && stage->GetBunchCountInTrench(front) + stage->GetBunchCountInTrench(t) <= 3 &&
                field.Strength(field.theirs, field.trenchX[size_t(t)], fx) <= 0.0f && moveAll(t))
                return;
    }

    // Drops. A new unit stops at the first trench from our start that has
    // room; with every trench on its way full it walks on alone, so wait.
    int entry = 0;
    while (entry < trenches && stage->GetBunchCountInTrench(entry) >= 3 && !stage->IsTrenchUnlocked(entry)) ++entry;
    // An enemy between just behind our start and 3 units past the first trench. It overrides both
    // reasons for waiting below.
    const bool threatened = field.Strength(field.theirs, field.laneStart - 1.0f, field.trenchX[0] + 3.0f) > 0.0f;
    // With no front yet the drop goes ahead. If trench 0 is our front and is full and not
    // unlocked, `entry` is 1, beyond the front, and the drop waits.
    if (entry > front && front >= 0 && !threatened) return;
    if (walkers.empty()) return;
    // The biggest squad first (a trench holds three squads, not three
    // soldiers), the dearer of equals.
    ItemButtonCtrl* best = nullptr;
    // A squad of three costing 50 beats a single costing 90; cost matters between equal squads,
    // and a full tie keeps the earlier button.
    for (ItemButtonCtrl* b : walkers)
        if (!best || b->GetItemData()->bunchCount > best->GetItemData()->bunchCount ||
            (b->GetItemData()->bunchCount == best->GetItemData()->bunchCount &&
             b->GetItemData()->cost.cost > best->GetItemData()->cost.cost))
            best = b;
    // Every squad drop restarts every button's countdown, so a single
    // dropped while a squad prepares puts the squad off again: with a squad
    // in the bar, singles only hold off an enemy at the door.
    bool squadInBar = false;
    // Goes through the whole bar again because `walkers` holds just the buttons usable now, while
    // a squad still counting down is the very one to wait for. Locked buttons do not count, or
    // singles would wait for a squad that cannot come.
    for (eng::Transform* c : bar->transform()->children()) {
        ItemButtonCtrl* b = c->gameObject()->GetComponent<ItemButtonCtrl>();
        const Data::SceneItemData* d = b ? b->GetItemData() : nullptr;
        squadInBar = squadInBar || (d && !d->dragAndDrop && d->isWalkable && d->bunchCount > 1 && !b->IsLocked());
    }
    const Data::SceneItemData& pick = *best->GetItemData();
    if (pick.bunchCount <= 1 && squadInBar && !threatened) return;
    // The result is not needed: if the press fails, the next decision looks at the field anew.
    _Press(best->gameObject()->name);
}

// ---- the driver ----
namespace BattlePlayDriver {

namespace {
// Written by _Finish and reset by Start; it stays 0 until a battle fails to load or ends
// undecided. A defeat also leaves 0, since the battle was played to its end.
int g_exitCode = 0;
std::string g_outcome;

// Steps through load, an optional wait for the match, the battle and the end, one stage per early
// return in Update. The public fields must be set before its first Update, as _Load reads them
// once.
class BattlePlayCtrl : public eng::Component {
public:
    std::string kind;
    int number = 0;
    bool autopilot = false;
    uint64_t seed = 1;
    std::string dataDir;

    void Update() override {
        SceneController* sc = SceneController::instance.Get();
        if (!sc) return;
        if (!_loaded) {
            if (_hub.Ready()) _Load(*sc);
            return;
        }
        if (_waitingForMatch) {
            _waited += eng::Time::deltaTime();
            // Both tests are needed: the match is loaded by the multiplayer side some time after
            // the request, and this is how its arrival is noticed.
            if (sc->stage && sc->currentLevelKind == LevelKind::LOCAL_NETWORK) {
                _waitingForMatch = false;
                _Begin(*sc);
            } else if (_waited > 10.0f) {
                _Refuse(*sc, "the simulated opponent did not start the match");
            }
            return;
        }
        if (_done) {
            // The reward collection credits a win 0.5 s after it: let it.
            _afterEnd += eng::Time::unscaledDeltaTime();
            // Unscaled time lets the run end even if game time stands still after the battle.
            if (_afterEnd >= 2.0f) eng::Engine::Quit();
            return;
        }
        if (sc->warEnded) return _Finish(*sc, sc->warPassed ? "victory" : "defeat", 0);
        if (!sc->stage) return _Finish(*sc, "undecided", 1, "the stage is gone");
        // The battle counts 64 frames to the second, so a limit of 600 s is passed at frame 38401.
        // Counting frames makes the limit independent of real speed.
        if (sc->battleStarted && float(sc->BattleFrame()) / 64.0f > undecidedSeconds) _Finish(*sc, "undecided", 1);
    }

private:
    std::string _Label() const { return number > 0 ? kind + " " + std::to_string(number) : kind; }

    // Runs once. Refusals go through _Finish, and the loading calls are followed by _Begin, except
    // for the multiplayer match, which Update begins when it arrives.
    void _Load(SceneController& sc) {
        _loaded = true;
        // Set before any loading call, so that the battle starts with them.
        sc.battleSeed = seed;
        sc.battleLogDir = dataDir;
        Items* items = Items::instance;
        if (kind == "custom") {
            // Takes the first unlocked ground unit and the first air or drag-and-drop unit,
            // skipping item 68. Either list may stay empty.
            std::vector<int> ground, air;
            if (items)
                for (int id : items->GetUnlockedUnits()) {
                    const Data::SceneItemData* d = items->GetSceneItemById(id);
                    if (!d || id == 68) continue;
                    if (d->dragAndDrop || d->isAirUnit) {
                        if (air.empty()) air.push_back(id);
                    } else if (ground.empty()) {
                        ground.push_back(id);
                    }
                }
            sc.LoadCustomCampaign(Data::Difficulty::MEDIUM, Data::MapLength::LONG, Data::AISetting::BALANCED, 2, ground,
                                  air, 150, "BG_1", "");
        } else if (kind == "boss") {
            const Data::BossItemData* boss = items ? items->GetBossItem(number) : nullptr;
            const Data::MarketItemData* list = items ? items->GetMarketItem(223) : nullptr;
            // The boss must exist as an item and also be on sale in market item 223.
            bool listed = false;
            if (list)
                for (int id : list->GetItems()) listed = listed || id == number;
            if (!boss || !listed) return _Refuse(sc, "no such boss");
            const int level = Utils::GetBossLevel(number);
            const auto& levels = items->GetBossLevels();
            // Levels count from 1, so level 3 reads levels[2]. A level outside the list skips the
            // rank check.
            if (level >= 1 && size_t(level) <= levels.size()) {
                const int need = boss->levelUnlocks.Get(levels[size_t(level - 1)].itemId, 0);
                const int rank = LocalStore::instance ? LocalStore::instance->storeData.currentRank : 0;
                if (rank < need) return _Refuse(sc, "locked: rank " + std::to_string(need) + " needed");
            }
            // Paid last, after the checks above, so a boss refused for its rank costs no energy.
            if (!sc.UseCost(257, items->missionCost)) return _Refuse(sc, "no energy");
            sc.LoadBoss(number);
        } else if (kind == "campaign") {
            if (items && !sc.UseCost(257, items->missionCost)) return _Refuse(sc, "no energy");
            sc.LoadBattleCampaign(number);
        } else {
            // The multiplayer window's NPC button, in any environment: the
            // simulated opponent loads the match after its start pause.
            MultiplayerController* mc = MultiplayerController::instance.Get();
            if (!mc) return _Refuse(sc, "no multiplayer controller");
            mc->StartNPCQuickGame();
            // The stage does not have to exist yet, so _Begin is left to Update instead of being
            // called below.
            _waitingForMatch = true;
            return;
        }
        _Begin(sc);
    }

    // Common end of the loading paths: a battle without a stage is refused. Without the autopilot
    // the component only watches for the end.
    void _Begin(SceneController& sc) {
        if (!sc.stage) return _Refuse(sc, "the battle did not load");
        if (autopilot) {
            BattleAutopilot* a = gameObject()->AddComponent<BattleAutopilot>();
            a->seed = seed;
        }
    }

    void _Refuse(SceneController& sc, const std::string& why) { _Finish(sc, "refused", 1, why); }

    // The first result stands and later calls do nothing. The outcome is stored and printed at
    // once; a non-zero code quits right here, while code 0 leaves the quitting to Update, after
    // the reward has had its time.
    void _Finish(SceneController& sc, const std::string& result, int code, const std::string& why = "") {
        if (_done) return;
        _done = true;
        g_exitCode = code;
        char buf[64];
        // Battle time, not real time: 1600 frames print as 25.0.
        std::snprintf(buf, sizeof buf, "%.1f", double(sc.BattleFrame()) / 64.0);
        char hash[32];
        // Padded to 16 hex digits, so hashes of two runs compare as plain text.
        std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(sc.battleLog.Hash()));
        g_outcome = "Battle " + result + " " + _Label() + " after " + buf + " s, log " + hash;
        if (!why.empty()) g_outcome += " (" + why + ")";
        std::printf("%s\n", g_outcome.c_str());
        std::fflush(stdout);
        if (code != 0) eng::Engine::Quit();
    }

    bool _loaded = false;
    bool _done = false;
    bool _waitingForMatch = false;
    float _waited = 0.0f;
    AutoplayDriver::HubReadyGate _hub;
    float _afterEnd = 0.0f;
};
} // namespace

int ExitCode() { return g_exitCode; }
// The pointer belongs to the global string and must not be kept across a later Start or _Finish.
const char* Outcome() { return g_outcome.c_str(); }

// Clears the last result and registers the builder; the battle itself begins when the main scene
// is built.
void Start(const std::string& kind, int number, bool autopilot, uint64_t seed, const std::string& dataDir) {
    g_exitCode = 0;
    g_outcome.clear();
    // Captures by value because the builder may run after the caller's strings are gone.
    GameBoot::AddMainSceneBuilder([=](eng::Scene&) {
        AutoplayDriver::AddDrivingServices();
        eng::GameObject* go = eng::GameObject::Create("BattlePlayDriver");
        BattlePlayCtrl* c = go->AddComponent<BattlePlayCtrl>();
        c->kind = kind;
        c->number = number;
        c->autopilot = autopilot;
        c->seed = seed;
        c->dataDir = dataDir;
    });
}

} // namespace BattlePlayDriver
