/*
 * Turns amounts into texts, scaling large ones down to a named unit. `ProcessUnit` picks the unit
 * and passes the scaled amount to a callback; `FormatAmount` supplies that callback and turns a
 * `UnitStyle` into decimals, unit name and suffix. The public formats differ only in the style
 * they pass and in whether the unit is returned apart, joined on or dropped. Number and unit
 * travel separately, the number as the result and the unit through `unitStr`.
 */
#include "kernel/utils/number_format.h"

#include "platform/text/format.h"
#include "platform/text/localization.h"

namespace Norvane::Core {

namespace {

constexpr std::string_view kSheet = "COMMON";
// Indexed by the value of `UNIT`, so the order must match the enum: "M" is 0 for `MILLION`, and
// the last entry, 39, belongs to `A_LOT`.
constexpr std::array<std::string_view, 40> kUnitShortNames{"M",  "B",  "T",  "q",  "Q",  "s",  "S",  "o",  "N",  "d",
                                                           "U",  "D",  "Td", "qd", "Qd", "sd", "Sd", "Od", "Nd", "V",
                                                           "Uv", "Dv", "Tv", "qv", "Qv", "sv", "Sv", "Ov", "Nv", "Tg",
                                                           "Ut", "Dt", "Tt", "qt", "Qt", "st", "St", "Ot", "Nt", "[X]"};

struct UnitStyle {
    /// Two decimals on an unscaled amount below 100.
    bool smallDecimals = false;
    /// Three decimals on a scaled amount.
    bool scaledDecimals = false;
    bool longName = false;
    // Follows the unit name, and is also added to amounts that have no unit.
    std::string_view suffix;
};

std::string FormatAmount(double value, std::string& unitStr, const UnitStyle& style) {
    // Cleared here because `ProcessUnit` skips the callback for amounts beyond the last unit; the
    // caller then gets an empty unit and no suffix.
    unitStr.clear();
    return ExtensionsUtil::ProcessUnit(value, [&](std::string& text, double amount, UNIT unit) {
        if (unit == UNIT::NONE) {
            // With `smallDecimals`, 12.5 gets two decimals and 250 gets none.
            text = DoubleExtensions::ToDotSeparated(amount, style.smallDecimals && amount < 100 ? "N2" : "N0");
        } else {
            text = FloatExtensions::ToDotSeparated(static_cast<float>(amount), style.scaledDecimals ? "N3" : "N0");
            unitStr = style.longName ? ExtensionsUtil::GetUnitLongName(amount, unit)
                                     : ExtensionsUtil::GetUnitShortName(amount, unit);
        }
        unitStr += style.suffix;
    });
}

std::string WithUnit(std::string (*format)(double, std::string&), double value) {
    std::string unit;
    const std::string number = format(value, unit);
    return number + unit;
}

std::string SpaceSeparated(const FormatArgument& value, std::string_view format) {
    return FormatNumber(value, format, Culture{.groupSeparator = " "});
}

}  // namespace

std::string DoubleExtensions::ToDotSeparated(double value, std::string_view format) {
    return FormatNumber(value, format, IntExtensions::GetCurrentCultureInfo());
}

std::string DoubleExtensions::ToSpaceSeparated(double value, std::string_view format) {
    return SpaceSeparated(value, format);
}

std::string FloatExtensions::ToDotSeparated(float value, std::string_view format) {
    // No culture is passed, so `FormatNumber` uses its default, unlike the `double` version above.
    return FormatNumber(value, format);
}

std::string FloatExtensions::ToSpaceSeparated(float value, std::string_view format) {
    return SpaceSeparated(value, format);
}

std::string IntExtensions::ToDotSeparated(int value, std::string_view format) {
    return FormatNumber(value, format);
}

std::string IntExtensions::ToSpaceSeparated(int value, std::string_view format) {
    return SpaceSeparated(value, format);
}

std::string ExtensionsUtil::ProcessUnit(double value, const OnProcessUnit& processUnitCallback) {
    UNIT unit = UNIT::NONE;
    // Amounts below 1e8, negative ones included, go to the callback unscaled with `NONE`. 1e8
    // itself becomes 100 `MILLION`; 2.5e9 becomes 2500 `MILLION` and then, after one round of the
    // loop, 2.5 `BILLION`.
    if (value >= 1e8) {
        value /= 1e6;
        unit = UNIT::MILLION;
        // Just short of 1000, so that the error of the divisions cannot hold a round amount in the unit below.
        while (value >= 999.99999999) {
            value /= 1000;
            unit = static_cast<UNIT>(static_cast<int>(unit) + 1);
            // Reached from about 1e123 upwards. The return also ends the loop for infinity, which
            // no division makes smaller.
            if (unit == UNIT::A_LOT) return Localize("CM_A_LOT", kSheet);
        }
    }
    std::string text;
    processUnitCallback(text, value, unit);
    return text;
}

std::string ExtensionsUtil::ToShortUnit(double value, std::string& unitStr) {
    return FormatAmount(value, unitStr, {.smallDecimals = true, .scaledDecimals = true});
}

std::string ExtensionsUtil::ToShortNoDecimalsUnit(double value, std::string& unitStr) {
    return FormatAmount(value, unitStr, {});
}

std::string ExtensionsUtil::ToShortNoDecimalsInUnit(double value, std::string& unitStr) {
    // Decimals appear only on small unscaled amounts: 12.5 keeps two, while 2.3e9 gives "2" with
    // the unit "B".
    return FormatAmount(value, unitStr, {.smallDecimals = true});
}

std::string ExtensionsUtil::ToShortNeverDecimalsInUnit(double value, std::string& unitStr) {
    return FormatAmount(value, unitStr, {});
}

std::string ExtensionsUtil::ToLongUnit(double value, std::string& unitStr) {
    return FormatAmount(value, unitStr, {.smallDecimals = true, .scaledDecimals = true, .longName = true});
}

std::string ExtensionsUtil::ToLongNoDecimalsUnit(double value, std::string& unitStr) {
    return FormatAmount(value, unitStr, {.longName = true});
}

std::string ExtensionsUtil::ToPerSecondUnit(double value, std::string& unitStr) {
    // The suffix joins the unit name, so 2.5e9 sets `unitStr` to "B/sec", and 50 sets it to
    // "/sec".
    return FormatAmount(value, unitStr, {.smallDecimals = true, .scaledDecimals = true, .suffix = "/sec"});
}

std::string ExtensionsUtil::ToNoDecimalsPerMinuteUnit(double value, std::string& unitStr) {
    return FormatAmount(value, unitStr, {.suffix = "/min"});
}

std::string ExtensionsUtil::ToNoDecimalsNoUnit(double value) {
    std::string unit;
    // The amount is still scaled, but its unit is discarded: 2.3e9 gives only "2".
    return FormatAmount(value, unit, {});
}

std::string ExtensionsUtil::ToShortUnitWithUnits(double value) {
    return WithUnit(ToShortUnit, value);
}

std::string ExtensionsUtil::GetUnitShortName(double, UNIT unit) {
    // `at` throws `std::out_of_range` for `NONE`, whose -1 turns into a huge index.
    return std::string(kUnitShortNames.at(static_cast<std::size_t>(unit)));
}

std::string ExtensionsUtil::GetUnitLongName(double unitValue, UNIT unit) {
    // Only an amount of exactly 1 takes the singular key: 1e9 looks up "CM_BILLION", 2e9
    // "CM_BILLIONS".
    return Localize("CM_" + EnumName(unit) + (unitValue == 1 ? "" : "S"), kSheet);
}

void ExtensionsUtil::TestUnits() {
    double value = 1.21;
    // Each round makes the value about ten times larger, from 1.21 to roughly 1.2e59, so the
    // samples cover unscaled amounts and many of the units.
    for (int i = 0; i < 60; ++i, value = value * 10 + 0.011) {
        std::string unit;
        Log::Error("unitValue: {}, short: {}, nodecimals: {}, perSec: {}, long: {}, noDecimalsNoUnit: {}",
                   FormatNumber(value), WithUnit(ToShortUnit, value), WithUnit(ToShortNoDecimalsUnit, value),
                   WithUnit(ToPerSecondUnit, value), ToLongUnit(value, unit), ToNoDecimalsNoUnit(value));
    }
}

}  // namespace Norvane::Core
