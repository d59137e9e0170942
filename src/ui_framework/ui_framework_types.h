#pragma once

#include "platform/engine.h"

namespace Norvane::UI {

/// The types of this library that content and saves may name.
void RegisterUIFrameworkTypes(TypeRegistry& types);

}  // namespace Norvane::UI
