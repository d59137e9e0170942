/*
 * Declares the one call that registers progression's types with a registry.
 */
#pragma once

#include "platform/engine.h"

namespace Norvane::Kestro {

void RegisterProgressionTypes(TypeRegistry& types);

}  // namespace Norvane::Kestro
