/*
 * Turns amounts, levels and prices into text for display. Amounts pass through one helper that
 * splits off the sign and joins number and unit, after a test has chosen between the writers with
 * and without decimals. Levels are wrapped in rich text tags and then put into a localized
 * pattern, and prices depend on finding a culture for the currency.
 */
#include "game/contracts/number_utils.h"

#include "game/contracts/menu_constants.h"
#include "kernel/utils/number_format.h"
#include "platform/text/format.h"
#include "platform/text/localization.h"
#include "platform/text/strings.h"

namespace Norvane::Kestro {
namespace {

// `write` gets the absolute value and returns the digits, filling `unit` on the side. It runs in
// its own statement so that `unit` is set before the parts are joined.
std::string WithSignAndUnit(double value, std::string (*write)(double, std::string&)) {
    std::string unit;
    const std::string number = write(std::abs(value), unit);
    return (value < 0 ? "-" : "") + number + unit;
}

// Clamping first keeps the result within 0 to 255, which fits two hex digits; 0.5 gives 127.5 and
// rounds to 128.
int ToByte(float channel) {
    return static_cast<int>(std::lround(Clamp01(channel) * 255));
}

}  // namespace

std::string NumberUtils::ToReadableValue(double value) {
    // Rounds to hundredths first: 12.001 becomes 1200 and counts as whole, 12.5 becomes 1250 and
    // leaves 50. The `trunc` test still catches whole values so large that multiplying by 100
    // loses precision or overflows.
    const bool isWhole = std::fmod(std::nearbyint(value * 100), 100) == 0 || std::trunc(value) == value;
    return isWhole ? ToReadableValueNoDecimals(value) : WithSignAndUnit(value, &Core::ExtensionsUtil::ToShortUnit);
}

std::string NumberUtils::ToReadableValueNoDecimals(double value) {
    return WithSignAndUnit(value, &Core::ExtensionsUtil::ToShortNeverDecimalsInUnit);
}

std::string NumberUtils::ToReadableValueDelta(double value) {
    // The minus already comes from `ToReadableValue`, so only the plus is added here, for zero
    // too.
    return (value < 0 ? "" : "+") + ToReadableValue(value);
}

std::string NumberUtils::ToReadableLevelFormatted(int level, const std::string& format, float numberRelativeSize,
                                                  std::optional<Color> color) {
    // The size is written in the invariant culture because the tag needs a decimal point, where
    // some languages would write a comma. The level itself follows the default culture.
    std::string text = fmt::format("<size={}em>{}</size>", FormatNumber(numberRelativeSize, {}, InvariantCulture()),
                                   FormatNumber(level, "N0"));
    // Tests whether a colour was given, not its value, so a fully transparent one still adds the
    // tag. Orange (1, 0.5, 0, 1) gives "#FF8000FF".
    if (color) {
        text = fmt::format("<color=#{:02X}{:02X}{:02X}{:02X}>{}</color>", ToByte(color->r), ToByte(color->g),
                           ToByte(color->b), ToByte(color->a), text);
    }
    return FormatText(format, text);
}

std::string NumberUtils::ToReadableLevel(int level, float numberRelativeSize, std::optional<Color> color) {
    const std::string format = Localize(LanguageConstants::KEY_LEVEL_FORMAT, LanguageConstants::SHEET_COMMON);
    return ToReadableLevelFormatted(level, format, numberRelativeSize, color);
}

std::string NumberUtils::ToReadableLevelShort(int level, float numberRelativeSize, std::optional<Color> color) {
    const std::string format = Localize(LanguageConstants::KEY_LEVEL_SHORT_FORMAT, LanguageConstants::SHEET_UI);
    return ToReadableLevelFormatted(level, format, numberRelativeSize, color);
}

std::string CurrencyConversor::ToString(const std::string& currencyCode, float originalValue) {
    const std::optional<Culture> culture = PricingIn(CurrentCulture(), currencyCode);
    // Failure comes back as ordinary text, so callers must compare with "FAIL" to notice it.
    return culture ? ToUpper(FormatNumber(originalValue, "C", *culture)) : "FAIL";
}

}  // namespace Norvane::Kestro
