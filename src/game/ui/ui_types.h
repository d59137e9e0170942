#pragma once

#include "platform/engine.h"

namespace Norvane::Kestro {

/// The components of both UI layers, with their scene installers.
void RegisterGameUITypes(TypeRegistry& types);

}  // namespace Norvane::Kestro
