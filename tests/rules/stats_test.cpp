/*
 * Checks how a stat's value is built up from layers, modifiers and linkers, and what its observers
 * are told. Modifiers are parsed from short texts such as "10", "%50" or "*0.2" and can be taken
 * away again. Linkers add a share of another stat, and a collection passes modifiers on by stat
 * type. Locks wrap a stat and keep its value within bounds.
 */
#include "rules/stats/stat_modifiers.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using testing::ElementsAre;
using Layer = EStatValueType;

std::shared_ptr<StatModifier> Modifier(std::string_view text, Layer layer = Layer::Modified, bool permanent = false) {
    // The false after permanent leaves percentages unrounded.
    return StatModifierFactory::Parse(text, StatType::HP, permanent, false, layer);
}

TEST(StatsTest, LayersStackAndObserversHearOnlyFinalValues) {
    Stat hp(StatType::HP, 100);
    std::vector<float> seen, decreases;
    // This observer is told the current value, 100, as soon as it subscribes; the one for
    // decreases is not.
    const Connection all = hp.SubscribeOnValueChange().Subscribe([&](float value) { seen.push_back(value); });
    const Connection falls = hp.OnValueDecreased().Subscribe([&](float value) { decreases.push_back(value); });

    const auto armour = Modifier("10", Layer::Equipped);
    hp.AddModifier(armour);
    // The percentage applies to the sum so far: 110 + 55 = 165. Without the armour it is 100 + 50.
    hp.AddModifier(Modifier("%50", Layer::Equipped));
    hp.DeleteModifier(armour);
    hp.AddModifier(Modifier("-30", Layer::Modified, true));
    hp.AddModifier(Modifier("*0.2", Layer::Equipped));
    // Text that cannot be parsed changes nothing, and observers hear nothing of it.
    hp.AddModifier(Modifier("abc"));
    hp.SetValue(Layer::Character, 50);
    hp.ClearModifiers(Layer::Modified);
    EXPECT_THAT(seen, ElementsAre(100, 110, 165, 150, 120, 180, 90, 60));
    EXPECT_THAT(decreases, ElementsAre(150, 120, 90, 60));
}

TEST(StatsTest, RoundedPercentagesGoToEvenAndLinkersCut) {
    // Half of 5 is 2.5 and goes to 2, half of 7 is 3.5 and goes to 4: a tie takes the even
    // neighbour, for negative values as well.
    for (const auto [base, added] : {std::pair{5.0f, 2.0f}, {7.0f, 4.0f}, {-5.0f, -2.0f}}) {
        Stat stat(StatType::HP, base);
        stat.AddModifier(StatModifierFactory::Parse("%50", StatType::HP, false, true, Layer::Equipped));
        EXPECT_EQ(stat.GetCurrentValue(), base + added);
    }

    Stat hp(StatType::HP, 10);
    const auto source = std::make_shared<Stat>(StatType::MAX_HP, 7);
    // Each linker cuts 3.5 to 3 by itself, so three add 9. Cutting only their sum, 10.5, would add
    // 10.
    for (int i = 0; i < 3; ++i) hp.AddLinker(std::make_shared<RatioBasedLinker>(source, Layer::Modified, 0.5f));
    hp.SetValue(Layer::Character, 20);
    EXPECT_EQ(hp.GetCurrentValue(), 29);
    hp.ClearLinkers();
    EXPECT_EQ(hp.GetCurrentValue(), 20);
}

TEST(StatsTest, ALinkerOfALowerLayerCountsOnceHoweverOftenTheStatIsRecomputed) {
    for (const Layer layer : {Layer::Character, Layer::Equipped}) {
        Stat hp(StatType::HP, 10);
        // Adds 8 * 0.5 = 4 below the Modified layer, so it becomes part of the base value.
        hp.AddLinker(std::make_shared<RatioBasedLinker>(std::make_shared<Stat>(StatType::MAX_HP, 8), layer, 0.5f));
        hp.AddModifier(Modifier("1", Layer::Equipped));
        // Recomputing must start afresh: 10 + 4 + 1 stays 15, where adding the link again would
        // give 19.
        hp.CalculateModifiedValue();
        EXPECT_EQ(hp.GetBaseValue(), 15);
        hp.ClearModifiers();
        EXPECT_EQ(hp.GetCurrentValue(), 14);
        hp.ClearLinkers();
        EXPECT_EQ(hp.GetCurrentValue(), 10);
    }
}

TEST(StatsTest, ACollectionRoutesModifiersByTypeAndIgnoresTheRest) {
    const auto hp = std::make_shared<Stat>(StatType::HP, 10);
    // Two stats of one type would leave it open which of them a modifier belongs to.
    EXPECT_THROW(StatsCollection({hp, hp}), std::invalid_argument);
    StatsCollection stats({hp});
    // Of these only the first has an effect: the second has no readable value, and the third is
    // for a type that the collection does not hold.
    const StatModifiers modifiers{
        Modifier("5"), Modifier("abc"),
        StatModifierFactory::CreateSubModifier(StatType::MAX_HP, "", 3, false, Layer::Modified)};
    stats.AddModifierList(modifiers);
    EXPECT_EQ(hp->GetCurrentValue(), 15);
    // Asking for a type that is not held still gives a stat, with value 0.
    EXPECT_EQ(stats.GetStat(StatType::MAX_HP)->GetCurrentValue(), 0);
    stats.RemoveModifierList(modifiers);
    EXPECT_EQ(hp->GetCurrentValue(), 10);
}

TEST(StatsTest, LocksStopAtTheirBoundAndUndoTheirReplacements) {
    // The base stays 100 and only the current value differs, so the upper locks have room below
    // their bound.
    const auto at = [](float current) {
        const auto stat = std::make_shared<Stat>(StatType::HP, 100);
        stat->SetModifiedValue(current);
        return stat;
    };
    struct Case {
        std::shared_ptr<IStat> stat;
        std::string_view modifier;
        float expected;
    };
    // "*1" adds the value once more and is stopped at 100. A lock with only an upper bound lets 90
    // - 200 fall to -110, while the one with both stops 30 - 50 at 0. The lower locks stop at the
    // bound given to them.
    const Case cases[] = {
        {std::make_shared<MaxStatLockerDecorator>(at(90)), "*1", 100},
        {std::make_shared<MaxStatLockerDecorator>(at(90)), "-200", -110},
        {std::make_shared<MaxAndMinStatLockerDecorator>(at(90)), "20", 100},
        {std::make_shared<MaxAndMinStatLockerDecorator>(at(30)), "-50", 0},
        {std::make_shared<MinStatLockerDecorator>(at(5), -10), "-20", -10},
        {std::make_shared<MinStatLockerDecorator>(at(50), 10), "-45", 10},
    };
    for (const auto& [stat, text, expected] : cases) {
        const float before = stat->GetCurrentValue();
        const auto modifier = Modifier(text);
        stat->AddModifier(modifier);
        EXPECT_EQ(stat->GetCurrentValue(), expected) << text;
        // The original modifier is handed back, not the part that took effect. Of "20" on 90 only
        // 10 was applied, so taking away the full 20 would leave 80.
        stat->DeleteModifier(modifier);
        EXPECT_EQ(stat->GetCurrentValue(), before) << text;
    }
}

}  // namespace
}  // namespace Norvane::Testing
