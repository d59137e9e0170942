#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Norvane::Engine {

struct EnumEntry {
    std::string_view name;
    std::int64_t value;
};

/// Splits "A, B = 5, C" into names and values.
std::vector<EnumEntry> ParseEnumerators(std::string_view declaration);

/// Declares, at namespace scope, an `enum class` whose names are known at run time and usable in content.
/// Explicit values must be plain numbers: `NAMED_ENUM(EGameState, INITIALIZATION = 0, RUNTIME = 1);`
#define NAMED_ENUM(Name, ...)                                       \
    enum class Name { __VA_ARGS__ };                                \
    [[maybe_unused]] constexpr std::string_view Enumerators(Name) { \
        return #__VA_ARGS__;                                        \
    }                                                               \
    static_assert(true)

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { Enumerators(value); };

template <NamedEnum E>
const std::vector<EnumEntry>& EnumEntries() {
    static const std::vector<EnumEntry> entries = ParseEnumerators(Enumerators(E{}));
    return entries;
}

template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const EnumEntry& entry : EnumEntries<E>()) values.push_back(static_cast<E>(entry.value));
    return values;
}

/// A value without a name gives its number.
std::string EnumName(const std::vector<EnumEntry>& entries, std::int64_t value);
template <NamedEnum E>
std::string EnumName(E value) {
    return EnumName(EnumEntries<E>(), static_cast<std::int64_t>(value));
}

/// The value with exactly this name.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    for (const EnumEntry& entry : EnumEntries<E>()) {
        if (entry.name == name) return static_cast<E>(entry.value);
    }
    return std::nullopt;
}

}  // namespace Norvane::Engine
