/*
 * Keeps a saved schedule of local notifications, shows what falls due as a toast, and plays push
 * tokens and messages to subscribers. `Schedule`, `CancelAll` and `DeliverDue` change the list in
 * memory and then save it whole. A tap on the toast stores its notification for `TakeLastOpened`
 * and raises the signal. The push side posts its news to the runtime, so handlers run after the
 * call that caused it.
 */
#include "platform/sdk/notifications.h"

#include "platform/io/crypto.h"
#include "platform/scene/runtime.h"
#include "platform/sdk/device.h"
#include "platform/sdk/stand_in.h"

namespace Norvane::Engine {
namespace {

constexpr double kToastSeconds = 5;

Routine CloseSoon(StandInScreen& toast) {
    co_await RealSeconds(kToastSeconds);
    toast.Close();
}

}  // namespace

void LocalNotification::Fields(FieldList& field) {
    field("title", title);
    field("body", body);
    field("data", data);
    field("smallIcon", smallIcon);
    field("largeIcon", largeIcon);
    field("deliveryTime", deliveryTime);
}

DesktopNotifications::DesktopNotifications() {
    LoadStandInState("notifications", _scheduled);
}

void DesktopNotifications::Initialize(const NotificationChannel& channel) {
    if (!refusesToInitialize) _channel = channel;
}

int DesktopNotifications::Schedule(LocalNotification notification) {
    if (!IsInitialized()) return -1;
    _scheduled.push_back(std::move(notification));
    Save();
    // Ids start again at 1 with each new module and are not saved with the notification.
    return ++_lastId;
}

void DesktopNotifications::CancelAll() {
    // What fell due while no frames ran is too late to cancel.
    DeliverDue();
    // The list is emptied before the save, and one that was empty already writes no file.
    if (!std::exchange(_scheduled, {}).empty()) Save();
}

void DesktopNotifications::DismissAll() {
    if (_toast && _toast->IsActiveAndEnabled()) _toast->StartRoutine(CloseSoon(*_toast));
}

void DesktopNotifications::Update() {
    if (!_focused) DeliverDue();
}

void DesktopNotifications::DeliverDue() {
    if (_scheduled.empty()) return;
    std::optional<LocalNotification> latest;
    std::erase_if(_scheduled, [&latest, now = GetClock().LocalNow()](const LocalNotification& notification) {
        if (notification.deliveryTime > now) return false;
        // Everything due leaves the list, but one notification is kept for the toast. At 10:30, of
        // those for 10:00, 10:05 and 11:00, the first two go, 10:05 is shown and 11:00 stays. On
        // equal times the one scheduled later wins.
        if (!latest || notification.deliveryTime >= latest->deliveryTime) latest = notification;
        return true;
    });
    if (!latest) return;
    // Saved before the toast opens, so that the removal is on file even if `Open` throws.
    Save();

    if (_toast) _toast->Close();
    _toast = StandInScreen::Open("toast");
    _toast->SetText("ToastTitle", latest->title);
    _toast->SetText("ToastBody", latest->body);
    _toast->OnTap("NotificationToast", [this, latest] {
        std::exchange(_toast, nullptr)->Close();
        // Stored before the signal, so that a handler can already take it.
        _lastOpened = latest;
        _opened();
    });
}

void DesktopNotifications::Save() {
    WriteStandInState("notifications", ToJson(_scheduled));
}

DesktopPush::DesktopPush() : _token(ToHex(Sha256("push:" + GetDevice().uniqueId))) {}

Connection DesktopPush::SubscribeToTokens(TokenHandler handler) {
    RequireAvailable();
    // Only the signal owns the handler, so the first token is not delivered after a disconnection either.
    const auto shared = std::make_shared<TokenHandler>(std::move(handler));
    Runtime::Current().Post(Guarded(this, [this, weak = std::weak_ptr(shared)] {
        // `_token` is read when the post runs, so a change made since the subscription is already
        // seen.
        if (const auto subscribed = weak.lock()) (*subscribed)(_token);
    }));
    return _tokens.Connect([shared](const std::string& token) { (*shared)(token); });
}

Connection DesktopPush::SubscribeToMessages(std::function<void(const PushMessage&)> handler) {
    RequireAvailable();
    return _messages.Connect(std::move(handler));
}

void DesktopPush::ChangeToken(std::string token) {
    _token = std::move(token);
    Runtime::Current().Post(Guarded(this, [this] { _tokens(_token); }));
}

void DesktopPush::Deliver(PushMessage message) {
    // Whoever is subscribed when the post runs hears the message, even one who came after this
    // call.
    Runtime::Current().Post(Guarded(this, [this, message] { _messages(message); }));
}

void DesktopPush::RequireAvailable() const {
    if (unavailable) throw std::runtime_error("Push messaging is unavailable");
}

ILocalNotifications& GetLocalNotifications() {
    return GetModule<DesktopNotifications>();
}

IPushMessaging& GetPushMessaging() {
    return GetModule<DesktopPush>();
}

}  // namespace Norvane::Engine
