/*
 * Plays the game, breaks it off or damages what it stored, starts it again and compares the
 * progress before and after. The first tests drive it as processes of its own, so that a kill is a
 * real one; the later ones run it inside the test, where a condition can be checked between
 * frames. Both reduce the state to city, money and completed areas, and demand equal text, or at
 * least as much where an unknown stretch was played after the last save. The stored folder is what
 * one start hands to the next, so a game must have ended before another opens its folder.
 */
#include <random>
#include <thread>
#include "app/purchases/purchases.h"
#include "drive/bot.h"
#include "framework/core/save/save_system.h"
#include "game/shell/cities/travel.h"
#include "game/shell/game/game_system.h"
#include "kernel/messaging/message_bus.h"
#include "platform/io/files.h"
#include "platform/io/http.h"
#include "rules/error_codes.h"
#include "server_client/engine/web_call_engine.h"
#include "server_client/login/login_events.h"
#include "server_client/model/game_static_model.h"
#include "support/drive_process.h"
#include "support/game_test.h"
#include "support/scripted_server.h"

namespace Norvane::Testing {
namespace {

namespace fs = std::filesystem;
using namespace Drive;
using testing::AnyOf;

/// What a save must bring back.
Json Progress(const Json& state) {
    // Areas in any other status are left out, so two results can be equal although an unfinished
    // area has got further in one.
    Json completed = Json::Array();
    for (const auto& [id, status] : state["priceAreas"].Members()) {
        if (status == static_cast<int>(Zandor::EPriceAreaStatus::COMPLETED)) completed.Append(id);
    }
    return Json::Object{{"city", state["city"]}, {"money", state["money"]}, {"completed", completed}};
}

/// Starts the game on the folder, runs the commands, and quits. Gives the progress at the end.
Json Sitting(const fs::path& folder, const std::vector<std::string>& commands = {},
             std::vector<std::string> flags = {}) {
    // The process ends with this object, after the state was read, which leaves the folder free
    // for the next sitting.
    DriveProcess game(folder, std::move(flags));
    // Waits for the load, so that with no commands the result is just what the save brought back.
    game.Do("ready");
    for (const std::string& command : commands) game.Do(command);
    const Json state = game.Do("state");
    EXPECT_EQ(state["errors"], 0);
    EXPECT_GE(state["money"].AsNumber(), 0);
    return Progress(state);
}

// The flags that start the game's clock at that time, in seconds.
std::vector<std::string> StartingAt(std::int64_t time) {
    return {"--now", std::to_string(time)};
}

constexpr std::int64_t kSomeDay = 1'800'000'000, kHour = 3600, kYear = 365 * 24 * kHour;

// Spreads kills evenly over one scripted run. The parameter is the shard, from 0 to kShards - 1,
// and each shard takes its own points, so that they can run side by side.
class KillTest : public testing::TestWithParam<int> {
public:
    // With 100 kills a point is also a percentage of the run, which the failure message relies on.
    static constexpr int kShards = 4, kKills = 100;
};

// The run is cut so that progress has just two legal values, the one before the journey and the
// one after it. Anything else on the next start is a loss or a mixture of both.
TEST_P(KillTest, AKillWhileLoadingSavingBuyingOrTravellingLeavesTheLastSaveOrTheOneBefore) {
    const TempFolder scratch;
    const fs::path finished = scratch.Path() / "finished", copy = scratch.Path() / "copy";
    double arrival = 0;
    {
        // Plays the whole city once to learn when the journey arrives. The folder serves as scrap
        // here, since startRun empties it before use.
        DriveProcess scout(copy, StartingAt(kSomeDay));
        scout.Do("ready");
        const Json timeline = scout.Do("autoplay city")["timeline"];
        for (const Json& entry : timeline.Items()) {
            if (entry["what"] == "city 1") arrival = entry["t"].AsNumber();
        }
    }
    // Stops four seconds short of the arrival, from the same clock time as the scout, so that
    // little but the journey remains. An area completed after this point would add a third legal
    // value.
    const Json before = Sitting(finished, {fmt::format("autoplay {}", arrival - 4)}, StartingAt(kSomeDay));
    ASSERT_EQ(before["city"], 0);

    // Every loss of focus saves.
    std::string saves;
    // Twenty saves on each side of the journey give the kills many writes to land in.
    for (int i = 0; i < 20; ++i) saves += "focus off\nfocus on\n";
    // From the start, so that some kills come while the game loads; the gems' reply forces a save, and the journey
    // comes near the end.
    const auto startRun = [&] {
        // Each run begins from the same finished folder, the server's data in it included, so one
        // kill can't influence the next.
        fs::remove_all(copy);
        fs::copy(finished, copy, fs::copy_options::recursive);
        auto game = std::make_unique<DriveProcess>(copy);
        // Send does not wait for the replies as Do does, so the kill can come in the middle of any
        // command.
        game->Send("ready\nbuy gems_small\n" + saves + "autoplay city\n" + saves);
        return game;
    };
    // One run without a kill gives the length by which the others are timed. It also leaves the
    // folder from which the progress after the journey is read, so that sitting must come before
    // the next startRun.
    const auto start = std::chrono::steady_clock::now();
    startRun().reset();
    const auto length = std::chrono::steady_clock::now() - start;
    const Json after = Sitting(copy);
    ASSERT_EQ(after["city"], 1);

    // With four shards, shard 1 takes the points 1, 5, 9 and so on up to 97, which is 25 kills;
    // together the shards cover 0 to 99 once each.
    for (int point = GetParam(); point < kKills; point += kShards) {
        const auto game = startRun();
        // If the whole run takes 8 seconds, point 25 kills after 2 seconds, and point 0 at once.
        std::this_thread::sleep_for(length * point / kKills);
        game->Kill();
        // The gems are not part of the progress, so both texts hold whether or not the purchase
        // got through.
        EXPECT_THAT(Sitting(copy).Dump(), AnyOf(before.Dump(), after.Dump())) << "killed at " << point << "%";
        // The comparison alone can't tell whether the progress came from the local file or from
        // the server's copy, so a file set aside as damaged is looked for too.
        EXPECT_FALSE(fs::exists(copy / "Save/LocalSave.json.damaged-1"));
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, KillTest, testing::Range(0, KillTest::kShards));

/// What can only grow: the city, and the areas completed in it.
bool HoldsAtLeast(const Json& progress, const Json& saved) {
    // The city decides first, as the areas belong to the city the player is in: city 1 with none
    // completed is ahead of city 0 with five. Money is not compared, since it falls when it is
    // spent.
    if (progress["city"].AsNumber() != saved["city"].AsNumber()) {
        return progress["city"].AsNumber() > saved["city"].AsNumber();
    }
    const Json::Array& completed = progress["completed"].Items();
    // Holds for an empty saved list too, which is how the soak test begins.
    return std::ranges::all_of(saved["completed"].Items(),
                               [&](const Json& id) { return std::ranges::count(completed, id) > 0; });
}

/// Kills the game at random moments of loading, saving, buying and playing on, travel included, on one folder.
class SoakTest : public testing::TestWithParam<int> {
public:
    // Each shard does 100 / 5 = 20 kills, one after the other on its own folder.
    static constexpr int kShards = 5, kKills = 100;
};

// Each start is judged by the last progress known to be saved, not by what the killed game had
// reached, because play after that save may be lost.
TEST_P(SoakTest, EveryStartAfterAKillReachesPlayWithAllThatWasSaved) {
    const TempFolder folder;
    // A fixed seed for each shard repeats the choices and the waits. Where a kill lands still
    // depends on the speed of the machine.
    std::mt19937 random(1'234 + GetParam());
    const auto chance = [&](double odds) { return std::uniform_real_distribution<double>(0, 1)(random) < odds; };
    const auto seconds = [&](double most) { return std::uniform_real_distribution<double>(0, most)(random); };
    // Nothing is saved yet, so any start passes. The money can be left out because HoldsAtLeast
    // does not read it.
    Json saved = Json::Object{{"city", 0}, {"completed", Json::Array()}};
    for (int kill = 0; kill < kKills / kShards; ++kill) {
        DriveProcess game(folder.Path(), {"--seed", std::to_string(random() % 1000)});
        // A quarter of the kills come within 0.6 seconds of the start. Nothing is known to be
        // saved by then, so the expectation stays as it was for the next start.
        if (chance(0.25)) {
            // While it loads.
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds(0.6)));
            game.Kill();
            continue;
        }
        game.Do("ready");
        const Json state = game.Do("state");
        EXPECT_EQ(state["errors"], 0) << "at " << kill;
        const Json progress = Progress(state);
        EXPECT_TRUE(HoldsAtLeast(progress, saved)) << progress.Dump() << " after " << saved.Dump() << " at " << kill;
        // Losing the focus saves, so the state read right after it is the least that the next
        // start must bring back.
        game.Do("focus off");
        saved = Progress(game.Do("state"));
        game.Do("focus on");

        // One purchase at a time: the shop refuses a second while the first is under way.
        std::string script = chance(0.5) ? "buy gems_small\n" : "";
        for (int step = 0; step < 6; ++step) {
            if (chance(0.3)) script += "focus off\nfocus on\n";
            // One step in five heads for the next city; the others play 5 to 45 seconds.
            script += chance(0.2) ? "autoplay city\n" : fmt::format("autoplay {:.0f}\n", 5 + seconds(40));
        }
        // The script is sent without waiting, and the kill follows within four seconds, wherever
        // the game has got to in it.
        game.Send(script);
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds(4)));
        game.Kill();
    }
    const Json reached = Sitting(folder.Path());
    EXPECT_TRUE(HoldsAtLeast(reached, saved));
    RecordProperty("reached", reached["city"].Dump());
}

INSTANTIATE_TEST_SUITE_P(Shards, SoakTest, testing::Range(0, SoakTest::kShards));

// The progress is kept in the local file and on the server. Each mishap spoils one of the two in a
// fresh copy of the played folder, and the other must give back exactly the same progress.
TEST(NothingLostTest, EitherCopyOfTheSaveIsEnough) {
    const TempFolder played;
    const Json progress = Sitting(played.Path(), {"autoplay 150"});
    // Without a completed area, a game that began anew would be hard to tell from one that was
    // restored.
    ASSERT_FALSE(progress["completed"].Items().empty());

    const std::pair<const char*, std::function<void(const fs::path&)>> mishaps[] = {
        {"truncated", [](const fs::path& save) { fs::resize_file(save, fs::file_size(save) / 2); }},
        {"bit flipped",
         [](const fs::path& save) {
             std::string bytes = ReadFile(save);
             // Flips the lowest bit of the middle byte, so that a 4 would become a 5: the length
             // stays the same and the text may still parse, unlike the truncated file.
             bytes[bytes.size() / 2] ^= 1;
             WriteFileAtomically(save, bytes);
         }},
        {"deleted", [](const fs::path& save) { fs::remove(save); }},
        {"server database lost", [](const fs::path& save) { fs::remove_all(save.parent_path() / "../server"); }},
    };
    for (const auto& [name, mishap] : mishaps) {
        const TempFolder folder;
        fs::copy(played.Path(), folder.Path(), fs::copy_options::recursive);
        mishap(folder.Path() / "Save/LocalSave.json");
        EXPECT_EQ(Sitting(folder.Path()).Dump(), progress.Dump()) << name;
    }
}

// Each pass first starts at the new time without playing, to show that the newest progress loads,
// and then plays on, so that the newest save carries that time.
TEST(NothingLostTest, TheNewestProgressIsKeptWhereverTheClockJumps) {
    const TempFolder folder;
    Json progress = Sitting(folder.Path(), {"autoplay 100"}, StartingAt(kSomeDay));
    // The last step goes back two years, from a year ahead to a year behind, so the newest save is
    // then made at an earlier time than all those before it.
    for (const std::int64_t now : {kSomeDay - 50 * kHour, kSomeDay + kYear, kSomeDay - kYear}) {
        EXPECT_EQ(Sitting(folder.Path(), {}, StartingAt(now)).Dump(), progress.Dump()) << now;
        const Json further = Sitting(folder.Path(), {"autoplay 100"}, StartingAt(now));
        // If nothing had been gained, the next pass could not tell the newest save from an older
        // one.
        EXPECT_NE(further, progress);
        progress = further;
    }
    progress = Sitting(folder.Path(), {"autoplay city"}, StartingAt(kSomeDay));
    EXPECT_EQ(progress["city"], 1);
    // The clock goes back once more, right after a journey, when an older save would show the old
    // city.
    EXPECT_EQ(Sitting(folder.Path(), {}, StartingAt(kSomeDay - kHour)).Dump(), progress.Dump());
}

// Nothing pauses a desktop game before a kill, so what was played is saved as it is made.
TEST(NothingLostTest, AKillAfterMinutesOfPlayKeepsEveryAreaPaidAMinuteBefore) {
    // Areas paid before second 240 - 60 = 180 must survive; later ones may be lost and are not
    // checked.
    constexpr double kPlayed = 240, kMostLost = 60;
    const TempFolder folder;
    std::vector<std::string> paid;
    {
        DriveProcess game(folder.Path(), StartingAt(kSomeDay));
        game.Do("ready");
        const Json timeline = game.Do(fmt::format("autoplay {}", kPlayed))["timeline"];
        for (const Json& entry : timeline.Items()) {
            const std::string& what = entry["what"].AsString();
            // The prefix has five characters, so what remains is the id as the progress lists it.
            if (what.starts_with("area ") && entry["t"].AsNumber() < kPlayed - kMostLost)
                paid.push_back(what.substr(5));
        }
        // A status other than zero shows that the game was still running and did not leave in good
        // order.
        EXPECT_NE(game.Kill(), 0);
    }
    // Keeps the loop below from passing with little or nothing to check.
    ASSERT_GE(paid.size(), 5u);
    const Json kept = Sitting(folder.Path());
    for (const std::string& area : paid) EXPECT_THAT(kept["completed"].Items(), testing::Contains(area));
}

TEST(NothingLostTest, ASignalSavesAndASecondGameIsRefused) {
    const TempFolder folder;
    DriveProcess game(folder.Path());
    game.Do("ready");
    game.Do("autoplay 100");
    const Json progress = Progress(game.Do("state"));

    // The first game still holds the folder, so the second gives up by itself: its command finds
    // nobody to answer, and its exit status is not zero.
    DriveProcess second(folder.Path());
    EXPECT_THROW(second.Do("state"), std::runtime_error);
    EXPECT_NE(second.Kill(), 0);
    // Unlike the plain kill, this signal lets the game save and leave with status zero, so the
    // progress must match exactly.
    EXPECT_EQ(game.Kill(SIGTERM), 0);
    EXPECT_EQ(Sitting(folder.Path()).Dump(), progress.Dump());
}

/// The shipped game in this process, where a test can watch every frame and break things under it.
class MishapTest : public GameTest {
protected:
    /// Plays to the first moment of the first journey, leaves the game there, and starts it again: it goes on either in
    /// the old city with all that was played, or in the new one with all that was carried over.
    void ExpectTheFirstSecondOfAJourneyKept(const std::function<void()>& leave) {
        Boot();
        ASSERT_TRUE(PlayUntil([](const GameView& game) {
            return !game.IsPlaying() && GetScenes().Find(Kestro::CitiesUseCases::kTravelSceneName);
        }));
        const Json before = Progress(DescribeState());
        ASSERT_EQ(before["city"], 0);
        // The callback must leave a booted game behind, as the next line waits for it to get
        // ready.
        leave();
        Play(0);
        const Json after = Progress(DescribeState());
        // Both cities are right, depending on which save was the last. In the old one the progress
        // must be identical; in the new one the areas are others, so only the money is compared.
        if (after["city"] == 0) {
            EXPECT_EQ(after.Dump(), before.Dump());
        } else {
            EXPECT_EQ(after["city"], 1);
            EXPECT_GE(after["money"].AsNumber(), before["money"].AsNumber());
        }
    }
    /// False when the time ran out, or the city was left, before the moment came.
    bool PlayUntil(const std::function<bool(const GameView&)>& moment, double seconds = 1800) {
        // The moment is asked about only while there is a game view. When it comes, play is broken
        // off by a CommandError, so the catch below is the way to success.
        Player player(*runtime, [&] { return GameView::Current() && moment(*GameView::Current()); });
        try {
            if (player.GetReady(60)) Bot(player).Play(seconds, Bot::Goal::City);
            return false;
        } catch (const CommandError&) {
            // The bot may have been walking when it was broken off; without this the stick would
            // stay pushed.
            player.HoldStick(Vec2(0));
            return true;
        }
    }
    // The moment never comes, so the time runs out or the city is left. With 0 seconds it only
    // waits for the game to get ready.
    void Play(double seconds) {
        PlayUntil([](const GameView&) { return false; }, seconds);
    }

    /// Saves to the file and to the server, and gives the progress saved.
    Json SaveEverywhere() {
        Resolve<Zandor::ISaveSystem>().Save(true, nullptr);
        const auto& calls = runtime->AppContainer().Resolve<Core::IWebCallEngine>();
        // The calls advance with the frames. The limit keeps a server that does not answer from
        // holding up the test for ever.
        for (int frame = 0; frame < 6000 && calls.HasPendingCalls(); ++frame) Frames(1);
        return Progress(DescribeState());
    }
    /// Tells the game scene that a pack of coins was bought, as the shop's purchase does; gives the progress that
    /// `saved` and the coins make.
    static Json GrantCoins(const Json& saved) {
        Container& game = Require(GetScenes().Find("Kestro - Game")).GetContainer();
        const auto coins = game.Resolve<Core::IGameStaticModel>().GetInGame("money_small");
        Require(coins);
        game.Resolve<Core::IPurchasesEventsEmitter>().OnPurchaseInGameSuccess(coins);
        // The expected progress is worked out from the saved one instead of being read from the
        // game, which may still be loading.
        Json granted = saved;
        granted.Set("money", saved["money"].AsNumber() + coins->amount_result);
        return granted;
    }

    static int Count(const GameView& game, const std::function<bool(const Zandor::IPriceAreaModel&)>& test) {
        return std::ranges::count_if(game.PriceAreas(), [&](const auto& area) { return test(*area->Model()); });
    }
    static bool IsUnfinished(const Zandor::IPriceAreaModel& area) {
        return area.CurrentStatus() != Zandor::EPriceAreaStatus::COMPLETED;
    }
};

// Each moment is reached in the game that the quit before it left behind, so their order must
// follow the course of a city.
TEST_F(MishapTest, QuittingAtTheWorstMomentsStillLetsTheCityBeFinished) {
    const std::function<bool(const GameView&)> moments[] = {
        // A paid area is hiding.
        [](const GameView& game) {
            // An area that has all it asked for but is not completed yet has been paid and is
            // still finishing.
            return Count(game, [](const auto& area) { return IsUnfinished(area) && area.AreRequirementsFulfilled(); }) >
                   0;
        },
        // The last area's experience is on its way.
        [](const GameView& game) {
            // An empty list has no unfinished areas either, so it has to be ruled out.
            return game.IsPlaying() && !game.PriceAreas().empty() && Count(game, IsUnfinished) == 0;
        },
        // The journey has begun.
        [](const GameView& game) {
            return !game.IsPlaying() && GetScenes().Find(Kestro::CitiesUseCases::kTravelSceneName);
        },
    };
    Boot();
    for (const auto& moment : moments) {
        ASSERT_TRUE(PlayUntil(moment));
        QuitAndBoot();
    }
    Play(120);
    EXPECT_EQ(DescribeState()["city"], 1);
}

TEST_F(MishapTest, AQuitInTheFirstSecondOfAJourneyKeepsWhatWasPlayed) {
    ExpectTheFirstSecondOfAJourneyKept([this] { QuitAndBoot(); });
}

// Nothing runs between the journey's start and the next boot.
TEST_F(MishapTest, AKillInTheFirstSecondOfAJourneyKeepsWhatWasPlayed) {
    ExpectTheFirstSecondOfAJourneyKept([this] { Reboot(); });
}

// A purchase and a loss of focus both come in the middle of a load. The purchase must be given
// once the load is over, and the save made meanwhile must not replace the stored progress with a
// half-loaded one.
TEST_F(MishapTest, WhatComesWhileTheGameLoadsWaitsForTheLoad) {
    using Moment = std::function<bool(const Zandor::ISaveSystem&, const Kestro::IGameSystem&)>;
    const std::pair<const char*, Moment> moments[] = {
        // The local file is gone, and the remote copy is on its way.
        {"before the save is read",
         [](const auto& save, const auto& play) {
             // A timestamp of zero marks data that no save has filled yet.
             return play.IsInitialized() && save.CurrentPersistentData() &&
                    save.CurrentPersistentData()->timestamp == 0;
         }},
        {"while the systems take their records",
         [](const auto& save, const auto& play) {
             return save.CurrentPersistentData() && save.CurrentPersistentData()->timestamp > 0 && !play.IsPlaying();
         }},
    };
    Boot();
    Play(120);
    for (const auto& [name, moment] : moments) {
        // The server must hold the same progress as the file, because the first case removes the
        // file.
        const Json saved = SaveEverywhere();
        ASSERT_FALSE(saved["completed"].Items().empty());
        // This compares pointers, which works because the name refers to the array's own element.
        if (name == moments[0].first) RemoveFile(dataFolder.Path() / "Save/LocalSave.json");

        Reboot();
        // Scene and systems appear one by one during the boot, so each is looked up anew every
        // frame and may not be there yet.
        const auto isThere = [&moment] {
            Scene* game = GetScenes().Find("Kestro - Game");
            const auto* save = game ? game->GetContainer().TryResolve<Zandor::ISaveSystem>() : nullptr;
            const auto* play = game ? game->GetContainer().TryResolve<Kestro::IGameSystem>() : nullptr;
            return save && play && moment(*save, *play);
        };
        // Goes one frame at a time, so as to stop while the moment lasts.
        for (int frame = 0; frame < 600 && !isThere(); ++frame) Frames(1);
        ASSERT_TRUE(isThere()) << name;
        const Json granted = GrantCoins(saved);
        runtime->SetFocused(false);
        runtime->SetFocused(true);
        Play(0);
        Frames(30);

        // Checked again after a quit below: the coins must have reached the save, and must not be
        // given a second time.
        EXPECT_EQ(Progress(DescribeState()).Dump(), granted.Dump()) << name;
        QuitAndBoot();
        Play(0);
        EXPECT_EQ(Progress(DescribeState()).Dump(), granted.Dump()) << name;
    }
}

// The server's copy of the save is newer than the file and out of reach, so the load never ends; a restart comes
// before it does, and a game that loads once the server is back gives what was bought meanwhile.
TEST_F(MishapTest, APurchaseHeldForALoadThatNeverEndsIsGivenByTheNextGameThatLoads) {
    Boot();
    Play(120);
    const Json saved = SaveEverywhere();
    // With the file gone, the load depends on the server alone.
    RemoveFile(dataFolder.Path() / "Save/LocalSave.json");

    Reboot();
    auto& bus = runtime->AppContainer().Resolve<Core::IMessageBus>();
    // The login succeeds and the server stops right after it, so it is the load that fails. The
    // connection is optional so that it can be dropped later.
    std::optional<Connection> loggedIn = bus.Connect<Core::LoginOkEvent>([this](const auto&) { server->Stop(); });
    bool heldBack = false;
    const Connection failed = bus.Connect<Core::LoginErrorEvent>(
        [&](const auto& event) { heldBack |= event.errorCode == Core::ErrorCodes::ConnectionError; });
    for (int frame = 0; frame < 1200 && !heldBack; ++frame) Frames(1);
    ASSERT_TRUE(heldBack);
    std::vector<std::string> lines;
    const Connection listening =
        runtime->GetLogger().written.Connect([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    const Json granted = GrantCoins(saved);
    Frames(30);
    // The log line proves that the purchase was held and not given at once.
    EXPECT_THAT(lines, testing::Contains("#InApp# Holding the purchase inGame money_small until the game has loaded"));

    // Must go before the server starts again, or the next login would stop it once more.
    loggedIn.reset();
    server->Start();
    runtime->AppContainer().Resolve<Core::IMessageBusGlobalSubscriber>().Notify(Core::SyncErrorEvent(0));
    Play(0);
    Frames(30);
    EXPECT_EQ(Progress(DescribeState()).Dump(), granted.Dump());
    EXPECT_THAT(lines,
                testing::Contains("#InApp# Giving the purchase inGame money_small, held until the game had loaded"));
    // The lost connection's errors are expected, so they are taken before the game is started
    // again.
    TakeErrors();
    QuitAndBoot();
    Play(0);
    EXPECT_EQ(Progress(DescribeState()).Dump(), granted.Dump());
}

// Three ways to fail: an address that refuses, a server that replies with garbage, and one that
// accepts the call and never answers.
TEST_F(MishapTest, TheGameGoesOnAndSavesWhenTheServerFails) {
    ScriptedServer garbage, hanging;
    garbage.AlwaysReply("", {"\x01{]<"});
    hanging.AlwaysReply("", {.held = true});
    Boot();
    Play(1);
    for (const std::string& address : {std::string("http://127.0.0.1:1/"), garbage.BaseUrl(), hanging.BaseUrl()}) {
        // A short patience makes the game give up quickly on the server that hangs.
        GetModule<HttpClient>().SetPatience(0.05);
        Resolve<Core::CoreServerSettings>().SetBaseURL(address);
        const Json before = Progress(DescribeState());
        runtime->SetFocused(false);
        runtime->SetFocused(true);
        Play(130);
        const Json after = Progress(DescribeState());
        // Something must have been completed meanwhile, or an old save would pass the comparison
        // after the restart.
        EXPECT_NE(after["completed"], before["completed"]);
        QuitAndBoot();
        TakeErrors();
        Play(0);
        EXPECT_EQ(Progress(DescribeState()).Dump(), after.Dump());
    }
}

TEST_F(MishapTest, AJourneyOnAFullDiskKeepsTheOldFileAndTheNewProgress) {
    const fs::path save = dataFolder.Path() / "Save/LocalSave.json";
    Boot();
    Play(60);
    // Makes sure that there is a file to compare with before writing to it starts to fail.
    runtime->SetFocused(false);
    runtime->SetFocused(true);
    const std::string old = ReadFile(save);
    // Only this path fails; other files are still written.
    GetModule<FileFaults>().failsWrite = [&](const fs::path& file) { return file == save; };
    Play(1800);
    EXPECT_EQ(DescribeState()["city"], 1);
    EXPECT_EQ(ReadFile(save), old);
    // The journey saves as it begins and as it leaves, and the game as progress is made: each failure says why.
    const auto failedSave = testing::HasSubstr("Failed to save game to local file");
    // Each also holds for an empty list, so the size is asked for as well.
    EXPECT_THAT(TakeErrors(), testing::AllOf(testing::SizeIs(testing::Ge(2)), testing::Each(failedSave)));
}

}  // namespace
}  // namespace Norvane::Testing
