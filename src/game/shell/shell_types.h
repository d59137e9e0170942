#pragma once

#include "platform/engine.h"

namespace Norvane::Kestro {

// Declares the entry point that registers the shell's types with a registry.
void RegisterShellTypes(TypeRegistry& types);

}  // namespace Norvane::Kestro
