/*
 * Checks when the game writes its save, what it leaves out and what it keeps, by decoding the
 * local file instead of asking the running systems. The fixture plays frames and ticks the save
 * system by hand, so a test decides exactly when a requested or timed save can happen. Counts of
 * log lines tell local saves from remote ones and show which copy was loaded. Tests that change
 * the file do so before Start, which loads it.
 */
#include "framework/core/price_areas/price_area_behaviour.h"
#include "kernel/settings/secrets.h"
#include "platform/io/files.h"
#include "services/save/save_storage.h"
#include "support/framework_core_test.h"

namespace Norvane::Testing {
namespace {

using namespace Zandor;

class CoreSaveTest : public FrameworkCoreTest {
protected:
    std::filesystem::path File() const { return dataFolder.Path() / "Save/LocalSave.json"; }
    // Uses the same encoding and password as the game, so tests can read its file and write one
    // that it accepts.
    static std::unique_ptr<Core::ISaveDataEncoder> Encoder() {
        return Core::SaveCoreAdapter::GetEncoder(Core::eSaveEncodeType::AESEncryption, Core::GetSecrets().savePassword);
    }
    /// What the local file holds.
    Json Saved() const { return Json::Parse(Encoder()->DecodeData(ReadFile(File()))); }
    void WriteSaved(const Json& saved) const { WriteFileAtomically(File(), Encoder()->EncodeData(saved.Dump())); }

    /// Frames of play: the save system is ticked as the game ticks it.
    void Play(double seconds) {
        // Play(Clock::kFixedStep) gives exactly one round, since the second comparison is already
        // false. The frame comes first, so its changes are there when the save system is ticked.
        for (double played = 0; played < seconds; played += Clock::kFixedStep) {
            Frames(1);
            The<ISaveSystem>().Tick(Clock::kFixedStep);
        }
    }
    double SavedMoney() const {
        const Json saved = Saved();
        for (const Json& model : saved["systems"]["currencies"]["models"].Items()) {
            if (model["currencyType"] == "money") return model["amount"].AsNumber();
        }
        // No balance can be mistaken for -1, so this tells a missing record from an empty purse.
        return -1;
    }
    int SavedTrees() const {
        const Json saved = Saved();
        const Json* trees = saved["systems"]["statistics"]["statistics"]["intValues"].Find("TREES");
        // -1 means that the statistic has not got into the file, which differs from a saved 0.
        return trees ? static_cast<int>(trees->AsNumber()) : -1;
    }
    int Count(std::string_view text) const {
        return std::ranges::count_if(logLines,
                                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    // Parts of log lines, matched anywhere in a line by Count.
    static constexpr std::string_view kLocalSave = "Saved save data to local file", kRemoteSave = "to remote server";
};

TEST_F(CoreSaveTest, WhatIsBoughtWithCoinsAndEachAreaCompletedIsSavedAtTheNextTick) {
    Start(R"({"template": "core_area", "name": "Shop",
        "with": {"price": [{"ProductID": "MONEY", "TotalRequiredAmount": 30}]}})");
    // Gives the file a known state of 100 money, so that later differences come from the
    // purchases.
    Save();
    // A purchase, and one that cannot be afforded; a premium purchase waits for the server and is no concern here.
    The<CurrenciesUseCases>().SpendCurrency("money", 10, "tool", "axe");
    // More than the 90 left, so it must neither take money nor change the saved amount.
    The<CurrenciesUseCases>().SpendCurrency("money", 1000, "tool", "saw");
    EXPECT_EQ(SavedMoney(), 100);
    // A purchase only asks for a save; the file is written at the next tick, not inside the
    // purchase.
    Play(Clock::kFixedStep);
    EXPECT_EQ(SavedMoney(), 90);

    const auto player = The<ICharactersSystem>().Create("PLAYER", "player");
    // Pays step by step without ticking the save system, so the file still holds the old state
    // afterwards. The 90 left cover the price of 30, or the loop would not end.
    while (The<IPriceAreaSystem>().Find("Shop")->Model()->CurrentStatus() != EPriceAreaStatus::COMPLETED) {
        Get<PriceAreaBehaviour>("Shop").OnCharacterInside(*player);
    }
    EXPECT_NE(Saved()["systems"]["priceAreas"]["entities"]["Shop"]["currentStatus"], 2);
    Play(Clock::kFixedStep);
    EXPECT_EQ(Saved()["systems"]["priceAreas"]["entities"]["Shop"]["currentStatus"], 2);
    // 100 less 10 for the axe and 30 for the area. Status and money reach the file in the same
    // save.
    EXPECT_EQ(SavedMoney(), 60);
}

TEST_F(CoreSaveTest, AMinuteOfPlayAfterAnyChangeSavesItAndOneWithoutChangeWritesNothing) {
    Start();
    Save();
    The<Core::IStatisticsSystem>().SetInt("TREES", 3);
    // Stops 2 seconds before the timed save is due; the 4 seconds played next go 2 beyond it. The
    // margins allow for rounding in the summed steps.
    Play(ISaveSystem::kSecondsBetweenSaves - 2);
    EXPECT_EQ(SavedTrees(), -1);
    Play(4);
    EXPECT_EQ(SavedTrees(), 3);

    const int saves = Count(kLocalSave);
    const Json stamp = Saved()["timestamp"];
    // Three intervals would be room for several saves. An unchanged timestamp shows that the file
    // itself was left alone, not only the log.
    Play(3 * ISaveSystem::kSecondsBetweenSaves);
    EXPECT_EQ(Count(kLocalSave), saves);
    EXPECT_EQ(Saved()["timestamp"], stamp);

    // Any save starts the minute again.
    The<Core::IStatisticsSystem>().SetInt("TREES", 4);
    Play(ISaveSystem::kSecondsBetweenSaves / 2);
    Save();
    The<Core::IStatisticsSystem>().SetInt("TREES", 5);
    // Half an interval passed before the save above and nearly a whole one after it. Had that save
    // not started the count again, 5 would be in the file by now.
    Play(ISaveSystem::kSecondsBetweenSaves - 2);
    EXPECT_EQ(SavedTrees(), 4);
    Play(4);
    EXPECT_EQ(SavedTrees(), 5);
}

TEST_F(CoreSaveTest, SavesAsProgressIsMadeLeaveTheRemoteCopyToTheGamesOwnSaves) {
    Start();
    Save();
    // Lets remote calls already under way end, so that their log lines fall into the counts taken
    // next.
    FinishCalls();
    const int remoteSaves = Count(kRemoteSave), localSaves = Count(kLocalSave);
    // Thirty rounds of 10 seconds make 300 seconds, with one local save for each purchase and none
    // added by the timer.
    for (int purchase = 0; purchase < 30; ++purchase) {
        The<CurrenciesUseCases>().SpendCurrency("money", 1, "tool", "axe");
        Play(10);
    }
    FinishCalls();
    EXPECT_EQ(Count(kLocalSave) - localSaves, 30);
    EXPECT_EQ(Count(kRemoteSave), remoteSaves);
    // The remote copy's own delay has passed.
    Save();
    FinishCalls();
    EXPECT_EQ(Count(kRemoteSave), remoteSaves + 1);
}

TEST_F(CoreSaveTest, NothingIsSavedBeforeTheGameHasLoadedAndItsTimeAwayIsSimulated) {
    Start();
    The<Core::IStatisticsSystem>().SetInt("TREES", 3);
    Save();
    auto& saves = The<ISaveSystem>();
    // Initialised again, as a journey does: the systems are empty until the next load.
    saves.Initialize();
    // Asked for while the systems are empty. Carried out, it would replace the good file with
    // nothing.
    saves.SaveProgress();
    Play(2 * ISaveSystem::kSecondsBetweenSaves);
    EXPECT_EQ(SavedTrees(), 3);

    std::optional<bool> loaded;
    saves.HoldSaves();
    // LoadSystems needs what Preload fetches, so it is called from its callback. Saves are held
    // before either begins.
    saves.Preload([&](bool) { saves.LoadSystems([&](bool ok) { loaded = ok; }); });
    ASSERT_TRUE(RunUntil([&] { return loaded.has_value(); }));
    The<Core::IStatisticsSystem>().SetInt("TREES", 4);
    // The systems are loaded now, but the hold alone must stop this request and the timed saves.
    saves.SaveProgress();
    Play(2 * ISaveSystem::kSecondsBetweenSaves);
    EXPECT_EQ(SavedTrees(), 3);
    saves.ReleaseSaves();
    // One tick is enough: the request made during the hold was kept and not dropped.
    Play(Clock::kFixedStep);
    EXPECT_EQ(SavedTrees(), 4);
}

TEST_F(CoreSaveTest, AComponentRecordOfAnUnknownKindCostsOnlyItselfAndIsWrittenBack) {
    const std::string crate = R"({"name": "Crate", "components": {
        "TransformPersistable": {"_transformID": "crate", "_shouldSave": true}}})";
    Start(crate);
    Object("Crate").GetTransform().SetPosition({1, 2, 3});
    The<CurrenciesUseCases>().AddCurrency("money", 20, "", "");
    Save();
    Json saved = Saved();
    // One record is of a kind the game does not know, the other of a known kind with text where a
    // position belongs. Both must be kept as they are.
    const Json future = Json::Parse(R"({"$type": "LanternPersistentData", "id": "lantern", "glow": [1, 2]})");
    const Json misread = Json::Parse(R"({"$type": "TransformPersistentData", "id": "sign", "position": "high"})");
    saved.Find("components")->Set("lantern", future);
    saved.Find("components")->Set("sign", misread);

    // Each load tells of them once, and each save writes them back.
    const auto expectKept = [&](std::string_view where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(Amount("money"), 120);
        EXPECT_EQ(Object("Crate").GetTransform().Position(), Vec3(1, 2, 3));
        EXPECT_EQ(Count("component record lantern of kind LanternPersistentData does not read"), 1);
        EXPECT_EQ(Count("component record sign of kind TransformPersistentData does not read"), 1);
        // The second save shows that a kept record is not lost once it has been written.
        for (int save = 0; save < 2; ++save) {
            Save();
            EXPECT_EQ(Saved()["components"]["lantern"].Dump(), future.Dump());
            EXPECT_EQ(Saved()["components"]["sign"].Dump(), misread.Dump());
            EXPECT_TRUE(Saved()["components"].Find("crate"));
        }
    };
    // The local file holds them, and is newer than the server's copy.
    saved.Set("timestamp", saved["timestamp"].AsNumber() + 30);
    WriteSaved(saved);
    RestartAndLogIn();
    // Cleared just before loading, so the counts in expectKept cover this load alone.
    logLines.clear();
    Start(crate);
    EXPECT_EQ(Count("Loaded save data from remote"), 0);
    expectKept("local");

    // Only the server's copy is left, and it holds them too.
    bool sent = false;
    // Sends the edited save straight to the server; the local file is then removed so that no
    // other copy can be loaded.
    The<Core::ISaveRemoteService>().Save("Save", saved.Dump(), [&] { sent = true; }, nullptr);
    FinishCalls();
    ASSERT_TRUE(sent);
    RestartAndLogIn();
    RemoveFile(File());
    logLines.clear();
    Start(crate);
    EXPECT_GT(Count("Loaded save data from remote"), 0);
    expectKept("remote");

    // A component of that id saves a record of its own in its place; one deleted goes for good.
    RestartAndLogIn();
    Start(crate + R"(, {"name": "Lantern", "at": [4, 5, 6], "components": {
        "TransformPersistable": {"_transformID": "lantern", "_shouldSave": true}}})");
    // A record that cannot be read can still be deleted by its id, and must not be written back
    // after that.
    The<ISaveSystem>().DeleteComponentPersistence("sign");
    Save();
    EXPECT_EQ(Saved()["components"]["lantern"]["$type"], "TransformPersistentData");
    EXPECT_EQ(Saved()["components"]["lantern"]["position"]["x"], 4);
    EXPECT_FALSE(Saved()["components"].Find("sign"));
}

}  // namespace
}  // namespace Norvane::Testing
