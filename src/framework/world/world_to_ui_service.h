#pragma once

#include "platform/engine.h"

namespace Norvane::Zandor {

/// Bound by the UI layer.
class IWorldToUIService {
public:
    virtual ~IWorldToUIService() = default;
    /// Where the world camera sees the point, in screen pixels.
    virtual Vec2 ConvertToScreenSpaceUiPosition(Vec3 worldPosition) = 0;
};

}  // namespace Norvane::Zandor
