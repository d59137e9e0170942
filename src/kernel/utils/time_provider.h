#pragma once

#include "platform/engine.h"

namespace Norvane::Core {

class ITimeProvider {
public:
    virtual ~ITimeProvider() = default;
    /// In whole Unix seconds.
    virtual int Time() const = 0;
};

}  // namespace Norvane::Core
