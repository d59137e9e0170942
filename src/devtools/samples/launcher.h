// How a sample scene is started.
#pragma once

#include "platform/engine.h"

namespace Norvane::Samples {

/// The scene to load for the sample of that name. One that stands on the samples' app is entered by the kernel after
/// the login, so the answer is then the launcher; any other is loaded as it is.
std::string SelectSample(std::string_view name);

}  // namespace Norvane::Samples
