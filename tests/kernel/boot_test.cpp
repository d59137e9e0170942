/*
 * Checks how the message bus delivers events, how a task graph orders and repeats its tasks, and
 * how the kernel moves between scenes. The bus tests stand alone, while the graph and kernel tests
 * build scenes from JSON and advance frames by hand. Step is the probe: when started it appends
 * its object's name to a shared Trace, and TakeSteps empties that list, so an expectation covers
 * only what ran since the previous take. KernelTest extends BootTest and enters a start scene in
 * its constructor, so its tests begin with that scene's steps already taken.
 */
#include "kernel/boot/contexts.h"
#include "kernel/boot/kernel.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using testing::ElementsAre;

struct Ping : IMessageBusEvent {};

struct Ear : Tracked {
    void Hear(const Ping&) { ++heard; }
    int heard = 0;
};

// The ear is subscribed twice, so the first post counts 2. One UnSubscribe removes a single entry,
// and the second post adds 1, giving 3. The final Contains is false only because the throwing
// handler and the one with the dead target have left the bus as well.
TEST(MessageBus, CountsDuplicatesAndDropsHandlersThatThrowOrAreGone) {
    MessageBus bus;
    Ear ear;
    int thrown = 0;
    // Throws an int, so the bus has to catch more than std::exception. The count stays at 1
    // because the handler is not called on the second post.
    bus.Subscribe<Ping>([&](const Ping&) { throw ++thrown; });
    // The temporary unique_ptr destroys its Ear at the end of this statement, so the target is
    // already gone at the first post.
    bus.Subscribe<Ping>({std::make_unique<Ear>().get(), &Ear::Hear});
    bus.Subscribe<Ping>({&ear, &Ear::Hear});
    bus.Subscribe<Ping>({&ear, &Ear::Hear});
    bus.Notify(Ping());
    bus.UnSubscribe<Ping>({&ear, &Ear::Hear});
    bus.Notify(Ping());
    EXPECT_EQ(thrown, 1);
    EXPECT_EQ(ear.heard, 3);
    bus.UnSubscribe<Ping>({&ear, &Ear::Hear});
    EXPECT_FALSE(bus.Contains<Ping>());
}

// The first handler edits the list while the first post is being delivered. The leaving ear comes
// after it in the list and still hears that post, so it counts 1; the joining ear hears only posts
// two and three, so it counts 2.
TEST(MessageBus, ChangesDuringAPostCountFromTheNext) {
    MessageBus bus;
    Ear leaving, joining;
    Connection once = bus.Connect<Ping>([&](const Ping&) {
        bus.UnSubscribe<Ping>({&leaving, &Ear::Hear});
        bus.Subscribe<Ping>({&joining, &Ear::Hear});
        // Disconnecting itself keeps later posts from subscribing the joining ear again, which
        // would raise its count above 2.
        once.Disconnect();
    });
    bus.Subscribe<Ping>({&leaving, &Ear::Hear});
    for (int i = 0; i < 3; ++i) bus.Notify(Ping());
    EXPECT_EQ(leaving.heard, 1);
    EXPECT_EQ(joining.heard, 2);
}

// The plain handler is subscribed first, yet the controller's post reaches the global one before
// it, adding "global plain ". The post made on the bus itself adds only "plain ".
TEST(MessageBus, GlobalSubscribersHearOnlyTheControllerAndHearItFirst) {
    Container container;
    DIMessageBusInstaller::Install(container);
    auto& controller = container.Resolve<IMessageBusGlobalSubscriber>();
    std::string order;
    controller.Subscribe<Ping>([&](const Ping&) { order += "plain "; });
    controller.SubscribeToGlobalBus<Ping>([&](const Ping&) { order += "global "; });
    controller.Notify(Ping());
    container.Resolve<IMessageBus>().Notify(Ping());
    EXPECT_EQ(order, "global plain plain ");
}

struct Trace {
    std::vector<std::string> steps;
};

/// Notes its name; then enters a scene, or completes unless it is held.
class Step : public Task {
public:
    void Fields(FieldList& field) override {
        Task::Fields(field);
        field("held", held);
        field("enters", enters);
    }
    void InjectDependencies(Injector& inject) override { inject.Optional(_kernel); }
    void DoStart() override {
        GetModule<Trace>().steps.push_back(ObjectName());
        // The exchange clears the request before the kernel is called, so a later run of this step
        // does not enter the scene again. The name is noted beforehand, which keeps the trace in
        // start order even if the kernel reacts at once.
        if (enters) _kernel->EnterScene(*std::exchange(enters, std::nullopt));
        if (!held) Complete();
    }

    bool held = false;
    std::optional<int> enters;

private:
    // Injected as optional, since the graph tests bind no kernel. It is dereferenced only when
    // enters is set, so a step with that field needs a bound Kernel.
    Kernel* _kernel{};
};

// Binds the settings asset and the Kernel component on its own object, so both must be present
// where it is placed.
class KernelBinder : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override {
        container.Instance<KernelSettings>(GetContent().FindAsset<KernelSettings>("settings/Scenes"));
        container.Instance<Kernel>(*GetComponent<Kernel>());
    }
};

class BootTest : public EngineTest {
protected:
    BootTest() {
        GetTypes().Add<Step, TaskManager, SceneController, Kernel, KernelBinder, DIMessageBusInstaller>();
        DIMessageBusInstaller::Install(runtime->AppContainer());
    }
    static std::vector<std::string> TakeSteps() { return std::exchange(GetModule<Trace>().steps, {}); }
};

// Last is listed before First, so it is passed over when tasks start and runs in a later frame;
// Second follows First and starts at once. The null dependency blocks nothing. The second run must
// repeat all this, so completion from the first run may not leak into it.
TEST_F(BootTest, ATaskListedBeforeItsDependencyWaitsOnEveryRun) {
    Load(R"([{"name": "Graph", "components": {"TaskManager": {"taskContainer": "."}}, "children": [
        {"name": "Last", "components": {"Step": {"dependencies": ["First", null], "isBoot": true}}},
        {"name": "First", "components": {"Step": {"isBoot": true}}},
        {"name": "Second", "components": {"Step": {"dependencies": ["First"]}}}]}])");
    auto& graph = Get<TaskManager>("Graph");
    int ends = 0;
    const Connection watching =
        runtime->AppContainer().Resolve<IMessageBus>().Connect<LoadingEndEvent>([&](auto&) { ++ends; });
    for (int run = 0; run < 2; ++run) {
        graph.StartTasks();
        EXPECT_THAT(TakeSteps(), ElementsAre("First", "Second"));
        EXPECT_FALSE(graph.BootCompleted());
        // Two tasks are marked isBoot and only First is complete, hence 1/2. Counting Second as
        // well would give 2/3.
        EXPECT_EQ(graph.GetBootProgress(), 0.5f);
        Frames(5);
        EXPECT_THAT(TakeSteps(), ElementsAre("Last"));
        EXPECT_EQ(ends, run + 1);
    }

    // First now keeps its completion, so Second can start without it running again. Stopping
    // before any frame passes cancels the waiting Last, and no further end event is sent.
    Get<Step>("First").dontRunAgain = true;
    graph.StartTasks();
    graph.StopTasks();
    Frames(5);
    EXPECT_THAT(TakeSteps(), ElementsAre("Second"));
    EXPECT_EQ(ends, 2);
}

struct CachedStep : TaskCacheable {
    void DoStartCache() override { ++starts; }
    int starts = 0;
};

// The first two starts both reach DoStartCache because the step has not completed. After Complete
// the third start skips it, so starts stays at 2 and the step remains completed.
TEST_F(BootTest, ACacheableStepRunsUntilItHasCompletedOnce) {
    GetTypes().Add<CachedStep>();
    Load(R"([{"name": "Graph", "components": {"TaskManager": {"taskContainer": "."}, "CachedStep": {}}}])");
    auto& graph = Get<TaskManager>("Graph");
    auto& step = Get<CachedStep>("Graph");
    graph.StartTasks();
    graph.StartTasks();
    EXPECT_FALSE(step.IsCompleted());
    step.Complete();
    graph.StartTasks();
    EXPECT_TRUE(step.IsCompleted());
    EXPECT_EQ(step.starts, 2);
}

// Loading the empty scene replaces the one that set the container, and the current container must
// then be null again rather than point into the old scene.
TEST_F(BootTest, TheCurrentContainerIsThatOfTheLastContextWhileItsSceneIsLoaded) {
    GetTypes().Add<SceneContext, TaskSetSceneContext>();
    Scene& scene = Load(
        R"([{"name": "Context", "components": {"SceneContext": {}, "TaskSetSceneContext": {"sceneContext": "."}}}])");
    EXPECT_EQ(InjectionSystem::GetContainer(), nullptr);
    Get<Task>("Context").TryStart();
    EXPECT_EQ(InjectionSystem::GetContainer(), &scene.GetContainer());
    Load("[]");
    EXPECT_EQ(InjectionSystem::GetContainer(), nullptr);
}

// Only records what it is told. It never reports back that it is shown, so the test has to call
// MarksLoadingScreenAsShown itself.
struct FakeScreen : ILoadingScreen {
    bool IsVisible() const override { return visible; }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    void SetProgress(float value) override { progress = value; }

    bool visible = false;
    float progress = 0;
};

class KernelTest : public BootTest {
protected:
    // The content is put in place before the start scene is loaded. The five frames let the kernel
    // object's boot step and then the start scene's enter graph finish, and taking their steps
    // leaves the trace empty for the test.
    KernelTest() {
        GetContent().Put("settings/Scenes.jsonc", R"({"scenes": [
            {"id": 0, "sceneName": "Start", "sceneControllerName": "StartController"},
            {"id": 1, "sceneName": "Town", "sceneControllerName": "TownController"},
            {"id": 2, "sceneName": "Hall", "sceneControllerName": "HallController", "loadType": "SYNC"},
            {"id": 3, "sceneName": "Extra", "loadType": "ADDITIVE_SYNC"}]})");
        GetContent().Put("scenes/extra.jsonc", R"({"objects": []})");
        PutScene("town", "Town", "own", "");
        PutScene("hall", "Hall", "own", "");
        PutScene("start", "Start", "app", R"({"name": "Kernel", "components": {"Kernel": {"tasks": "."},
            "KernelBinder": {}, "TaskManager": {"taskContainer": "."}, "Step": {"isBoot": true}}})");
        GetScenes().Load("Start");
        kernel = &Get<Kernel>("Kernel");
        Frames(5);
        EXPECT_THAT(TakeSteps(), ElementsAre("Kernel", "EnterStart"));
    }
    // Each ${n} is filled from params, so the name "Town" yields TownController, EnterTown and
    // ExitTown, matching the settings above. With an empty last argument the objects array ends in
    // a comma, which the content reader has to accept.
    static void PutScene(const std::string& file, const std::string& name, const std::string& container,
                         const std::string& more) {
        GetContent().Put("scenes/" + file + ".jsonc",
                         R"({"params": {"n": ")" + name + R"("}, "container": ")" + container + R"(", "objects": [
            {"name": "${n}Controller", "components": {"SceneController": {"enterTasks": "Enter${n}", "exitTasks": "Exit${n}"}}},
            {"name": "Enter${n}", "components": {"TaskManager": {"taskContainer": "."}, "Step": {"isBoot": true}}},
            {"name": "Exit${n}", "components": {"TaskManager": {"taskContainer": "."}, "Step": {"isBoot": true}}},
            )" + more + "]}");
    }
    // A failed ASSERT returns only from this helper, so the calling test still runs on to its own
    // expectations.
    void Settle() {
        ASSERT_TRUE(RunUntil([&] { return !kernel->ChangingMainScene(); }));
    }

    Kernel* kernel;
};

// While the change to scene 1 is pending, another main scene is refused and an unknown id is
// logged, but the additive scene 3 still loads at once. No exit step runs until the screen is
// marked as shown. Entering the current scene again runs both of its graphs.
TEST_F(KernelTest, AChangeRunsExitThenEnterBehindTheLoadingScreen) {
    FakeScreen screen;
    kernel->EnterScene(1, screen);
    kernel->EnterScene(2);
    kernel->EnterScene(9);
    kernel->EnterScene(3);
    EXPECT_THAT(TakeErrors(),
                ElementsAre("EnterScene ignored, already changing scene", "The scene doesn't exist, id: 9"));
    EXPECT_TRUE(GetScenes().Find("Extra"));
    Frames(5);
    EXPECT_TRUE(screen.visible);
    EXPECT_TRUE(TakeSteps().empty());

    kernel->MarksLoadingScreenAsShown();
    Settle();
    EXPECT_THAT(TakeSteps(), ElementsAre("ExitStart", "EnterTown"));
    EXPECT_EQ(screen.progress, 1);
    EXPECT_FALSE(screen.visible);
    EXPECT_EQ(kernel->CurrentScene()->loadProgress, 0);

    kernel->EnterScene(1);
    Settle();
    EXPECT_THAT(TakeSteps(), ElementsAre("ExitTown", "EnterTown"));
}

TEST_F(KernelTest, AMissingEntryIsLoggedAndChangesNothing) {
    kernel->EnterScene(kernel->Settings().GetSceneByName("Nowhere"));
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("no scene to enter")));
    EXPECT_FALSE(kernel->ChangingMainScene() || kernel->EnterMainSceneLocked());
    EXPECT_EQ(kernel->CurrentScene()->id, 0);
}

// Entering Town again keeps its live objects, so the value set on its step survives until the
// enter graph runs. That step then asks for Hall, and Town's exit graph runs a second time before
// it is unloaded.
TEST_F(KernelTest, AnEnterGraphMayEnterAnotherScene) {
    kernel->EnterScene(1);
    Settle();
    TakeSteps();
    Get<Step>("EnterTown").enters = 2;
    kernel->EnterScene(1);
    Settle();
    EXPECT_THAT(TakeSteps(), ElementsAre("ExitTown", "EnterTown", "ExitTown", "EnterHall"));
    EXPECT_FALSE(GetScenes().Find("Town"));
}

// Restarting with no change under way is an error. Holding ExitStart keeps the change to Town
// locked in its exit phase, which is the state from which a restart returns to scene 0.
TEST_F(KernelTest, RestartingWhileLockedGoesBackToThePreviousScene) {
    kernel->RestartScene();
    EXPECT_EQ(TakeErrors().size(), 1u);

    Get<Step>("ExitStart").held = true;
    kernel->EnterScene(1);
    Frames(5);
    ASSERT_TRUE(kernel->EnterMainSceneLocked());
    kernel->RestartScene();
    Settle();
    EXPECT_FALSE(kernel->EnterMainSceneLocked());
    EXPECT_EQ(kernel->CurrentScene()->id, 0);
    EXPECT_THAT(TakeSteps(), ElementsAre("ExitStart")) << "the initial scene's enter graph is the start-up's to run";
}

}  // namespace
}  // namespace Norvane::Testing
