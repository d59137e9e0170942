#pragma once

#include <string>
#include "platform/core/ordered_map.h"

namespace Norvane::Engine {

/// The engine module that holds what a crash report would be labelled with. Nothing is ever sent from a desktop.
class CrashReporter {
public:
    const std::string& UserId() const { return _userId; }
    void SetUserId(std::string id) { _userId = std::move(id); }
    const OrderedMap<std::string, std::string>& CustomKeys() const { return _customKeys; }
    void SetCustomKey(std::string_view key, std::string value) { _customKeys.Set(key, std::move(value)); }

private:
    std::string _userId;
    OrderedMap<std::string, std::string> _customKeys;
};

}  // namespace Norvane::Engine
