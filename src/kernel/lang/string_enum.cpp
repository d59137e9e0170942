#include "kernel/lang/string_enum.h"

#include <atomic>

#include "platform/text/strings.h"

namespace Norvane::Core {

namespace {

/// Members outlive any one runtime, so their numbering is the process's.
int ReserveValues(std::size_t count) {
    static std::atomic<int> next = 0;
    return next.fetch_add(static_cast<int>(count));
}

}  // namespace

EnumBaseType::Members::Members(std::string_view declaration, const std::type_info& type, int defaultIndex)
    : typeName(ReplaceAll(FullTypeName(type), "::", ".")), defaultIndex(defaultIndex) {
    for (const EnumEntry& entry : ParseEnumerators(declaration)) names.push_back(ToUpper(entry.name));
    firstValue = ReserveValues(names.size());
}

int EnumBaseType::Members::IndexOf(std::string_view text) const {
    const auto found = std::ranges::find(names, ToUpper(Trim(text)));
    if (found != names.end()) return static_cast<int>(found - names.begin());
    // A text that names no member stands for a member made for it, and so takes a number like one.
    ReserveValues(1);
    Log::Error("{} is not defined for type {}", Trim(text), typeName);
    return defaultIndex;
}

}  // namespace Norvane::Core
