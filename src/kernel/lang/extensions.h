#pragma once

#include "platform/engine.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"

namespace Norvane::Core {

/// A value's own text form; empty for an absent one.
template <class T>
std::string TextOf(const T& value) {
    if constexpr (requires { value.ToString(); }) {
        return value.ToString();
    } else if constexpr (NamedEnum<T>) {
        return EnumName(value);
    } else if constexpr (std::constructible_from<FormatArgument, const T&>) {
        return FormatArgument(value).ToText({}, CurrentCulture());
    } else if constexpr (requires {
                             *value;
                             !value;
                         }) {
        return value ? TextOf(*value) : std::string();
    } else {
        return FullTypeName(typeid(value));
    }
}

struct StringExtensions {
    /// Joins words with underscores: "LevelUp" and "Level Up" give "Level_Up".
    static std::string ToDashSeparated(std::string_view text);

    /// The member named by the text as it is, in capitals, or in small letters.
    template <NamedEnum T>
    static T ToEnum(std::string_view strEnumValue, T defaultValue = {}) {
        for (const std::string& name : {std::string(strEnumValue), ToUpper(strEnumValue), ToLower(strEnumValue)}) {
            if (const auto member = ParseEnum<T>(name)) return *member;
        }
        return defaultValue;
    }
};

struct StringArrayExtensions {
    template <NamedEnum T>
    static std::vector<T> ToEnum(const std::vector<std::string>& source) {
        std::vector<T> members;
        for (const std::string& text : source) members.push_back(StringExtensions::ToEnum<T>(text));
        return members;
    }
    /// These read in the current culture, and throw `FormatError`.
    static std::vector<int> ToIntegersArray(const std::vector<std::string>& source);
    static std::vector<float> ToFloatArray(const std::vector<std::string>& source);
};

struct EnumerableExtensions {
    static std::string ToReadableString(const std::ranges::range auto& enumerable, std::string_view separator) {
        std::vector<std::string> texts;
        for (const auto& element : enumerable) texts.push_back(TextOf(element));
        return Join(texts, separator);
    }
    /// Of a range of pointers.
    static void Dispose(const std::ranges::range auto& enumerables) {
        for (const auto& element : enumerables) Require(element).Dispose();
    }
};

struct ObjectExtensions {
    static bool IsNull(const void* obj) { return obj == nullptr; }
};

}  // namespace Norvane::Core
