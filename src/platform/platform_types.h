#pragma once

#include "platform/core/type_registry.h"

namespace Norvane::Engine {

/// The engine's own components and assets. Every runtime starts with these.
void RegisterPlatformTypes(TypeRegistry& types);

}  // namespace Norvane::Engine
