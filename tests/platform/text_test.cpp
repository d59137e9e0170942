/*
 * Checks how numbers, prices and texts are written and read in different cultures, and how
 * translated texts are looked up. Formatting and parsing use the current culture unless one is
 * passed in; it follows the device's language at the start and can be set by hand. The
 * translations are tested on small sheets put into the content, then on the shipped ones. Lookups
 * do not fail on a missing text but record it, and the tests read that record.
 */
#include "platform/sdk/device.h"
#include "platform/text/format.h"
#include "platform/text/localization.h"
#include "platform/text/strings.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

using testing::ElementsAre;
using TextTest = EngineTest;

TEST_F(TextTest, FormatsNumbersByPattern) {
    // Rounding goes by the decimal digits, halves away from zero: 1.005 gives 1.01 though the
    // double lies slightly below it. A negative number that rounds to zero loses its sign.
    // INT64_MIN is there because its positive counterpart does not fit the type, and 0.1f because
    // widening it to a double would show further digits.
    const std::vector<std::tuple<FormatArgument, const char*, const char*>> cases{
        {1234567.891, "N2", "1,234,567.89"},
        {999.5, "N0", "1,000"},
        {99.999, "N2", "100.00"},
        {1.005, "N2", "1.01"},
        {0.5, "N0", "1"},
        {0.05, "N0", "0"},
        {0.006, "N2", "0.01"},
        {-0.004, "N2", "0.00"},
        {-5e9, "N2", "-5,000,000,000.00"},
        {2.6f, "N3", "2.600"},
        {0, "N", "0.00"},
        {INT64_MIN, "N0", "-9,223,372,036,854,775,808"},
        {1234.56, "F1", "1234.6"},
        {1234.04, "0.#", "1234"},
        {0.25, "0.#", "0.3"},
        {0.0123456, "0.#####", "0.01235"},
        {5, "00", "05"},
        {0, "#0", "0"},
        {0.256, "0.0%", "25.6%"},
        {-7, "D3", "-007"},
        {255, "X4", "00FF"},
        {0.1f, "", "0.1"},
        {1200.0, "", "1200"},
        {1.21e15, "", "1.21E+15"},
        {0.00001, "", "1E-05"},
        {-HUGE_VAL, "N0", "-Infinity"},
    };
    for (const auto& [number, pattern, expected] : cases) EXPECT_EQ(FormatNumber(number, pattern), expected);
    // "D" takes whole numbers only.
    EXPECT_THROW(FormatNumber(1.5, "D2"), FormatError);
}

TEST_F(TextTest, TheDeviceLanguageChoosesTheCulture) {
    // The language is an option of the runtime, so it takes a new one to change it.
    Restart([](RuntimeOptions& options) { options.language = "es"; });
    EXPECT_EQ(GetDevice().systemLanguage, "Spanish");
    EXPECT_EQ(FindCultureByEnglishName("Spanish")->name, "es-ES");
    EXPECT_EQ(FormatText("{0:N2}", 1234.5), "1.234,50");
    EXPECT_EQ(TryParseFloat("1.234,5"), 1234.5f);

    SetCurrentCulture(FindCulture("en-US").value());
    EXPECT_EQ(FormatNumber(1234.5, "N1"), "1,234.5");
    // Setting the culture by hand leaves the one of the device's language as it was.
    EXPECT_EQ(FormatNumber(1234.5, "N1", DeviceLanguageCulture()), "1.234,5");
    // Hindi groups the last three digits and then by twos.
    EXPECT_EQ(FormatNumber(12345678, "N0", FindCulture("hi").value()), "1,23,45,678");
    EXPECT_FALSE(FindCulture("qq"));
    EXPECT_FALSE(FindCulture(""));
}

TEST_F(TextTest, WritesPricesAsTheirCurrencysCountryDoes) {
    const auto price = [](const char* code) { return FormatNumber(1234.5, "C", FindCultureOfCurrency(code).value()); };
    EXPECT_EQ(price("usd"), "$1,234.50");
    EXPECT_EQ(price("EUR"), "1.234,50 €");
    // Only the end is compared, which leaves the form of the yen sign open. The yen has no
    // decimals, so 1234.5 rounds to 1,235.
    EXPECT_THAT(price("JPY"), testing::EndsWith("1,235"));
    EXPECT_TRUE(FindCultureOfCurrency("XOF"));
    for (const char* code : {"ZZZ", "", "DOLLAR"}) EXPECT_FALSE(FindCultureOfCurrency(code)) << code;
}

TEST_F(TextTest, WritesAPriceInAnotherCurrencyAsItsOwnLanguageDoes) {
    struct Case {
        const char *culture, *currency, *expected;
    };
    // The culture settles where the sign stands and how digits are grouped, the currency which
    // sign and how many decimals: Spanish puts "US$" after the number. An empty name here stands
    // for the invariant culture.
    for (const auto& [culture, currency, expected] : {
             Case{"es-ES", "usd", "1.234,50 US$"},
             Case{"es-ES", "EUR", "1.234,50 €"},
             Case{"en-US", "EUR", "€1,234.50"},
             Case{"en-US", "JPY", "¥1,235"},
             Case{"", "USD", "$1,234.50"},
         }) {
        const Culture own = *culture ? FindCulture(culture).value() : InvariantCulture();
        const std::optional<Culture> pricing = PricingIn(own, currency);
        ASSERT_TRUE(pricing) << culture << " " << currency;
        EXPECT_EQ(FormatNumber(1234.5, "C", *pricing), expected) << culture << " " << currency;
        // Only prices change; plain numbers stay as the culture writes them.
        EXPECT_EQ(FormatNumber(1234.5, "N1", *pricing), FormatNumber(1234.5, "N1", own)) << "its own numbers";
    }
    for (const char* code : {"ZZZ", "", "DOLLAR"}) EXPECT_FALSE(PricingIn(FindCulture("es").value(), code)) << code;
}

TEST_F(TextTest, FillsPlaces) {
    // Doubled braces are written as single ones, so "{{{0:00}}}" gives "{07}". A width pads on the
    // left, a negative one on the right, counted in characters: "ñ" takes two bytes but still gets
    // two spaces to make three.
    EXPECT_EQ(FormatText("{1} {{{0:00}}} {2}{0,3}|{1,-3}|", 7, "ñ", true), "ñ {07} True  7|ñ  |");
    EXPECT_EQ(FormatText("no places"), "no places");
    // With one argument, index 0 is the only one there is; the others are unclosed, unopened,
    // empty or not a number.
    for (const char* format : {"{1}", "{0", "}", "{}", "{name}", "{-1}"})
        EXPECT_THROW(FormatText(format, 1), FormatError) << format;
}

TEST_F(TextTest, ParsesOnlyWholeTexts) {
    EXPECT_EQ(TryParseInt(" +42 "), 42);
    EXPECT_EQ(TryParseLong("-3000000000"), -3'000'000'000);
    // 3000000000 is a whole number but above the 2147483647 that an int holds.
    for (const char* text : {"", "1.5", "3000000000", "+-1", "1 2"}) EXPECT_FALSE(TryParseInt(text)) << text;
    EXPECT_EQ(TryParseDouble(" 1,000.5 "), 1000.5);
    EXPECT_EQ(TryParseDouble("-1e3"), -1000);
    // Group separators are refused at the start and after the decimal point, and so is a number
    // too large for a double.
    for (const char* text : {"", ".", ",5", "1.0,5", "1.2.3", "nan", "1e999"})
        EXPECT_FALSE(TryParseDouble(text)) << text;
    EXPECT_THROW(ParseInt("x"), FormatError);
}

TEST_F(TextTest, StringHelpersKnowUnicode) {
    EXPECT_EQ(ToUpper("año íntimo"), "AÑO ÍNTIMO");
    // The byte that is not valid UTF-8 becomes the replacement character, and decoding goes on
    // behind it.
    EXPECT_EQ(DecodeUtf8("a\xff€"), U"a\uFFFD€");
    EXPECT_THAT(Split(",a,,b", ','), ElementsAre("", "a", "", "b"));
    EXPECT_EQ(Join({"", "a", "b"}, "/"), "/a/b");
    // Goes from left to right and does not look again at what it wrote: of the three slashes at
    // the end, two become one and the third stays.
    EXPECT_EQ(ReplaceAll("a//b///", "//", "/"), "a/b//");
}

TEST_F(TextTest, ASheetIsAllItsFilesAndWhatIsMissingIsRecorded) {
    GetContent().Put("texts/FARM/a.jsonc", R"({"AXE": {"en": "Axe", "es": "Hacha"}})");
    GetContent().Put("texts/FARM/b.jsonc", R"({"HOE": {"en": "Hoe"}})");
    Localization& table = GetLocalization();
    int changes = 0;
    table.languageChanged.Add([&] { ++changes; });
    EXPECT_EQ(Localize("AXE", "FARM"), "Axe");
    // A language that is not offered is refused without a notice, so the count of changes is 1
    // after both calls.
    EXPECT_FALSE(table.SwitchLanguage("DE"));
    EXPECT_TRUE(table.SwitchLanguage("es"));
    EXPECT_EQ(std::pair(table.Language(), changes), std::pair(std::string("ES"), 1));

    EXPECT_EQ(Localize("AXE", "FARM"), "Hacha");
    // With no Spanish text the English one is given, and the gap is recorded.
    EXPECT_EQ(Localize("HOE", "FARM"), "Hoe");
    // Without a sheet the lookup goes to "UI". A key found nowhere comes back as itself.
    EXPECT_EQ(Localize("AXE"), "AXE");
    EXPECT_FALSE(table.Has("SAW", "FARM"));
    // "SAW" is not listed: asking with Has records nothing.
    EXPECT_THAT(table.MissingKeys(), ElementsAre("FARM/HOE", "UI/AXE"));

    for (const char* file : {"texts/TWICE/a.jsonc", "texts/TWICE/b.jsonc"})
        GetContent().Put(file, R"({"K": {"en": ""}})");
    // The same key in two files of one sheet is an error, raised when the sheet is first used and
    // not when the files are put in.
    EXPECT_THROW(Localize("K", "TWICE"), ContentError);
}

TEST_F(TextTest, EveryShippedTextIsInBothLanguages) {
    Localization& table = GetLocalization();
    for (const char* language : {"EN", "ES"}) {
        table.SwitchLanguage(language);
        for (const std::string& sheet : table.Sheets()) {
            // The text itself is not needed; Get is called because it records each key that has
            // none in the current language.
            for (const std::string& key : table.Keys(sheet)) table.Get(key, sheet);
        }
    }
    EXPECT_THAT(table.MissingKeys(), testing::IsEmpty());
}

}  // namespace
}  // namespace Norvane::Testing
