#include "battle/play/BattleAutopilot.h"

#include <cstdio>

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
    _rng.Seed(seed * 7919ull + 17ull);
    _next = 0.0f;
}

void BattleAutopilot::Update() {
    SceneController* sc = SceneController::instance.Get();
    if (!sc || !sc->battleStarted || sc->warEnded) return;
    // Tutorials first: a player reads and answers them before playing on.
    if (_AnswerTutorial()) return;
    if (!sc->IsBattleRunning()) return;
    const float now = eng::Time::time();
    if (now < _next) return;
    _next = now + decisionPeriod;
    _Act();
}

void BattleAutopilot::_DropArmedAt(const glm::vec3& point) {
    CameraController* cam = CameraController::instance.Get();
    if (!cam) return;
    CameraEvent e;
    e.point = point;
    cam->OnDragAndDrop(e);
    cam->OnStopDragAndDrop(e);
}

bool BattleAutopilot::_AnswerTutorial() {
    const double now = eng::Time::unscaledTime(); // game-independent and deterministic
    SceneController* sc = SceneController::instance.Get();
    // An armed mortar or artillery is released over the enemy a few frames on.
    if (_pendingDrop > 0) {
        if (--_pendingDrop == 0 && sc && sc->GetReadyDropUnit() != -1) {
            glm::vec3 at(0.0f);
            bool found = false;
            if (SceneItemPooler* pool = sc->enemyUnitsPooler.Get())
                for (auto& h : pool->pooledItems)
                    if (SceneItemBaseCtrl* u = h.Get(); u && u->IsLive() && !u->isBoss) {
                        at = u->transform()->position();
                        found = true;
                        break;
                    }
            if (StageItemBaseCtrl* s = sc->stage.Get(); !found && s && s->WaypointsHelper && s->WaypointsHelper->EndPoint)
                at = s->WaypointsHelper->EndPoint->position() - glm::vec3(3.0f, 0.0f, 0.0f);
            _DropArmedAt(at);
        }
        return true;
    }
    const void* prompt = nullptr;
    TutorialWindowCtrl* window = TutorialWindowCtrl::instance.Get();
    if (window && window->IsActive() && !window->IsClosing()) prompt = window;
    UIController* ui = UIController::instance.Get();
    TutorialArrowCtrl* arrow = ui ? ui->tutorialArrow() : nullptr;
    eng::GameObject* target = arrow && arrow->gameObject()->activeInHierarchy() ? arrow->target.Get() : nullptr;
    if (!prompt && target) prompt = target;
    if (!prompt) {
        _tutorialPrompt = nullptr;
        return false;
    }
    // The prompt just answered is on its way out (the window slides away).
    if (prompt == _answered && now - _answeredAt < 3.0) return true;
    if (prompt != _tutorialPrompt) {
        _tutorialPrompt = prompt;
        _tutorialSeenAt = now;
    }
    // A moment to read, as a player takes.
    if (now - _tutorialSeenAt < 1.2) return true;
    _tutorialPrompt = nullptr;
    _answered = prompt;
    _answeredAt = now;
    ++tutorialAnswers;
    if (prompt == window) {
        if (eng::Transform* ok = window->transform()->Find("Panel/OkButton"))
            if (WindowButtonCtrl* b = ok->gameObject()->GetComponent<WindowButtonCtrl>()) b->Run();
        return true;
    }
    if (SceneItemBaseCtrl* unit = target->GetComponent<SceneItemBaseCtrl>()) {
        // "TAP HERE!": the armed artillery goes there, then the tap.
        const glm::vec3 at = unit->transform()->position();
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
        if (ItemButtonCtrl* item = target->GetComponent<ItemButtonCtrl>())
            if (const Data::SceneItemData* d = item->GetItemData(); d && d->dragAndDrop && item->itemId != 76) _pendingDrop = 8;
    }
    return true;
}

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

void BattleAutopilot::_Act() {
    SceneController* sc = SceneController::instance.Get();
    GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get();
    eng::GameObject* bar = hud ? hud->battleBar() : nullptr;
    if (!sc || !bar) return;
    // Enemy gas: masks first.
    if (sc->isGasAttackEnemy && !sc->isMaskActivatedUser && _Press("ButtonMask")) return;
    // Send waiting squads on once a trench holds a few, as a player would.
    if (StageItemBaseCtrl* s = sc->stage.Get())
        if (eng::GameObject* trenches = hud->TrenchActionButtonsContainer.Get())
            for (eng::Transform* c : trenches->transform()->children()) {
                TrenchActionButtonCtrl* t = c->gameObject()->GetComponent<TrenchActionButtonCtrl>();
                if (!t || t->isHolding) continue;
                if (s->GetUnitsCount(t->trenchIndex) >= 6 || _rng.Range(0, 8) == 0) {
                    if (eng::Transform* move = c->Find("Container/MoveAllButton"))
                        if (eng::Button* b = move->gameObject()->GetComponent<eng::Button>()) {
                            b->Press();
                            ++presses;
                        }
                    return;
                }
            }
    // A unit button that is ready and affordable; walking units only (no drags).
    std::vector<ItemButtonCtrl*> usable;
    for (eng::Transform* c : bar->transform()->children()) {
        ItemButtonCtrl* b = c->gameObject()->GetComponent<ItemButtonCtrl>();
        if (!b || !b->IsUsable()) continue;
        const Data::SceneItemData* d = b->GetItemData();
        if (!d || d->dragAndDrop || !d->isWalkable) continue;
        usable.push_back(b);
    }
    if (usable.empty()) return;
    ItemButtonCtrl* pick = usable[size_t(_rng.Range(0, int(usable.size())))];
    _Press(pick->gameObject()->name);
}

// ---- the driver ----
namespace BattlePlayDriver {

namespace {
int g_exitCode = 0;
std::string g_outcome;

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
            if (_afterEnd >= 2.0f) eng::Engine::Quit();
            return;
        }
        if (sc->warEnded) return _Finish(*sc, sc->warPassed ? "victory" : "defeat", 0);
        if (!sc->stage) return _Finish(*sc, "undecided", 1, "the stage is gone");
        if (sc->battleStarted && float(sc->BattleFrame()) / 64.0f > undecidedSeconds) _Finish(*sc, "undecided", 1);
    }

private:
    std::string _Label() const { return number > 0 ? kind + " " + std::to_string(number) : kind; }

    void _Load(SceneController& sc) {
        _loaded = true;
        sc.battleSeed = seed;
        sc.battleLogDir = dataDir;
        Items* items = Items::instance;
        if (kind == "custom") {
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
            bool listed = false;
            if (list)
                for (int id : list->GetItems()) listed = listed || id == number;
            if (!boss || !listed) return _Refuse(sc, "no such boss");
            const int level = Utils::GetBossLevel(number);
            const auto& levels = items->GetBossLevels();
            if (level >= 1 && size_t(level) <= levels.size()) {
                const int need = boss->levelUnlocks.Get(levels[size_t(level - 1)].itemId, 0);
                const int rank = LocalStore::instance ? LocalStore::instance->storeData.currentRank : 0;
                if (rank < need) return _Refuse(sc, "locked: rank " + std::to_string(need) + " needed");
            }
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
            _waitingForMatch = true;
            return;
        }
        _Begin(sc);
    }

    void _Begin(SceneController& sc) {
        if (!sc.stage) return _Refuse(sc, "the battle did not load");
        if (autopilot) {
            BattleAutopilot* a = gameObject()->AddComponent<BattleAutopilot>();
            a->seed = seed;
        }
    }

    void _Refuse(SceneController& sc, const std::string& why) { _Finish(sc, "refused", 1, why); }

    void _Finish(SceneController& sc, const std::string& result, int code, const std::string& why = "") {
        if (_done) return;
        _done = true;
        g_exitCode = code;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.1f", double(sc.BattleFrame()) / 64.0);
        char hash[32];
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
const char* Outcome() { return g_outcome.c_str(); }

void Start(const std::string& kind, int number, bool autopilot, uint64_t seed, const std::string& dataDir) {
    g_exitCode = 0;
    g_outcome.clear();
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
