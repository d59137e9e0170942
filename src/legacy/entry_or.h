#pragma once

#include "platform/engine.h"

namespace Norvane::Core {

/// The entry at an index, or `fallback` for an index outside the list.
template <class T>
T EntryOr(const std::vector<T>& list, int index, std::type_identity_t<T> fallback = {}) {
    return index >= 0 && index < std::ssize(list) ? list[index] : fallback;
}

}  // namespace Norvane::Core
