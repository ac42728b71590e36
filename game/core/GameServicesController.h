#pragma once
// Game services (sign-in, leaderboards, cloud key-value sync). No provider is
// connected in this game, so the controller only keeps its state: the
// connection status starts at CONNECTING and nothing moves it to CONNECTED;
// leaderboard operations do nothing; uploads are logged and dropped.
//
// The first controller becomes `instance` and survives scene changes; a
// later one does nothing. Callbacks run on the main thread.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/templates/fields.h"

class GameServicesController : public eng::Component {
public:
    enum class ConnectionStatus { CONNECTING = 0, NOT_CONNECTED = 1, CONNECTED = 2 };

    static eng::Handle<GameServicesController> instance;

    ConnectionStatus connectionStatus = ConnectionStatus::CONNECTING;
    bool isCloudInitialized = false;
    std::string gameProgressKey = "game_save_data";
    static constexpr float saveDelaySeconds = 0.1f;

    // Logs "GameServices: Init". Without a provider there is no sign-in to
    // report, so the callback is not called (as on a device whose provider
    // never answers).
    void Init(std::function<void(bool)> callback);
    // CONNECTED -> NOT_CONNECTED and the callback; otherwise nothing.
    void Logout(std::function<void()> callback);
    void PostToLeaderboard(long newScore);
    void ShowLeaderboardUI(std::string_view globalId);
    void PostAllLeaderBoards();
    void SyncWithCloud();
    void OnKeyValueStoreInitialised(bool success);
    // "campaign_wins" of a JSON text, 0 when missing or unreadable.
    static int GetMissionWinsFromData(std::string_view data);
    // With the cloud ready: applies an old-format save document to the profile.
    void SyncLoad(std::string_view data);
    // With the cloud ready: logs "SyncUpload"; nothing is uploaded.
    void SyncUpload();
    // Collapses calls within 0.1 s of game time into one upload and one
    // leaderboard post, 0.1 s after the last call.
    void SaveGameProgress();

    // Counters of the calls the delayed save makes (what a provider would receive).
    int syncUploadCount = 0;
    int postAllLeaderBoardsCount = 0;

    void Awake() override;
    void OnDestroy() override;

    static const eng::FieldTable& Fields();

private:
    eng::Routine _SaveGameProgress();
    eng::RoutineHandle _saveRoutine;
    bool _isInstance = false;
};
