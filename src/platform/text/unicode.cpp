// All that we take from ICU: character properties and the data of cultures.
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/ucurr.h>
#include <unicode/utf8.h>

#include <memory>
#include <span>

#include "platform/text/culture.h"
#include "platform/text/strings.h"

namespace Norvane::Engine {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Without direction marks, and with plain spaces for those that do not break: our font has neither.
std::string PlainText(const icu::UnicodeString& source) {
    // ICU appends to this buffer and returns it; `DecodeUtf8` makes its own copy.
    std::string text;
    std::u32string characters = DecodeUtf8(source.toUTF8String(text));
    std::erase_if(characters, [](char32_t c) { return u_charType(c) == U_FORMAT_CHAR; });
    // French, for example, groups digits with a no-break space, which becomes a plain one here.
    for (char32_t& c : characters) c = IsWhiteSpace(c) ? U' ' : c;
    return EncodeUtf8(characters);
}

std::string EnglishLanguageName(const icu::Locale& locale) {
    icu::UnicodeString name;
    return PlainText(locale.getDisplayLanguage(icu::Locale::getEnglish(), name));
}

// The array belongs to ICU, so the span may be kept but not freed.
std::span<const icu::Locale> KnownLocales() {
    std::int32_t count = 0;
    const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
    return {locales, static_cast<std::size_t>(count)};
}

/// Adds the region of a language, or the language of a region.
icu::Locale Completed(icu::Locale locale) {
    // The status is not checked, since a locale that cannot be completed is returned as it is.
    // "en" becomes "en_Latn_US", and "und_JP" becomes "ja_Jpan_JP".
    UErrorCode status = U_ZERO_ERROR;
    locale.addLikelySubtags(status);
    return locale;
}

std::string CurrencyOf(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    // Three letters and the closing zero.
    UChar code[4] = {};
    ucurr_forLocale(locale.getName(), code, std::size(code), &status);
    // The empty text of a failure equals no three-letter code, so callers can compare without a
    // check of their own.
    return U_SUCCESS(status) ? PlainText(icu::UnicodeString(code)) : "";
}

std::optional<Culture> CultureOf(icu::Locale locale) {
    using Symbols = icu::DecimalFormatSymbols;
    UErrorCode status = U_ZERO_ERROR;
    // Asks for the symbols that go with the digits 0 to 9, also where a language has digits of its
    // own.
    locale.setKeywordValue("numbers", "latn", status);
    const std::unique_ptr<icu::NumberFormat> numberFormat(icu::NumberFormat::createInstance(locale, status));
    const std::unique_ptr<icu::NumberFormat> priceFormat(icu::NumberFormat::createCurrencyInstance(locale, status));
    const auto* numbers = dynamic_cast<const icu::DecimalFormat*>(numberFormat.get());
    const auto* prices = dynamic_cast<const icu::DecimalFormat*>(priceFormat.get());
    // ICU calls do nothing once the status holds a failure, so one check covers all the calls
    // above. It has to come before either format is used.
    if (U_FAILURE(status) || !numbers || !prices) return std::nullopt;

    // Owned by `numberFormat`, which lives until the function returns.
    const Symbols& symbols = *numbers->getDecimalFormatSymbols();
    Culture culture;
    culture.languageCode = locale.getLanguage();
    // Language and region only: "zh_Hant_TW" becomes "zh-TW", without the script and the keywords.
    culture.name = culture.languageCode + "-" + locale.getCountry();
    culture.englishLanguageName = EnglishLanguageName(locale);
    culture.decimalSeparator = PlainText(symbols.getSymbol(Symbols::kDecimalSeparatorSymbol));
    culture.groupSeparator = PlainText(symbols.getSymbol(Symbols::kGroupingSeparatorSymbol));
    culture.negativeSign = PlainText(symbols.getSymbol(Symbols::kMinusSignSymbol));
    culture.firstGroupSize = culture.groupSize = numbers->getGroupingSize();
    // The first group is the one next to the decimals. Hindi has 3 and then 2, as in "12,34,567";
    // without a second size all groups are alike.
    if (numbers->getSecondaryGroupingSize() > 0) culture.groupSize = numbers->getSecondaryGroupingSize();
    icu::UnicodeString prefix, suffix;
    culture.currencySymbol = PlainText(prices->getDecimalFormatSymbols()->getSymbol(Symbols::kCurrencySymbol));
    // The affixes hold the symbol and its spacing: "$" in front for en-US, " €" behind for de-DE.
    culture.currencyPrefix = PlainText(prices->getPositivePrefix(prefix));
    culture.currencySuffix = PlainText(prices->getPositiveSuffix(suffix));
    culture.currencyDecimals = prices->getMaximumFractionDigits();
    return culture;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    std::u32string characters;
    for (std::int32_t at = 0, size = static_cast<std::int32_t>(text.size()); at < size;) {
        UChar32 c;
        // Moves `at` on by at least one byte, also for an invalid sequence, so the loop ends.
        U8_NEXT_OR_FFFD(bytes, at, size, c);
        characters += static_cast<char32_t>(c);
    }
    return characters;
}

std::string EncodeUtf8(std::u32string_view text) {
    // Room for the longest encoding of each character, as the append macro below checks no bounds.
    // The rest is cut off at the end.
    std::string bytes(text.size() * U8_MAX_LENGTH, '\0');
    std::size_t size = 0;
    for (const char32_t c : text) {
        // The macro would also encode surrogates and values above U+10FFFF, which are not valid
        // UTF-8, so they are replaced first.
        const bool isValid = c <= UCHAR_MAX_VALUE && !U_IS_SURROGATE(c);
        U8_APPEND_UNSAFE(bytes, size, isValid ? c : kReplacementCharacter);
    }
    bytes.resize(size);
    return bytes;
}

bool IsUpper(char32_t c) {
    return u_isupper(c);
}

bool IsLower(char32_t c) {
    return u_islower(c);
}

bool IsWhiteSpace(char32_t c) {
    // This property includes the no-break spaces, which `PlainText` relies on.
    return u_isUWhiteSpace(c);
}

char32_t ToUpper(char32_t c) {
    return u_toupper(c);
}

char32_t ToLower(char32_t c) {
    return u_tolower(c);
}

std::optional<Culture> FindCulture(std::string_view name) {
    const icu::Locale wanted(ReplaceAll(name, "-", "_").c_str());
    for (const icu::Locale& known : KnownLocales()) {
        // ICU builds a locale from nearly any text, so the language must be among the known ones.
        // The region is not compared: "de-AT" passes through "de" and keeps its Austria.
        if (std::string_view(known.getLanguage()) == wanted.getLanguage()) return CultureOf(Completed(wanted));
    }
    return std::nullopt;
}

std::optional<Culture> FindCultureByEnglishName(std::string_view languageName) {
    for (const icu::Locale& locale : KnownLocales()) {
        // A locale without a region stands for the language itself, so "German" gives "de",
        // completed to Germany. The name must match exactly, letter case included.
        if (!*locale.getCountry() && EnglishLanguageName(locale) == languageName) return CultureOf(Completed(locale));
    }
    return std::nullopt;
}

std::optional<Culture> FindCultureOfCurrency(std::string_view currencyCode) {
    const std::string code = ToUpper(currencyCode);
    // Guards the `substr` below.
    if (code.size() != 3) return std::nullopt;
    // A national currency's code begins with its country's, whose main language then writes the price.
    const icu::Locale home = Completed(icu::Locale("und", code == "EUR" ? "DE" : code.substr(0, 2).c_str()));
    // "USD" gives "US", then English in the United States, whose currency is USD again. The
    // comparison rejects codes whose first letters lead elsewhere.
    if (CurrencyOf(home) == code) return CultureOf(home);
    // For shared currencies such as "XOF", the first locale with a region that pays in it is
    // taken, in ICU's order.
    for (const icu::Locale& locale : KnownLocales()) {
        if (*locale.getCountry() && CurrencyOf(locale) == code) return CultureOf(locale);
    }
    return std::nullopt;
}

std::optional<Culture> PricingIn(const Culture& culture, std::string_view currencyCode) {
    std::optional<Culture> payer = FindCultureOfCurrency(currencyCode);
    // `payer` proves that the currency is known, and is itself the answer for a culture without a
    // name.
    if (!payer || culture.name.empty()) return payer;
    icu::Locale locale(ReplaceAll(culture.name, "-", "_").c_str());
    UErrorCode status = U_ZERO_ERROR;
    // The keyword replaces the region's own currency, so the price is written the way the given
    // culture's language writes it.
    locale.setKeywordValue("currency", ToUpper(currencyCode).c_str(), status);
    const std::optional<Culture> priced = U_SUCCESS(status) ? CultureOf(locale) : std::nullopt;
    if (!priced) return std::nullopt;
    // Starts from the caller's culture, so its number symbols stay and just the four price fields
    // change: en-US with "JPY" gets "¥" and no decimals.
    Culture pricing = culture;
    pricing.currencySymbol = priced->currencySymbol;
    pricing.currencyPrefix = priced->currencyPrefix;
    pricing.currencySuffix = priced->currencySuffix;
    pricing.currencyDecimals = priced->currencyDecimals;
    return pricing;
}

}  // namespace Norvane::Engine
