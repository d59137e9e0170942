#pragma once

#include "platform/engine.h"

namespace Norvane::Kestro {

/// How every amount is written for the player.
struct NumberUtils {
    /// With decimals only when the value has some: "250", "12.50", "150M".
    static std::string ToReadableValue(double value);
    static std::string ToReadableValueNoDecimals(double value);
    /// With a "+" unless it is negative.
    static std::string ToReadableValueDelta(double value);

    /// The level as rich text, in place of the "{0}" of `format`.
    static std::string ToReadableLevelFormatted(int level, const std::string& format, float numberRelativeSize,
                                                std::optional<Color> color = {});
    static std::string ToReadableLevel(int level, float numberRelativeSize, std::optional<Color> color = {});
    static std::string ToReadableLevelShort(int level, float numberRelativeSize, std::optional<Color> color = {});
};

struct CurrencyConversor {
    /// A price in that ISO 4217 currency, written in the player's language and in capitals; "FAIL" when no culture
    /// uses the currency.
    static std::string ToString(const std::string& currencyCode, float originalValue);
};

}  // namespace Norvane::Kestro
