/*
 * Checks how JSON text is merged into objects that already hold values. Types list their members
 * in Fields, and the service goes through that list both to read and to write them. Plain lists
 * grow, and records and observables that are members are filled in place, while dictionary entries
 * are built anew. Fields declared as replacing, and the plain reader, overwrite lists instead.
 * Merging one dictionary into another follows a different rule and keeps the objects it knows.
 */
#include "kernel/json/json_system.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using testing::ElementsAre;

struct Box : Record {
    void Fields(FieldList& field) override {
        field("label", label);
        field("items", items);
    }
    std::string label;
    std::vector<int> items;
};

/// Starts with something in every kind of member, as a model does that a reply fills a second time.
struct Shelf {
    Shelf() {
        // Entry a has content and b has none, so a test can tell an entry that was read anew from
        // one that was left alone.
        boxes.Set("a", std::make_shared<Box>());
        boxes.At("a")->label = "old";
        boxes.At("a")->items = {1};
        boxes.Set("b", std::make_shared<Box>());
        counts.Set("gems", Observable<int>(5));
        // No text in these tests mentions coins, so it shows that entries missing from the text
        // keep their value and their place.
        counts.Set("coins", Observable<int>(1));
        top.label = "top";
        top.items = {1};
    }
    void Fields(FieldList& field) {
        field("list", list);
        field("fixed", fixed);
        field("rules", rules);
        field("boxes", boxes);
        field("counts", counts);
        field("top", top);
        field("nick", nick);
        field("gems", gems);
    }
    std::vector<int> list{1, 2};
    std::vector<int> fixed{1, 2};
    // A list of raw Json values does not grow like the lists above: 1, 2 filled with 3, "x" ends
    // as 3, "x". Its type has a converter of its own, the first in the list checked by the last
    // test.
    std::vector<Json> rules{1, 2};
    OrderedMap<std::string, std::shared_ptr<Box>> boxes;
    OrderedMap<std::string, Observable<int>> counts;
    Box top;
    Observable<std::string> nick{"ann"};
    Observable<int> gems{5};
};

/// `fixed` stands for an array, which the text replaces like a plain value.
struct Rack {
    void Fields(FieldList& field) {
        field("list", list);
        field.Replacing("fixed", fixed);
    }
    std::vector<int> list{1, 2};
    std::vector<int> fixed{1, 2};
};

class JsonPopulateTest : public EngineTest {
protected:
    JsonSystem json;
};

TEST_F(JsonPopulateTest, ListsGetTheElementsAppendedAndDictionariesTheirEntriesReadAnew) {
    // Each row fills a new Shelf with the text and compares one whole member. For the list that
    // starts as 1, 2, the text 3, 4, 5 gives five elements and an empty array changes nothing, but
    // null empties it.
    const struct {
        const char* text;
        const char* member;
        const char* expected;
    } cases[] = {
        {R"({"list": [3, 4, 5]})", "list", "[1,2,3,4,5]"},
        {R"({"list": []})", "list", "[1,2]"},
        {R"({"list": null})", "list", "[]"},
        {R"({"rules": [3, "x"]})", "rules", R"([3,"x"])"},
        // A new value holds only what the text gives it: the old one's label and items are gone.
        {R"({"boxes": {"a": {"items": [2]}, "c": {}}})", "boxes",
         R"({"a":{"label":"","items":[2]},"b":{"label":"","items":[]},"c":{"label":"","items":[]}})"},
        {R"({"boxes": {"a": null}})", "boxes", R"({"a":null,"b":{"label":"","items":[]}})"},
        {R"({"counts": {"gems": 7, "wood": 2}})", "counts", R"({"gems":7,"coins":1,"wood":2})"},
        // A record is filled in place, and the lists in it are appended to.
        {R"({"top": {"items": [2, 3]}})", "top", R"({"label":"top","items":[1,2,3]})"},
        {R"({"nick": "bob", "gems": 7})", "gems", "7"},
    };
    for (const auto& [text, member, expected] : cases) {
        SCOPED_TRACE(text);
        // Made inside the loop, because filling changes the object and a second row would
        // otherwise start from the first row's result.
        Shelf shelf;
        json.PopulateObject(text, shelf);
        // Both sides are parsed before they are compared, so the check is on values and not on the
        // layout of the text.
        EXPECT_EQ(Json::Parse(json.SerializeObject(shelf))[member], Json::Parse(expected));
    }
}

TEST_F(JsonPopulateTest, ADictionaryEntryIsANewObjectAndOldObserversHearNothing) {
    Shelf shelf;
    // Holding the old box keeps its memory in use, so a new box cannot get the same address and
    // make the comparison below meaningless.
    const std::shared_ptr<Box> oldBox = shelf.boxes.At("a"), keptBox = shelf.boxes.At("b");
    std::vector<int> oldGems, memberGems;
    // Subscribing calls the observer at once with the current value, which is why both logs start
    // with 5.
    const Connection a = shelf.counts.At("gems").Subscribe([&](int value) { oldGems.push_back(value); });
    const Connection b = shelf.gems.Subscribe([&](int value) { memberGems.push_back(value); });

    json.PopulateObject(R"({"boxes": {"a": {}}, "counts": {"gems": 7}, "gems": 7})", shelf);
    EXPECT_NE(shelf.boxes.At("a"), oldBox);
    EXPECT_EQ(shelf.boxes.At("b"), keptBox);
    // The entry for gems is replaced at its old position and does not move behind coins.
    EXPECT_THAT(shelf.counts.Keys(), ElementsAre("gems", "coins"));
    EXPECT_EQ(shelf.counts.At("gems").Value(), 7);
    // The map now holds another Observable under this key, so the 7 does not reach those who
    // subscribed to the old one. Code that watches an entry has to subscribe again after a fill.
    EXPECT_THAT(oldGems, ElementsAre(5));
    // A member observable is the one that was there: its observers were told once.
    EXPECT_THAT(memberGems, ElementsAre(5, 7));

    std::vector<int> newGems;
    const Connection c = shelf.counts.At("gems").Subscribe([&](int value) { newGems.push_back(value); });
    json.PopulateObject(R"({"counts": {"gems": 9}})", shelf);
    // This observer joined after the first fill and heard 7 on joining; the 9 went into yet
    // another new Observable.
    EXPECT_THAT(newGems, ElementsAre(7));
}

TEST_F(JsonPopulateTest, AFieldDeclaredReplacingIsReplacedAndPlainReadersNeverAppend) {
    Rack rack;
    // Both members start as 1, 2 and get the same text, so the difference in the result comes from
    // the way Rack declares them.
    json.PopulateObject(R"({"fixed": [3], "list": [3]})", rack);
    EXPECT_THAT(rack.fixed, ElementsAre(3));
    EXPECT_THAT(rack.list, ElementsAre(1, 2, 3));

    // A dialect without appending (the plain readers) replaces lists as before.
    Rack plain;
    FromJson(plain, Json::Parse(R"({"list": [3]})"));
    EXPECT_THAT(plain.list, ElementsAre(3));
}

TEST_F(JsonPopulateTest, MergingADictionaryFillsTheKnownValuesWithTheServicesOwnFilling) {
    using Boxes = OrderedMap<std::string, std::shared_ptr<Box>>;
    Boxes live = json.DeserializeObject<Boxes>(R"({"a": {"label": "kept", "items": [1]}, "b": {}})");
    const std::shared_ptr<Box> a = live.At("a");
    // Unlike PopulateObject, this fills the box already stored under a known key. The incoming box
    // is written out and read into it, so its empty label overwrites "kept" and its items 2 are
    // appended to 1. Unknown keys such as c are added at the end.
    json.PopulateDictionary(live, json.DeserializeObject<Boxes>(R"({"a": {"items": [2]}, "c": {}})"));
    // The pointer is unchanged, so whoever holds the box sees the merged values.
    EXPECT_EQ(live.At("a"), a);
    EXPECT_EQ(a->label, "");  // an empty text is no null, so it is written and read
    EXPECT_THAT(a->items, ElementsAre(1, 2));
    EXPECT_THAT(live.Keys(), ElementsAre("a", "b", "c"));
}

TEST_F(JsonPopulateTest, TheConvertersComeInTheirOrderAndWriteTheirForms) {
    std::vector<TypeId> types;
    for (const JsonConverter& converter : json.Dialect().converters) types.push_back(converter.type);
    EXPECT_THAT(types, ElementsAre(TypeOf<std::vector<Json>>(), TypeOf<DateTime>(), TypeOf<Vec2>(), TypeOf<Vec3>(),
                                   TypeOf<Observable<int>>(), TypeOf<Observable<std::string>>()));

    // Makes a Box wherever a shared Record is to be read, as the abstract type alone does not say
    // which class to create.
    struct Boxes : JsonCreationConverter<Record> {
        std::shared_ptr<Record> Create(const std::type_info&, const Json&) override { return std::make_shared<Box>(); }
    } boxes;
    json.AddConverter(boxes.Converter());
    // A converter added later goes to the end, behind the six that are there from the start.
    EXPECT_EQ(json.Dialect().converters.back().type, TypeOf<std::shared_ptr<Record>>());

    // Whole floats are written with a decimal, so 2 becomes 2.0; when reading, a bare 2 is
    // accepted and the order of the members does not matter.
    EXPECT_EQ(json.SerializeObject(Vec3(1.5f, 2, -3)), R"({"x":1.5,"y":2.0,"z":-3.0})");
    EXPECT_EQ(json.DeserializeObject<Vec3>(R"({"z": -3, "x": 1.5, "y": 2})"), Vec3(1.5f, 2, -3));
    EXPECT_EQ(json.SerializeObject(Vec2(1, 2)), R"({"x":1.0,"y":2.0})");
    EXPECT_EQ(json.SerializeObject(Observable<std::string>("ann")), R"("ann")");
    EXPECT_EQ(json.SerializeObject(std::vector<Json>{1, "a", nullptr, true}), R"([1,"a",null,true])");
    // The raw list takes numbers, texts, null and booleans, but an array inside it makes writing
    // throw.
    EXPECT_THROW(json.SerializeObject(std::vector<Json>{1, Json(Json::Array{})}), JsonError);
}

}  // namespace
}  // namespace Norvane::Testing
