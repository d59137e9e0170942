#pragma once

#include "platform/engine.h"

namespace Norvane::Samples {

/// The systems that wire the framework's modules by hand, each in an order of its own.
void RegisterSampleGameSystemTypes(TypeRegistry& types);
/// The systems that drive one module each.
void RegisterModuleSampleTypes(TypeRegistry& types);
void RegisterQueuesSampleTypes(TypeRegistry& types);
/// What the sample scenes place beside their systems to give them something to do.
void RegisterSceneDriverTypes(TypeRegistry& types);

}  // namespace Norvane::Samples
