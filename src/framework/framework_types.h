#pragma once

#include "platform/engine.h"

namespace Norvane::Zandor {

/// The types of this library that content and saves may name.
void RegisterFrameworkTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
