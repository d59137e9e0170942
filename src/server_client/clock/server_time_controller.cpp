/*
 * Derives server time from the device clock by keeping a pair of readings, the server's time and
 * the device's at that moment, and posts an event as the seconds pass.
 */
#include "server_client/clock/server_time_controller.h"

namespace Norvane::Core {
namespace {

int DeviceSeconds() {
    return static_cast<int>(ToUnixSeconds(GetClock().UtcNow()));
}

}  // namespace

void ServerTimeController::InjectDependencies(Injector& inject) {
    inject(_messageBus);
}

// The two values belong together: with server 1600 set at device 1000, device time 1030 gives 1600
// + 30 = 1630.
void ServerTimeController::SetServerReferenceTime(int time) {
    _localTimeWhenReferenceSetted = DeviceSeconds();
    _serverReferenceTime = time;
}

int ServerTimeController::GetDelta() const {
    return DeviceSeconds() - _localTimeWhenReferenceSetted;
}

int ServerTimeController::GetHoursDifferenceWithServer() const {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::hours>(GetClock().LocalOffset()).count());
}

void ServerTimeController::Tick() {
    if (_timeElapsed < 1) {
        _timeElapsed += GetClock().DeltaTime();
        return;
    }
    // Keeps the fraction: 1.25 leaves 0.25 for the next second.
    _timeElapsed -= 1;
    _messageBus->Notify(SecondElapsedEvent(Time()));
}

}  // namespace Norvane::Core
