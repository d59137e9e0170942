/*
 * Starts each sample scene by name, checks that its card of controls is visible and then plays it
 * through a member function picked from a table. The plays act through touches, keys and mouse
 * buttons and judge the outcome by the scene's objects, labels, log lines and save file, using the
 * helpers at the end of their class. The later tests reuse those helpers for saving and loading:
 * they add witness components to a scene before it starts, which record whether the failed first
 * load had ended by the time the game went on, and they check that quitting in the middle of a
 * load writes no save.
 */
#include "devtools/overlay/game_editor.h"
#include "framework/core/components/components_system.h"
#include "framework/core/currencies/currencies.h"
#include "framework/core/fixed_worker_spots/fixed_worker_spot_behaviours.h"
#include "framework/core/save/save_services.h"
#include "framework/core/save/save_system.h"
#include "framework/core/timed_jobs/timed_jobs.h"
#include "framework/world/characters/characters.h"
#include "framework/world/queues/queues.h"
#include "framework/world/slots/slots.h"
#include "game/ui/genre/ui_system.h"
#include "platform/render/model_renderer.h"
#include "platform/state_machine/state_machine.h"
#include "support/sample_test.h"

namespace Norvane::Testing {
namespace {

using namespace Zandor;
using testing::ElementsAre;

/// How each sample is played; every step goes through the stick, the keys or a finger.
class SamplePlays : public SampleTest {
public:
    // The plays are public because the table of samples takes their addresses from outside the
    // class.
    void CustomGame() {
        EXPECT_EQ(HeaderGold(), "100.00");
        WalkTo({-2.1f, 0, -0.8f});
        ASSERT_TRUE(RunUntil([] { return Player().Deposit()->GetProductAmount("LOG") == 3; }));
        WalkTo(Position("PA_STORAGE"));
        ASSERT_TRUE(RunUntil([] { return IsBuilt("STORAGE"); }));
        WalkTo(Position("GoldPile"));
        // The stand is built from this amount: 124 before it and 4.00 in the header after the
        // restart, so it takes 120.
        ASSERT_TRUE(RunUntil([] { return Gold() == 124; }));
        WalkTo(Position("PA_STAND"));
        ASSERT_TRUE(RunUntil([] { return IsBuilt("STAND"); }));

        // Losing focus writes no save in this sample, so what comes back after the restart was
        // saved by quitting. The blocking sample behaves the other way round.
        runtime->SetFocused(false);
        EXPECT_FALSE(HasSaved());
        StartAgain("custom_game");
        EXPECT_TRUE(IsBuilt("STORAGE") && IsBuilt("STAND"));
        EXPECT_EQ(HeaderGold(), "4.00");
    }

    void Pathfinding() {
        WalkTo({2, 0, -1});
        // Both flags gather over the frames, since the gate may have shut again by the time a
        // wanderer counts as across.
        bool gateWasOpen = false, crossed = false;
        RunUntil(
            [&] {
                gateWasOpen |= !Object("Bar").IsActiveSelf();
                for (const auto& walker : Characters("WANDERER")) {
                    const Vec3 at = PositionOf(*walker);
                    // The wall fills z from 2.25 to 2.75 wherever x is below -1.2. A wanderer at x
                    // -1.5 and z 2.4 is inside it, while one at x -1 is passing beside it.
                    EXPECT_FALSE(at.x < -1.2f && std::abs(at.z - 2.5f) < 0.25f) << "in the wall";
                    crossed |= at.z < 2;
                }
                return gateWasOpen && crossed;
            },
            40);
        EXPECT_TRUE(gateWasOpen && crossed);
    }

    void Slots() {
        WalkTo({2, 0, -1});
        const auto seat = Get<SlotBehaviour>("Seat0").Controller();
        ASSERT_TRUE(RunUntil([&] { return seat->CurrentStatus() == ESlotStatus::USING; }, 15));
        // The id is kept rather than the character, because the wait below ends when the system no
        // longer finds anyone by that id.
        const std::string visitor = Characters("VISITOR").front()->Id();
        EXPECT_TRUE(RunUntil([&] { return !Resolve<ICharactersSystem>().Find(visitor); }, 15));
    }

    void Persistence() {
        const auto change = [this] {
            Tap("MoveButton");
            Tap("PaintButton");
            Run(1);
        };
        // Position and colour go into one string, so a single comparison covers both buttons. The
        // position is rounded to two decimals, which hides tiny differences after a load.
        const auto state = [] {
            const Vec3 at = Position("Die");
            const Color& color = Get<ModelRenderer>("Die").GetColor();
            return fmt::format("{:.2f} {:.2f} {} {} {}", at.x, at.z, color.r, color.g, color.b);
        };
        change();
        // Without Shift neither key may do anything: S leaves no file, and L further down leaves
        // the changed state as it is.
        PressKey(Key::S);
        EXPECT_FALSE(HasSaved());
        PressWithShift(Key::S);
        const std::string saved = state();
        change();
        PressKey(Key::L);
        EXPECT_NE(state(), saved);
        PressWithShift(Key::L);
        EXPECT_EQ(state(), saved);

        // Nothing is saved by hand after this change, so the state found after the restart comes
        // from the save made on quitting.
        change();
        const std::string last = state();
        StartAgain("persistence");
        EXPECT_EQ(state(), last);
    }

    void Blocking() {
        WalkTo({2, 0, -1});
        Tap("BuildButton");
        EXPECT_TRUE(IsBuilt("SHED"));
        // Quitting alone doesn't keep the shed. Only the second time, when focus is lost before
        // the restart, is it still there.
        StartAgain("blocking");
        EXPECT_FALSE(IsBuilt("SHED"));

        Tap("BuildButton");
        runtime->SetFocused(false);
        StartAgain("blocking");
        EXPECT_TRUE(IsBuilt("SHED"));
    }

    void Cleaners() {
        EXPECT_TRUE(Characters("PLAYER").empty());
        // The order matters: in use, free and in use again shows that the chore was finished and
        // then taken up once more, which a single wait for USING would not.
        for (const ESlotStatus status : {ESlotStatus::USING, ESlotStatus::FREE, ESlotStatus::USING}) {
            EXPECT_TRUE(
                RunUntil([&] { return Get<SlotBehaviour>("Chore0").Controller()->CurrentStatus() == status; }, 30));
        }
        QuitGracefully(*runtime);
        EXPECT_TRUE(HasSaved());
    }

    void CustomerOffice() {
        // Builds a condition for RunUntil that compares the whole label, so served(3) is met by
        // exactly "Served: 3".
        const auto served = [](int count) {
            return [count] { return Get<Label>("Served").Text() == fmt::format("Served: {}", count); };
        };
        EXPECT_EQ(Characters("PATIENT").size(), 1u);
        // With nobody at the spot no patient may be served for 8 seconds. This makes the next wait
        // show that the player's arrival is what starts the service.
        EXPECT_FALSE(RunUntil(served(1), 8));
        WalkTo(Position("WorkerSpot"));
        EXPECT_TRUE(RunUntil(served(1)));

        WalkTo({2.2f, 0, 0});
        ASSERT_TRUE(RunUntil([] { return Player().Deposit()->IsFull(); }));
        // The player stays here, away from the worker's spot, so the patients up to the third are
        // served by the clerk.
        WalkTo(Position("PA_CLERK"));
        EXPECT_TRUE(RunUntil(served(3), 20));
        StartAgain("customer_office");
        EXPECT_TRUE(Get<FixedWorkerSpotBehaviour>("WorkerSpot").IsHired());
    }

    void Currencies() {
        // The second after the control lets the change of menus finish before the front of the
        // stack is read.
        const auto topMenuAfter = [this](const Action& control) {
            control();
            Run(1);
            return Resolve<IZandorUISystem>().MenusInStack().front()->Id();
        };
        EXPECT_EQ(Resolve<ITimedJobsSystem>().CurrentJobs().size(), 1u);
        EXPECT_EQ(topMenuAfter([] { Tap("ShowMenuButton"); }), "PURSE");
        Tap("AddButton");
        EXPECT_EQ(HeaderGold(), "125.00");
        EXPECT_EQ(topMenuAfter([] { Tap("HideMenuButton"); }), "MAIN_MENU");
        EXPECT_EQ(topMenuAfter([] { Tap("ShowMenuButton"); }), "PURSE");
        EXPECT_EQ(topMenuAfter([] { PressKey(Key::Escape); }), "MAIN_MENU");
        // The one job that was running at the start has to be over by now.
        Run(6);
        EXPECT_TRUE(Resolve<ITimedJobsSystem>().CurrentJobs().empty());
    }

    void Save() {
        Tap("AddButton");
        // There is no save yet, so this load must leave the 125.00 alone. After the save at
        // 125.00, the same keys undo the step to 150.00.
        PressWithShift(Key::L);
        EXPECT_EQ(HeaderGold(), "125.00");
        PressWithShift(Key::S);
        Tap("AddButton");
        EXPECT_EQ(HeaderGold(), "150.00");
        PressWithShift(Key::L);
        EXPECT_EQ(HeaderGold(), "125.00");
    }

    void Components() {
        // The whole list is compared in order, so an extra, missing or swapped line fails. The
        // additive part has to appear twice, each time followed by its own "on scene loaded".
        EXPECT_THAT(LinesAfter("#Component# "),
                    ElementsAre("Game system initialized", "Child component initialized",
                                "Parent component initialized", "Template(Clone) component initialized",
                                "Template(Clone) component initialized", "Additive component initialized",
                                "on scene loaded", "Additive component initialized", "on scene loaded"));
    }

    void Deposits() {
        const auto allLanded = [] { return Get<Label>("Totals").Text() == "Gold 40   Sharks 40"; };
        EXPECT_TRUE(allLanded());
        Tap(kOpenGround);
        // The first tap sets things moving, which shows as soon as the totals differ from 40 and
        // 40. The second tap stops it; after 2 seconds for what is still on its way, the totals
        // must stay at 40 for 2 more.
        EXPECT_TRUE(RunUntil(std::not_fn(allLanded)));
        Tap(kOpenGround);
        Run(2);
        EXPECT_FALSE(RunUntil(std::not_fn(allLanded), 2));
    }

    void Employees() {
        EXPECT_NEAR(PositionOf(Player()).z, Position("PlayerSpawn").z, 0.01);
        WalkTo(Position("PA_GARDENER_1"));
        ASSERT_TRUE(RunUntil([] { return Characters("GARDENER").size() == 1; }));
        StartAgain("employees");
        // The gardener and the gold are read after the restart, so both have to come back from the
        // save.
        EXPECT_EQ(Characters("GARDENER").size(), 1u);
        EXPECT_EQ(Gold(), 70);
        EXPECT_TRUE(RunUntil([] { return PositionOf(*Characters("GARDENER").front()).z > 4; }));
    }

    void FlyingProducts() {
        const float height = Position("To").y;
        Tap(kOpenGround);
        Run(0.5);
        // Half a second after the tap the product must still be in the air. A second later exactly
        // one has arrived and its target stands higher than before.
        EXPECT_TRUE(LinesAfter("#Flying Products# ").empty());
        Run(1);
        EXPECT_THAT(LinesAfter("#Flying Products# "), ElementsAre("Product arrived!"));
        EXPECT_GT(Position("To").y, height);
    }

    void Queues() {
        const auto queue = Resolve<IQueuesSystem>().FindQueueById("queue_0");
        EXPECT_EQ(queue->GetQueueCurrentLength(), 5);
        std::set<std::string> fronts;
        // The comma runs the insertion first and returns the comparison. Five stand in the queue
        // at the start, so a sixth different front means that somebody joined later and moved all
        // the way up.
        EXPECT_TRUE(RunUntil([&] { return fronts.insert(queue->GetFront()->Id()), fronts.size() == 6; }, 60));
    }

    void StateMachines() {
        const auto degreesInAFrame = [this](std::string_view cube) {
            const Quat before = Object(cube).GetTransform().LocalRotation();
            Frames();
            // The turn between two frames, taken relative to the rotation before. Its angle has no
            // sign and is rounded to whole degrees, so 5 means five degrees a frame in either
            // direction.
            const Quat turn = glm::inverse(before) * Object(cube).GetTransform().LocalRotation();
            return std::lround(glm::degrees(glm::angle(turn)));
        };
        const auto turning = [&] { return std::pair(degreesInAFrame("RootCube"), degreesInAFrame("ChildCube")); };
        EXPECT_EQ(turning(), std::pair(0L, 0L));
        Click(MouseButton::Left);
        EXPECT_EQ(turning(), std::pair(5L, 0L));
        Click(MouseButton::Right);
        EXPECT_EQ(turning(), std::pair(0L, 5L));

        const Color root = Get<ModelRenderer>("RootCube").GetColor(),
                    child = Get<ModelRenderer>("ChildCube").GetColor();
        Click(MouseButton::Middle);
        // Only the active cube answers the middle button. The right button then hands over to the
        // root, and the child must be back at no rotation at all.
        EXPECT_EQ(Get<ModelRenderer>("RootCube").GetColor(), root);
        EXPECT_NE(Get<ModelRenderer>("ChildCube").GetColor(), child);
        Click(MouseButton::Right);
        EXPECT_EQ(turning(), std::pair(5L, 0L));
        EXPECT_EQ(Object("ChildCube").GetTransform().LocalRotation(), FromEuler(Vec3(0)));
    }

    void Walking() {
        // A live reference to the children, so back() and size() follow the units as keys add and
        // remove them.
        const auto& units = Object("Units").GetTransform().Children();
        // The median frame, since a unit waits at a corner and then catches up.
        const auto speedOfLast = [&] {
            std::array<float, 21> steps;
            for (float& step : steps) {
                const Vec3 before = units.back()->Position();
                Frames();
                step = glm::distance(before, units.back()->Position());
            }
            std::ranges::sort(steps);
            // The middle one of the 21 sorted steps, at index 10, times 60 frames: a step of 0.05
            // becomes a speed of 3.
            return std::lround(steps[steps.size() / 2] * 60);
        };
        for (const Key key : {Key::D, Key::Space, Key::A, Key::A}) PressKey(key);
        ASSERT_EQ(units.size(), 2u);
        // The rows build on each other. The digits set the newest unit's speed, and Space stops it
        // and lets it go on. D then removes that unit while it runs at 5; the one left still walks
        // at 1, and Space no longer stops it.
        for (const auto& [key, speed] : {std::pair(Key::Digit2, 3),
                                         {Key::Space, 0},
                                         {Key::Space, 3},
                                         {Key::Digit1, 1},
                                         {Key::Digit3, 5},
                                         {Key::D, 1},
                                         {Key::Space, 1}}) {
            PressKey(key);
            EXPECT_EQ(speedOfLast(), speed) << EnumName(key);
        }
        EXPECT_EQ(units.size(), 1u);
    }

    // overlay_test.cpp and ui_samples_test.cpp go further into these.
    void Overlay() {
        Tap("ToggleOverlay");
        Frames(2);
        EXPECT_EQ(Require(Samples::GameEditor::Instance()).DrawnItems().size(), 4);
    }
    void Shortcuts() {
        PressKey(Key::Z);
        EXPECT_TRUE(RunUntil([] { return IsBuilt("STORAGE"); }));
    }
    void AtlasTester() { AwaitVisible("Slime_Blue(Clone)"); }
    void UIFramework() { TapAndAwait("OpenGadgets", "Dog"); }
    void GenreMenus() { TapAndAwait("SettingsButton", "MusicSwitch"); }
    void Previews() { TapAndAwait("Next", "NavigateButton"); }

protected:
    void AwaitVisible(std::string_view name) {
        EXPECT_TRUE(RunUntil([&] { return FindVisibleObject(name) != nullptr; })) << name;
    }
    void TapAndAwait(std::string_view control, std::string_view effect) {
        // The effect must be absent before the tap, or its presence afterwards would say nothing
        // about the control.
        EXPECT_EQ(FindVisibleObject(effect), nullptr);
        Tap(control);
        AwaitVisible(effect);
    }

    // WalkTo also puts its finger down here, which makes this the centre of the stick.
    static constexpr Vec2 kOpenGround{270, 500};

    static CharacterList Characters(std::string_view kind) {
        return Resolve<ICharactersSystem>().GetCharactersByType(kind);
    }
    // Needs a sample with a player; the cleaners sample has none.
    static ICharacterController& Player() { return *Characters("PLAYER").at(0); }
    static Vec3 PositionOf(const ICharacterController& character) {
        return character.GetPosition(ICharacterPositions::CENTER);
    }
    static Vec3 Position(std::string_view name) { return Object(name).GetTransform().Position(); }
    // A zone counts as built once its child named "Built" is switched on, so the zone needs a
    // child of that name.
    static bool IsBuilt(std::string_view zone) {
        return Object(zone).GetTransform().Find("Built")->GetObject().IsActiveSelf();
    }
    static double Gold() { return Resolve<ICurrenciesSystem>().GetCurrencyController("gold")->GetAmount(); }
    // The text on screen, with its two decimals, whereas Gold() asks the currency system for the
    // number.
    static std::string HeaderGold() { return Object("gold").GetComponentInChildren<Label>()->Text(); }
    std::filesystem::path SaveFile() const { return runtime->DataFolder() / "Save/SampleSave.json"; }
    // Tells only that a file exists, not which save wrote it. After a first save it stays true
    // until the file is removed, so checks that nothing was saved belong before that.
    bool HasSaved() const { return std::filesystem::exists(SaveFile()); }
    // Goes through the whole log kept so far, in its order, and returns the matching lines without
    // their tag.
    std::vector<std::string> LinesAfter(std::string_view tag) const {
        std::vector<std::string> lines;
        for (const std::string& line : logLines) {
            if (line.starts_with(tag)) lines.push_back(line.substr(tag.size()));
        }
        return lines;
    }

    void StartAgain(std::string_view name) {
        QuitAndStartSample(name);
        Run(1);
    }
    /// In a straight line, with a finger on the stick.
    void WalkTo(Vec3 goal) {
        // Worked out anew on each use, so the stick keeps pointing at the goal as the player
        // moves. The height counts in the distance, so a goal has to lie at about the level of the
        // player's centre.
        const auto way = [&] { return goal - PositionOf(Player()); };
        TouchDown(kOpenGround);
        for (int frame = 0; frame < 600 && glm::length(way()) > 0.15f; ++frame) {
            // TouchMove also takes the frame, so 600 rounds allow 10 seconds. The finger stays 50
            // from the centre whatever the distance: a goal 3 away in x and 4 in z puts it at
            // {300, 540}.
            TouchMove(kOpenGround + Normalized(Vec2(way().x, way().z)) * 50.0f);
        }
        EXPECT_LE(glm::length(way()), 0.15f);
        TouchUp(kOpenGround);
        Run(0.5);
    }
    void PressWithShift(Key key) {
        // Shift has to be down before the key and released after it, or the sample sees the plain
        // key, which does nothing in the save tests.
        GetModule<Input>().FeedKey(Key::Shift, true);
        PressKey(key);
        GetModule<Input>().FeedKey(Key::Shift, false);
        Frames();
    }
    void Click(MouseButton button) {
        // Press and release get frames of their own, so neither is lost within a single frame.
        for (const bool down : {true, false}) {
            GetModule<Input>().FeedMouseButton(button, down);
            Frames(2);
        }
    }
};

struct SampleCase {
    std::string scene;
    void (SamplePlays::*play)();

    // GoogleTest finds this by its name and prints the scene for a failing case instead of the raw
    // bytes of the struct.
    friend void PrintTo(const SampleCase& sample, std::ostream* out) { *out << sample.scene; }
};

class SamplesTest : public SamplePlays, public testing::WithParamInterface<SampleCase> {};

TEST_P(SamplesTest, ShowsItsControlsAndAnswersThem) {
    EXPECT_THAT(SampleScenes(), testing::Contains(GetParam().scene));
    // If the scene fails to start, the test ends here instead of playing on without it.
    ASSERT_NO_FATAL_FAILURE(StartSample(GetParam().scene));
    Run(0.8);
    EXPECT_NE(FindVisibleObject("ControlsCard"), nullptr);
    (this->*GetParam().play)();
}

// Each scene name has to be among SampleScenes(). It also becomes the name of its test, so it must
// be unique and made of letters, digits and underscores.
const SampleCase kSamples[] = {
    {"custom_game", &SamplePlays::CustomGame},
    {"pathfinding", &SamplePlays::Pathfinding},
    {"slots", &SamplePlays::Slots},
    {"persistence", &SamplePlays::Persistence},
    {"blocking", &SamplePlays::Blocking},
    {"cleaners", &SamplePlays::Cleaners},
    {"customer_office", &SamplePlays::CustomerOffice},
    {"currencies", &SamplePlays::Currencies},
    {"save", &SamplePlays::Save},
    {"components", &SamplePlays::Components},
    {"deposits", &SamplePlays::Deposits},
    {"employees", &SamplePlays::Employees},
    {"flying_products", &SamplePlays::FlyingProducts},
    {"queues", &SamplePlays::Queues},
    {"state_machine", &SamplePlays::StateMachines},
    {"walking", &SamplePlays::Walking},
    {"overlay", &SamplePlays::Overlay},
    {"shortcuts", &SamplePlays::Shortcuts},
    {"atlas_tester", &SamplePlays::AtlasTester},
    {"ui", &SamplePlays::UIFramework},
    {"genre_menus", &SamplePlays::GenreMenus},
    {"previews", &SamplePlays::Previews},
};
INSTANTIATE_TEST_SUITE_P(Framework, SamplesTest, testing::ValuesIn(kSamples),
                         [](const auto& info) { return info.param.scene; });

class SampleSaveTest : public SamplePlays {};

/// Notes, when the sample initialises the scene's components as it enters `RUNTIME`, whether the load had ended.
struct LoadWitness : Component, IComponentInitializable {
    void InjectDependencies(Injector& inject) override { inject(saveSystem); }
    void InitializeComponent() override { loadHadEnded = saveSystem->IsLoaded(); }

    ISaveSystem* saveSystem{};
    // Empty until the component is initialised, so the comparison with true also fails if that
    // never happened.
    std::optional<bool> loadHadEnded;
};

/// Notes, each time the sample has the systems loaded, whether the load had ended by then. A sample that has them
/// loaded while its failed preload is still being answered starts a load that the end of the preload then cuts short:
/// that end lets saves through, and reports the load as over, while the systems are still loading.
struct WitnessedLoadService : ZandorLoadService {
    void InjectDependencies(Injector& inject) override {
        // The base class has dependencies of its own, which the real load needs.
        ZandorLoadService::InjectDependencies(inject);
        inject(saveSystem);
    }
    void LoadSystems(std::shared_ptr<ZandorPersistentData> data, PersistenceCallback onLoadFinished) override {
        // Noted before the base class starts its work, so the entry tells the state at the moment
        // of the request and not what the load itself made of it.
        loadHadEnded.push_back(saveSystem->IsLoaded());
        ZandorLoadService::LoadSystems(std::move(data), std::move(onLoadFinished));
    }

    ISaveSystem* saveSystem{};
    std::vector<bool> loadHadEnded;
};

/// Placed after the scene's own installers.
struct WitnessedLoadInstaller : Component, IInstaller {
    void InstallBindings(Container& container) override {
        // The scene's own binding has to go first. The witness then answers for ILoadService and
        // still does the real loading through its base class.
        container.Unbind<ILoadService>();
        container.Single<WitnessedLoadService, ILoadService>();
    }
};

class SampleFirstStartTest : public SampleSaveTest, public testing::WithParamInterface<const char*> {};

// On a first start the preload fails, as there is no save anywhere. Whatever the sample does then, it does once the
// save system has ended that load: enter `RUNTIME`, or load the systems.
TEST_P(SampleFirstStartTest, PlaysOnlyOnceTheFailedLoadHasEnded) {
    // The types must be known before the scene starts, because its file refers to these components
    // by name.
    GetTypes().Add<LoadWitness, WitnessedLoadInstaller>();
    const std::string file = Scenes::FileOf(fmt::format("samples/{}", GetParam()));
    Json scene = GetContent().ReadJson(file);
    // The witnesses go to the end of the list, which puts the installer behind the scene's own.
    // The list is then set back and the scene stored under its usual file name, where StartSample
    // picks it up.
    Json objects = scene["objects"];
    for (const char* witness : {"LoadWitness", "WitnessedLoadInstaller"})
        objects.Append(Json::Object{{"name", witness}, {"components", Json::Object{{witness, Json::Object{}}}}});
    scene.Set("objects", objects);
    GetContent().Put(file, scene.Dump());

    StartSample(GetParam());
    ASSERT_TRUE(RunUntil([] { return Resolve<IGameStateSystem>().GetGameState() == EGameState::RUNTIME; }, 5));
    EXPECT_EQ(Get<LoadWitness>("LoadWitness").loadHadEnded, true);
    EXPECT_TRUE(Resolve<ISaveSystem>().IsLoaded());
    // The cast gives null if another service is bound, so the check below also shows that the
    // installer took effect.
    const auto* loads = dynamic_cast<WitnessedLoadService*>(&Resolve<ILoadService>());
    ASSERT_NE(loads, nullptr);
    // All but one load the systems on a failed preload; that one enters `RUNTIME` without them.
    if (std::string_view(GetParam()) != "persistence")
        EXPECT_THAT(loads->loadHadEnded, testing::Not(testing::IsEmpty()));
    // This also holds for an empty list, which is why the samples that load their systems are
    // checked for at least one entry first.
    EXPECT_THAT(loads->loadHadEnded, testing::Each(true));
}

INSTANTIATE_TEST_SUITE_P(GameSystems, SampleFirstStartTest,
                         testing::Values("custom_game", "pathfinding", "slots", "persistence", "blocking", "cleaners",
                                         "customer_office", "employees"));

TEST_F(SampleSaveTest, QuittingWhileTheServersCopyIsLoadingSavesNothing) {
    StartSample("employees");
    Run(1);
    Resolve<ISaveSystem>().Save(true, nullptr);
    Run(1);
    // Leaves the server's copy as the only one to load, and lets HasSaved speak for the quit
    // alone.
    ASSERT_TRUE(std::filesystem::remove(SaveFile()));

    Restart();
    StartSample("employees");
    // No time may pass between the start and the quit. This makes sure that the load is still
    // under way, as otherwise the test would check an ordinary quit.
    ASSERT_EQ(Resolve<IGameStateSystem>().GetGameState(), EGameState::INITIALIZATION);
    runtime->NotifyQuit();
    EXPECT_FALSE(HasSaved());
}

}  // namespace
}  // namespace Norvane::Testing
