// The last city, finished, for which the bot plays its way there first, which takes a minute; and the first city at
// its start.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "drive/bot.h"
#include "framework/core/price_areas/price_areas.h"
#include "framework/core/save/save_system.h"
#include "game/progression/guidance/next_goal_pointer.h"
#include "main/command_line.h"

namespace Norvane::Drive {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kStartTime = 1'800'000'000, kLater = kStartTime + 4 * 3600;
constexpr int kCities = 4;

fs::path BesideProgram(std::string_view name) {
    return fs::read_symlink("/proc/self/exe").parent_path() / name;
}

/// A folder of this run's own for the games it plays, so that two runs at once never share one; gone at the end.
fs::path ThisRunsFolder(std::string_view name) {
    struct Folder {
        Folder() {
            std::string pattern = (fs::temp_directory_path() / "kestro-bench.XXXXXX").string();
            if (!mkdtemp(pattern.data())) throw std::runtime_error("no folder for the played games");
            path = pattern;
        }
        ~Folder() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
        fs::path path;
    };
    static const Folder folder;
    return folder.path / name;
}

ApplicationOptions On(const fs::path& folder, std::int64_t time) {
    ApplicationOptions options{.consoleLevel = LogLevel::Error};
    options.runtime.dataFolder = folder;
    options.runtime.simulatedStart = FromUnixSeconds(time);
    return options;
}

/// A fresh copy of a data folder in which the whole game has been played.
fs::path FinishedGame() {
    static const fs::path played = [] {
        const fs::path folder = ThisRunsFolder("played");
        fs::remove_all(folder);
        Application application(On(folder, kStartTime));
        application.Start();
        Player player(application.GetRuntime());
        for (int city = 0; city < kCities; ++city) {
            if (!player.GetReady(60) || !Bot(player).Play(3600, Bot::Goal::City))
                throw std::runtime_error("the bot is stuck");
        }
        QuitGracefully(application.GetRuntime());
        return folder;
    }();
    const fs::path copy = ThisRunsFolder("data");
    fs::remove_all(copy);
    fs::copy(played, copy, fs::copy_options::recursive);
    return copy;
}

/// The time away has emptied the machines; the bot's rounds give the workers something to do again.
struct BusyCity {
    explicit BusyCity(bool drawn = false) : application(On(FinishedGame(), kLater)), player(application.GetRuntime()) {
        if (drawn) window.emplace(application.GetRuntime(), GameWindow(false));
        application.Start();
        player.GetReady(60);
        player.Wait(3);
        player.Press(Key::Escape);
        player.Wait(1);
        for (const Survey::Recipe& recipe : Survey(*GameView::Current()).recipes) {
            player.WalkTo(recipe.exit.place, 30);
            player.Wait(2);
        }
    }

    Application application;
    std::optional<Window> window;
    Player player;
};

/// A new game, its first pad paid, and the second, the stand's, paid in part: with empty hands, the next-goal pointer
/// leads to a tree.
struct FirstCity {
    FirstCity() : application(On(Fresh(), kStartTime)), player(application.GetRuntime()) {
        application.Start();
        player.GetReady(60);
        const auto pay = [](std::string_view area, double amount) {
            GameView::Current()->Get<Zandor::IPriceAreaSystem>().Find(area)->Add("LOG", amount);
        };
        pay("PA_HOUSE_1_FLOOR_LVL1", 6);
        player.WaitUntil([] { return Pointer() && Pointer()->GoalId() == "MONEY_CONVERSOR_PRICE_AREA"; }, 30);
        pay("PA_STAND_0", 2);
        player.WaitUntil([] { return Pointer() && !Pointer()->Fetching().empty(); }, 5);
    }
    static fs::path Fresh() {
        const fs::path folder = ThisRunsFolder("first");
        fs::remove_all(folder);
        return folder;
    }
    static const Kestro::NextGoalPointer* Pointer() { return GetScenes().FindComponent<Kestro::NextGoalPointer>(); }

    Application application;
    Player player;
};

void TimeFrames(benchmark::State& state, Runtime& runtime) {
    std::vector<double> frames;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
        const auto start = std::chrono::steady_clock::now();
        runtime.Frame();
        frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(frames);
    state.counters["worst_in_100_us"] = frames[frames.size() * 99 / 100];
}

void CityLogic(benchmark::State& state) {
    BusyCity city;
    TimeFrames(state, city.application.GetRuntime());
}
BENCHMARK(CityLogic)->Unit(benchmark::kMicrosecond)->Iterations(3600);

void FirstCityLogic(benchmark::State& state) {
    FirstCity city;
    const auto* pointer = FirstCity::Pointer();
    if (!pointer || pointer->Fetching().empty()) return state.SkipWithError("the pointer leads to no source");
    TimeFrames(state, city.application.GetRuntime());
    if (pointer->Fetching().empty()) state.SkipWithError("the pointer stopped leading to a source");
}
BENCHMARK(FirstCityLogic)->Unit(benchmark::kMicrosecond)->Iterations(3600);

void CityRender(benchmark::State& state) {
    BusyCity city(true);
    DrawStats most = city.window->Draw();
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
        state.PauseTiming();
        city.player.Frame();
        state.ResumeTiming();
        const DrawStats drawn = city.window->Draw();
        most = {std::max(most.triangles, drawn.triangles), std::max(most.drawCalls, drawn.drawCalls)};
    }
    state.counters["triangles"] = most.triangles;
    state.counters["draw_calls"] = most.drawCalls;
}
BENCHMARK(CityRender)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120);

// The processor's time leaves out the wait for fsync.
void Save(benchmark::State& state) {
    BusyCity city;
    auto& saves = GameView::Current()->Get<Zandor::ISaveSystem>();
    saves.Save(false, nullptr);
    city.player.Wait(1);  // the remote copy is confirmed, so the saves below are local
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the benchmark loop
    for (auto _ : state) saves.Save(false, nullptr);
}
BENCHMARK(Save)->Unit(benchmark::kMillisecond)->Iterations(50);

void Boot(benchmark::State& state) {
    const std::string command = fmt::format("echo ready | '{}' --data-dir '{}' >/dev/null",
                                            BesideProgram("kestro-drive").string(), FinishedGame().string());
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
        if (std::system(fmt::format("{} --now {}", command, kLater).c_str()) != 0)
            state.SkipWithError("it did not start");
    }
}
BENCHMARK(Boot)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
}  // namespace Norvane::Drive
