/*
 * Runs the two check programs as separate processes and tests their runner directly. Each test
 * works on its own copy of the shipped files, breaks it by editing texts, then compares exit code
 * and printed report. The programs are looked for beside this test's executable, so all must be
 * built into one folder. The runner itself is tested in this process with a small suite that fails
 * in every way it should detect.
 */
#include <sys/wait.h>

#include <sstream>

#include "platform/io/files.h"
#include "platform/text/strings.h"
#include "rules/selfcheck/check_runner.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Pair;

/// Runs the programs on a copy of the fixtures.
class CheckProgramsTest : public EngineTest {
protected:
    CheckProgramsTest() { fs::copy(ShippedContentFolder() / "selfcheck", folder.Path(), fs::copy_options::recursive); }

    fs::path Fixture(std::string_view name) const { return folder.Path() / "norvane/buildings/test" / name; }
    // Edits stay for the rest of the test, so a later start sees the earlier ones too.
    void Edit(std::string_view name, std::string_view from, std::string_view to) {
        WriteFileAtomically(Fixture(name), ReplaceAll(ReadFile(Fixture(name)), from, to));
    }
    /// The exit code and all that was printed.
    std::pair<int, std::string> Start(std::string_view name) const {
        // /proc/self/exe is a Linux link to the running program; only its file name is exchanged.
        const fs::path program = fs::read_symlink("/proc/self/exe").replace_filename(name);
        // The programs start inside the copy, so they find the edited files by relative path.
        // Error output joins the same file, which each start overwrites.
        const int status =
            std::system(fmt::format("cd '{}' && '{}' >output 2>&1", folder.Path().string(), program.string()).c_str());
        // system returns a wait status, not an exit code. -1 stands for an end without one.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(folder.Path() / "output")};
    }

    TempFolder folder;
};

TEST_F(CheckProgramsTest, EveryCaseRuns) {
    // The counts are exact and must follow every case that is added or removed.
    EXPECT_THAT(Start("buildings-check"), Pair(0, "56 cases, 0 failures, 56 successes\n"));
    EXPECT_THAT(Start("rooms-check"), Pair(0, "5 cases, 0 failures, 5 successes\n"));
}

TEST_F(CheckProgramsTest, AWrongNumberNamesTheCaseThatItBreaks) {
    Edit("buildings.json", "5000", "500");
    EXPECT_THAT(
        Start("buildings-check"),
        Pair(1,
             AllOf(HasSubstr(
                       "FAILED Norvane::Core::BuildingsCheck::UnitTests::testUpgradeBuilding: construction_cases.cpp:"),
                   EndsWith("56 cases, 1 failures, 55 successes\n"))));
    // Both edits work together: the window lets the factor of 2 apply, and 66 becomes 132.
    Edit("buildings.json", R"("boost_duration": 0)", R"("boost_duration": 3600)");
    Edit("buildings.json", R"("boost_factor": 1)", R"("boost_factor": 2)");
    EXPECT_THAT(Start("rooms-check"),
                Pair(1, AllOf(HasSubstr("FAILED Norvane::Core::RoomsCheck::UnitTests::testProductionWithOneWorker: "),
                              HasSubstr("expected 66 but was 132"))));
}

TEST_F(CheckProgramsTest, AnUnusableFixtureEndsTheRunWithoutAReport) {
    Edit("buildings.json", "BUILDERS_GUILD", "OTHER");
    // The text is compared whole, so a count of cases printed after the message would fail the
    // test.
    EXPECT_THAT(Start("buildings-check"), Pair(1, "buildings-check: the fixture has no template BUILDERS_GUILD\n"));
    Edit("buildings.json", "]", "");
    EXPECT_THAT(Start("buildings-check"), Pair(1, HasSubstr("buildings.json is malformed")));
    fs::remove(Fixture("resources.json"));
    EXPECT_THAT(Start("rooms-check"), Pair(1, HasSubstr("resources.json is missing")));
}

TEST(CheckRunnerTest, ACaseFailsAloneByAnExpectationAnErrorOrSilence) {
    struct Suite : Core::CheckCase {
        // The marks show that setup and tearDown surround every case, including those that fail.
        void setup() override { print("<"); }
        void tearDown() override { print(">"); }
        std::vector<Case> Cases() override {
            const auto wrong = [this] {
                // Equal numbers of different types count as equal, so the case gets past this
                // line.
                assertEquals(96.0, 96);
                // The failed expectation ends the case here; "went on" would otherwise appear in
                // the report.
                assertEquals(1, 2);
                print("went on");
            };
            return {{"wrong", wrong},
                    {"throws", [] { throw std::runtime_error("broke"); }},
                    {"right", [this] { assertEquals(nullptr, std::shared_ptr<int>()); }},
                    {"silent", [] {}}};
        }
    };
    Core::CheckRunner runner;
    runner.add(std::make_unique<Suite>());
    std::ostringstream report;
    EXPECT_FALSE(runner.run(report));
    // The whole report must match. The marks come first because failures are listed only after all
    // the cases have run.
    EXPECT_THAT(report.str(), testing::MatchesRegex(
                                  "<><><><>FAILED .*::Suite::wrong: selfcheck_test.cpp:[0-9]+: expected 1 but was 2\n"
                                  "FAILED .*::Suite::throws: error: broke\n"
                                  "FAILED .*::Suite::silent: it made no expectation\n"
                                  "4 cases, 3 failures, 1 successes\n"));
}

}  // namespace
}  // namespace Norvane::Testing
