/*
 * Turns numbers into text by pattern and culture, fills the places of format strings, and reads
 * numbers back. NumberText makes a finite number a Decimal, picks a Layout from the pattern and
 * leaves the rest to LaidOut, so rounding, signs and grouping follow the same rules for all but
 * hexadecimal. FormatWith copies plain text and hands each place to FillPlace, which reaches
 * NumberText through the argument. Parsing rewrites the text into the plain form that
 * FromWholeText accepts; failure gives nothing in the Try functions and a FormatError in the
 * others.
 */
#include "platform/text/format.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/text/strings.h"

namespace Norvane::Engine {
namespace {

constexpr auto kNone = std::string_view::npos;

template <class T>
std::optional<T> FromWholeText(std::string_view text) {
    // from_chars takes no plus sign, so one is dropped here; "+-5" keeps its plus and is refused.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Leftover characters count as failure: "12a" is no number.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// A finite number as decimal digits: the fewest that tell it from its neighbours, so that 1.005 is a half.
class Decimal {
public:
    // `_negative` is declared before `_digits`, so it is already set and cuts the sign off: -42
    // gives the digits 42 with the point at 2.
    explicit Decimal(std::int64_t value) : _negative(value < 0), _digits(std::to_string(value).substr(_negative)) {
        _point = static_cast<int>(_digits.size());
    }
    // Reads the digits from scientific notation: 1234.5 is 1.2345e+03, so the digits are 12345 and
    // the point is 3 + 1 = 4. For 0.05, which is 5e-02, the point is -1, which stands for one zero
    // between the decimal point and the digits.
    template <std::floating_point T>
    explicit Decimal(T value) : _negative(value < 0) {
        char buffer[32];
        const char* end = std::to_chars(buffer, std::end(buffer), std::abs(value), std::chars_format::scientific).ptr;
        const std::string_view text(buffer, end);
        const std::size_t exponentMark = text.find('e');
        _digits = ReplaceAll(text.substr(0, exponentMark), ".", "");
        _point = *FromWholeText<int>(text.substr(exponentMark + 1)) + 1;
    }

    int Exponent() const { return _point - 1; }
    int DecimalCount() const { return std::max(0, static_cast<int>(_digits.size()) - _point); }
    // Asked after rounding, this drops the sign of a number that became zero: -0.001 to two
    // decimals is 0.00.
    bool IsNegative() const { return _negative && _digits.find_first_not_of('0') != kNone; }
    void Shift(int places) { _point += places; }

    // Rounds halves away from zero by the first dropped digit. 1.005 to two decimals keeps three
    // digits of 1005, sees the 5 and makes 101, which is 1.01.
    void Round(int decimals) {
        const int kept = _point + decimals;
        const bool roundsUp = DigitAt(kept) >= '5';
        _digits.resize(std::clamp(kept, 0, static_cast<int>(_digits.size())));
        if (!roundsUp) return;
        while (_digits.ends_with('9')) _digits.pop_back();
        // All kept digits were nines, or none was kept, so the one carries into a new place: 9.99
        // to one decimal becomes 1 with the point at 2, which is 10.0.
        if (_digits.empty()) {
            _digits = "1";
            ++_point;
        } else {
            ++_digits.back();
        }
    }

    // Pads on the left, then strips zeros down to `leastDigits`: 7 with three digits is 007, and
    // 0.5 with none is empty, for patterns such as "#.##".
    std::string Whole(int leastDigits) const {
        std::string text = Digits(std::min(0, _point - leastDigits), _point);
        return text.erase(0, std::min(text.find_first_not_of('0'), text.size() - leastDigits));
    }

    std::string Fraction(int leastDigits, int mostDigits) const {
        std::string text = Digits(_point, _point + mostDigits);
        while (std::ssize(text) > leastDigits && text.back() == '0') text.pop_back();
        return text;
    }

private:
    char DigitAt(int place) const { return place >= 0 && place < std::ssize(_digits) ? _digits[place] : '0'; }
    std::string Digits(int from, int to) const {
        std::string text;
        for (int place = from; place < to; ++place) text += DigitAt(place);
        return text;
    }

    bool _negative;
    std::string _digits;
    /// How many of the digits stand before the decimal point.
    int _point;
};

struct Layout {
    int leastWholeDigits = 1, leastDecimals = 0, mostDecimals = 0;
    bool grouped = false;
    std::string prefix, suffix;
};

std::string Grouped(std::string digits, const Culture& culture) {
    // A step of zero would never end the loop below.
    if (culture.firstGroupSize <= 0 || culture.groupSize <= 0) return digits;
    // Works from the right, so the places still to come do not shift: sizes 3 and 2 turn 1234567
    // into 12,34,567.
    for (auto at = std::ssize(digits) - culture.firstGroupSize; at > 0; at -= culture.groupSize)
        digits.insert(at, culture.groupSeparator);
    return digits;
}

std::string LaidOut(Decimal number, const Layout& layout, const Culture& culture) {
    // Comes first, because rounding can add a whole digit and clear the sign.
    number.Round(layout.mostDecimals);
    const std::string whole = number.Whole(layout.leastWholeDigits);
    const std::string fraction = number.Fraction(layout.leastDecimals, layout.mostDecimals);
    return (number.IsNegative() ? culture.negativeSign : "") + layout.prefix +
           (layout.grouped ? Grouped(whole, culture) : whole) +
           (fraction.empty() ? "" : culture.decimalSeparator + fraction) + layout.suffix;
}

std::string Shortest(Decimal number, bool allowsExponent, const Culture& culture) {
    Layout layout;
    // Only very large or small floating numbers get an exponent: 1.5e20 becomes 1.5E+20 and
    // 0.00001 becomes 1E-05, while 0.0001 is written out.
    if (const int exponent = number.Exponent(); allowsExponent && (exponent >= 15 || exponent < -4)) {
        number.Shift(-exponent);
        layout.suffix = fmt::format("E{:+03}", exponent);
    }
    layout.mostDecimals = number.DecimalCount();
    return LaidOut(number, layout, culture);
}

// The places run from the first to the last digit mark, and the text around them is kept as it is.
// In "#,##0.0#" the whole part needs one digit and is grouped, and there are one or two decimals.
std::string ByCustomPattern(Decimal number, std::string_view pattern, const Culture& culture) {
    const std::size_t first = pattern.find_first_of("0#."), last = pattern.find_last_of("0#");
    if (last == kNone) throw FormatError(fmt::format("\"{}\" is no number pattern", pattern));
    const std::string_view places = pattern.substr(first, last + 1 - first);
    const std::size_t point = places.find('.');
    const std::string_view whole = places.substr(0, point), fraction = point == kNone ? "" : places.substr(point + 1);
    if (Contains(pattern, "%")) number.Shift(2);
    return LaidOut(number,
                   {.leastWholeDigits = static_cast<int>(std::ranges::count(whole, '0')),
                    .leastDecimals = static_cast<int>(fraction.rfind('0') + 1),
                    .mostDecimals = static_cast<int>(fraction.size()),
                    .grouped = Contains(whole, ","),
                    .prefix = std::string(pattern.substr(0, first)),
                    .suffix = std::string(pattern.substr(last + 1))},
                   culture);
}

template <class T>
std::string NumberText(T value, std::string_view pattern, const Culture& culture) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return (value < 0 ? culture.negativeSign : "") + "Infinity";
    const Decimal number(value);
    if (pattern.empty()) return Shortest(number, std::floating_point<T>, culture);

    const bool isStandard = pattern.size() <= 3 && std::isalpha(static_cast<unsigned char>(pattern[0])) &&
                            pattern.find_first_not_of("0123456789", 1) == kNone;
    if (!isStandard) return ByCustomPattern(number, pattern, culture);
    const char kind = static_cast<char>(std::toupper(pattern[0]));
    const std::optional<int> precision = FromWholeText<int>(pattern.substr(1));
    if (kind == 'N' || kind == 'F') {
        const int decimals = precision.value_or(2);
        return LaidOut(number, {1, decimals, decimals, kind == 'N'}, culture);
    }
    if (kind == 'C') {
        const int decimals = precision.value_or(culture.currencyDecimals);
        return LaidOut(number, {1, decimals, decimals, true, culture.currencyPrefix, culture.currencySuffix}, culture);
    }
    // Floating types skip this, so D and X end in the error below for them. D5 writes 42 as 00042,
    // and X4 writes 255 as 00FF.
    if constexpr (std::integral<T>) {
        const int digits = std::max(1, precision.value_or(1));
        if (kind == 'D') return LaidOut(number, {digits}, culture);
        // Negative numbers show the 64-bit two's complement: -1 is sixteen f's.
        const std::string hexadecimal = fmt::format("{:0{}x}", static_cast<std::uint64_t>(value), digits);
        if (kind == 'X') return pattern[0] == 'X' ? ToUpper(hexadecimal) : hexadecimal;
    }
    throw FormatError(fmt::format("\"{}\" is no pattern for this number", pattern));
}

/// `place` is what stands between the braces.
std::string FillPlace(std::string_view place, const Culture& culture, std::span<const FormatArgument> arguments) {
    constexpr int kWidestPlace = 1000;
    const std::size_t colon = place.find(':');
    // Cut at the colon first, so the commas of a pattern such as "{0:#,##0}" are not taken for a
    // width.
    const std::vector<std::string> head = Split(place.substr(0, colon), ',');
    const std::optional<int> index = TryParseInt(head[0]), width = head.size() == 2 ? TryParseInt(head[1]) : 0;
    if (head.size() > 2 || !index || *index < 0 || *index >= std::ssize(arguments) || !width ||
        *width < -kWidestPlace || *width > kWidestPlace) {
        throw FormatError(fmt::format("nothing can fill {{{}}}", place));
    }
    const std::string text = arguments[*index].ToText(colon == kNone ? "" : place.substr(colon + 1), culture);
    // A negative width aligns left and a positive one right; without a comma the width is 0 and
    // nothing is padded.
    return *width < 0 ? fmt::format("{:<{}}", text, -*width) : fmt::format("{:>{}}", text, *width);
}

// With "." for groups and "," for decimals, "1.234,5" becomes "1234.5" for from_chars.
template <std::floating_point T>
std::optional<T> TryParseFloating(std::string_view source, const Culture& culture) {
    const std::string text = ReplaceAll(Trim(source), culture.negativeSign, "-");
    if (text.starts_with(culture.groupSeparator) && !culture.groupSeparator.empty()) return std::nullopt;
    const std::size_t point = text.find(culture.decimalSeparator);
    std::string plain = ReplaceAll(text.substr(0, point), culture.groupSeparator, "");
    // Keeps out the words inf and nan, which from_chars would read.
    if (plain.find_first_not_of("0123456789+-eE") != kNone) return std::nullopt;
    if (point != kNone) plain += "." + text.substr(point + culture.decimalSeparator.size());
    return FromWholeText<T>(plain);
}

template <class T>
T OrThrow(std::optional<T> value, std::string_view text) {
    if (!value) throw FormatError(fmt::format("\"{}\" is not a number of the expected kind", text));
    return *value;
}

}  // namespace

std::string FormatArgument::ToText(std::string_view pattern, const Culture& culture) const {
    return std::visit(
        [&]<class T>(T value) {
            if constexpr (std::is_arithmetic_v<T>) {
                return NumberText(value, pattern, culture);
            } else {
                return std::string(value);
            }
        },
        _value);
}

std::string FormatNumber(const FormatArgument& number, std::string_view pattern, const Culture& culture) {
    return number.ToText(pattern, culture);
}

std::string FormatWith(const Culture& culture, std::string_view format, std::span<const FormatArgument> arguments) {
    std::string text;
    for (std::size_t at = 0; at < format.size(); ++at) {
        const char c = format[at];
        if (c != '{' && c != '}') {
            text += c;
        } else if (format.substr(at + 1).starts_with(c)) {
            // A doubled brace gives one: "{{{0}}}" filled with 5 is {5}.
            text += format[++at];
        } else {
            const std::size_t end = format.find('}', at);
            if (c == '}' || end == kNone) throw FormatError(fmt::format("a brace stands alone in \"{}\"", format));
            text += FillPlace(format.substr(at + 1, end - at - 1), culture, arguments);
            at = end;
        }
    }
    return text;
}

std::optional<int> TryParseInt(std::string_view text) {
    // Whole numbers know no culture, so a group separator makes them fail.
    return FromWholeText<int>(Trim(text));
}

std::optional<std::int64_t> TryParseLong(std::string_view text) {
    return FromWholeText<std::int64_t>(Trim(text));
}

std::optional<double> TryParseDouble(std::string_view text, const Culture& culture) {
    return TryParseFloating<double>(text, culture);
}

std::optional<float> TryParseFloat(std::string_view text, const Culture& culture) {
    return TryParseFloating<float>(text, culture);
}

int ParseInt(std::string_view text) {
    return OrThrow(TryParseInt(text), text);
}

std::int64_t ParseLong(std::string_view text) {
    return OrThrow(TryParseLong(text), text);
}

double ParseDouble(std::string_view text, const Culture& culture) {
    return OrThrow(TryParseDouble(text, culture), text);
}

float ParseFloat(std::string_view text, const Culture& culture) {
    return OrThrow(TryParseFloat(text, culture), text);
}

}  // namespace Norvane::Engine
