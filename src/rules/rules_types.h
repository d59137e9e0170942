#pragma once

#include "platform/engine.h"

namespace Norvane::Core {

/// The types of this library that content and saves may name.
void RegisterRulesTypes(TypeRegistry& types);

}  // namespace Norvane::Core
