/*
 * Brings the stored state of each notification record into line with what the notification service
 * reports, then sends the records that are due for scheduling. Start leads to ScheduleAll, which
 * works from the values in LocalStore: it reports an opening click, registers the channel, sweeps
 * pending records and finally sends. The sweep writes its results to LocalStore and the sending
 * loop reads them back from there, so the sweep has to come first. The two RegisterNotification
 * overloads split the work: one sends and returns an identifier, the other stores it.
 */
#include "core/LocalNotificationController.h"

#include <cfenv>
#include <cmath>

#include "core/AnalyticsController.h"
#include "core/LocalNotificationService.h"
#include "core/LocalStore.h"
#include "data/Items.h"
#include "engine/core/log.h"

const eng::FieldTable& LocalNotificationController::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<LocalNotificationController>();
    return table;
}
PARKHAVEN_COMPONENT(LocalNotificationController);

void LocalNotificationController::Start() { ScheduleAll(); }

int LocalNotificationController::RegisterNotification(const std::string& title, const std::string& message,
                                                      const eng::DateTime& fireTime) {
    LocalNotification n;
    n.title = title;
    n.text = message;
    n.smallIcon = "notif_icon_small";
    n.largeIcon = "notif_icon_large";
    n.fireTime = fireTime;
    return LocalNotificationService::SendNotification(n, ChannelId);
}

void LocalNotificationController::RegisterNotification(int key, int notificationId) {
    if (key < 0) return;
    // Here key is the service's identifier and notificationId the record's item id, which names
    // the store entry.
    LocalStore::SetData(Key(notificationId), key);
}

std::map<int, int> LocalNotificationController::GetRegisteredNotifications() const {
    if (!Items::instance) return {};
    return GetRegisteredNotifications(Items::instance->GetAllLocalNotificationItems());
}

std::map<int, int> LocalNotificationController::GetRegisteredNotifications(
    const std::vector<Data::LocalNotificationData>& records) {
    std::map<int, int> out;
    for (auto& record : records) {
        int value = LocalStore::GetDataInt(Key(record.itemId), -1);
        // Entries holding -2 are included, so callers have to filter for pending ones.
        if (value != -1) out[record.itemId] = value;
    }
    return out;
}

void LocalNotificationController::UnRegisterNotification(int notificationId) {
    LocalStore::SetData(Key(notificationId), -2);
}

bool LocalNotificationController::IsNotificationRegistered(int notificationId) const {
    // False for both -1 and -2; a caller that must tell never scheduled from done reads the stored
    // value itself.
    return LocalStore::GetDataInt(Key(notificationId), -1) >= 0;
}

std::optional<std::pair<int, int>> LocalNotificationController::ClockTime(float time) {
    if (!std::isfinite(time)) return std::nullopt;
    double t = double(time);
    double hour = std::floor(t);
    // Read through the float's shortest decimal form so 18.3f is 18.30, not 18.2999.
    double fraction = std::round((t - hour) * 1e6) / 1e6;
    // For 18.3f the fraction comes out as 0.299999 and this gives 29.9999, which rounds to minute
    // 30. A time of 7.75 gives 75 and is rejected below.
    double minuteExact = fraction * 100.0;
    int saved = std::fegetround();
    // nearbyint follows the current rounding mode, so the mode is set for this call and then put
    // back. A time of 9.125 gives 12.5, which becomes minute 12.
    std::fesetround(FE_TONEAREST);
    double minute = std::nearbyint(minuteExact); // half to even
    std::fesetround(saved);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
    return std::make_pair(int(hour), int(minute));
}

std::optional<eng::DateTime> LocalNotificationController::FireTime(const Data::LocalNotificationData& record,
                                                                   const eng::DateTime& now) {
    // For these records time is a count of minutes: 90 means 5400 seconds from now.
    if (record.isLapseNotification || record.isTimeFromInstall) return now.AddSeconds(double(record.time) * 60.0);
    auto hm = ClockTime(record.time);
    if (!hm) return std::nullopt;
    eng::DateTime today =
        eng::DateTime::FromParts(now.Year(), now.Month(), now.Day(), hm->first, hm->second, 0, 0, now.Kind());
    return today.AddSeconds(double(record.day) * 86400.0);
}

void LocalNotificationController::ScheduleAll() {
    if (Items::instance) ScheduleAll(Items::instance->GetAllLocalNotificationItems());
}

void LocalNotificationController::ScheduleAll(const std::vector<Data::LocalNotificationData>& records) {
    auto find = [&records](int itemId) -> const Data::LocalNotificationData* {
        for (auto& r : records)
            if (r.itemId == itemId) return &r;
        return nullptr;
    };
    // A snapshot: the sweep below changes LocalStore but not this map.
    auto registered = GetRegisteredNotifications(records);

    if (auto opened = LocalNotificationService::OpenedFromNotification()) {
        eng::Log::Info("from notif click: " + std::to_string(*opened));
        for (auto& [itemId, stored] : registered) {
            if (stored != *opened) continue;
            auto* record = find(itemId);
            if (record && record->analyticsEventName && !record->analyticsEventName->empty() &&
                AnalyticsController::instance)
                AnalyticsController::instance->Track(*record->analyticsEventName);
            break;
        }
    }

    NotificationChannel channel;
    channel.id = ChannelId;
    channel.name = "Local Notification";
    channel.description = "Generic notifications";
    channel.importance = 4;
    channel.lockScreenVisibility = 0;
    // Has to precede the sends, since the service refuses a channel it does not know.
    LocalNotificationService::RegisterChannel(channel);

    for (auto& [itemId, stored] : registered) {
        if (stored < 0) continue; // done, or a value this game never stores
        auto* record = find(itemId);
        NotificationStatus status = LocalNotificationService::CheckStatus(stored);
        // A reminder still ahead is withdrawn so that the loop below can send it again with a full
        // delay counted from this start. An Unavailable status matches no branch and leaves the
        // stored identifier as it is.
        if (record && record->isLapseNotification && status == NotificationStatus::Scheduled) {
            LocalNotificationService::Cancel(stored);
            UnRegisterNotification(itemId);
        } else if (status == NotificationStatus::Delivered) {
            LocalNotificationService::Cancel(stored);
            UnRegisterNotification(itemId);
        } else if (status == NotificationStatus::Unknown) {
            // The service has lost it: schedule it again like a new one.
            LocalStore::SetData(Key(itemId), -1);
        }
    }

    const eng::DateTime now = eng::DateTime::Now();
    for (auto& record : records) {
        if (IsNotificationRegistered(record.itemId)) continue;
        int stored = LocalStore::GetDataInt(Key(record.itemId), -1);
        // One-time records go out only from -1, so -2 keeps a delivered one from repeating; lapse
        // reminders pass with -2 as well.
        if (!record.isLapseNotification && stored != -1) continue;
        auto fire = FireTime(record, now);
        if (!fire) {
            eng::Log::Warning("notification " + std::to_string(record.itemId) + ": time " +
                              std::to_string(record.time) + " is no time of day; skipped");
            continue;
        }
        int id = RegisterNotification(record.name, record.description, *fire);
        if (id >= 0) {
            eng::Log::Info("local notification registered: " + record.analyticsEventName.value_or(""));
            RegisterNotification(id, record.itemId);
        }
    }
}
