#pragma once

#include "platform/engine.h"

namespace Norvane::Samples {

/// The types of this library that content and saves may name.
void RegisterDevtoolsTypes(TypeRegistry& types);

}  // namespace Norvane::Samples
