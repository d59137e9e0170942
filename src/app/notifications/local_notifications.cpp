/*
 * Turns the app's loss of focus or quitting into a batch of scheduled device notifications, and
 * its return into their cancellation. The focus and quit hooks go through RefreshNotifications,
 * which compares the wish with a flag shared by all instances and then either cancels or builds
 * one list: fixed reminders first, then whatever the registered generators give. The platform
 * pointer is set on start and cleared on destruction, so the hooks test it first. Opened
 * notifications travel the other way, from the platform to analytics, by way of the JSON data
 * attached when they were scheduled.
 */
#include "app/notifications/local_notifications.h"

#include "kernel/analytics/analytics.h"
#include "platform/text/localization.h"
#include "server_client/model/user_model.h"

namespace Norvane::Core {
namespace {

using std::chrono::days, std::chrono::floor, std::chrono::hours;

constexpr hours kQuietUntil{8}, kQuietFrom{23};

/// Shared by every instance for the whole run.
struct NotificationsState {
    bool sent = false;
};

// Moves a time by whole hours and keeps its minutes and seconds. 03:20 gives 03:20 + 8h - 3h =
// 08:20 on the same day; 23:40 gives 23:40 + 24h + 8h - 23h = 08:40 on the next day. 08:00 and
// 22:59 stay as they are.
DateTime AfterQuietHours(DateTime date) {
    const hours hour = floor<hours>(date - floor<days>(date));
    if (hour < kQuietUntil) return date + kQuietUntil - hour;
    return hour >= kQuietFrom ? date + days(1) + kQuietUntil - hour : date;
}

// Gives the time of day without the date, so in the logs a reminder due in three days looks like
// one due today.
std::string TimeText(DateTime date) {
    const std::chrono::hh_mm_ss time(date - floor<days>(date));
    return fmt::format("{:02}:{:02}:{:02}", time.hours().count(), time.minutes().count(), time.seconds().count());
}

// The texts are looked up when the reminder is scheduled, so it keeps the language in use at that
// moment.
LocalNotification Reminder(const NotificationTexts& texts, DateTime time) {
    return {
        .title = Localize(texts.titleKey, "NATIVE"), .body = Localize(texts.tickerKey, "NATIVE"), .deliveryTime = time};
}

}  // namespace

void NotificationTexts::Fields(FieldList& field) {
    field("titleKey", titleKey);
    field("tickerKey", tickerKey);
    field("trackingType", trackingType);
}

void PlayNotification::Fields(FieldList& field) {
    field("daysWithoutPlaying", daysWithoutPlaying);
    // The base's Fields is not virtual and is hidden by this one, so without this call the text
    // keys and the tracking type would not be listed.
    NotificationTexts::Fields(field);
}

void WakeUpNotification::Fields(FieldList& field) {
    field("daysFromRegister", daysFromRegister);
    field("hour", hour);
    NotificationTexts::Fields(field);
}

PendingNotification::PendingNotification(std::string title, std::string subTitle, std::string tickerText,
                                         std::string trackingType, DateTime date, int dictionaryId, bool isInDictionary,
                                         std::string imageUrl)
    : title(std::move(title)),
      subTitle(std::move(subTitle)),
      tickerText(std::move(tickerText)),
      trackingType(std::move(trackingType)),
      dictionaryId(dictionaryId),
      date(AfterQuietHours(date)),
      isInDictionary(isInDictionary),
      imageUrl(std::move(imageUrl)) {}

// Delegates to the constructor above, so a delay passes through the quiet hours too: 10 seconds
// from 23:30:00 becomes 08:30:10 the next day.
PendingNotification::PendingNotification(std::string title, std::string subTitle, std::string tickerText,
                                         std::string trackingType, int delaySeconds, int dictionaryId,
                                         bool isInDictionary, std::string imageUrl)
    : PendingNotification(std::move(title), std::move(subTitle), std::move(tickerText), std::move(trackingType),
                          GetClock().LocalNow() + std::chrono::seconds(delaySeconds), dictionaryId, isInDictionary,
                          std::move(imageUrl)) {}

std::string PendingNotification::ToString() const {
    const std::chrono::year_month_day day(floor<days>(date));
    return fmt::format(
        R"({{"title":"{}","subTitle":"{}","tickerText":"{}","date":"{}-{:02}-{:02} {}","dictionaryId":"{}"}})", title,
        subTitle, tickerText, int(day.year()), unsigned(day.month()), unsigned(day.day()), TimeText(date),
        dictionaryId);
}

void LocalPushNotificationAnalytics::ReportClick(IAnalyticsProvider& analytics, const LocalNotification& notification) {
    EventParameters data;
    // Texts only: any flat value reads as one, and anything else leaves the parameters empty.
    if (const std::optional<Json> json = Json::TryParse(notification.data); json && json->IsFlatObject()) {
        FromJson(data, *json);
    }
    Log::Info("#LocalPush# Clicked en notification {} | {}", notification.title, data.empty() ? "" : notification.data);
    // AddGenerated writes this key. A click with an empty type is logged above but sends no event.
    if (const std::string type = data.Get("TrackingType"); !type.empty())
        analytics.SendEvent(DesignEvent(type, {}, {"NOTIFICATION_CLICK"}));
}

void LocalPushNotificationApi::Fields(FieldList& field) {
    field("iconSmall", _iconSmall);
    field("iconLarge", _iconLarge);
    field("playNotifications", _playNotifications);
    field("wakeUpNotifications", _wakeUpNotifications);
}

void LocalPushNotificationApi::InjectDependencies(Injector& inject) {
    inject(_userModel, _analytics);
    _uploader.Inject(inject);
}

void LocalPushNotificationApi::WhenStarted() {
    _platform = &GetLocalNotifications();
    if (!_platform->IsInitialized())
        _platform->Initialize({"DEFAULT", "Default Game Channel", "Generic notifications"});
    _opened = _platform->Opened().Connect({this, &LocalPushNotificationApi::ReportClick});
    // Picks up a notification opened before the handler above was connected, such as one that
    // launched the app.
    ReportClick();
    _uploader.ListenForLogin();
    // Called directly, since in a fresh process the shared flag is false and
    // RefreshNotifications(false) would return early, leaving in place what an earlier run had
    // scheduled.
    CancelNotifications();
}

void LocalPushNotificationApi::Update() {
    if (_platform) _platform->Update();
}

void LocalPushNotificationApi::WhenFocusChanged(bool focused) {
    if (!_platform) return;
    ReportClick();
    RefreshNotifications(!focused);
    _platform->ChangeFocus(focused);
}

void LocalPushNotificationApi::WhenQuitting() {
    if (!_platform) return;
    // If losing focus has already scheduled the batch, the flag is true and this does not schedule
    // a second one.
    RefreshNotifications(true);
    _platform->ChangeFocus(false);
}

void LocalPushNotificationApi::WhenDestroyed() {
    // The pointer is cleared before Shutdown runs, so a hook called during or after it finds null
    // and returns.
    if (_platform) std::exchange(_platform, nullptr)->Shutdown();
    _opened.Disconnect();
    _uploader.Unsubscribe();
}

void LocalPushNotificationApi::SubscribeNotificationGenerator(LocalPushNotificationGenerator& generator) {
    Log::Info("#LocalPush# Registering notifications generator {}", generator.ObjectName());
    // Drops empty references first, so that they do not pile up. Duplicates are not looked for: a
    // generator subscribed twice is asked twice.
    std::erase(_generators, nullptr);
    _generators.emplace_back(generator);
}

void LocalPushNotificationApi::UnsubscribeNotificationGenerator(LocalPushNotificationGenerator& generator) {
    Log::Info("#LocalPush# Unregistering notifications generator {}", generator.ObjectName());
    std::erase(_generators, &generator);
}

void LocalPushNotificationApi::RefreshNotifications(bool send) {
    Log::Info("#LocalPush# RefreshNotifications");
    // Stores the new wish and compares it with the old one. Leaving turns false to true and
    // schedules; quitting after that finds true and does nothing; coming back turns true to false
    // and cancels.
    if (std::exchange(GetModule<NotificationsState>().sent, send) == send) return;
    send ? SendNotifications() : CancelNotifications();
}

void LocalPushNotificationApi::ReportClick() {
    if (const auto opened = _platform->TakeLastOpened())
        LocalPushNotificationAnalytics::ReportClick(*_analytics, *opened);
}

void LocalPushNotificationApi::CancelNotifications() {
    Log::Info("#LocalPush# Canceling previous scheduled notifications.");
    // RefreshNotifications is public and can lead here before WhenStarted has set the platform.
    if (!_platform || !_platform->IsInitialized()) return;
    _platform->CancelAll();
    _platform->DismissAll();
}

void LocalPushNotificationApi::SendNotifications() {
    Log::Info("#LocalPush# SendNotifications");
    std::vector<LocalNotification> list;
    AddReminders(list);
    AddGenerated(list);
    for (LocalNotification& notification : list) {
        notification.smallIcon = _iconSmall;
        notification.largeIcon = _iconLarge;
        Log::Info("#LocalPush# Scheduling notification with title {} to be shown at {}", notification.title,
                  TimeText(notification.deliveryTime));
        // Without a platform nothing is scheduled, and the log below shows -1 as the ID.
        const int id = _platform ? _platform->Schedule(notification) : -1;
        Log::Info("#LocalPush# Sending notification with title {} subtitle {}. Assigned ID: {}", notification.title,
                  notification.body, id);
    }
}

void LocalPushNotificationApi::AddReminders(std::vector<LocalNotification>& list) const {
    const DateTime now = GetClock().LocalNow();
    // The common type is minutes, so outside debug builds this is 1440. An entry of 3 days is then
    // due 4320 minutes after leaving, and in a debug build 3 minutes after. Reminders do not get
    // the shift for quiet hours that PendingNotification applies.
    const std::chrono::minutes day = Runtime::Current().IsDebugBuild() ? std::chrono::minutes(1) : days(1);
    for (const PlayNotification& entry : _playNotifications) {
        list.push_back(Reminder(entry, now + day * entry.daysWithoutPlaying));
        Log::Info("#LocalPush# Creating pending notification with title {} subtitle {}", list.back().title,
                  list.back().body);
    }

    // Without a first session there is no day to count from; the reminders added above stay in the
    // list.
    if (_userModel->first_session <= 0) return;
    // The offset is added before rounding down, so that the day is the player's and not the UTC
    // one: 22:30 UTC at an offset of +2 hours is 00:30 local time, which counts as the next day.
    const auto firstDay = floor<days>(FromUnixSeconds(_userModel->first_session) + GetClock().LocalOffset());
    for (const WakeUpNotification& entry : _wakeUpNotifications) {
        const DateTime time = firstDay + days(entry.daysFromRegister) + hours(entry.hour);
        // These are counted from a fixed day, so they run out: with 1 day and hour 18, an entry is
        // due at 18:00 on the day after the first session and is skipped from that moment on.
        if (time <= now) continue;
        list.push_back(Reminder(entry, time));
        Log::Info("#LocalPush# Creating pending notification with title {}", list.back().title);
    }
}

void LocalPushNotificationApi::AddGenerated(std::vector<LocalNotification>& list) const {
    // Walks over a copy, because a generator that subscribes or unsubscribes while it is being
    // asked would change the member vector and invalidate the loop.
    for (const auto& generator : std::vector(_generators)) {
        if (!generator) continue;
        const auto generated = generator->GenerateNotifications();
        // Ends the whole round, but what earlier generators added stays in the list and is still
        // scheduled.
        if (!generated) return;
        for (const auto& pending : *generated) {
            if (!pending) continue;
            Log::Info("#LocalPush# Creating pending notification with title {}", pending->title);
            // The date has already passed through the quiet hours in the constructor. The tracking
            // type is wrapped in JSON because the click report reads it back from there, possibly
            // in a later run of the app.
            list.push_back({.title = pending->title,
                            .body = pending->subTitle,
                            .data = Json(Json::Object{{"TrackingType", pending->trackingType}}).Dump(),
                            .deliveryTime = pending->date});
        }
    }
}

std::optional<TestNotificationGenerator::Notifications> TestNotificationGenerator::GenerateNotifications() {
    Notifications notifications;
    for (const int i : {0, 1}) {
        const std::string n = std::to_string(i);
        // The int picks the constructor that takes a delay, so during the quiet hours even these
        // wait until the morning.
        notifications.push_back(std::make_shared<PendingNotification>(
            "TITLE_" + n, "SUBTITLE_" + n, "DESCRIPTION_" + n, "TEST_" + n, (i + 1) * 5, -1, false, "IMAGEURL_" + n));
    }
    return notifications;
}

void RegisterNotificationsTypes(TypeRegistry& types) {
    types.Add<LocalPushNotificationApi, TestNotificationGenerator, PushMessagingController, PushMessagingInstaller,
              TaskInitializePushMessaging>();
}

}  // namespace Norvane::Core
