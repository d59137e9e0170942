/*
 * Checks how string enumerations are numbered and how project-wide settings find and fill their
 * assets. Numbers come from one running count shared by the enumerations, so that test depends on
 * the order in which they are first used.
 */
#include "kernel/lang/string_enum.h"
#include "kernel/settings/project_wide_settings.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

using namespace Core;

STRING_ENUM(Season, SPRING, SPRING, SUMMER);
STRING_ENUM(Tide, LOW, LOW, HIGH);
STRING_ENUM(Wind, CALM, CALM, BREEZE, GALE);

using NumberingTest = EngineTest;

// If SPRING is s, then SUMMER is s+1, LOW s+2 and HIGH s+3. The failed parse takes s+4, so CALM
// starts at s+5, which is low + 3. Wind must not be touched before that parse, or it would be
// numbered too early. Only differences are checked because the starting number is not fixed.
TEST_F(NumberingTest, EnumerationsNumberOnFromEachOtherAndAFailedParseUsesUpANumber) {
    const int spring = Season(Season::SPRING).Value();
    const int low = Tide(Tide::LOW).Value();
    EXPECT_EQ(Season(Season::SUMMER).Value(), spring + 1);
    EXPECT_EQ(low, spring + 2) << "consecutive across enumerations";

    EXPECT_EQ(EnumBaseType::Parse<Tide>("flood"), Tide::LOW);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::StartsWith("flood is not defined for type ")));
    EXPECT_EQ(EnumBaseType::Parse<Tide>(" high "), Tide::HIGH);
    EXPECT_EQ(Wind(Wind::CALM).Value(), low + 3) << "the failed parse took one number";
    EXPECT_EQ(Wind(Wind::GALE).Value(), low + 5);
}

struct HarbourSettings : ProjectWideSettings<HarbourSettings> {
    void Fields(FieldList& field) override { field("boats", boats); }
    void SetupFirstTime() override { boats = 2; }
    int boats = 0;
};

/// Its member initialisers are its defaults.
struct QuaySettings : ProjectWideSettings<QuaySettings> {
    void Fields(FieldList& field) override { field("cranes", cranes); }
    int cranes = 1;
};

using SettingsAssetTest = EngineTest;

// An empty file still gives 2 boats through SetupFirstTime. QuaySettings has no such override, and
// the base version throws when called directly, yet loading succeeds and keeps the initialiser's
// 1.
TEST_F(SettingsAssetTest, EachReadAsksTheContentAgainAndOnlyTheBaseSetupRaises) {
    EXPECT_EQ(HarbourSettings::GetRuntimeAssetPath(), "Settings/HarbourSettings");
    EXPECT_EQ(HarbourSettings::GetAssetPath(), "Assets/Resources/Settings/HarbourSettings.asset");
    EXPECT_FALSE(HarbourSettings::GetSettings()) << "no default object without a file";

    // Stored under "settings/" but looked up under "Settings/", so the lookup must ignore case.
    GetContent().Put("settings/HarbourSettings.jsonc", "{}");
    EXPECT_EQ(HarbourSettings::GetSettings()->boats, 2);
    GetContent().Put("settings/HarbourSettings.jsonc", R"({"boats": 5})");
    EXPECT_EQ(HarbourSettings::GetSettings()->boats, 5) << "a replaced asset is seen by the next read";

    GetContent().Put("settings/QuaySettings.jsonc", "{}");
    const auto quay = QuaySettings::GetSettings();
    ASSERT_TRUE(quay);
    EXPECT_EQ(quay->cranes, 1);
    EXPECT_THROW(quay->SetupFirstTime(), NotImplementedException);
    EXPECT_EQ(QuaySettings::GetSettingsObject(), quay);
}

}  // namespace
}  // namespace Norvane::Testing
