/*
 * Declares the single call that registers the world modules' types.
 */
#pragma once

#include "platform/engine.h"

namespace Norvane::Zandor {

void RegisterFrameworkWorldTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
