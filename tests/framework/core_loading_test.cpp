/*
 * Checks how saved records are taken in by bonuses, statistics and fixed worker spots, and how an
 * adapter links a system's own load method to the persistence callback. A load may answer true,
 * answer false or not answer yet, and the tests keep these three apart with an optional bool.
 * Small note-taking systems stand for the shapes of load method that the adapter accepts, and two
 * more for shapes it must refuse at compile time.
 */
#include "framework/core/bonuses/bonuses_system.h"
#include "framework/core/fixed_worker_spots/fixed_worker_spots.h"
#include "framework/core/save/system_record_adapter.h"
#include "framework/core/statistics/statistics.h"
#include "support/framework_core_test.h"

namespace Norvane::Testing {
namespace {

using namespace Zandor;
using CoreLoadingTest = FrameworkCoreTest;

/// What a load answered, and whether it answered at all.
std::optional<bool> Answer(ISystemPersistenceService& system, std::shared_ptr<SystemPersistentData> record) {
    // The callback writes to this local, so only an answer given before LoadPersistentData returns
    // is seen. A load that ends later needs a variable that outlives the call, as in the awaiting
    // case below.
    std::optional<bool> answer;
    system.LoadPersistentData(std::move(record), [&](bool loaded) { answer = loaded; });
    return answer;
}

TEST_F(CoreLoadingTest, AWholeRecordLoadsAndADamagedOneIsReportedAndChangesNothing) {
    Start();
    auto bonuses = std::make_shared<BonusesSystemPersistentData>();
    // The second entry names a definition that does not exist: it costs one reported error, and
    // the rest of the record still loads.
    bonuses->bonuses = {{.id = "boots", .staticModelId = "boots", .level = 2},
                        {.id = "lost", .staticModelId = "unknown", .level = 1}};
    EXPECT_EQ(Answer(The<IBonusesPersistenceService>(), bonuses), true) << "an unknown definition is only skipped";
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("unknown")));
    EXPECT_EQ(The<IBonusesSystem>().FindBonus("boots")->Model()->GetLevel(), 2);
    EXPECT_FALSE(The<IBonusesSystem>().FindBonus("lost"));

    auto& statistics = The<Core::IStatisticsSystem>();
    // Wraps tables in a record; an empty optional gives a record of the right kind with nothing in
    // it.
    const auto record = [](std::optional<StatisticsPersistentData> tables) {
        auto saved = std::make_shared<StatisticsSystemPersistentData>();
        saved->statistics = std::move(tables);
        return saved;
    };
    StatisticsPersistentData whole;
    whole.intValues->Set("trips", 4);
    statistics.SetInt("old", 1);
    EXPECT_EQ(Answer(The<IStatisticsPersistenceService>(), record(whole)), true);
    EXPECT_EQ(statistics.GetInt("trips"), 4);
    EXPECT_EQ(statistics.GetInt("old"), 0) << "a load replaces every value";

    StatisticsPersistentData noDoubles = whole;
    noDoubles.doubleValues.reset();
    // Set to 9 because the damaged copy still holds 4 for the same key: a load that stopped
    // halfway would show up as a 4.
    statistics.SetInt("trips", 9);
    const std::pair<const char*, std::shared_ptr<SystemPersistentData>> damaged[] = {
        {"no tables", record(std::nullopt)},
        {"a table missing", record(noDoubles)},
        {"another kind", std::make_shared<SystemPersistentData>()}};
    for (const auto& [what, saved] : damaged) {
        EXPECT_EQ(Answer(The<IStatisticsPersistenceService>(), saved), false) << what;
        EXPECT_EQ(statistics.GetInt("trips"), 9) << what;
    }
    // The level is still 2 from the first load, so a refused record leaves existing bonuses alone.
    EXPECT_EQ(Answer(The<IBonusesPersistenceService>(), std::make_shared<SystemPersistentData>()), false);
    EXPECT_EQ(The<IBonusesSystem>().FindBonus("boots")->Model()->GetLevel(), 2);
}

struct Note : SystemPersistentData {
    int value = 0;
};

/// Remembers what it was given: the note's value, or -1 for none.
struct NoteTaker {
    std::shared_ptr<Note> GeneratePersistentData() const { return nullptr; }
    void Take(const Note* note) { taken = note ? note->value : -1; }

    // Starts at 0, which is neither a note's 5 nor the -1 for none, so a load that has not
    // happened yet can be recognised.
    int taken = 0;
};
struct ReportsItself : NoteTaker {
    void LoadPersistentData(const Note* note, PersistenceCallback onLoadFinished) {
        Take(note);
        // Keeps the callback without calling it, so the load stays open until someone calls
        // finish.
        finish = std::move(onLoadFinished);
    }
    PersistenceCallback finish;
};
struct TakesAtOnce : NoteTaker {
    void LoadPersistentData(const Note* note) { Take(note); }
};
struct Awaits : NoteTaker {
    // Takes the note by value, so the coroutine owns its copy and can still read it after the
    // wait.
    Routine LoadPersistentData(Note note) {
        co_await Seconds(1);
        Take(&note);
    }
};
struct Misspelt : NoteTaker {
    void LoadPersistantData(const Note* note) { Take(note); }
};
// A reference cannot express "no record", which the pointer versions receive as null.
struct TakesAReference : NoteTaker {
    void LoadPersistentData(const Note& note) { Take(&note); }
};

// Checked when the file is compiled: a pointer with or without a callback is accepted, and so is a
// coroutine that takes the note by value.
static_assert(LoadsRecord<ReportsItself, Note> && LoadsRecord<TakesAtOnce, Note> && LoadsRecord<Awaits, Note>);
static_assert(!LoadsRecord<Misspelt, Note> && !LoadsRecord<TakesAReference, Note>,
              "an adapter over these must not build");

template <class System>
struct NoteAdapter : SystemRecordAdapter<ISystemPersistenceService, System, Note> {
    // The base depends on the template parameter, so its member is found only through this->. The
    // adapter keeps a pointer, so the system must outlive it.
    explicit NoteAdapter(System& system) { this->_system = &system; }
    std::string PersistenceID() const override { return "note"; }
};

TEST_F(CoreLoadingTest, ARecordAdapterEndsTheLoadWhenItsSystemHasTakenTheRecord) {
    Start();
    const auto note = std::make_shared<Note>();
    note->value = 5;
    const auto otherKind = std::make_shared<SystemPersistentData>();

    TakesAtOnce atOnce;
    NoteAdapter takesAtOnce(atOnce);
    EXPECT_EQ(Answer(takesAtOnce, note), true);
    EXPECT_EQ(atOnce.taken, 5);
    // A record of another kind still ends the load with true, because the decision about a missing
    // record is left to the system.
    EXPECT_EQ(Answer(takesAtOnce, otherKind), true);
    EXPECT_EQ(atOnce.taken, -1) << "another kind reaches the system as none";

    ReportsItself reporting;
    NoteAdapter reportsItself(reporting);
    EXPECT_EQ(Answer(reportsItself, note), std::nullopt) << "only the system ends its load";
    EXPECT_EQ(reporting.taken, 5);
    ASSERT_TRUE(reporting.finish);

    Awaits awaiting;
    NoteAdapter awaits(awaiting);
    std::optional<bool> answer;
    awaits.LoadPersistentData(note, [&](bool loaded) { answer = loaded; });
    // The system waits one second: at 0.5 there is neither answer nor note, at 1.1 both are there.
    Run(0.5);
    EXPECT_EQ(answer, std::nullopt);
    EXPECT_EQ(awaiting.taken, 0);
    Run(0.6);
    EXPECT_EQ(answer, true);
    EXPECT_EQ(awaiting.taken, 5);
    // A note taken by value has no form for "none", so a record of another kind throws instead of
    // being passed on.
    EXPECT_THROW(awaits.LoadPersistentData(otherKind, nullptr), NullReferenceError);
}

TEST_F(CoreLoadingTest, ASpotsRecordHoldsTheRegisteredSpotsAndALoadReachesThoseAlreadyThere) {
    Start(R"({"name": "Desk", "children": [{"name": "Free"}, {"name": "Taken"}], "components": {
        "FixedWorkerSpotBehaviour": {"_fixedWorkerSpotId": "desk", "_workPositionView": "."},
        "MobileWorkerPositionView": {"_noWorkerVisual": "Free", "_withWorkerVisual": "Taken"},
        "FixedWorkerSpotView": {"_animator": ".", "_hiredTrigger": "hire", "_hiredClip": "Hired"},
        "Animator": {"graph": {"parameters": {"hire": "trigger"}, "states": {"Empty": {}, "Hired": {}}}}}})");
    auto& spots = The<IFixedWorkerSpotPersistenceService>();
    // Generates a new record on each call, so every check sees the spots as they are at that
    // moment.
    const auto saved = [&] {
        return std::dynamic_pointer_cast<FixedWorkerSpotSystemPersistentData>(spots.GeneratePersistentData());
    };
    ASSERT_TRUE(saved());
    EXPECT_EQ(saved()->id, "fixedworkerspot");
    EXPECT_EQ(saved()->data.Keys(), std::vector<std::string>{"desk"});
    EXPECT_FALSE(saved()->data.At("desk").hired);

    auto record = std::make_shared<FixedWorkerSpotSystemPersistentData>();
    // No spot is registered under "gone". Its entry must neither fail the load nor turn up in the
    // next saved record, while "desk", registered before the load, becomes hired.
    record->data.Set("gone", {.hired = true});
    record->data.Set("desk", {.hired = true});
    EXPECT_EQ(Answer(spots, record), true);
    EXPECT_TRUE(The<IFixedWorkerSpotSystem>().Find("desk")->Model().HasWorker());
    EXPECT_EQ(saved()->data.Keys(), std::vector<std::string>{"desk"}) << "nothing of a spot that is not there";
    EXPECT_TRUE(saved()->data.At("desk").hired);
}

}  // namespace
}  // namespace Norvane::Testing
