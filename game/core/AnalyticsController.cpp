/*
 * Appends usage events to a local log, one JSON object per line. The first component to wake
 * claims the static instance. Track drops events in a development build and passes the rest to
 * AppendEvent, which opens, writes and closes the file within one call. AppendEvent is static,
 * needs no component and makes no check of the build itself.
 */
#include "core/AnalyticsController.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>

#include "config/__Config.h"
#include "engine/core/datetime.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

eng::Handle<AnalyticsController> AnalyticsController::instance;

const eng::FieldTable& AnalyticsController::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<AnalyticsController>();
    return table;
}
PARKHAVEN_COMPONENT(AnalyticsController);

void AnalyticsController::Awake() {
    if (instance) return;
    instance = this;
    // Remembers the claim, so that destroying a later duplicate leaves the live instance in place.
    _isInstance = true;
    if (!transform()->parent()) eng::GameObject::DontDestroyOnLoad(gameObject());
}

void AnalyticsController::OnDestroy() {
    if (_isInstance && instance.Get() == this) instance.Reset();
}

void AnalyticsController::Track(std::string_view eventName) {
    if (__Config::IsDevelopment()) return;
    AppendEvent(eventName);
}

std::string AnalyticsController::LogPath() {
    // Without a running engine or a data folder the path is empty, which AppendEvent turns into
    // false without a warning.
    if (!eng::Engine::IsInitialized() || eng::Engine::Config().dataDir.empty()) return {};
    return (std::filesystem::path(eng::Engine::Config().dataDir) / FileName).string();
}

bool AnalyticsController::AppendEvent(std::string_view eventName) {
    std::string path = LogPath();
    if (path.empty()) return false;
    // The cut counts bytes, so it can split a multi-byte character; the dump below then replaces
    // the broken tail.
    if (eventName.size() > MaxEventNameLength) eventName = eventName.substr(0, MaxEventNameLength);
    nlohmann::ordered_json line;
    line["time"] = eng::DateTime::UtcNow().ToString();
    // Replace, not throw, on a name that is not valid UTF-8.
    line["event"] = std::string(eventName);
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) {
        eng::Log::Warning("AnalyticsController: cannot write " + path);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose comes first in the expression so that the file is closed even after a short write,
    // and its own result counts because buffered data may fail only at that point.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}
