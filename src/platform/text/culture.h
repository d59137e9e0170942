#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Norvane::Engine {

class Runtime;

/// How a language and region write numbers. A new one is the invariant culture; copy and change one freely.
struct Culture {
    /// "es-ES"; empty for the invariant culture.
    std::string name;
    std::string languageCode = "iv";
    std::string englishLanguageName = "Invariant Language";
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    /// Digits in the group next to the decimal separator, and in each of the others.
    int firstGroupSize = 3, groupSize = 3;
    std::string negativeSign = "-";
    std::string currencySymbol = "¤";
    /// What stands before and after the number in a price, the symbol included.
    std::string currencyPrefix = "¤", currencySuffix;
    int currencyDecimals = 2;
};

const Culture& InvariantCulture();
/// By a name such as "ja-JP", or by a language code, which gives that language's usual region.
std::optional<Culture> FindCulture(std::string_view name);
/// "Spanish" gives es-ES.
std::optional<Culture> FindCultureByEnglishName(std::string_view languageName);
/// A culture whose region pays in this ISO 4217 currency, in any letter case.
std::optional<Culture> FindCultureOfCurrency(std::string_view currencyCode);
/// This culture, writing its prices in that currency: its own digits and separators, and the currency's sign where
/// and as its language puts it ("4,99 US$" in Spain). Nothing when no culture pays in that currency.
std::optional<Culture> PricingIn(const Culture& culture, std::string_view currencyCode);

/// The engine module that holds the two cultures of a run. Both start as that of the runtime's language.
struct Cultures {
    explicit Cultures(Runtime& runtime);

    const Culture device;
    Culture current;
};

/// The invariant culture when there is no runtime.
const Culture& CurrentCulture();
const Culture& DeviceLanguageCulture();
void SetCurrentCulture(Culture culture);

}  // namespace Norvane::Engine
