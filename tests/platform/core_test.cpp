/*
 * Tests the core that the rest is built on: mapping fields to and from JSON, parsing, capture of
 * standard error, signals, the dependency container and routines. The small types declared here
 * exist to be filled, called, injected or run, and they count or record what happens to them.
 * Fields, log and routine tests use the engine's fixture, while the JSON, signal and container
 * tests stand alone.
 */
#include "platform/core/standard_error.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Iron follows Gold = 5 and so is 6, the number that the written JSON shows, although it is read
// by name.
NAMED_ENUM(Metal, Tin, Gold = 5, Iron);

struct Shape : Record {
    void Fields(FieldList& field) override { field("id", id); }
    std::string id;
};
// Calls the base first, so id is read and written before radius.
struct Circle : Shape {
    void Fields(FieldList& field) override {
        Shape::Fields(field);
        field("radius", radius);
    }
    float radius = 0;
};
// Untagged is registered without a tag, and Stranger with one but without being a Shape. Neither
// may be made where a Shape is wanted.
struct Untagged : Shape {};
struct Stranger : Record {};

// The order of the calls in Fields is the order of the keys in the written JSON. A field given by
// Appending adds to what is there, so list goes from [1] to [1,2], while array is replaced and
// becomes [2].
struct Drawing {
    void Fields(FieldList& field) {
        field("main", main);
        field("shapes", shapes);
        field("array", array);
        field.Appending("list", list);
        field("note", note);
        field("metal", metal);
        field("count", count);
    }
    std::shared_ptr<Shape> main;
    OrderedMap<std::string, std::shared_ptr<Shape>> shapes;
    std::vector<int> array{1}, list{1};
    std::optional<std::string> note;
    Metal metal = Metal::Tin;
    Observable<int> count;
};

class FieldsTest : public EngineTest {
protected:
    FieldsTest() {
        GetTypes().AddTagged<Circle>();
        GetTypes().AddTagged<Stranger>();
        GetTypes().Add<Untagged>();
    }
    void Fill(std::string_view text) { FromJson(drawing, Json::Parse(text), dialect); }

    // Holds a pointer to the registry, so the types that the constructor's body adds afterwards
    // are found too.
    const JsonDialect dialect{.tags = &GetTypes()};
    Drawing drawing;
};

TEST_F(FieldsTest, FillsInPlaceAndWritesBackInOrder) {
    const auto main = drawing.main = std::make_shared<Shape>();
    std::vector<int> heard;
    // Subscribing calls the handler at once with the current 0. Filling in 7 a second time changes
    // nothing and must not call it again.
    const Connection listening = drawing.count.Subscribe([&](int value) { heard.push_back(value); });
    Fill(R"({"count": "7", "unknown": {}, "main": {"id": 12}, "array": [2], "list": [2], "metal": "Iron",
             "shapes": {"z": {"$type": "Circle", "radius": 0.1}, "a": {"id": "x", "$type": "Circle"}}})");
    Fill(R"({"count": 7})");

    EXPECT_EQ(drawing.main, main);
    EXPECT_THAT(heard, ElementsAre(0, 7));
    // "$type" counts only as the first key: in "a" it comes after id, so a plain Shape is made
    // there and is written without a type. Numbers and texts are converted to suit the field, as
    // with 12 and "7".
    EXPECT_EQ(ToJson(drawing, dialect).Dump(),
              R"({"main":{"id":"12"},"shapes":{"z":{"$type":"Circle","id":"","radius":0.1},"a":{"id":"x"}},)"
              R"("array":[2],"list":[1,2],"note":null,"metal":6,"count":7})");
}

TEST_F(FieldsTest, RefusesWhatDoesNotFit) {
    // Each text is valid JSON that does not fit its field; 3000000000, for one, is above the
    // largest 32-bit int, 2147483647. The second loop has texts that fail earlier, in the parser,
    // and a hundred thousand open brackets must end in an error there, not in a stack overflow.
    for (const char* text : {R"({"main": {"$type": "Nothing"}})", R"({"main": {"$type": "Untagged"}})",
                             R"({"main": {"$type": "Stranger"}})", R"({"count": 3000000000})", R"({"count": null})",
                             R"({"count": 1.5})", R"({"metal": "Lead"})", R"({"array": {}})", "[]"}) {
        EXPECT_THROW(Fill(text), JsonMappingError) << text;
    }
    for (const std::string& text : {std::string("{"), std::string("[1,]"), std::string(100'000, '[')}) {
        EXPECT_THROW(Fill(text), JsonSyntaxError);
    }
}

// JSON has no number for infinity, so the writer has to put something in its place that the reader
// turns back.
TEST_F(FieldsTest, ANumberThatJsonLacksStillComesBack) {
    Circle circle, back;
    circle.radius = -std::numeric_limits<float>::infinity();
    FromJson(back, Json::Parse(ToJson(circle).Dump()));
    EXPECT_EQ(back.radius, circle.radius);
}

using StandardErrorTest = EngineTest;

TEST_F(StandardErrorTest, WhatLibrariesPrintIsLoggedLineByLineOnceItEnds) {
    {
        // Lines are held back until this object goes out of scope, and the empty line between the
        // two gives no entry.
        const StandardErrorToLog quiet("Sound");
        std::fputs("no card\n\n", stderr);
        std::fprintf(stderr, "device %d\r\n", 2);
        EXPECT_THAT(logLines, testing::Not(testing::Contains(HasSubstr("no card"))));
    }
    EXPECT_THAT(logLines, ElementsAre(HasSubstr("Sound: no card"), HasSubstr("Sound: device 2")));
}

TEST(JsonTest, TextFromOutsideThatDoesNotReadGivesNothingAndParseSaysWhy) {
    const std::string deep = std::string(129, '[') + std::string(129, ']');
    // Besides broken text these are two values in a row, a byte that is not UTF-8, and 129 nested
    // arrays, which are well formed but too deep.
    for (const std::string& text : {std::string("{\"a\": 1"), std::string("garbage"), std::string(""),
                                    std::string("{} {}"), std::string("\"\xff\""), deep}) {
        SCOPED_TRACE(text.substr(0, 12));
        EXPECT_EQ(Json::TryParse(text), std::nullopt);
        EXPECT_THROW(Json::Parse(text), JsonSyntaxError);
    }
    EXPECT_THAT([&] { Json::Parse(deep); }, testing::ThrowsMessage<JsonSyntaxError>("the text is nested too deeply"));
    // The message must not quote the input, since that may hold a secret.
    EXPECT_THAT([] { Json::Parse(R"({"secret": "hunter2)"); },
                testing::ThrowsMessage<JsonSyntaxError>(testing::Not(testing::HasSubstr("hunter2"))));
    EXPECT_EQ(Json::TryParse(R"({"a": [1, 2.5], "b": null})"), Json::Parse(R"({"a": [1, 2.5], "b": null})"));
}

TEST(JsonTest, AFlatObjectHoldsOnlyTextsNumbersBooleansAndNulls) {
    const std::vector<std::pair<const char*, bool>> cases{{R"({"a": "x", "b": 2, "c": true, "d": null})", true},
                                                          {"{}", true},
                                                          {R"({"a": [1]})", false},
                                                          {R"({"a": {"b": 1}})", false},
                                                          {R"(["a"])", false},
                                                          {"null", false}};
    for (const auto& [text, flat] : cases) EXPECT_EQ(Json::Parse(text).IsFlatObject(), flat) << text;
}

TEST(JsonTest, ContentMayHaveCommentsAndTrailingCommas) {
    // Commas before a bracket stay inside the string, whose escaped quote does not end it. The one
    // after the string goes, though a comment stands between it and the bracket, and the quote in
    // the last comment opens nothing.
    EXPECT_EQ(Json::ParseWithComments("{\"a\": [\",]\\\",]\", /* ,] */ ], // \"\n}").Dump(), R"({"a":[",]\",]"]})");
}

TEST(SignalTest, HandlersMayComeAndGoDuringACall) {
    struct Counter : Tracked {
        void Count() { ++calls; }
        int calls = 0;
    };
    Signal<> signal;
    Counter twice, late, dropped;
    auto dying = std::make_unique<Counter>();
    Connection second;
    // During the first call this drops the next handler, destroys the owner of the one after, and
    // adds one that is not called until the next round.
    const Connection first = signal.Connect([&] {
        second.Disconnect();
        dying.reset();
        signal.Add({&late, &Counter::Count});
    });
    second = signal.Connect({&dropped, &Counter::Count});
    signal.Add({dying.get(), &Counter::Count});
    signal.Add({&twice, &Counter::Count});
    signal.Add({&twice, &Counter::Count});
    signal();
    signal.Remove({&twice, &Counter::Count});
    signal();
    // The handler added twice runs twice, then once after a single Remove, which makes 3. The
    // second round adds late again, but calls just the first of its two entries, hence 1.
    EXPECT_THAT((std::array{dropped.calls, twice.calls, late.calls}), ElementsAre(0, 3, 1));
}

struct IHen {
    virtual ~IHen() = default;
};
struct Egg;
struct Hen : Injectable, IHen {
    void InjectDependencies(Injector& inject) override { inject(egg); }
    Egg* egg{};
};
struct Egg : Injectable {
    void InjectDependencies(Injector& inject) override { inject(hen); }
    // Runs once the whole cycle is linked, so the hen already points back to this egg.
    void WhenInjected() override { sawWholeCycle = dynamic_cast<Hen&>(*hen).egg == this; }
    IHen* hen{};
    bool sawWholeCycle = false;
};
struct OtherHen : IHen {};

TEST(ContainerTest, ResolvesCyclesScopesAndIds) {
    Container app;
    Container scene(&app);
    app.Single<Hen, IHen>();
    // Egg is not bound yet, and the error names both it and the one asking. The failed attempt
    // must leave nothing half made, since the same Hen resolves below once Egg is bound.
    EXPECT_THAT([&] { scene.Resolve<IHen>(); },
                testing::ThrowsMessage<InjectionError>(testing::ContainsRegex("Egg, which .*Hen asks for")));
    app.Single<Egg>();
    EXPECT_TRUE(scene.Resolve<Hen>().egg->sawWholeCycle);
    EXPECT_EQ(&scene.Resolve<IHen>(), &app.Resolve<Hen>());

    EXPECT_THROW((app.Single<OtherHen, IHen>()), InjectionError);
    // Bound in the child container, so the parent does not see it. Both pointers live until the
    // comparison is done, so different addresses do mean two objects.
    scene.Transient<Hen, IHen>("spare");
    EXPECT_NE(scene.ResolveShared<IHen>("spare"), scene.ResolveShared<IHen>("spare"));
    EXPECT_EQ(app.TryResolve<IHen>("spare"), nullptr);
    EXPECT_EQ(app.TryResolveShared<IHen>("spare"), nullptr);
    EXPECT_NE(scene.TryResolveShared<IHen>("spare"), scene.TryResolveShared<IHen>("spare"));
    EXPECT_TRUE(scene.Unbind<IHen>("spare"));
    EXPECT_FALSE(scene.Has<IHen>("spare"));
}

TEST(ContainerTest, ATransientThatIsNotBoundIsNullButOneThatFailsToBeMadeStillThrows) {
    Container container;
    EXPECT_EQ(container.TryResolveShared<IHen>("laying"), nullptr);
    // Hen is bound now but its Egg is not, and that must not be passed off as null.
    container.Transient<Hen, IHen>("laying");
    EXPECT_THAT([&] { container.TryResolveShared<IHen>("laying"); },
                testing::ThrowsMessage<InjectionError>(testing::HasSubstr("Egg")));
}

class Runner : public Component {
public:
    Routine Count() {
        while (true) {
            ++steps;
            co_await NextFrame();
        }
    }
    // Switching off does not cut the body short: it runs on to its next await and is not resumed
    // after that.
    Routine SwitchSelfOff() {
        GetObject().SetActive(false);
        ++steps;
        co_await NextFrame();
        ++steps;
    }
    Async<int> Answer() {
        co_await Seconds(1);
        co_return 42;
    }
    int steps = 0;
};

using RoutineTest = EngineTest;

TEST_F(RoutineTest, AComponentsRoutineEndsWhenItIsSwitchedOffAndADetachedOneWhenItIsGone) {
    Runner& runner = SceneObject::Create("A").AddComponent<Runner>();
    const RoutineHandle owned = runner.StartRoutine(runner.Count()), detached = StartDetached(runner.Count());
    // A routine runs to its first await as soon as it is started, so two starts make 2 steps. The
    // third adds one before it ends, and over two frames only the detached one goes on: 3 + 2 = 5.
    EXPECT_EQ(runner.steps, 2);
    runner.StartRoutine(runner.SwitchSelfOff());
    Frames(2);
    EXPECT_EQ(runner.steps, 5);
    EXPECT_FALSE(owned.IsRunning());
    Destroy(runner.GetObject());
    Frames(2);
    EXPECT_FALSE(detached.IsRunning());
}

TEST_F(RoutineTest, AwaitingGivesTheResultOrThrowsWhenItsObjectGoes) {
    Runner& runner = SceneObject::Create("A").AddComponent<Runner>();
    int answer = 0;
    StartDetached(RoutineFrom([&]() -> Routine {
        answer = co_await runner.Answer();
        answer += co_await runner.Answer();
    }));
    // Each answer takes a second. After 1.1 seconds the first has come and the second is under way
    // when its object goes, so that await throws, the addition never happens, and 42 stays.
    Run(0.9);
    EXPECT_EQ(answer, 0);
    Run(0.2);
    Destroy(runner.GetObject());
    Run(2);
    EXPECT_EQ(answer, 42);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("NullReferenceError")));
}

}  // namespace
}  // namespace Norvane::Testing
