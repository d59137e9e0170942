#pragma once

#include "kernel/messaging/message_bus.h"
#include "platform/engine.h"

namespace Norvane::Core {

/// The session, the profile, the server-side state and the static data are all in place.
struct LoginOkEvent : IMessageBusEvent {};

struct LoginErrorEvent : IMessageBusEvent {
    LoginErrorEvent(int result, int errorCode) : result(result), errorCode(errorCode) {}
    int result;
    int errorCode;
};

struct EventUserLoaded : IMessageBusEvent {};

/// The client's state may no longer agree with the server's, so the game must restart.
struct SyncErrorEvent : IMessageBusEvent {
    explicit SyncErrorEvent(int errorCode) : ErrorCode(errorCode) {}
    int ErrorCode;
};

/// Asks push messaging to send its token to the server.
struct EventRequestToken : IMessageBusEvent {};

}  // namespace Norvane::Core
