// The reminders that are scheduled when the player leaves, and cancelled when they come back. Times are local.
#pragma once

#include "app/notifications/push_messaging.h"
#include "platform/engine.h"
#include "platform/sdk/notifications.h"

namespace Norvane::Core {

class IAnalyticsProvider;
class LocalPushNotificationGenerator;
class UserModel;

/// The keys are of the sheet "NATIVE".
struct NotificationTexts {
    void Fields(FieldList& field);

    std::string titleKey, tickerKey, trackingType;
};

/// Some days after the player left; in a debug build, that many minutes.
struct PlayNotification : NotificationTexts {
    void Fields(FieldList& field);

    int daysWithoutPlaying = 0;
};

/// At a fixed hour, some days after the player's first session.
struct WakeUpNotification : NotificationTexts {
    void Fields(FieldList& field);

    int daysFromRegister = 0;
    int hour = 0;
};

/// A generated notification. One that is due between 23:00 and 08:00 is put off to the morning.
struct PendingNotification {
    PendingNotification(std::string title, std::string subTitle, std::string tickerText, std::string trackingType,
                        DateTime date, int dictionaryId, bool isInDictionary, std::string imageUrl);
    PendingNotification(std::string title, std::string subTitle, std::string tickerText, std::string trackingType,
                        int delaySeconds, int dictionaryId, bool isInDictionary, std::string imageUrl);
    /// For logs: it looks like JSON, but nothing is escaped.
    std::string ToString() const;

    std::string title, subTitle, tickerText, trackingType;
    int dictionaryId;
    DateTime date;
    bool isInDictionary;
    std::string imageUrl;
};

struct NotificationArgs {
    std::string Title, SubTitle, TickerText, TrackingType;
    DateTime Date;
    int BadgeNumber = 0;
    Color NotificationColor;
};

/// Reports an opened notification by the "TrackingType" of its data.
struct LocalPushNotificationAnalytics {
    static void ReportClick(IAnalyticsProvider& analytics, const LocalNotification& notification);
};

/// Binds itself in its scene's container.
class LocalPushNotificationApi : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override;
    void InstallBindings(Container& container) override { container.Instance<LocalPushNotificationApi>(*this); }
    void InjectDependencies(Injector& inject) override;
    void WhenStarted() override;
    void WhenFocusChanged(bool focused) override;
    void WhenQuitting() override;
    void WhenDestroyed() override;

    void SubscribeNotificationGenerator(LocalPushNotificationGenerator& generator);
    void UnsubscribeNotificationGenerator(LocalPushNotificationGenerator& generator);
    /// Schedules or cancels them all, unless that is what it did last.
    void RefreshNotifications(bool send);

private:
    void Update() override;
    void ReportClick();
    void CancelNotifications();
    void SendNotifications();
    void AddReminders(std::vector<LocalNotification>& list) const;
    void AddGenerated(std::vector<LocalNotification>& list) const;

    std::string _iconSmall = "icon_small", _iconLarge = "icon_large";
    std::vector<PlayNotification> _playNotifications;
    std::vector<WakeUpNotification> _wakeUpNotifications;
    UserModel* _userModel{};
    IAnalyticsProvider* _analytics{};
    PushTokenUploader _uploader;
    /// Null until started.
    ILocalNotifications* _platform{};
    Connection _opened;
    std::vector<Ref<LocalPushNotificationGenerator>> _generators;
};

/// Registers itself when it is injected.
class LocalPushNotificationGenerator : public Component {
public:
    /// Entries may be null.
    using Notifications = std::vector<std::shared_ptr<PendingNotification>>;

    void InjectDependencies(Injector& inject) override { inject(_localPushSystem); }
    void WhenInjected() override { _localPushSystem->SubscribeNotificationGenerator(*this); }

    /// When it gives nothing, as against an empty list, the generators after it are not asked.
    virtual std::optional<Notifications> GenerateNotifications() = 0;

protected:
    Ref<LocalPushNotificationApi> _localPushSystem;
};

/// For trying notifications: two of them, 5 and 10 seconds after leaving.
class TestNotificationGenerator : public LocalPushNotificationGenerator {
public:
    std::optional<Notifications> GenerateNotifications() override;
};

void RegisterNotificationsTypes(TypeRegistry& types);

}  // namespace Norvane::Core
