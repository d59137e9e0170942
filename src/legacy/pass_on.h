#pragma once

#include "server_client/calls/call_base.h"

namespace Norvane::Core {

/// Hands the finished call, by its own class, to a callback that may be empty, as long as `owner` lives.
template <class Call>
CallCallback PassOn(const Tracked* owner, std::function<void(Call&)> callback) {
    if (!callback) return nullptr;
    return Guarded(owner, [callback](CallBase& done) { callback(done.As<Call>()); });
}

}  // namespace Norvane::Core
