#pragma once
// The start-up object of the loader scene. When it wakes (once per process)
// it registers itself as `instance`, survives scene changes and runs the
// start-up sequence:
//   progress 10 %, content catalogue created, 60 frames per second, no screen
//   sleep, content load (routines hosted here) ->
//   "Items loaded", progress 30 %, profile store (and the energy settings) ->
//   "MainScene" loaded asynchronously with activation held back while the bar
//   moves in random steps (0.4-0.6, at 0.9 load progress 0.6-0.7, 0.1 s later
//   0.7-0.9), then activated ->
//   at the end of the frame in which the main scene loaded,
//   SceneController::Init.
// When the profile becomes ready while "MainScene" is already active, no
// scene is loaded and Init runs at the end of that frame.
//
// Main owns the catalogue, the profile store and the energy settings; they
// live for as long as Main (the whole run). Every progress value shown is
// logged ("Loading progress: 30%") and kept in `progressHistory` so runs and
// tests can follow the sequence.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/templates/fields.h"

class Items;
class LocalStore;
class ProgressPanelCtrl;
class RemoteConfig;

class Main : public eng::Component {
public:
    static eng::Handle<Main> instance;
    static inline bool created = false;
    static inline bool appLoaded = false;
    // Set while the native message dialog is up.
    static inline bool nativeMessageWindowShow = false;

    // The loader's bar; may be absent (only the bar is then missing).
    eng::Handle<ProgressPanelCtrl> ProgressPanel;
    // Read-only data folder the catalogue reads; empty: the assets root.
    std::string dataFolder;

    std::shared_ptr<eng::AsyncOperation> _asyncLoad;
    // The last value shown and every value shown, in order.
    float progress = 0.0f;
    std::vector<float> progressHistory;
    // The content error that stopped start-up, empty while none.
    std::string loadError;

    // Draws the random progress steps from [min, max]; the engine's random
    // source unless a test scripts it.
    static inline std::function<float(float min, float max)> randomSource;

    Main();
    ~Main() override;

    void Awake() override;
    void OnDestroy() override;

    // Shows a fraction 0..1 on the loader's bar; nothing once "MainScene" is active.
    void SetProgress(float progress);
    // Back to the hub without restarting the process; `reset` first wipes the
    // profile (a fresh one with the catalogue's initial counts).
    void Restart(bool reset);
    // Hand-over to the main scene: SceneController::Init at the end of this frame.
    void OnLoadedMainScene();
    void OnMessagePopupComplete(int state);
    // Empty handlers kept for the scene's controls.
    void OnClickSocialLogin() {}
    void OnApplicationPause(bool) {}

    eng::Routine _LoadMainScene();
    eng::Routine _OnLoadedMainScene();

    Items* items() const { return _items.get(); }
    LocalStore* localStore() const { return _localStore.get(); }
    RemoteConfig* remoteConfig() const { return _remoteConfig.get(); }

    // Tests only: forget that a sequence ran in this process.
    static void ResetProcessState();

    static const eng::FieldTable& Fields();

private:
    void _OnItemsLoaded();
    void _OnProfileReady();
    float _Random(float min, float max) const;

    std::unique_ptr<Items> _items;
    std::unique_ptr<LocalStore> _localStore;
    std::unique_ptr<RemoteConfig> _remoteConfig;
};

// Loader-scene components without game logic.
class NextLevel : public eng::Component {
public:
    void LoadNextScene();
    void LoadMainMenu();
    void QuitWindow();
};

namespace eng {
class Text;
}

// Writes its label's text to the log, line breaks removed, when it starts.
class TT : public eng::Component {
public:
    eng::Handle<eng::Text> label;
    void Start() override;
    static const eng::FieldTable& Fields();
};

// Kept for the scenes that carry it; no fields and no behaviour.
class Store : public eng::Component {};

class RemoteSettingsController : public eng::Component {
public:
    static eng::Handle<RemoteSettingsController> instance;
    float camZoom = 0.0f;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};
