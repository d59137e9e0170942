/*
 * Drives the game with text commands through a `DriveProcess` and judges it by the JSON that comes
 * back and by the files in its data folder. Each test owns a temporary folder, which is declared
 * before the process and so outlives it. Progress carries over only where one folder is given to
 * several processes in turn, as in the test of short sittings.
 */
#include "platform/io/files.h"
#include "support/drive_process.h"

namespace Norvane::Testing {
namespace {

const std::vector<std::string> kSameStart{"--seed", "1", "--now", "1800000000"};

/// What the bot's timeline says of one city's pacing, in seconds.
struct Pacing {
    explicit Pacing(const Json& timeline) {
        // Takes the entries in order of time: `length` holds the time of the entry before, so it
        // must be updated after the wait is measured. Entries at 20, 50 and 130 give waits of 20,
        // 30 and 80, so a longest wait of 80 and a length of 130.
        for (const Json& entry : timeline.Items()) {
            const double time = entry["t"].AsNumber();
            longestWait = std::max(longestWait, time - length);
            length = time;
            if (entry["what"].AsString().starts_with("area ") && areas++ == 0) firstArea = time;
        }
    }
    double firstArea = 0, longestWait = 0, length = 0;
    int areas = 0;
};

void ExpectGoodPacing(int city, const Json& timeline) {
    SCOPED_TRACE(fmt::format("city {}: {}", city, timeline.Dump()));
    const Pacing pacing(timeline);
    fmt::print("city {}: {:.0f} s, {} areas, the first after {:.0f} s, longest wait {:.0f} s\n", city, pacing.length,
               pacing.areas, pacing.firstArea, pacing.longestWait);
    const bool first = city == 0;
    // With no area at all `firstArea` stays 0 and passes here; the count of areas below catches
    // that case.
    EXPECT_LE(pacing.firstArea, 60);
    EXPECT_LE(pacing.longestWait, first ? 90 : 150);
    EXPECT_GE(pacing.length, (first ? 10 : 15) * 60);
    EXPECT_LE(pacing.length, (first ? 15 : 30) * 60);
    EXPECT_GE(pacing.areas, first ? 12 : 18);
}

void ExpectNoSecretsIn(const std::filesystem::path& dataFolder) {
    const Json secrets = Json::Parse(ReadFile(dataFolder / "secrets.json"));
    for (const char* file : {"kestro.log", "analytics.jsonl"}) {
        std::string text = ReadFile(dataFolder / file);
        for (const auto& [name, secret] : secrets.Members()) {
            EXPECT_EQ(text.find(secret.AsString()), std::string::npos) << name << " in " << file;
        }
        // Dropping the backslashes lets JSON quoted inside a JSON string, such as \"token\":\",
        // match the plain keys below.
        std::erase(text, '\\');
        for (const std::string key : {R"("session":)", R"("receipt":)", R"("token":)"}) {
            for (std::size_t at = 0; (at = text.find(key, at)) != std::string::npos;) {
                // Stepping past the key puts `at` on its value and keeps the next search from
                // finding the same key again.
                at += key.size();
                ASSERT_EQ(text.substr(at, 5), R"("***")") << key << " in " << file;
            }
        }
    }
}

TEST(WholeGameTest, TheBotPlaysFromTheFirstTreeToTheLastRoofAtAGoodPace) {
    const TempFolder folder;
    {
        DriveProcess game(folder.Path(), kSameStart);
        game.Do("ready");
        for (int city = 0; city < 4; ++city) {
            EXPECT_EQ(game.Do("state")["city"], city);
            ExpectGoodPacing(city, game.Do("autoplay city")["timeline"]);
        }
        game.Do("background 61");
        game.Do("wait 1");
        game.Do("ready");
        const Json end = game.Do("state");
        EXPECT_EQ(end["city"], 3);
        EXPECT_EQ(end["errors"], 0);
        EXPECT_GT(end["gems"].AsNumber(), 0);
    }
    // Read after the inner block, once the process object is gone, while the folder still exists.
    ExpectNoSecretsIn(folder.Path());
}

TEST(WholeGameTest, OneSeedGivesOneGame) {
    const auto play = [] {
        // A new folder for each run, so that the second cannot go on from what the first saved.
        const TempFolder folder;
        DriveProcess game(folder.Path(), kSameStart);
        game.Do("ready");
        const std::string timeline = game.Do("autoplay city")["timeline"].Dump();
        return timeline + game.Do("state").Dump();
    };
    EXPECT_EQ(play(), play());
}

TEST(WholeGameTest, TheFirstCityCanBeFinishedInShortSittings) {
    constexpr int kMostSittings = 25;
    const TempFolder folder;
    for (int sitting = 0; sitting < kMostSittings; ++sitting) {
        DriveProcess game(folder.Path());
        game.Do("ready");
        if (game.Do("state")["city"] == 1) return;
        // Sittings grow from 100 to 268 as `sitting` runs from 0 to 24, so they break off at
        // varied points.
        game.Do(fmt::format("autoplay {}", 100 + 7 * sitting));
        EXPECT_EQ(game.Do("state")["errors"], 0);
    }
    FAIL() << "the bot is still in the first city";
}

class MonkeyTest : public testing::TestWithParam<int> {};

// Each starts later in the game, where more can be pressed.
TEST_P(MonkeyTest, RandomInputBreaksNothingAndLeavesAGameThatGoesOn) {
    const TempFolder folder;
    DriveProcess game(folder.Path(), {"--seed", std::to_string(GetParam())});
    game.Do("ready");
    // Seeds 1, 2 and 3 play 0, 240 and 480 before the random input.
    game.Do(fmt::format("autoplay {}", (GetParam() - 1) * 240));
    game.Do("monkey 600");
    game.Do("ready");
    EXPECT_FALSE(game.Do("autoplay 300")["timeline"].Items().empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, testing::Values(1, 2, 3));

}  // namespace
}  // namespace Norvane::Testing
