/*
 * Drives start-up from the loader scene to the main scene as a chain in which each stage starts
 * the next. Awake starts the content load, its success callback builds the profile store, and that
 * store's callback loads or enters the main scene, where SceneController takes over. The stages
 * share the progress value and the process-wide flags, which outlive a single Main object. A
 * content error breaks the chain and ends the run. The small loader components at the end take no
 * part in this sequence.
 */
#include "core/Main.h"

#include <cmath>

#include "core/LocalStore.h"
#include "core/RemoteConfig.h"
#include "core/SceneController.h"
#include "data/Items.h"
#include "engine/core/boot_phases.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/templates/assets.h"
#include "engine/ui/text.h"
#include "ui/ProgressPanelCtrl.h"
#include "ui/UIController.h"
#include "ui/WindowController.h"

eng::Handle<Main> Main::instance;
eng::Handle<RemoteSettingsController> RemoteSettingsController::instance;

namespace {
constexpr const char* kMainScene = "MainScene";

// Having no active scene counts as not being in the main scene, so progress is still shown then.
bool MainSceneActive() {
    eng::Scene* s = eng::SceneManager::GetActiveScene();
    return s && s->name() == kMainScene;
}
} // namespace

const eng::FieldTable& Main::Fields() {
    static const eng::FieldTable table =
        eng::FieldsOf<Main>().Add("ProgressPanel", &Main::ProgressPanel).Add("dataFolder", &Main::dataFolder);
    return table;
}
PARKHAVEN_COMPONENT(Main);

// Constructor and destructor are defined here because the header only forward-declares Items,
// LocalStore and RemoteConfig, and the unique_ptr members need the complete types to delete them.
Main::Main() = default;
Main::~Main() = default;

// Clears static state only. Progress history and loadError belong to each Main object, and a
// scripted randomSource stays in place.
void Main::ResetProcessState() {
    created = false;
    appLoaded = false;
    nativeMessageWindowShow = false;
    instance.Reset();
}

float Main::_Random(float min, float max) const {
    if (randomSource) return randomSource(min, max);
    return eng::Random::Global().Range(min, max);
}

void Main::Awake() {
    if (!created) {
        instance = this;
        eng::GameObject::DontDestroyOnLoad(gameObject());
        created = true;
    }
    // A second loader entered in the same process does nothing more.
    if (appLoaded) return;

    SetProgress(0.1f);
    _items = std::make_unique<Items>();
    eng::Engine::targetFrameRate = 60;
    eng::Engine::sleepTimeout = -1; // never sleep
    // Set before the load starts, not when it ends, so another Main that wakes in the meantime
    // already stops at the check above.
    appLoaded = true;
    const std::string folder = dataFolder.empty() ? eng::Assets::Root() : dataFolder;
    _items->LoadConfigs(
        this, folder, [this] { _OnItemsLoaded(); },
        [this](const std::string& error) {
            // The bar stays at 10 %; say why instead of hanging silently.
            loadError = error;
            eng::Log::Error("Content could not be loaded: " + error);
            if (ProgressPanelCtrl* bar = ProgressPanel.Get()) bar->SetText("Content error: " + error);
            // Nothing can follow: end the run (the executable exits 2) rather
            // than wait on a loader that never finishes.
            eng::Engine::Quit();
        });
}

void Main::OnDestroy() {
    // A second Main that was never registered must not clear the handle of the one that was.
    if (instance.Get() == this) instance.Reset();
}

void Main::_OnItemsLoaded() {
    eng::Log::Info("Items loaded");
    SetProgress(0.3f);
    eng::BootPhases::Scope phase("profile");
    if (!_remoteConfig) _remoteConfig = std::make_unique<RemoteConfig>();
    // _OnProfileReady does not use _localStore, so it works even when the callback runs inside the
    // constructor, before this assignment is done.
    _localStore = std::make_unique<LocalStore>([this] { _OnProfileReady(); });
}

void Main::_OnProfileReady() {
    if (!MainSceneActive()) StartRoutine(_LoadMainScene());
    else OnLoadedMainScene();
}

void Main::SetProgress(float value) {
    if (MainSceneActive()) return;
    progress = value;
    progressHistory.push_back(value);
    // Rounded to the nearest percent: 0.456 is logged as 46%, where plain truncation would give
    // 45%.
    eng::Log::Info("Loading progress: " + std::to_string(int(std::lround(value * 100.0f))) + "%");
    if (ProgressPanelCtrl* bar = ProgressPanel.Get()) bar->SetProgress(value, false);
}

eng::Routine Main::_LoadMainScene() {
    _asyncLoad = eng::SceneManager::LoadSceneAsync(kMainScene);
    if (!_asyncLoad) {
        eng::Log::Error("MainScene is not registered");
        co_return;
    }
    // Held back before the first wait, so the scene cannot take over while the bar still has steps
    // to show.
    _asyncLoad->allowSceneActivation = false;
    SetProgress(_Random(0.4f, 0.6f));
    while (_asyncLoad->progress < 0.9f) co_await eng::NextFrame{};
    // The three ranges meet at their ends, so the bar only moves forward: draws of 0.55, 0.62 and
    // 0.85, for example, follow the earlier 0.3.
    SetProgress(_Random(0.6f, 0.7f));
    co_await eng::WaitForSeconds{0.1f};
    SetProgress(_Random(0.7f, 0.9f));
    _asyncLoad->allowSceneActivation = true;
    // Looks Main up through its handle instead of capturing `this`, so a Main destroyed before
    // completion is simply skipped.
    _asyncLoad->OnCompleted([] {
        if (Main* m = Main::instance.Get()) m->OnLoadedMainScene();
    });
}

void Main::OnLoadedMainScene() { StartRoutine(_OnLoadedMainScene()); }

eng::Routine Main::_OnLoadedMainScene() {
    // SceneController registers itself in its Awake, so the lookup waits until the frame's end to
    // give the new scene time to wake.
    co_await eng::EndOfFrame{};
    if (SceneController* sc = SceneController::instance.Get()) sc->Init();
    else eng::Log::Error("MainScene has no SceneController");
}

void Main::Restart(bool reset) {
    // The wipe comes first, so the menu shown below opens on the fresh profile. Each of the three
    // steps is skipped when its object does not exist.
    if (reset && LocalStore::instance) LocalStore::instance->ResetLocalStore();
    if (WindowController* wc = WindowController::instance.Get()) wc->CloseAllWindows();
    if (UIController* ui = UIController::instance.Get()) ui->ShowMainMenuWindow();
}

void Main::OnMessagePopupComplete(int) {
    nativeMessageWindowShow = false;
    Restart(false);
}

// ---- small loader components ----
void NextLevel::LoadNextScene() {
    // Scenes are known by name here; the next one after the loader is the main scene.
    eng::Scene* s = eng::SceneManager::GetActiveScene();
    // Toggles between the two scenes: the main scene leads to the loader, and anything else,
    // including no active scene, leads to the main scene.
    eng::SceneManager::LoadScene(s && s->name() == kMainScene ? "LoaderScene" : kMainScene);
}
void NextLevel::LoadMainMenu() { eng::SceneManager::LoadScene("LoaderScene"); }
void NextLevel::QuitWindow() { eng::Engine::Quit(); }

void TT::Start() {
    eng::Text* t = label.Get();
    if (!t) t = GetComponent<eng::Text>();
    if (!t) return;
    // Works on a copy, so the label on screen keeps its line breaks.
    std::string line = t->text;
    std::erase_if(line, [](char c) { return c == '\n' || c == '\r'; });
    eng::Log::Info(line);
}
const eng::FieldTable& TT::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<TT>().Add("label", &TT::label);
    return table;
}
PARKHAVEN_COMPONENT(TT);
PARKHAVEN_COMPONENT(Store);

void RemoteSettingsController::Awake() { instance = this; }
void RemoteSettingsController::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}
const eng::FieldTable& RemoteSettingsController::Fields() {
    static const eng::FieldTable table =
        eng::FieldsOf<RemoteSettingsController>().Add("camZoom", &RemoteSettingsController::camZoom);
    return table;
}
PARKHAVEN_COMPONENT(RemoteSettingsController);
