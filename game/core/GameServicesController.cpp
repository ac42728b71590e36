/*
 * Keeps sign-in and cloud state and turns bursts of save requests into a single delayed upload
 * call. The cloud flag set by OnKeyValueStoreInitialised gates SyncLoad and SyncUpload, so that
 * step has to succeed before a save document reaches LocalStore. SaveGameProgress restarts one
 * routine, which after its wait calls SyncUpload and PostAllLeaderBoards in that order.
 */
#include "core/GameServicesController.h"

#include "core/LocalStore.h"
#include "core/Utils.h"
#include "engine/core/log.h"

eng::Handle<GameServicesController> GameServicesController::instance;

const eng::FieldTable& GameServicesController::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<GameServicesController>();
    return table;
}
PARKHAVEN_COMPONENT(GameServicesController);

void GameServicesController::Awake() {
    if (instance) return;
    instance = this;
    // Marks the owner, so destroying a later duplicate leaves the shared handle alone.
    _isInstance = true;
    if (!transform()->parent()) eng::GameObject::DontDestroyOnLoad(gameObject());
}

void GameServicesController::OnDestroy() {
    if (_isInstance && instance.Get() == this) instance.Reset();
}

void GameServicesController::Init(std::function<void(bool)>) { eng::Log::Info("GameServices: Init"); }

void GameServicesController::Logout(std::function<void()> callback) {
    if (connectionStatus != ConnectionStatus::CONNECTED) return;
    // Set before the callback runs, so a callback that reads the status already sees
    // NOT_CONNECTED.
    connectionStatus = ConnectionStatus::NOT_CONNECTED;
    if (callback) callback();
}

void GameServicesController::PostToLeaderboard(long) {}
void GameServicesController::ShowLeaderboardUI(std::string_view) {}
void GameServicesController::PostAllLeaderBoards() { ++postAllLeaderBoardsCount; }
void GameServicesController::SyncWithCloud() {}

void GameServicesController::OnKeyValueStoreInitialised(bool success) {
    if (!success) {
        eng::Log::Info("CloudServices.NotInitialised !");
        return;
    }
    eng::Log::Info("CloudServices.Initialised !");
    isCloudInitialized = true;
}

int GameServicesController::GetMissionWinsFromData(std::string_view data) {
    auto doc = Utils::Json::parse(data, nullptr, false);
    if (doc.is_discarded()) return 0;
    return Utils::GetInt(&doc, {"campaign_wins"}, 0);
}

void GameServicesController::SyncLoad(std::string_view data) {
    if (!isCloudInitialized) return;
    eng::Log::Info("SyncLoad");
    auto doc = Utils::Json::parse(data, nullptr, false);
    // A cloud text that is not a JSON object is not a save document.
    if (doc.is_discarded() || !doc.is_object()) return;
    if (LocalStore::instance) LocalStore::instance->SetUserDataFromOldData(doc);
}

void GameServicesController::SyncUpload() {
    // Counted before the cloud check, so calls made while the cloud is not ready are included.
    ++syncUploadCount;
    if (!isCloudInitialized) return;
    eng::Log::Info("SyncUpload");
}

void GameServicesController::SaveGameProgress() {
    // Stopping the pending routine restarts the wait: calls at 0.00, 0.05 and 0.08 s give one
    // upload at about 0.18 s.
    StopRoutine(_saveRoutine);
    _saveRoutine = StartRoutine(_SaveGameProgress());
}

eng::Routine GameServicesController::_SaveGameProgress() {
    co_await eng::WaitForSeconds{saveDelaySeconds};
    SyncUpload();
    PostAllLeaderBoards();
}
