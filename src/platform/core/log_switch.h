#pragma once

namespace Norvane::Engine {

/// `GetModule<LogSwitch>()`: while it is off, nothing reaches the runtime's logger.
struct LogSwitch {
    bool on = true;
};

}  // namespace Norvane::Engine
