#pragma once

#include "platform/engine.h"

namespace Norvane::Kestro {

/// The types of this library that content and saves may name.
void RegisterGameTypes(TypeRegistry& types);

}  // namespace Norvane::Kestro
