#pragma once
// Schedules the local notifications of the content's notification records
// once, when it starts in the main scene, and remembers per record whether
// its notification is pending or done under "ln_<item id>":
//   missing (-1)  never scheduled
//   0 or more     pending: the identifier the service gave it
//   -2            done: delivered, or a lapse reminder cancelled to be sent again
// Only identifiers >= 0 are ever stored: a failed send leaves the key as it
// was, so the record is tried again at the next start.
//
// Start, in order:
//   1. When the game was opened from a notification, the first record whose
//      stored identifier matches has its usage event tracked.
//   2. The channel "notification_channel" is registered.
//   3. Pending lapse reminders still scheduled are cancelled (-> -2); pending
//      records the service reports delivered are cancelled from the tray
//      (-> -2); pending records whose identifier the service does not know
//      count as not scheduled (-> missing).
//   4. Every record not pending is sent: lapse reminders at now + time
//      minutes at every start; from-install records at now + time minutes
//      and clock records at today + day days, time read as hours.minutes
//      (9.5 is 9:50, 18.3 is 18:30), both only when never scheduled.
// A clock record whose time gives no valid hour or minute is skipped (logged).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/datetime.h"
#include "engine/core/object.h"
#include "engine/templates/fields.h"

namespace Data {
struct LocalNotificationData;
}

class LocalNotificationController : public eng::Component {
public:
    static constexpr const char* ChannelId = "notification_channel";

    // Sends one notification (title, text, the two icons, fire time on the
    // local clock) on the channel; the service's identifier, negative on failure.
    int RegisterNotification(const std::string& title, const std::string& message, const eng::DateTime& fireTime);
    // Stores "ln_<notificationId>" = key; negative keys are not stored.
    void RegisterNotification(int key, int notificationId);
    // Record item id -> stored value, for every catalogue record whose key is set.
    std::map<int, int> GetRegisteredNotifications() const;
    void UnRegisterNotification(int notificationId);
    bool IsNotificationRegistered(int notificationId) const;

    // The whole start sequence on the catalogue's records (Start runs it once).
    void ScheduleAll();
    // The same on a given record list, in its order.
    void ScheduleAll(const std::vector<Data::LocalNotificationData>& records);
    static std::map<int, int> GetRegisteredNotifications(const std::vector<Data::LocalNotificationData>& records);

    static std::string Key(int itemId) { return "ln_" + std::to_string(itemId); }
    // Hour and minute of a clock record's time (hours.minutes, the minute
    // rounded half to even); nullopt outside 0..23 / 0..59.
    static std::optional<std::pair<int, int>> ClockTime(float time);
    // When a record would fire if scheduled at `now` (local); nullopt for a
    // clock record with no valid time.
    static std::optional<eng::DateTime> FireTime(const Data::LocalNotificationData& record, const eng::DateTime& now);

    void Start() override;

    static const eng::FieldTable& Fields();
};
