#pragma once
// The device's local-notification service, as a stored schedule. A phone
// keeps scheduled notifications in its system tray; here they are kept in
// "notification_schedule.json" in the data folder, so the schedule and the
// states survive restarts exactly as the game expects:
//   scheduled  - the fire time (local clock) is still ahead
//   delivered  - the fire time has passed; it stays "in the tray" until
//                cancelled
//   unknown    - no notification with that identifier
//   unavailable- there is no data folder to keep a schedule in
// Identifiers are handed out from 0 upwards and never reused. A send fails
// (-1) without a data folder, on an unregistered channel, or when the
// schedule cannot be written. Writes go to a temporary file that replaces
// the schedule, so a crash leaves the old or the new one.
//
// The notification the game was opened from is the setting
// "opened_notification_id" (a desktop launcher sets
// PARKHAVEN_OPENED_NOTIFICATION_ID); none when unset or not a number.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/datetime.h"

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
    int lockScreenVisibility = 0;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    eng::DateTime fireTime; // local clock
};

struct ScheduledNotification {
    int id = -1;
    std::string channel;
    LocalNotification notification;
};

enum class NotificationStatus { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };

class LocalNotificationService {
public:
    static constexpr const char* FileName = "notification_schedule.json";
    static constexpr const char* OpenedSetting = "opened_notification_id";

    static bool RegisterChannel(const NotificationChannel& channel);
    // The new notification's identifier (>= 0), or -1 on failure.
    static int SendNotification(const LocalNotification& notification, std::string_view channelId);
    static NotificationStatus CheckStatus(int id);
    // Removes it from the schedule (and the tray); unknown ids are ignored.
    static void Cancel(int id);
    static std::optional<int> OpenedFromNotification();

    // What the schedule holds, in identifier order.
    static std::vector<ScheduledNotification> All();
    static std::vector<NotificationChannel> Channels();
    static std::string SchedulePath();
};
