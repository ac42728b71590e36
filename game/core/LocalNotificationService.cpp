/*
 * Emulates a notification tray with a JSON file that is read afresh on each operation; nothing is
 * cached in memory. Changes follow one path: load the whole document, edit it and save it back. An
 * empty SchedulePath is the shared signal that there is no data folder, and the public calls that
 * use the schedule test it first. A channel has to be registered before SendNotification accepts
 * it, and delivery is not an event: CheckStatus derives it by comparing the fire time with the
 * clock.
 */
#include "core/LocalNotificationService.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/settings.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

Json EmptySchedule() {
    Json j;
    j["nextId"] = 0;
    j["channels"] = Json::array();
    j["notifications"] = Json::array();
    return j;
}

// The stored schedule, or an empty one when missing or unreadable.
Json Load() {
    std::string path = LocalNotificationService::SchedulePath();
    if (path.empty()) return EmptySchedule();
    std::ifstream in(path, std::ios::binary);
    if (!in) return EmptySchedule();
    std::stringstream text;
    text << in.rdbuf();
    Json j = Json::parse(text.str(), nullptr, false);
    // Checks the three top-level members here so callers can index them without further tests.
    // Entries inside the arrays are not checked, which is why readers go through Str, Int and Bool
    // or test the type themselves.
    if (j.is_discarded() || !j.is_object() || !j.contains("nextId") || !j["nextId"].is_number_integer() ||
        !j.contains("channels") || !j["channels"].is_array() || !j.contains("notifications") ||
        !j["notifications"].is_array()) {
        eng::Log::Warning("notifications: unreadable schedule; starting an empty one");
        return EmptySchedule();
    }
    return j;
}

bool Save(const Json& j) {
    std::string path = LocalNotificationService::SchedulePath();
    if (path.empty()) return false;
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        // The replace handler writes invalid UTF-8 as the replacement character; the default
        // handler would throw.
        out << j.dump(1, '\t', false, Json::error_handler_t::replace);
        out.flush();
        if (!out) return false;
    }
    // The stream is closed by the end of the block above, so the rename moves a finished file.
    // With ec a failure is returned as false instead of thrown.
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

std::string Str(const Json& j, const char* key) {
    // On a value that is not an object, find returns end(), so a stray array element reads as
    // empty text.
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int Int(const Json& j, const char* key, int def) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int>() : def;
}

bool Bool(const Json& j, const char* key, bool def) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : def;
}

} // namespace

std::string LocalNotificationService::SchedulePath() {
    if (!eng::Engine::IsInitialized() || eng::Engine::Config().dataDir.empty()) return {};
    return (fs::path(eng::Engine::Config().dataDir) / FileName).string();
}

bool LocalNotificationService::RegisterChannel(const NotificationChannel& c) {
    // An empty id is refused because Str also gives empty text for entries with no id, and those
    // would match.
    if (SchedulePath().empty() || c.id.empty()) return false;
    Json j = Load();
    Json entry;
    entry["id"] = c.id;
    entry["name"] = c.name;
    entry["description"] = c.description;
    entry["importance"] = c.importance;
    entry["lockScreenVisibility"] = c.lockScreenVisibility;
    entry["canBypassDnd"] = c.canBypassDnd;
    entry["canShowBadge"] = c.canShowBadge;
    entry["enableLights"] = c.enableLights;
    entry["enableVibration"] = c.enableVibration;
    bool replaced = false;
    // Replacing an entry with the same id lets the game register its channel at each start without
    // piling up copies.
    for (auto& existing : j["channels"])
        if (Str(existing, "id") == c.id) {
            existing = entry;
            replaced = true;
        }
    if (!replaced) j["channels"].push_back(entry);
    return Save(j);
}

int LocalNotificationService::SendNotification(const LocalNotification& n, std::string_view channelId) {
    if (SchedulePath().empty()) return -1;
    Json j = Load();
    bool channelKnown = false;
    for (auto& c : j["channels"]) channelKnown = channelKnown || Str(c, "id") == channelId;
    if (!channelKnown) return -1;
    int id = j["nextId"].get<int>();
    // Callers take negative numbers as failure, so one is not handed out.
    if (id < 0) return -1;
    Json entry;
    entry["id"] = id;
    entry["channel"] = std::string(channelId);
    entry["title"] = n.title;
    entry["text"] = n.text;
    entry["smallIcon"] = n.smallIcon;
    entry["largeIcon"] = n.largeIcon;
    entry["fireTime"] = n.fireTime.ToString();
    j["notifications"].push_back(entry);
    // Saved together with the entry: with nextId 4 the call returns 4 and stores 5. Cancel does
    // not lower it, so a removed number is not given out again.
    j["nextId"] = id + 1;
    return Save(j) ? id : -1;
}

NotificationStatus LocalNotificationService::CheckStatus(int id) {
    if (SchedulePath().empty()) return NotificationStatus::Unavailable;
    for (auto& s : All()) {
        if (s.id != id) continue;
        // A fire time equal to now counts as delivered.
        return s.notification.fireTime > eng::DateTime::Now() ? NotificationStatus::Scheduled
                                                              : NotificationStatus::Delivered;
    }
    return NotificationStatus::Unknown;
}

void LocalNotificationService::Cancel(int id) {
    if (SchedulePath().empty()) return;
    Json j = Load();
    auto& list = j["notifications"];
    size_t before = list.size();
    for (auto it = list.begin(); it != list.end();) {
        if (it->contains("id") && (*it)["id"].is_number_integer() && (*it)["id"].get<int>() == id) it = list.erase(it);
        else ++it;
    }
    if (list.size() != before) Save(j);
}

std::optional<int> LocalNotificationService::OpenedFromNotification() {
    auto text = eng::Settings::Get(OpenedSetting);
    if (!text) return std::nullopt;
    int id = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), id);
    // The whole text has to be a number: "12" gives 12, while "12a" and " 12" give nothing.
    if (ec != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return id;
}

std::vector<ScheduledNotification> LocalNotificationService::All() {
    std::vector<ScheduledNotification> out;
    if (SchedulePath().empty()) return out;
    Json j = Load();
    for (auto& e : j["notifications"]) {
        if (!e.is_object() || !e.contains("id") || !e["id"].is_number_integer()) continue;
        auto fire = eng::DateTime::Parse(Str(e, "fireTime"));
        // An entry whose time cannot be parsed is left out, so CheckStatus reports its identifier
        // as Unknown.
        if (!fire) continue;
        ScheduledNotification s;
        s.id = e["id"].get<int>();
        s.channel = Str(e, "channel");
        s.notification = {Str(e, "title"), Str(e, "text"), Str(e, "smallIcon"), Str(e, "largeIcon"), *fire};
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<NotificationChannel> LocalNotificationService::Channels() {
    std::vector<NotificationChannel> out;
    if (SchedulePath().empty()) return out;
    Json j = Load();
    for (auto& c : j["channels"]) {
        if (!c.is_object()) continue;
        NotificationChannel ch;
        ch.id = Str(c, "id");
        ch.name = Str(c, "name");
        ch.description = Str(c, "description");
        // The fallbacks from here on match the defaults of NotificationChannel.
        ch.importance = Int(c, "importance", 3);
        ch.lockScreenVisibility = Int(c, "lockScreenVisibility", 0);
        ch.canBypassDnd = Bool(c, "canBypassDnd", false);
        ch.canShowBadge = Bool(c, "canShowBadge", false);
        ch.enableLights = Bool(c, "enableLights", false);
        ch.enableVibration = Bool(c, "enableVibration", false);
        out.push_back(std::move(ch));
    }
    return out;
}
