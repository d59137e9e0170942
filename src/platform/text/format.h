// Numbers as texts and back, and texts with "{0}" places. Pass `InvariantCulture()` for what a program will read.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <variant>

#include "platform/text/culture.h"

namespace Norvane::Engine {

/// A pattern that is malformed, or a text that is not the number it should be.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A number, a text or a truth value ("True", "False") to be formatted.
class FormatArgument {
public:
    template <std::integral T>
    FormatArgument(T value) {
        if constexpr (std::same_as<T, bool>) {
            _value = std::string_view(value ? "True" : "False");
        } else {
            _value = static_cast<std::int64_t>(value);
        }
    }
    FormatArgument(float value) : _value(value) {}
    FormatArgument(double value) : _value(value) {}
    FormatArgument(std::string_view text) : _value(text) {}
    FormatArgument(const std::string& text) : _value(std::string_view(text)) {}
    FormatArgument(const char* text) : _value(std::string_view(text)) {}

    std::string ToText(std::string_view pattern, const Culture& culture) const;

private:
    std::variant<std::int64_t, float, double, std::string_view> _value;
};

/// The pattern is one of these; halves round away from zero, and a value that rounds to zero has no sign.
///   ""            the shortest text that reads back as the same number of its type
///   "N2", "F2"    that many decimals (2 when none is given), with and without groups
///   "C"           a price in the culture's currency
///   "D3", "X2"    an integer of at least that many decimal or hexadecimal digits
///   "0.#", "00", "#,0.00 kg"    "0" is a digit, "#" a digit where it counts, "," asks for groups
std::string FormatNumber(const FormatArgument& number, std::string_view pattern = {},
                         const Culture& culture = CurrentCulture());

/// Fills "{0}", "{1:N2}" and "{0,-8}"; "{{" and "}}" are plain braces. Throws `FormatError`.
std::string FormatWith(const Culture& culture, std::string_view format, std::span<const FormatArgument> arguments);
/// In the current culture: `FormatText(Localize("UI_LEVEL_FORMAT", "UI"), level)`.
template <class... Arguments>
std::string FormatText(std::string_view format, const Arguments&... arguments) {
    const std::initializer_list<FormatArgument> list{FormatArgument(arguments)...};
    return FormatWith(CurrentCulture(), format, {list.begin(), list.size()});
}

// White space around the number and a leading sign are allowed. Nothing when the text is no number of the type.
std::optional<int> TryParseInt(std::string_view text);
std::optional<std::int64_t> TryParseLong(std::string_view text);
/// Also allows the culture's group separators before the decimals, and an exponent.
std::optional<double> TryParseDouble(std::string_view text, const Culture& culture = CurrentCulture());
std::optional<float> TryParseFloat(std::string_view text, const Culture& culture = CurrentCulture());

// These throw `FormatError` instead.
int ParseInt(std::string_view text);
std::int64_t ParseLong(std::string_view text);
double ParseDouble(std::string_view text, const Culture& culture = CurrentCulture());
float ParseFloat(std::string_view text, const Culture& culture = CurrentCulture());

}  // namespace Norvane::Engine
