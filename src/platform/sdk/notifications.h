// Local notifications and push messaging.
#pragma once

#include "platform/core/fields.h"
#include "platform/scene/scene_object.h"

namespace Norvane::Engine {

class StandInScreen;

struct NotificationChannel {
    std::string id, name, description;
    bool showsBadge = true, showsLights = false, vibrates = true, highPriority = false;
    bool popsUp = true, publicOnLockScreen = true;
};

struct LocalNotification {
    void Fields(FieldList& field);

    std::string title, body, data, smallIcon, largeIcon;
    /// In local time.
    DateTime deliveryTime;
};

/// The platform's local notifications. It starts as in the foreground, where nothing is delivered.
class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize(const NotificationChannel& channel) = 0;
    /// Its id; -1, scheduling nothing, before `Initialize`.
    virtual int Schedule(LocalNotification notification) = 0;
    virtual void CancelAll() = 0;
    virtual void DismissAll() = 0;
    /// The notification that last opened the app. It is given only once.
    virtual std::optional<LocalNotification> TakeLastOpened() = 0;
    /// The player opened a notification while the app had the focus already.
    virtual Signal<>& Opened() = 0;
    virtual void Update() = 0;
    virtual void ChangeFocus(bool focused) = 0;
    /// What is scheduled stays so.
    virtual void Shutdown() = 0;
};

/// The desktop's stand-in, an engine module. It keeps its schedule in the data folder. Having no tray, it shows the
/// latest notification that fell due as a toast, which stays for a moment after the player has come back.
class DesktopNotifications : public ILocalNotifications, public Tracked {
public:
    DesktopNotifications();

    bool IsInitialized() const override { return _channel.has_value(); }
    void Initialize(const NotificationChannel& channel) override;
    int Schedule(LocalNotification notification) override;
    void CancelAll() override;
    void DismissAll() override;
    std::optional<LocalNotification> TakeLastOpened() override { return std::exchange(_lastOpened, std::nullopt); }
    Signal<>& Opened() override { return _opened; }
    void Update() override;
    void ChangeFocus(bool focused) override { _focused = focused; }
    void Shutdown() override { _channel.reset(); }

    const std::vector<LocalNotification>& Scheduled() const { return _scheduled; }

    bool refusesToInitialize = false;

private:
    void DeliverDue();
    void Save();

    std::optional<NotificationChannel> _channel;
    std::vector<LocalNotification> _scheduled;
    std::optional<LocalNotification> _lastOpened;
    Signal<> _opened;
    Ref<StandInScreen> _toast;
    int _lastId = 0;
    bool _focused = true;
};

struct PushMessage {
    std::string sender;
    OrderedMap<std::string, std::string> data;
};

/// Subscribing throws when the service is unavailable.
class IPushMessaging {
public:
    using TokenHandler = std::function<void(const std::string& token)>;

    virtual ~IPushMessaging() = default;
    /// The handler hears the current token in a later frame, and then every new one.
    virtual Connection SubscribeToTokens(TokenHandler handler) = 0;
    virtual Connection SubscribeToMessages(std::function<void(const PushMessage&)> handler) = 0;
};

/// The desktop's stand-in, an engine module: one token for each device, and the messages that it is given.
class DesktopPush : public IPushMessaging, public Tracked {
public:
    DesktopPush();

    Connection SubscribeToTokens(TokenHandler handler) override;
    Connection SubscribeToMessages(std::function<void(const PushMessage&)> handler) override;

    const std::string& Token() const { return _token; }
    void ChangeToken(std::string token);
    void Deliver(PushMessage message);

    bool unavailable = false;

private:
    void RequireAvailable() const;

    std::string _token;
    Signal<const std::string&> _tokens;
    Signal<const PushMessage&> _messages;
};

// The current runtime's services.
ILocalNotifications& GetLocalNotifications();
IPushMessaging& GetPushMessaging();

}  // namespace Norvane::Engine
