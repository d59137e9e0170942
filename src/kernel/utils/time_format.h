#pragma once

#include "platform/engine.h"
#include "platform/text/culture.h"

namespace Norvane::Core {

NAMED_ENUM(TIME_UNIT, SECOND, MINUTE, HOUR, DAY, MAX_TIME_UNIT);

using TimeSpan = std::chrono::duration<double>;

struct TimeExtensionsUtil {
    static int GetTimeUnitDuration(TIME_UNIT timeUnit);
    static std::string GetTimeUnitShortName(int timeLapsed, TIME_UNIT timeUnit);
    /// Begins with a space; plural unless `timeLapsed` is 1.
    static std::string GetTimeUnitLongName(int timeLapsed, TIME_UNIT timeUnit);
    static double GetTotalTimeLapsed(TimeSpan span, TIME_UNIT timeUnit);
    /// What remains in this unit after the larger ones.
    static int GetTimeLapsed(TimeSpan span, TIME_UNIT timeUnit);
};

/// Durations are in seconds. The highest unit takes everything above it; a negative `maxTimeUnits` is no limit.
struct IntExtensions {
    /// True when it wrote something for the unit.
    using OnProcessTimeUnit = std::function<bool(std::string& builder, int count, TIME_UNIT unit)>;

    /// "1:02:05"
    static std::string ToCronometer(int value, TIME_UNIT lowestTimeUnit, TIME_UNIT highestTimeUnit);
    /// "1m 5s"
    static std::string ToShortReadableTime(int value, int maxTimeUnits = -1,
                                           TIME_UNIT lowestTimeUnit = TIME_UNIT::SECOND,
                                           TIME_UNIT highestTimeUnit = TIME_UNIT::DAY);
    /// "1 minute 5 seconds"
    static std::string ToLongReadableTime(int value, int maxTimeUnits = -1,
                                          TIME_UNIT lowestTimeUnit = TIME_UNIT::SECOND,
                                          TIME_UNIT highestTimeUnit = TIME_UNIT::DAY);
    static std::string ProcessTime(int value, int maxTimeUnits, TIME_UNIT lowestTimeUnit, TIME_UNIT highestTimeUnit,
                                   const OnProcessTimeUnit& processTimeUnitCallback);
    static DateTime ToDate(int timestamp) { return FromUnixSeconds(timestamp); }

    /// In the current culture.
    static std::string ToDotSeparated(int value, std::string_view format);
    static std::string ToSpaceSeparated(int value, std::string_view format);
    /// That of the device's language.
    static const Culture& GetCurrentCultureInfo() { return DeviceLanguageCulture(); }
};

/// The texts of `IntExtensions` for a duration that is rounded down to whole seconds.
template <class Duration>
struct FlooredTimeTexts {
    static std::string ToCronometer(Duration value, TIME_UNIT lowestTimeUnit, TIME_UNIT highestTimeUnit) {
        return IntExtensions::ToCronometer(Floor(value), lowestTimeUnit, highestTimeUnit);
    }
    static std::string ToShortReadableTime(Duration value, int maxTimeUnits = -1,
                                           TIME_UNIT lowestTimeUnit = TIME_UNIT::SECOND,
                                           TIME_UNIT highestTimeUnit = TIME_UNIT::DAY) {
        return IntExtensions::ToShortReadableTime(Floor(value), maxTimeUnits, lowestTimeUnit, highestTimeUnit);
    }
    static std::string ToLongReadableTime(Duration value, int maxTimeUnits = -1,
                                          TIME_UNIT lowestTimeUnit = TIME_UNIT::SECOND,
                                          TIME_UNIT highestTimeUnit = TIME_UNIT::DAY) {
        return IntExtensions::ToLongReadableTime(Floor(value), maxTimeUnits, lowestTimeUnit, highestTimeUnit);
    }

private:
    static int Floor(Duration value) { return SaturatingCast(std::floor(TimeSpan(value).count())); }
};

struct TimeSpanExtensions : FlooredTimeTexts<TimeSpan> {};

struct FloatExtensions : FlooredTimeTexts<float> {
    /// In the current culture.
    static std::string ToDotSeparated(float value, std::string_view format);
    static std::string ToSpaceSeparated(float value, std::string_view format);
};

/// A timestamp is a 32-bit count of Unix seconds.
struct DateTimeExtensions {
    static constexpr DateTime kStartDate{};

    static int ToTimestamp(DateTime date) { return static_cast<int>(ToUnixSeconds(date)); }
    static DateTime ToDateTime(int value) { return FromUnixSeconds(value); }
    /// Midnight of that weekday, on or before the date.
    static DateTime StartOfWeek(DateTime dateTime, std::chrono::weekday startofWeek);
};

struct TestUtil {
    static std::int64_t UnixTimestampFromDateTime(DateTime date) { return ToUnixSeconds(date); }
};

}  // namespace Norvane::Core
