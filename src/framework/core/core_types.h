/*
 * Declares the one call that registers the framework core's types.
 */
#pragma once

#include "platform/engine.h"

namespace Norvane::Zandor {

void RegisterFrameworkCoreTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
