#pragma once

#include <optional>

#include "platform/core/signal.h"

namespace Norvane::Engine {

/// The engine module that takes haptic pulses. A desktop has nothing to shake, so it only counts and reports them.
class Haptics {
public:
    /// `constant` is the platform's number for a kind of feedback.
    void Perform(int constant) {
        ++_pulseCount;
        _lastConstant = constant;
        performed(constant);
    }

    int PulseCount() const { return _pulseCount; }
    std::optional<int> LastConstant() const { return _lastConstant; }
    Signal<int> performed;

private:
    int _pulseCount = 0;
    std::optional<int> _lastConstant;
};

}  // namespace Norvane::Engine
