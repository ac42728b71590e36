/*
 * Plays app starts at chosen times and checks what the notification service holds afterwards. Each
 * RunStart creates a controller, schedules the three sample records and destroys it again, so only
 * the preference store and the service's schedule carry over between starts. Tests move time by
 * assigning to now, then compare the identifiers in the store with the entries in the schedule. A
 * stored value of 0 or more is an identifier, -1 means nothing is stored, and -2 marks a record
 * that is finished for good.
 */
#include "core/AnalyticsController.h"
#include "core/LocalNotificationController.h"
#include "core/LocalNotificationService.h"
#include "data/WorldData.h"
#include "ServicesFixture.h"

namespace {

// The meaning of time depends on the flags. For lapse and from-install records it is minutes,
// counted from this start or from the install; otherwise it is a clock time written as
// hours.minutes, and day counts the days ahead.
Data::LocalNotificationData Record(int id, bool lapse, bool fromInstall, float time, int day, const char* event) {
    Data::LocalNotificationData r;
    r.itemId = id;
    r.isLapseNotification = lapse;
    r.isTimeFromInstall = fromInstall;
    r.time = time;
    r.day = day;
    r.name = "Title " + std::to_string(id);
    r.description = "Text " + std::to_string(id);
    r.analyticsEventName = std::string(event);
    return r;
}

struct NotificationsTest : ServicesFixture {
    // 2024-05-10 08:00 on the local clock.
    eng::DateTime start = eng::DateTime::FromParts(2024, 5, 10, 8, 0, 0);
    // The clock override reads this member on every call, so assigning to it moves the whole test
    // to another time.
    eng::DateTime now = start;
    std::vector<Data::LocalNotificationData> records = {
        Record(701, true, false, 1440, -1, "lapse_opened"),   // a day after the latest start
        Record(702, false, true, 60, -1, "install_opened"),   // an hour after install
        Record(703, false, false, 18.3f, 2, "clock_opened"),  // in two days at 18:30
    };

    void SetUp() override {
        ServicesFixture::SetUp();
        __Config::env = Data::ENVIRONMENT::PRODUCTION;
        // Now() adds the machine's offset to the override's UTC; undo it so
        // `now` is what the local clock reads.
        eng::DateTime::SetClockOverride([this] { return eng::DateTime(now.Ticks(), eng::DateTimeKind::Utc); });
        // On a machine at UTC+2 the first override returns 08:00 as UTC, Now() reads 10:00 and the
        // offset is two hours. The second override then returns 06:00 as UTC, so Now() reads 08:00
        // as wanted.
        int64_t offset = eng::DateTime::Now().Ticks() - eng::DateTime::UtcNow().Ticks();
        eng::DateTime::SetClockOverride([this, offset] { return eng::DateTime(now.Ticks() - offset, eng::DateTimeKind::Utc); });
        MakeStore();
    }
    // Destroying the controller matters: the next call must work from stored state alone, as a
    // fresh process would.
    void RunStart() {
        auto* c = Spawn<LocalNotificationController>("Notifications");
        c->ScheduleAll(records);
        eng::GameObject::DestroyImmediate(c->gameObject());
    }
    static int Stored(int itemId) { return LocalStore::GetDataInt(LocalNotificationController::Key(itemId), -1); }
    // Gives nullopt when the service no longer knows the identifier. The tests that dereference
    // the result check first that an identifier was stored.
    static std::optional<ScheduledNotification> Scheduled(int id) {
        for (auto& s : LocalNotificationService::All())
            if (s.id == id) return s;
        return std::nullopt;
    }
};

TEST_F(NotificationsTest, FirstStartSendsOneOfEachKindAtItsTime) {
    RunStart();
    auto all = LocalNotificationService::All();
    ASSERT_EQ(all.size(), 3u);
    ASSERT_GE(Stored(701), 0);
    ASSERT_GE(Stored(702), 0);
    ASSERT_GE(Stored(703), 0);
    // 1440 minutes are 86400 s, so the reminder fires at 08:00 the next day.
    EXPECT_EQ(Scheduled(Stored(701))->notification.fireTime, start.AddSeconds(1440 * 60));
    EXPECT_EQ(Scheduled(Stored(702))->notification.fireTime, start.AddSeconds(60 * 60));
    // Two days after 10 May is 12 May, and 18.3 reads as 18:30, not as 18 hours and 18 minutes.
    EXPECT_EQ(Scheduled(Stored(703))->notification.fireTime, eng::DateTime::FromParts(2024, 5, 12, 18, 30, 0));
    auto n = Scheduled(Stored(702))->notification;
    EXPECT_EQ(n.title, "Title 702");
    EXPECT_EQ(n.text, "Text 702");
    EXPECT_EQ(n.smallIcon, "notif_icon_small");
    EXPECT_EQ(n.largeIcon, "notif_icon_large");
    EXPECT_EQ(Scheduled(Stored(702))->channel, "notification_channel");
    auto channels = LocalNotificationService::Channels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].name, "Local Notification");
    EXPECT_EQ(channels[0].description, "Generic notifications");
    EXPECT_EQ(channels[0].importance, 4);
    EXPECT_FALSE(channels[0].enableVibration || channels[0].enableLights || channels[0].canShowBadge ||
                 channels[0].canBypassDnd);
    EXPECT_TRUE(Logged("local notification registered: install_opened"));
}

TEST_F(NotificationsTest, SecondStartReplacesOnlyTheLapseReminder) {
    RunStart();
    int lapse = Stored(701), install = Stored(702), clock = Stored(703);
    // Before the install reminder at 09:00, so all three are still pending. Only the lapse
    // reminder counts from the latest start and must move, to 08:30 the next day.
    now = start.AddSeconds(30 * 60); // half an hour later, nothing has fired
    RunStart();
    EXPECT_NE(Stored(701), lapse) << "a new identifier for the new reminder";
    EXPECT_FALSE(Scheduled(lapse).has_value()) << "the old reminder was cancelled";
    EXPECT_EQ(Scheduled(Stored(701))->notification.fireTime, now.AddSeconds(1440 * 60));
    EXPECT_EQ(Stored(702), install);
    EXPECT_EQ(Stored(703), clock);
    EXPECT_EQ(LocalNotificationService::All().size(), 3u) << "nothing else was sent again";
}

TEST_F(NotificationsTest, DeliveredNotificationIsClearedAndNeverSentAgain) {
    RunStart();
    int install = Stored(702);
    // 10:00 is an hour past the install reminder's time, while the other two are still ahead.
    now = start.AddSeconds(2 * 3600); // the from-install one has fired
    EXPECT_EQ(LocalNotificationService::CheckStatus(install), NotificationStatus::Delivered);
    RunStart();
    // The marker replaces the identifier. Resetting to -1 instead would make the next start
    // schedule the notification again.
    EXPECT_EQ(Stored(702), -2);
    EXPECT_FALSE(Scheduled(install).has_value()) << "removed from the tray";
    now = start.AddSeconds(3 * 3600);
    RunStart();
    EXPECT_EQ(Stored(702), -2) << "once per install";
    for (auto& s : LocalNotificationService::All()) EXPECT_NE(s.notification.title, "Title 702");
}

TEST_F(NotificationsTest, ClockTimesReadAsHoursAndMinutes) {
    struct Case { float time; int hour, minute; };
    // The two decimals are the minutes, so 9.5 means 9:50 and 0.05 means five past midnight.
    // Values such as 18.3 and 23.59 have no exact float form, so cutting off instead of rounding
    // could lose a minute.
    for (Case c : {Case{9.5f, 9, 50}, Case{18.3f, 18, 30}, Case{18.30f, 18, 30}, Case{0.05f, 0, 5}, Case{23.59f, 23, 59},
                   Case{7.0f, 7, 0}}) {
        auto hm = LocalNotificationController::ClockTime(c.time);
        ASSERT_TRUE(hm.has_value()) << c.time;
        EXPECT_EQ(hm->first, c.hour) << c.time;
        EXPECT_EQ(hm->second, c.minute) << c.time;
    }
    // A negative value means no time, 24 is past the last hour, and 9.6 would be minute 60.
    for (float bad : {-1.0f, 24.0f, 9.6f})
        EXPECT_FALSE(LocalNotificationController::ClockTime(bad).has_value()) << bad;
}

TEST_F(NotificationsTest, ClockRecordWithoutATimeOfDayIsSkipped) {
    records = {Record(704, false, false, -1, -1, "never")};
    RunStart();
    EXPECT_EQ(Stored(704), -1);
    EXPECT_TRUE(LocalNotificationService::All().empty());
}

TEST_F(NotificationsTest, OpeningFromANotificationTracksItsRecordsEvent) {
    // The event can only be written if an analytics controller exists, and this one stays alive
    // through all the starts below.
    Spawn<AnalyticsController>("Analytics");
    RunStart();
    struct Case { int opened; bool tracked; };
    // The first case opens with the identifier stored for record 702. The second uses one that
    // belongs to no record, so no event may be tracked.
    for (Case c : {Case{Stored(702), true}, Case{9999, false}}) {
        std::filesystem::remove(dataDir / AnalyticsController::FileName);
        eng::Settings::Set(LocalNotificationService::OpenedSetting, std::to_string(c.opened));
        RunStart();
        std::string events = ReadFile(dataDir / AnalyticsController::FileName);
        EXPECT_EQ(events.find("install_opened") != std::string::npos, c.tracked) << c.opened;
        EXPECT_TRUE(Logged("from notif click: "));
    }
}

TEST_F(NotificationsTest, FailedSendStoresNothingAndIsTriedAgain) {
    // No writable schedule: every send fails.
    std::filesystem::create_directory(dataDir / LocalNotificationService::FileName);
    // A directory now sits where the schedule file belongs, so the file cannot be opened for
    // writing.
    RunStart();
    for (int id : {701, 702, 703}) EXPECT_EQ(Stored(id), -1) << "no negative identifier is ever stored";
    EXPECT_FALSE(Logged("local notification registered"));
    std::filesystem::remove(dataDir / LocalNotificationService::FileName);
    // Since the failed start stored nothing, all three records still count as new and are sent
    // now.
    RunStart();
    EXPECT_EQ(LocalNotificationService::All().size(), 3u);
}

TEST_F(NotificationsTest, IdentifierTheServiceLostCountsAsNotScheduled) {
    RunStart();
    int install = Stored(702);
    // Cancels in the service only, so the store still holds an identifier that no longer leads
    // anywhere.
    LocalNotificationService::Cancel(install); // e.g. the schedule was wiped
    EXPECT_EQ(LocalNotificationService::CheckStatus(install), NotificationStatus::Unknown);
    RunStart();
    EXPECT_GE(Stored(702), 0);
    EXPECT_NE(Stored(702), install);
    EXPECT_EQ(LocalNotificationService::CheckStatus(Stored(702)), NotificationStatus::Scheduled);
}

TEST_F(NotificationsTest, RegisteredMapHoldsPendingAndDoneRecords) {
    auto* c = Spawn<LocalNotificationController>();
    c->RegisterNotification(5, 701);
    c->UnRegisterNotification(702);
    // Negative numbers are reserved for the markers, so this call must leave 703 without a value.
    c->RegisterNotification(-7, 703); // ignored
    auto map = LocalNotificationController::GetRegisteredNotifications(records);
    // Record 703 is absent because nothing is stored for it. A finished record is listed as -2 but
    // does not count as registered, since nothing is pending for it.
    EXPECT_EQ(map, (std::map<int, int>{{701, 5}, {702, -2}}));
    EXPECT_TRUE(c->IsNotificationRegistered(701));
    EXPECT_FALSE(c->IsNotificationRegistered(702));
    EXPECT_FALSE(c->IsNotificationRegistered(703));
}

} // namespace

#include "core/Clipboard.h"
#include "core/LocalNotifCreator.h"

namespace {

TEST_F(NotificationsTest, CreatorEscapesTextForTheConfiguration) {
    EXPECT_EQ(LocalNotifCreator::Convert("Come back"), "Come%back");
    // The two bytes C3 A9 are one UTF-8 character, U+00E9, and become a single escape. Escaping
    // byte by byte would give two wrong ones.
    EXPECT_EQ(LocalNotifCreator::Convert("caf\xC3\xA9 time"), "caf\\u00e9%time");
    auto* go = eng::GameObject::Create("Creator");
    auto* field = go->AddComponent<eng::InputField>();
    auto* creator = go->AddComponent<LocalNotifCreator>();
    creator->InputField = field;
    field->SetText("Your car misses you");
    creator->OnClickConvertButton();
    EXPECT_EQ(Clipboard::GetText(), "Your%car%misses%you");
    EXPECT_TRUE(Logged("Your%car%misses%you"));
}

} // namespace
