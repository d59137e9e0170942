#pragma once

#include "kernel/utils/time_format.h"
#include "platform/engine.h"

namespace Norvane::Core {

/// The unit with value k stands for 10^(6 + 3k).
NAMED_ENUM(UNIT, NONE = -1, MILLION, BILLION, TRILLION, QUADRILLION, QUINTILLION, SEXTILLION, SEPTILLION, OCTILLION,
           NONILLION, DECILLION, UNDECILLION, DUODECILLION, TREDECILLION, QUATTORDECILLION, QUINDECILLION, SEXDECILLION,
           SEPTENDECILLION, OCTODECILLION, NOVEMDECILLION, VIGINTILLION, UNVIGINTILLION, DUOVIGINTILLION,
           TRESVIGINTILLION, QUATTUORVIGINTILLION, QUINQUAVIGINTILLION, SESVIGINTILLION, SEPTEMVIGINTILLION,
           OCTOVIGINTILLION, NOVEMVIGINTILLION, TRIGINTILLION, UNTRIGINTILLION, DUOTRIGINTILLION, TRESTRIGINTILLION,
           QUATTUORTRIGINTILLION, QUINQUATRIGINTILLION, SESTRIGINTILLION, SEPTENTRIGINTILLION, OCTOTRIGINTILLION,
           NOVENTRIGINTILLION, A_LOT, MAX_UNIT);

struct DoubleExtensions {
    /// In the culture of the device's language.
    static std::string ToDotSeparated(double value, std::string_view format);
    /// "1 234 567.89", in every culture.
    static std::string ToSpaceSeparated(double value, std::string_view format);
};

/// Amounts as texts: as they are below a hundred million, and from there on scaled down to a unit. Each format gives
/// the number, and in `unitStr` what is shown directly after it.
struct ExtensionsUtil {
    using UNIT = Core::UNIT;
    using OnProcessUnit = std::function<void(std::string& builder, double unitValue, UNIT unit)>;

    /// Beyond the last unit it gives the text for "a lot", without calling back.
    static std::string ProcessUnit(double value, const OnProcessUnit& processUnitCallback);

    static std::string ToShortUnit(double value, std::string& unitStr);
    static std::string ToShortNoDecimalsUnit(double value, std::string& unitStr);
    static std::string ToShortNoDecimalsInUnit(double value, std::string& unitStr);
    static std::string ToShortNeverDecimalsInUnit(double value, std::string& unitStr);
    static std::string ToLongUnit(double value, std::string& unitStr);
    static std::string ToLongNoDecimalsUnit(double value, std::string& unitStr);
    static std::string ToPerSecondUnit(double value, std::string& unitStr);
    static std::string ToNoDecimalsPerMinuteUnit(double value, std::string& unitStr);
    static std::string ToNoDecimalsNoUnit(double value);
    static std::string ToShortUnitWithUnits(double value);

    static std::string GetUnitShortName(double unitValue, UNIT unit);
    static std::string GetUnitLongName(double unitValue, UNIT unit);
    /// Writes samples of the formats to the error log.
    static void TestUnits();
};

}  // namespace Norvane::Core
