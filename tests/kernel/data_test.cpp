/*
 * Tests the data side of the kernel: JSON mapping, settings assets, assertion reports, string
 * enumerations and text encryption. The JSON tests pass small records through a JsonSystem and
 * compare exact text or the objects filled in. Settings are read from content files laid over
 * defaults, and assertion failures are read back from a recording analytics service.
 */
#include "kernel/boot/contexts.h"
#include "kernel/boot/kernel.h"
#include "kernel/diagnostics/assertion_system.h"
#include "kernel/json/json_system.h"
#include "kernel/lang/string_enum.h"
#include "kernel/security/string_cipher.h"
#include "kernel/settings/project_wide_settings.h"
#include "kernel/utils/utilities.h"
#include "support/engine_test.h"
#include "support/recording_analytics.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using testing::ElementsAre;

// Optional members keep an absent value apart from zero. An empty one is written as null, which
// the dictionary merge relies on to leave existing values alone.
struct Circle : Record {
    void Fields(FieldList& field) override {
        field("x", x);
        field("y", y);
    }
    std::optional<int> x, y;
};

struct Drawing {
    void Fields(FieldList& field) {
        field("shapes", shapes);
        field("made", made);
        field("at", at);
        field("likes", likes);
        // Appending adds incoming elements after the existing ones, so [2, 3] read over {1} gives
        // {1, 2, 3}.
        field.Appending("tags", tags);
    }
    OrderedMap<std::string, std::shared_ptr<Record>> shapes;
    DateTime made;
    Vec3 at{1.5f, 2, -3};
    Observable<int> likes{5};
    std::vector<int> tags{1};
};

class JsonSystemTest : public EngineTest {
protected:
    JsonSystemTest() { GetTypes().AddTagged<Circle>(); }
    JsonSystem json;
};

// A circle serialized on its own has no tag, but as a value in shapes, declared as Record, it
// carries "$type" so that reading can restore the concrete class. GameSettings is registered with
// Add rather than AddTagged, and its tag is refused just like the unknown "Square".
TEST_F(JsonSystemTest, TagsRecordsThatStandForABaseAndRefusesUnknownTags) {
    const std::shared_ptr<Record> circle = json.DeserializeObject(typeid(Circle), R"({"x": 1})");
    EXPECT_EQ(json.SerializeObject(circle), R"({"x":1,"y":null})");
    Drawing drawing;
    drawing.shapes["a"] = circle;
    const std::string text = json.SerializeObject(drawing);
    EXPECT_THAT(text,
                testing::StartsWith(R"({"shapes":{"a":{"$type":"Circle","x":1,"y":null}},"made":0,"at":{"x":1.5,)"));
    EXPECT_EQ(dynamic_cast<Circle&>(*json.DeserializeObject<Drawing>(text).shapes["a"]).x, 1);

    GetTypes().Add<GameSettings>();
    EXPECT_THROW(json.PopulateObject(R"({"shapes": {"a": {"$type": "Square"}}})", drawing), JsonMappingError);
    EXPECT_THROW(json.PopulateObject(R"({"shapes": {"a": {"$type": "GameSettings"}}})", drawing), JsonMappingError);
    EXPECT_THROW(json.PopulateObject("{", drawing), JsonSyntaxError);
}

// Subscribing reports the current value at once, which is why 5 precedes 7. The observable is
// updated rather than replaced, so the subscription survives, and the unknown key is ignored.
TEST_F(JsonSystemTest, FillsInPlace) {
    Drawing drawing;
    std::vector<int> seen;
    const Connection watching = drawing.likes.Subscribe([&](int likes) { seen.push_back(likes); });
    json.PopulateObject(R"({"likes": 7, "tags": [2, 3], "made": 100, "unknown": 1})", drawing);
    EXPECT_THAT(seen, ElementsAre(5, 7));
    EXPECT_THAT(drawing.tags, ElementsAre(1, 2, 3));
    EXPECT_EQ(drawing.made, FromUnixSeconds(100));
}

// Fractions are dropped, so 999 ms is written as 0, and times before 1970 cannot be written. The
// number read is the largest signed 64-bit value, which as seconds exceeds what DateTime can hold
// and must be refused instead of wrapping.
TEST_F(JsonSystemTest, DatesAreWholeSecondsFrom1970) {
    EXPECT_EQ(json.SerializeObject(DateTime(std::chrono::milliseconds(999))), "0");
    EXPECT_THROW(json.SerializeObject(FromUnixSeconds(-1)), std::out_of_range);
    EXPECT_THROW(json.DeserializeObject<DateTime>("9223372036854775807"), JsonMappingError);
    EXPECT_THAT([&] { json.DeserializeObject<Drawing>(R"({"made": "12"})"); },
                testing::ThrowsMessage<std::exception>("Unexpected token parsing date. Expected Integer, got String."));
}

// The incoming "a" has x = 1 and a null y, so {0, 4} becomes {1, 4}. The change is checked through
// a pointer taken earlier, which shows that the object was filled and not swapped. The new key
// goes last even though it comes first in the source.
TEST_F(JsonSystemTest, MergingADictionaryKeepsItsObjectsAndSkipsNulls) {
    using Circles = OrderedMap<std::string, std::shared_ptr<Circle>>;
    auto live = json.DeserializeObject<Circles>(R"({"a": {"x": 0, "y": 4}, "b": {}})");
    const auto a = live["a"];
    json.PopulateDictionary(live, json.DeserializeObject<Circles>(R"({"c": {}, "a": {"x": 1}})"));
    EXPECT_THAT(live.Keys(), ElementsAre("a", "b", "c"));
    EXPECT_EQ(json.SerializeObject(a), R"({"x":1,"y":4})");
}

// The converter supplies the class that an untagged object lacks. The output must equal the input,
// so no tag is written while it is registered.
TEST_F(JsonSystemTest, ACreationConverterReadsUntaggedObjects) {
    struct Circles : JsonCreationConverter<Record> {
        std::shared_ptr<Record> Create(const std::type_info&, const Json&) override {
            return std::make_shared<Circle>();
        }
    } circles;
    json.AddConverter(circles.Converter());
    const std::string text = R"([{"x":3,"y":4}])";
    EXPECT_EQ(json.SerializeObject(json.DeserializeObject<std::vector<std::shared_ptr<Record>>>(text)), text);
}

// The size is not listed in Fields, so a file can never set it and its value shows whether
// SetupFirstTime ran.
struct TuningSettings : ProjectWideSettings<TuningSettings> {
    void Fields(FieldList& field) override { field("speed", speed); }
    void SetupFirstTime() override { speed = size = 3; }
    int speed = 0, size = 0;
};

using SettingsTest = EngineTest;

// Without a file there are no settings at all. With one, the defaults set both members to 3 and
// the file then changes speed to 8.
TEST_F(SettingsTest, AFileIsReadOverTheDefaults) {
    EXPECT_FALSE(TuningSettings::GetSettings());
    GetContent().Put("settings/TuningSettings.jsonc", R"({"speed": 8})");
    EXPECT_EQ(TuningSettings::GetSettings()->speed, 8);
    EXPECT_EQ(TuningSettings::GetSettings()->size, 3);
}

// Reads the project's real assets, so editing the values checked here means editing this test too.
// The types are registered before their assets are requested.
TEST_F(SettingsTest, TheShippedAssetsLoad) {
    GetTypes().Add<KernelSettings, GameSettings, TaskManagerSettings, ColorLibrary>();
    Content& content = GetContent();
    EXPECT_EQ(content.FindAsset<KernelSettings>("Settings/KernelSettings")->GetSceneById(1)->sceneName,
              "Kestro - Game");
    EXPECT_FALSE(content.FindAsset<GameSettings>("Settings/GameSettings")->URL_GOOGLE_PLAY.empty());
    EXPECT_FALSE(content.FindAsset<TaskManagerSettings>("Settings/TaskManagerSettings")->enableTaskLogs);
    EXPECT_EQ(content.FindAsset<ColorLibrary>("Settings/ColorLibrary")->GetAssociatedColor("gems"),
              content.PaletteColor("gems"));
    EXPECT_FALSE(ExampleSettings::GetSettings()->Text().empty());
}

using AssertionTest = EngineTest;

// The mode says which result is reported: OnFalse reports a failed check, and OnTrue reports "b"
// because its check succeeds, with the expectation worded as "Not 0". Floats that differ by
// 0.0000005 count as equal, and two empty objects are equal as well, so "d" fails.
TEST_F(AssertionTest, OnlyFailedChecksAreReported) {
    GetTypes().Add<AssetInstallers, DebugSettings, DiAssertionSystemInstaller>();
    auto& analytics = RecordingAnalytics::Install(runtime->AppContainer());
    Container& container = Load(R"([{"name": "Installers", "components": {
        "AssetInstallers": {"installers": ["settings/DebugSettings"]}, "DiAssertionSystemInstaller": {}}}])")
                               .GetContainer();
    auto& check = container.Resolve<IAssertionSystem>();
    using enum EErrorMode;
    EXPECT_TRUE(check.IsEqual(1.0f, 1.0000005f, "close", OnFalse));
    EXPECT_FALSE(check.IsEqual(0, 101, "a", OnFalse));
    EXPECT_TRUE(check.IsEqual(0, 0, "b", OnTrue));
    EXPECT_FALSE(check.IsNotEqual(3.0f, 3.0f, "c", OnFalse));
    EXPECT_FALSE(check.IsNotEqual(AssertedObject(), AssertedObject(), "d", OnFalse));
    // Changing the bound settings affects the system already resolved, so "silent" returns false
    // but is missing from the messages below.
    container.Resolve<AssertionSystemSettings>().SendAnalyticOnError = false;
    EXPECT_FALSE(check.IsTrue(false, "silent", OnFalse));

    std::vector<std::string> messages;
    // Each message is cut before its stack trace, which depends on the call site. If there were
    // none, find would return npos and the text would be kept whole.
    for (const ErrorEvent& event : analytics.Sent<ErrorEvent>())
        messages.push_back(event.Message.substr(0, event.Message.find("\nStack: ")));
    EXPECT_THAT(messages, ElementsAre("a\nExpected: 0 Received: 101", "b\nExpected: Not 0 Received: 0",
                                      "c\nExpected: NOT 3 Received: 3", "d\nExpected: Not null Received: null"));
}

// The first argument after the name is the default, and the values follow in order, so NONE
// appears twice.
STRING_ENUM(Category, NONE, WEAPON, NONE, Armor);

using StringEnumTest = EngineTest;

// Parsing ignores case and surrounding spaces, and an unknown name logs an error and gives the
// default. The name is stored in upper case. WEAPON compares greater than ARMOR although it is
// declared first, as in alphabetical order.
TEST_F(StringEnumTest, ParsesLooselyAndFallsBackToTheDefault) {
    EXPECT_EQ(EnumBaseType::Parse<Category>(" weapon "), Category::WEAPON);
    const Category armor = EnumBaseType::Parse<Category>("armor");
    EXPECT_EQ(ToJson(armor), Json("ARMOR"));
    EXPECT_GT(Category(Category::WEAPON).CompareTo(&armor), 0);
    EXPECT_EQ(EnumBaseType::Parse<Category>("SWORD"), Category::NONE);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::StartsWith("SWORD is not defined for type Norvane.Testing.")));
}

// The text includes a non-ASCII letter to check that its bytes survive. Encrypting the same text
// with the same phrase twice must differ, so ciphertexts cannot be compared to find equal texts.
// Cut or malformed input has to throw, whatever the exception type.
TEST(StringCipher, RoundTripsWithAFreshSaltAndRefusesDamage) {
    const std::string cipher = StringCipher::Encrypt("señal", "phrase");
    EXPECT_EQ(StringCipher::Decrypt(cipher, "phrase"), "señal");
    EXPECT_NE(StringCipher::Encrypt("señal", "phrase"), cipher);
    EXPECT_ANY_THROW(StringCipher::Decrypt(cipher.substr(0, 40), "phrase"));
    EXPECT_ANY_THROW(StringCipher::Decrypt("not base64!", "phrase"));
}

}  // namespace
}  // namespace Norvane::Testing
