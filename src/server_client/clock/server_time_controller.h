#pragma once

#include "kernel/messaging/message_bus.h"
#include "kernel/utils/time_provider.h"
#include "platform/engine.h"

namespace Norvane::Core {

/// The clock of every game timestamp: the server's time at login, plus what the device's clock has advanced since.
/// Before the first login it reads the device's own UTC time. Times are whole Unix seconds.
class ServerTimeController : public ITimeProvider, public IContainerTickable, public Injectable {
public:
    /// Posted once a second of game time.
    struct SecondElapsedEvent : IMessageBusEvent {
        explicit SecondElapsedEvent(int time) : Time(time) {}
        int Time;
    };

    void InjectDependencies(Injector& inject) override;

    int ServerReferenceTime() const { return _serverReferenceTime; }
    void SetServerReferenceTime(int time);
    /// The seconds since the reference was set.
    int GetDelta() const;
    int GetServerTimestamp() const { return _serverReferenceTime + GetDelta(); }
    int Time() const override { return GetServerTimestamp(); }
    DateTime GetServerTime() const { return FromUnixSeconds(GetServerTimestamp()); }
    /// The device's offset from UTC in whole hours, cut toward zero.
    int GetHoursDifferenceWithServer() const;

    void Tick() override;

private:
    IMessageBusGlobalSubscriber* _messageBus{};
    int _serverReferenceTime = 0;
    int _localTimeWhenReferenceSetted = 0;
    float _timeElapsed = 0;
};

}  // namespace Norvane::Core
