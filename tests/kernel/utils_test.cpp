/*
 * Checks the general helpers: number and time formats, localized unit names, text and colour
 * conversions, and the collections. The format tests run on the engine fixture, because they
 * depend on its language and device, while the collection tests need no engine. Most formats are
 * checked through tables of input and expected text; the heap and the tree are compared with a
 * standard set over a long random run.
 */
#include "kernel/collections/expirable_list.h"
#include "kernel/collections/linked_queue.h"
#include "kernel/collections/priority_queue.h"
#include "kernel/utils/number_format.h"
#include "kernel/utils/utilities.h"
#include "platform/sdk/device.h"
#include "platform/text/localization.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using testing::ElementsAre;

using UtilsTest = EngineTest;

TEST_F(UtilsTest, AmountsAreScaledToUnits) {
    using E = ExtensionsUtil;
    // The expected text joins number and unit with a bar, so an empty unit is visible too. Scaling
    // to short units starts at 1e8: 99,999,999 is written out, while 1e8 becomes 100.000 and M.
    // The last unit reaches below 1e123, so 9.9e122 is 990.000 Nt and 1e123 is "A lot!".
    const std::tuple<std::string (*)(double, std::string&), double, const char*> cases[] = {
        {E::ToShortUnit, 42.5, "42.50|"},
        {E::ToShortUnit, 99'999'999, "99,999,999|"},
        {E::ToShortUnit, 1e8, "100.000|M"},
        {E::ToShortUnit, -5e9, "-5,000,000,000.00|"},
        {E::ToShortUnit, 9.9e122, "990.000|Nt"},
        {E::ToShortNoDecimalsUnit, 2.6e9, "3|B"},
        {E::ToShortNoDecimalsInUnit, 42.5, "42.50|"},
        {E::ToPerSecondUnit, 500, "500|/sec"},
        {E::ToPerSecondUnit, 2.6e9, "2.600|B/sec"},
        {E::ToPerSecondUnit, 1e123, "A lot!|"},
        {E::ToNoDecimalsPerMinuteUnit, HUGE_VAL, "A lot!|"},
        {E::ToLongUnit, 3e9, "3.000| billion"}};
    for (const auto& [format, value, expected] : cases) {
        // Starts with a wrong text to prove that the function overwrites the unit even when the
        // result has none.
        std::string unit = "stale";
        const std::string number = format(value, unit);
        EXPECT_EQ(fmt::format("{}|{}", number, unit), expected);
    }
}

TEST_F(UtilsTest, SpanishHasItsOwnSeparatorsAndEveryUnitName) {
    Restart([](RuntimeOptions& options) { options.language = "es"; });
    // An ASSERT, because the checks below mean nothing unless the language really changed to
    // Spanish.
    ASSERT_TRUE(
        GetLocalization().SwitchLanguage(EnumName(LanguageUtil::GetLanguageCode(LanguageUtil::GetDeviceLanguage()))));
    // The comma is the Spanish decimal sign here: 2.6 billion with three decimals, not 2600.
    EXPECT_EQ(ExtensionsUtil::ToShortUnitWithUnits(2.6e9), "2,600B");
    // The space-separated form keeps its point whatever the language.
    EXPECT_EQ(DoubleExtensions::ToSpaceSeparated(1234567.891, "N2"), "1 234 567.89");
    EXPECT_EQ(ExtensionsUtil::GetUnitLongName(1, UNIT::TRILLION), " billón");
    // Exactly 1 takes the singular. 1.0004 takes the plural, although it would show as 1.000 with
    // three decimals.
    EXPECT_EQ(ExtensionsUtil::GetUnitLongName(1.0004, UNIT::TRILLION), " billones");
    // The returned names are ignored: the loop asks for the singular and the plural of each unit
    // below A_LOT so that a missing text gets recorded. The two alerts do the same for theirs, so
    // the check of MissingKeys has to come after them.
    for (int unit = 0; unit < static_cast<int>(UNIT::A_LOT); ++unit) {
        for (const double amount : {1, 2}) ExtensionsUtil::GetUnitLongName(amount, static_cast<UNIT>(unit));
    }
    NativeAlert::ShowQuitAlert({});
    NativeAlert::ShowDisconnectionAlert({});
    EXPECT_THAT(GetLocalization().MissingKeys(), testing::IsEmpty());

    // A device language that is not known falls back to English.
    GetDevice().systemLanguage = "Unknown";
    EXPECT_EQ(LanguageUtil::GetDeviceLanguage(), SystemLanguage::English);
}

TEST_F(UtilsTest, DurationsAndDates) {
    using enum TIME_UNIT;
    // The second argument limits the number of parts: 90061 seconds are 1d 1h 1m 1s, and two parts
    // leave 1d 1h. Parts that are zero are dropped, so 3600 is just 1h.
    const std::pair<int, const char*> cases[] = {
        {65, "1m 5s"}, {3600, "1h"}, {90061, "1d 1h"}, {0, "0s"}, {-65, "-5s"}};
    for (const auto& [seconds, expected] : cases) EXPECT_EQ(IntExtensions::ToShortReadableTime(seconds, 2), expected);
    // With -1 no part is cut off, and HOUR as the largest unit keeps days out: 100000 seconds are
    // 27 hours and 2800 seconds, which is 46m 40s.
    EXPECT_EQ(IntExtensions::ToShortReadableTime(100000, -1, SECOND, HOUR), "27h 46m 40s");
    EXPECT_EQ(IntExtensions::ToLongReadableTime(3720), "1 hour 2 minutes");
    EXPECT_EQ(FloatExtensions::ToShortReadableTime(-0.5f), "-1s");
    // Fractions are cut, not rounded: 5.9 seconds show as 5.
    EXPECT_EQ(TimeSpanExtensions::ToCronometer(TimeSpan(5.9), SECOND, HOUR), "0:00:05");
    // With the smallest and largest unit swapped, the range is empty and so is the text.
    EXPECT_EQ(IntExtensions::ToCronometer(5, HOUR, SECOND), "");
    // This is the minutes part of 1h 2m 5s, not the 62 minutes in total.
    EXPECT_EQ(TimeExtensionsUtil::GetTimeLapsed(TimeSpan(3725), MINUTE), 2);

    using namespace std::chrono;
    const DateTime monday = sys_days(2024y / May / 13);
    // The offsets fall on Monday morning, on Wednesday at 13:00 and on Sunday at 23:00, the last
    // hour of the week.
    for (const int later : {10, 61, 167})
        EXPECT_EQ(DateTimeExtensions::StartOfWeek(monday + hours(later), Monday), monday);
}

// Gems is written in mixed case on purpose of the lookup below, where MONEY is found from lower
// case and Gems is not found from upper case.
NAMED_ENUM(Coin, NONE, MONEY, Gems);

TEST_F(UtilsTest, TextsAndColours) {
    // An underscore goes before a capital and takes the place of a space, but not at the end of
    // the text: abC and the last space of "x y " stay. Letters outside ASCII count as well.
    const std::pair<const char*, const char*> cases[] = {
        {"LevelUp", "Level_Up"}, {"abC", "abC"}, {"x y ", "x_y "}, {"éÑu", "é_Ñu"}, {"", ""}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(StringExtensions::ToDashSeparated(text), expected);
    // Text that matches no name gives NONE instead of an error, and a number is not taken as a
    // value.
    EXPECT_THAT(StringArrayExtensions::ToEnum<Coin>({"money", "GEMS", "1"}),
                ElementsAre(Coin::MONEY, Coin::NONE, Coin::NONE));
    EXPECT_THROW(StringArrayExtensions::ToIntegersArray({"1", "1.5"}), FormatError);

    const Color orange = Tools::HexToRGB("ff8000"), blue{0, 0, 1};
    EXPECT_EQ(Tools::ColorToHex(orange), "FF8000");
    // Six hex digits in either case are accepted; a leading # or a shorter text throws.
    EXPECT_THROW(Tools::HexToRGB("#FF8000"), FormatError);
    EXPECT_THROW(Tools::HexToRGB("FF80"), FormatError);
    // The distance adds up the differences of the three channels on a scale of 255, so black to
    // white is 3 * 255 = 765.
    EXPECT_EQ(Tools::Distance({0, 0, 0}, {1, 1, 1}), 765);
    EXPECT_EQ(Tools::ColorDistance(orange, orange), 0);
    // The result depends on the order of the arguments, so callers must not swap them.
    EXPECT_NE(Tools::ColorDistance(orange, blue), Tools::ColorDistance(blue, orange));
}

TEST(Collections, TheHeapAndTheTreeAgreeWithASortedSet) {
    PriorityQueue<int> queue([](int a, int b) { return a - b; }, 1);
    BinaryTree<int> tree;
    std::set<int> expected;
    // A fixed seed gives the same sequence on each run, so a failure can be repeated.
    Random random(7);
    for (int i = 0; i < 500; ++i) {
        const int value = random.Range(1, 60);
        // Values come from a small range and therefore repeat: one that is absent is inserted, one
        // that is present is removed. Before each step the opposite operation has to throw, and
        // must leave the tree as it was.
        if (expected.insert(value).second) {
            EXPECT_THROW(tree.Remove(value), ItemNotFoundException);
            tree.Insert(value);
        } else {
            EXPECT_THROW(tree.Insert(value), DuplicateItemException);
            tree.Remove(value);
            expected.erase(value);
        }
    }
    ASSERT_EQ(tree.Count(), std::ssize(expected));
    EXPECT_EQ(tree.FindMax(), *expected.rbegin());
    // Enqueued from largest to smallest, so each new value has to rise to the front of the heap.
    for (const int value : expected | std::views::reverse) queue.Enqueue(value);
    for (const int value : expected) {
        EXPECT_EQ(queue.Dequeue(), value);
        EXPECT_EQ(tree.FindMin(), value);
        tree.RemoveMin();
    }
    // An empty priority queue returns the default value and does not throw, unlike LinkedQueue
    // below.
    EXPECT_EQ(queue.Dequeue(), 0);
    EXPECT_EQ(queue.EnqueueArray({3, 1, 2}).ToString(), "[1,2,3]");
    for (const int value : {3, 1, 2, 4}) tree.Insert(value);
    tree.Clear();
    EXPECT_EQ(tree.Count(), 0);
}

TEST(Collections, ElementsExpireButStay) {
    // The list reads the time through this object, so changing now moves the clock for elements
    // already added.
    struct : ITimeProvider {
        int Time() const override { return now; }
        int now = 100;
    } clock;
    ExpirablePartialUniqueList<std::string> list(clock, 60);
    list.Add("a");
    EXPECT_THROW(list.Add("a"), DuplicateItemException);
    // Added at 100 with a life of 60, the element is 59 old here and still valid; at 160 it is
    // expired. It stays in the list, and SetAsUpdated starts its 60 anew.
    clock.now = 159;
    EXPECT_FALSE(list.IsExpired("a"));
    clock.now = 160;
    EXPECT_TRUE(list.IsExpired("a"));
    list.SetAsUpdated("a");
    EXPECT_EQ(list.CalculateTimeToExpire("a"), 60);
    list.SetAsComplete("a");
    // The new element takes over the place of "a" but not its complete state, and "a" is no longer
    // found.
    list.Set(0, "b");
    EXPECT_TRUE(list.IsPartial("b"));
    EXPECT_THROW(list.IsComplete("a"), ItemNotFoundException);
}

TEST(Collections, ALinkedQueueRemovesTheOldestMatch) {
    LinkedQueue<char> queue;
    for (const char c : {'a', 'b', 'a'}) queue.Enqueue(c);
    EXPECT_TRUE(queue.Remove('a'));
    EXPECT_EQ(queue.Dequeue(), 'b');
    EXPECT_EQ(queue.Dequeue(), 'a');
    EXPECT_THROW(queue.Dequeue(), std::out_of_range);
}

}  // namespace
}  // namespace Norvane::Testing
