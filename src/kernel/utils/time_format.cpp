/*
 * Splits a number of seconds into days, hours, minutes and seconds and writes them as a clock or
 * as readable text. `ProcessTime` walks from the highest unit to the lowest and leaves the wording
 * to a callback; the cronometer and the readable formats each supply their own. Separate helpers
 * measure a `TimeSpan` in one unit and find the start of a week.
 */
#include "kernel/utils/time_format.h"

#include "platform/text/localization.h"

namespace Norvane::Core {

namespace {

constexpr std::string_view kSheet = "COMMON";
// Seconds in each unit, indexed by the value of `TIME_UNIT`.
constexpr std::array kUnitDurations{1, 60, 3600, 86400};

bool IsUnit(TIME_UNIT unit) {
    return unit >= TIME_UNIT::SECOND && unit <= TIME_UNIT::DAY;
}

std::string ReadableTime(int value, int maxUnits, TIME_UNIT lowest, TIME_UNIT highest,
                         std::string (*unitName)(int, TIME_UNIT)) {
    return IntExtensions::ProcessTime(value, maxUnits, lowest, highest,
                                      [&](std::string& text, int count, TIME_UNIT unit) {
                                          // Empty units are left out, except the lowest when
                                          // nothing was written before it, so 0 still gives a
                                          // text. Returning false keeps a skipped unit from
                                          // counting towards `maxUnits`.
                                          if (count <= 0 && (unit != lowest || !text.empty())) return false;
                                          if (!text.empty()) text += ' ';
                                          text += std::to_string(count) + unitName(count, unit);
                                          return true;
                                      });
}

}  // namespace

int TimeExtensionsUtil::GetTimeUnitDuration(TIME_UNIT timeUnit) {
    return kUnitDurations.at(static_cast<std::size_t>(timeUnit));
}

// The count is unused, but the signature must fit the `unitName` parameter of `ReadableTime`.
std::string TimeExtensionsUtil::GetTimeUnitShortName(int, TIME_UNIT timeUnit) {
    return Localize("CM_" + EnumName(timeUnit) + "_SHORT", kSheet);
}

std::string TimeExtensionsUtil::GetTimeUnitLongName(int timeLapsed, TIME_UNIT timeUnit) {
    // The leading space parts the name from the count, which `ReadableTime` writes directly before
    // it.
    return " " + Localize("CM_" + EnumName(timeUnit) + (timeLapsed == 1 ? "" : "S"), kSheet);
}

double TimeExtensionsUtil::GetTotalTimeLapsed(TimeSpan span, TIME_UNIT timeUnit) {
    return IsUnit(timeUnit) ? span.count() / GetTimeUnitDuration(timeUnit) : 0;
}

int TimeExtensionsUtil::GetTimeLapsed(TimeSpan span, TIME_UNIT timeUnit) {
    if (IsUnit(timeUnit) && timeUnit != TIME_UNIT::DAY) {
        // Removes whole units of the next size up. For the minutes of 3725 seconds, the remainder
        // by 3600 is 125, which gives 2. Days have no larger unit and are counted in full.
        span = TimeSpan(std::fmod(span.count(), kUnitDurations[static_cast<std::size_t>(timeUnit) + 1]));
    }
    return SaturatingCast(GetTotalTimeLapsed(span, timeUnit));
}

std::string IntExtensions::ProcessTime(int value, int maxTimeUnits, TIME_UNIT lowestTimeUnit, TIME_UNIT highestTimeUnit,
                                       const OnProcessTimeUnit& processTimeUnitCallback) {
    std::string text;
    int written = 0;
    for (int index = static_cast<int>(highestTimeUnit); index >= static_cast<int>(lowestTimeUnit); --index) {
        const auto unit = static_cast<TIME_UNIT>(index);
        const int duration = TimeExtensionsUtil::GetTimeUnitDuration(unit);
        // A negative `maxTimeUnits` means no limit. Only units the callback accepts are counted.
        if (processTimeUnitCallback(text, value / duration, unit) && maxTimeUnits >= 0 && ++written >= maxTimeUnits)
            break;
        // The rest goes to the next lower unit. The highest unit is never wrapped: 7200 seconds
        // starting at minutes gives 120.
        value %= duration;
    }
    return text;
}

std::string IntExtensions::ToCronometer(int value, TIME_UNIT lowestTimeUnit, TIME_UNIT highestTimeUnit) {
    return ProcessTime(value, -1, lowestTimeUnit, highestTimeUnit, [](std::string& text, int count, TIME_UNIT) {
        // The first count stands unpadded and later ones take two digits, zeros included: 3725
        // from hours to seconds gives "1:02:05".
        text += text.empty() ? ToDotSeparated(count, "#0") : ":" + ToDotSeparated(count, "00");
        return true;
    });
}

std::string IntExtensions::ToShortReadableTime(int value, int maxTimeUnits, TIME_UNIT lowestTimeUnit,
                                               TIME_UNIT highestTimeUnit) {
    return ReadableTime(value, maxTimeUnits, lowestTimeUnit, highestTimeUnit, TimeExtensionsUtil::GetTimeUnitShortName);
}

std::string IntExtensions::ToLongReadableTime(int value, int maxTimeUnits, TIME_UNIT lowestTimeUnit,
                                              TIME_UNIT highestTimeUnit) {
    return ReadableTime(value, maxTimeUnits, lowestTimeUnit, highestTimeUnit, TimeExtensionsUtil::GetTimeUnitLongName);
}

DateTime DateTimeExtensions::StartOfWeek(DateTime dateTime, std::chrono::weekday startofWeek) {
    const auto day = std::chrono::floor<std::chrono::days>(dateTime);
    // Subtracting weekdays gives 0 to 6 days, so the result never lies after the date. With weeks
    // starting on Monday, a Sunday goes back 6 days. The time of day is dropped.
    return day - (std::chrono::weekday(day) - startofWeek);
}

}  // namespace Norvane::Core
