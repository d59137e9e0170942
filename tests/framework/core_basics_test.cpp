/*
 * Checks the core building blocks, from table lookups and stored dictionaries to component
 * start-up, listeners, pools, requirements, animator scripts, camera switching and timed jobs.
 * Scenes are loaded from short JSON texts, and witness components write their callbacks to one
 * shared journal, so a single comparison covers both order and count. Types and modules are
 * registered in the fixture's constructor, before a scene is loaded. Tests that depend on
 * component initialisation then set the runtime state and initialise the scene through Begin.
 */
#include "framework/core/camera/pooled_fx.h"
#include "framework/core/components/listeners_system.h"
#include "framework/core/core_types.h"
#include "framework/core/requirements/requirements.h"
#include "framework/core/shared/pool_behaviour.h"
#include "framework/core/shared/utils.h"
#include "framework/core/timed_jobs/timed_job_views.h"
#include "platform/animation/animator.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

using namespace Zandor;
using testing::ElementsAre;
using testing::HasSubstr;

struct Journal {
    // Hands over the lines and leaves the journal empty, so the next check sees only what has
    // happened since.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;
};

// Turns each callback into one journal line. Initialisation writes the object's name instead of a
// fixed word, which shows whose turn it was when several witnesses share the journal.
struct Witness : Component, IComponentInitializable, IBehaviourPooleable, IAllRequirementsSatisfied {
    void InjectDependencies(Injector& inject) override { inject(journal); }
    void InitializeComponent() override { journal->lines.push_back(ObjectName()); }
    SceneObject& GetSceneObject() const override { return GetObject(); }
    void OnCreated() override { journal->lines.push_back("created"); }
    void OnTaken() override { journal->lines.push_back("taken"); }
    void OnReturned() override { journal->lines.push_back("returned"); }
    void OnDestroyed() override { journal->lines.push_back("destroyed"); }
    void OnAllRequirementsSatisfied() override { journal->lines.push_back("unlocked"); }

    // Filled by injection and used without a check, so a witness must be injected before any of
    // its callbacks runs.
    Journal* journal{};
};

struct Condition : RequirementBase {
    std::string_view Channel() const override { return "TEST"; }
    // The comma operator counts first and then returns the test's result, so a test that throws is
    // still counted.
    bool IsMet() override { return ++checks, test(); }

    // Unmet until a test replaces it, so loading a scene cannot satisfy a group by itself.
    std::function<bool()> test = [] { return false; };
    int checks = 0;
};

class CoreBasicsTest : public EngineTest {
protected:
    // Members are initialised before this body runs, so app and journal can be used here. The
    // types must be known before Load meets their names in JSON, and the journal must be bound
    // before a witness asks for it.
    CoreBasicsTest() {
        RegisterFrameworkCoreTypes(GetTypes());
        GetTypes().Add<Witness, Condition>();
        GameStateSystemModuleInstaller::Install(app);
        ComponentsSystemModuleInstaller::Install(app);
        RequirementsModuleInstaller::Install(app);
        app.Instance<Journal>(journal);
    }
    // The order matters: initialising before the state is RUNTIME reaches no component.
    void Begin() {
        app.Resolve<IGameStateSystem>().SetGameState(EGameState::RUNTIME);
        Components().InitializeAllCurrentScenesComponents();
    }
    IComponentsSystem& Components() { return app.Resolve<IComponentsSystem>(); }
    void Notify() { app.Resolve<IRequirementsSystem>().Notify("TEST"); }
    // Builds a group with two active conditions and one on an inactive object, then discards the
    // line that the witness wrote on initialisation.
    void LoadGate() {
        Load(R"([{"name": "Gate", "components": {"RequirementsBehaviour": {}, "Witness": {}}, "children": [
            {"name": "A", "components": {"Condition": {}}}, {"name": "B", "components": {"Condition": {}}},
            {"name": "Off", "active": false, "components": {"Condition": {}}}]}])");
        Begin();
        journal.Take();
    }

    Container& app = runtime->AppContainer();
    Journal journal;
};

TEST(FrameworkUtilsTest, LevelTablesClamp) {
    const std::vector table{10, 20, 30};
    // Levels count from 1, so level 3 gives 30. Level 7 is held at the last entry and -2 at the
    // first, but level 0 is no level and gives a default value, 0 for int.
    for (const auto& [level, value] : {std::pair{1, 10}, {3, 30}, {7, 30}, {-2, 10}, {0, 0}}) {
        EXPECT_EQ(ArrayHelper::GetByLevel(table, level), value) << level;
    }
    EXPECT_EQ(ArrayHelper::GetByLevel(std::vector<int>(), 2), 0);
    EXPECT_THROW(ArrayHelper::SafeGet(std::vector<int>(), 0), std::out_of_range);
}

TEST(FrameworkUtilsTest, OffsetPositionNeverPassesTheOrigin) {
    // The result lies the given offset away from the second point, towards the first: 1 gives (1,
    // 0, 0). An offset of 9 exceeds the distance of 4 and stops at the first point.
    EXPECT_EQ(ZandorMathUtils::GetPositionWithOffset({4, 0, 0}, Vec3(0), 1), Vec3(1, 0, 0));
    EXPECT_EQ(ZandorMathUtils::GetPositionWithOffset({4, 0, 0}, Vec3(0), 9), Vec3(4, 0, 0));
    // Equal points have no direction between them; the result must still be that point and not a
    // division by zero.
    EXPECT_EQ(ZandorMathUtils::GetPositionWithOffset(Vec3(1), Vec3(1), 0), Vec3(1));
}

TEST(FrameworkUtilsTest, DictionaryIsStoredAsTwoLists) {
    SerializableDictionary<std::string, int> dictionary;
    const Json stored = Json::Parse(R"({"m_Keys": ["a", "b"], "m_Values": [1, 2]})");
    FromJson(dictionary, stored);
    EXPECT_EQ(dictionary.KeyOf(2), "b");
    EXPECT_EQ(ToJson(dictionary), stored);
    // The lists belong together by index, so a key without a value is refused instead of being
    // filled in.
    EXPECT_THROW(FromJson(dictionary, Json::Parse(R"({"m_Keys": ["a"], "m_Values": []})")), std::out_of_range);
}

TEST_F(CoreBasicsTest, ComponentsInitialiseChildrenFirstAndOnlyAtRuntime) {
    Load(R"([{"name": "A", "components": {"Witness": {}}, "children": [
        {"name": "B", "active": false, "components": {"Witness": {}},
         "children": [{"name": "D", "components": {"Witness": {}}}]},
        {"name": "C", "components": {"Witness": {}}}]}])");
    // Still before the runtime state, so the journal stays empty.
    Components().InitializeAllCurrentScenesComponents();
    EXPECT_THAT(journal.Take(), ElementsAre());
    Begin();
    // Children come before their parent and siblings keep their order: D before B, then C, and A
    // last. B is inactive, yet it and its child are initialised as well.
    EXPECT_THAT(journal.Take(), ElementsAre("D", "B", "C", "A"));
    // The return value is the state that was left, not the new one.
    EXPECT_EQ(app.Resolve<IGameStateSystem>().SetGameState(EGameState::INITIALIZATION), EGameState::RUNTIME);
}

TEST_F(CoreBasicsTest, ListenersAreReachedOnceAndSurviveLeavingOrDying) {
    Load(R"([{"name": "A", "components": {"Witness": {}}}, {"name": "B", "components": {"Witness": {}}},
             {"name": "C", "components": {"Witness": {}}}])");
    ListenersSystem listeners;
    EXPECT_THROW(listeners.Subscribe(Get<Witness>("A")), std::logic_error);
    listeners.Initialize();
    // A is subscribed twice on purpose and must still be called once.
    for (const char* name : {"A", "A", "B", "C"}) listeners.Subscribe(Get<Witness>(name));
    // A Transform does not implement the interface propagated below, so it has to be passed over.
    listeners.Subscribe(Object("A").GetTransform());
    // C dies while still subscribed, and the frame lets the destruction take effect before the
    // listeners are called.
    Destroy(Object("C"));
    Frames();
    listeners.PropagateListener<IComponentInitializable>([&](IComponentInitializable& listener) {
        listener.InitializeComponent();
        // Runs inside A's call, while the listeners are being gone through. B is next in line but
        // must no longer be reached, which leaves only A in the journal.
        listeners.Unsubscribe(Get<Witness>("B"));
    });
    EXPECT_THAT(journal.Take(), ElementsAre("A"));
}

TEST_F(CoreBasicsTest, PoolReusesInstancesAndDestroysTheSurplusLater) {
    Load(R"([{"name": "Item", "components": {"Witness": {}}}, {"name": "Parent"}])");
    Begin();
    journal.Take();
    PoolBehaviour<Witness> pool(Object("Item").GetTransform(), Object("Parent").GetTransform(), app, Components());
    Witness& first = pool.Take();
    pool.Release(first);
    // The second release of an idle instance must do nothing: the journal shows a single
    // "returned". Otherwise the pool could hand one instance to two users.
    pool.Release(first);
    EXPECT_EQ(&pool.Take(), &first);
    EXPECT_THAT(journal.Take(), ElementsAre("Item(Clone)", "created", "taken", "returned", "taken"));

    // Holds Ref rather than plain references because some of these instances are destroyed later.
    // With first still taken, the loop draws as many others as the pool may keep idle.
    std::vector<Ref<Witness>> others;
    while (others.size() < PoolBehaviourBase::kMaxIdle) others.emplace_back(pool.Take());
    for (const auto& other : others) pool.Release(*other);
    // The others have filled the pool, so releasing first makes it surplus. It is alive after 0.4
    // seconds and gone after 0.6; from then on only this Ref may be asked about it.
    const Ref<Witness> surplus = first;
    pool.Release(first);
    Run(0.4);
    EXPECT_TRUE(surplus);
    Run(0.2);
    EXPECT_FALSE(surplus);

    // The instance released last would be the next one taken. Once it is destroyed, the pool has
    // to skip it and give out the one released just before it.
    Destroy(others.back()->GetObject());
    Frames();
    EXPECT_EQ(&pool.Take(), others[others.size() - 2].Get());

    // Parent carries no Witness, so it cannot serve as a template, and the error comes with the
    // first Take.
    PoolBehaviour<Witness> broken(Object("Parent").GetTransform(), nullptr, app, Components());
    EXPECT_THAT([&] { broken.Take(); }, testing::ThrowsMessage<std::runtime_error>(HasSubstr("IBehaviourPooleable")));
}

TEST_F(CoreBasicsTest, GroupReportsOnceWhenItsLastActiveRequirementLatches) {
    LoadGate();
    Get<Condition>("A").test = [] { return true; };
    Notify();
    // A has been met once and stays met, although its test now says false. Only B is still
    // awaited; the inactive Off does not hold up the group.
    Get<Condition>("A").test = [] { return false; };
    EXPECT_THAT(journal.Take(), ElementsAre());
    Get<Condition>("B").test = [] { return true; };
    Notify();
    // Neither another notification nor a forced check may report the group a second time.
    Notify();
    Get<RequirementsBehaviour>("Gate").CheckAllRequirements(true);
    EXPECT_THAT(journal.Take(), ElementsAre("unlocked"));
    // Three notifications went out, but A was tested in just one of them: a requirement that is
    // met is no longer asked.
    EXPECT_EQ(Get<Condition>("A").checks, 2) << "one notification, and the group's own pass";
}

TEST_F(CoreBasicsTest, NotificationDropsThrowingAndDestroyedRequirementsAndGoesOn) {
    LoadGate();
    // LoadGate has already initialised the scene, so this is a second pass; B would be tested
    // twice per notification if it subscribed again.
    Begin();
    Get<Condition>("A").test = []() -> bool { throw std::runtime_error("broken"); };
    Destroy(Object("Off"));
    Frames();
    Notify();
    Notify();
    // Two notifications give one error, since A is dropped after its first throw, and B is still
    // reached both times.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("DebugData = Transform path /Gate/A Exception = broken")));
    EXPECT_EQ(Get<Condition>("B").checks, 2) << "initialising twice subscribes once";
}

TEST_F(CoreBasicsTest, AnimatorScriptsSwitchObjectsAndTriggerAtTheEndOfALoop) {
    // The "#2" keeps the two keys distinct, so one object can carry two listeners. Soon goes off
    // 0.2 seconds into Yawn; Late would need a full second, but Yawn lasts only 0.5, so it stays
    // on.
    Load(R"([{"name": "Root", "components": {
            "SetActiveOnStartedEventListener": {"_tag": "Yawn", "_objects": ["Soon"], "_hasDelay": true, "_seconds": 0.2},
            "SetActiveOnStartedEventListener#2": {"_tag": "Yawn", "_objects": ["Late"], "_hasDelay": true, "_seconds": 1}},
        "children": [{"name": "Soon"}, {"name": "Late"}, {"name": "Body", "components": {"Animator": {"graph": {
            "parameters": {"Yawn": "trigger"},
            "states": {
                "Idle": {"loop": true, "length": 1, "transitions": [{"to": "Yawn", "when": "Yawn"}], "scripts": [
                    {"$type": "RandomTimeTrigger", "_trigger": "Yawn", "_minSeconds": 0.3, "_maxSeconds": 0.4}]},
                "Yawn": {"length": 0.5, "next": "Sleep", "scripts": [
                    {"$type": "AnimationStartedInformer"}, {"$type": "AnimationFinishedInformer"}]},
                "Sleep": {}}}}}}]}])");
    // The trigger's time of 0.3 to 0.4 seconds has passed by now, yet Idle holds until its loop of
    // one second ends.
    Run(0.9);
    EXPECT_EQ(Get<Animator>("Body").CurrentState().name, "Idle");
    Run(2);
    EXPECT_EQ(Get<Animator>("Body").CurrentState().name, "Sleep");
    EXPECT_FALSE(Object("Soon").IsActiveSelf());
    EXPECT_TRUE(Object("Late").IsActiveSelf());
}

TEST_F(CoreBasicsTest, AnEffectReturnsItselfToItsPoolEachTimeItEnds) {
    Load(R"([{"name": "Sparks", "components": {"ParticleSystem": {}, "PooledFX": {}}}, {"name": "Parent"}])");
    PoolBehaviour<PooledFX> pool(Object("Sparks").GetTransform(), Object("Parent").GetTransform(), app, Components());
    // The second round takes the instance that the first returned, so it shows that the effect
    // reports its end again after being reused.
    for (int round = 0; round < 2; ++round) {
        PooledFX& effect = pool.Take();
        effect.Initialize([&] { pool.Release(effect); });
        // A few frames in, the effect must still be out; only its end may bring it back.
        Frames(3);
        EXPECT_EQ(pool.IdleCount(), 0u);
        EXPECT_TRUE(RunUntil([&] { return pool.IdleCount() == 1; }));
    }
}

TEST_F(CoreBasicsTest, OnlyThePlayerSwitchesTheCamera) {
    Load(R"([{"name": "View", "components": {"BoxCollider": {"trigger": true}, "SwitchCameraBehaviour": {}},
              "children": [{"name": "Shot", "at": [0, 5, 0], "components": {"VirtualCamera": {}}}]},
             {"name": "Dog", "components": {"SphereCollider": {}}},
             {"name": "Hero", "tag": "Player", "at": [9, 0, 0], "components": {"SphereCollider": {}}}])");
    Begin();
    Frames(3);
    // Dog has no Player tag and does not set off the camera, while Hero still stands 9 units away.
    EXPECT_FALSE(Object("Shot").IsActiveSelf());
    Object("Hero").GetTransform().SetPosition(Vec3(0));
    Frames(3);
    EXPECT_TRUE(Object("Shot").IsActiveSelf());
    // Moves the shot while it is active; leaving the trigger must put it back at its authored
    // position as well as switch it off.
    Object("Shot").GetTransform().SetLocalPosition(Vec3(7));
    Object("Hero").GetTransform().SetPosition({9, 0, 0});
    Frames(3);
    EXPECT_FALSE(Object("Shot").IsActiveSelf());
    EXPECT_EQ(Object("Shot").GetTransform().LocalPosition(), Vec3(0, 5, 0));
}

struct JobJournal : ITimedJobEventsListener, ITimedJobSpeedFactorService, Journal {
    void OnJobStarted(TimedJobController&) override { lines.push_back("started"); }
    void OnJobProgress(TimedJobController& job) override { lines.push_back(fmt::format("{:.1f}", job.Progress())); }
    void OnJobFinished(TimedJobController& job) override {
        lines.push_back("finished");
        job.DespawnFromWorld();
        // next is emptied before it is called, so the successor's own end does not start yet
        // another job.
        if (next) std::exchange(next, nullptr)();
    }
    float GetSpeedFactor() override { return 2; }

    Action next;
};

TEST_F(CoreBasicsTest, TimedJobsRunShowAndMayStartTheirSuccessor) {
    Scene& scene =
        Load(R"([{"name": "View", "rect": {}, "components": {"Image": {}, "TimedJobView": {"_fillImage": "."}}},
        {"name": "Pool", "components": {"TimedJobsModuleInstaller":
            {"TimedJobViewTemplate": "View", "TimedJobPoolContainer": "."}}}])");
    auto& jobs = scene.GetContainer().Resolve<ITimedJobsSystem>();
    const auto listener = std::make_shared<JobJournal>();
    const auto job = jobs.CreateWithSpeedFactor(10, {}, listener, listener.get());
    // Captures by reference: a copied shared pointer, stored inside the listener it points to,
    // would keep that listener alive for good.
    listener->next = [&] { jobs.Create(1, {}, listener.get())->Start(); };
    job->Start();
    auto& view = dynamic_cast<TimedJobView&>(job->SpawnInWorld());
    // Two seconds at a speed factor of 2 count as four of the job's ten, hence 0.4.
    jobs.Tick(2);
    EXPECT_FLOAT_EQ(view.GetComponent<Image>()->FillAmount(), 0.4f);
    // Far more time than the first job needs. The successor starts during this tick but gets none
    // of the remaining time, so its "started" is the last line.
    jobs.Tick(3600);
    EXPECT_THAT(listener->Take(), ElementsAre("started", "0.4", "finished", "started"));
    EXPECT_FALSE(view.GetObject().IsActiveSelf());
    EXPECT_FALSE(jobs.Find(1));

    // Cancelled with false, the second job leaves without telling its listener, and the later tick
    // has nothing left to advance.
    jobs.Find(2)->Cancel(false);
    jobs.Tick(5);
    EXPECT_THAT(listener->Take(), ElementsAre());
    EXPECT_TRUE(jobs.CurrentJobs().empty());
    jobs.Dispose();
    // Ids go on from 1 and 2 even after Dispose, so an old id is not given out again.
    EXPECT_EQ(jobs.Create(1, {}, listener.get())->model.id, 3);
}

}  // namespace
}  // namespace Norvane::Testing
