#pragma once

#include "platform/engine.h"

namespace Norvane::Core {

/// Records by id, in the order in which they arrived.
template <class T>
using RecordTable = OrderedMap<std::string, std::shared_ptr<T>>;

}  // namespace Norvane::Core
