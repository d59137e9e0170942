/*
 * Drives the save service through local files, a remote copy and scripted replies, and checks
 * which copy wins and what the game is told. The fixture's Save and Load call Initialize, start
 * the operation with the diarist as listener, then let Outcomes run the client and hand over what
 * was heard. A page number marks each copy, so "page 2" tells which save came back.
 * RestartAndLogIn separates what the service still holds in memory from what was stored. The
 * diarist belongs to the fixture, so its page and notes outlive such a restart.
 */
#include <cstdlib>
#include "platform/io/files.h"
#include "server_client/login/login_events.h"
#include "services/save/save_service.h"
#include "support/logged_in.h"
#include "support/scripted_server.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using testing::ElementsAre;
using testing::HasSubstr;

struct Diary : GamePersistentModelBase {
    void Fields(FieldList& field) override {
        // The timestamp is inherited, so the base has to list its fields too; without it copies
        // could not be told apart by age.
        GamePersistentModelBase::Fields(field);
        field("page", page);
    }
    int page = 0;
};

/// Plays the part of the game: it makes the models and notes every outcome.
struct Diarist : Tracked, IPersistentModelGeneratorService<Diary>, ISaveDataEventListener {
    std::shared_ptr<Diary> CreateNewPersistentModel() override { return std::make_shared<Diary>(); }
    std::shared_ptr<Diary> GeneratePersistentModel() override {
        const auto diary = CreateNewPersistentModel();
        diary->timestamp = static_cast<int>(ToUnixSeconds(GetClock().UtcNow()));
        diary->page = page;
        return diary;
    }
    void OnSaveDataLoadFinished(std::shared_ptr<GamePersistentModelBase> model) override {
        heard.push_back(fmt::format("page {}", dynamic_cast<Diary&>(*model).page));
    }
    void OnSaveDataLoadFailed() override { heard.push_back("no save"); }
    void OnSaveDataSaveFinished() override { heard.push_back("saved"); }
    void OnSaveDataSaveFailed() override { heard.push_back("not saved"); }

    int page = 0;
    std::vector<std::string> heard;
};

class SaveTest : public LoggedInTest {
protected:
    void Prepare(Container& app) override {
        app.Single<SaveSettings>();
        app.Instance<IPersistentModelGeneratorService<Diary>>(diarist);
        SaveCoreInstaller<Diary>::Install(app);
    }

    std::vector<std::string> Save(int page, bool forced = false) {
        diarist.page = page;
        // Timestamps are cut to whole seconds, so without the jump two saves in a row could carry
        // the same one and neither would be newer.
        GetClock().Skip(10);
        App<ISaveService>().Initialize();
        forced ? App<ISaveService>().ForceSaveInRemote(diarist) : App<ISaveService>().Save(diarist);
        return Outcomes();
    }
    std::vector<std::string> Load() {
        App<ISaveService>().Initialize();
        App<ISaveService>().Load(diarist);
        return Outcomes();
    }
    std::vector<std::string> Outcomes() {
        Run(0.5);
        FinishCalls();
        // Taking the list leaves it empty, so the next call reports its own outcomes alone.
        return std::exchange(diarist.heard, {});
    }

    Diarist diarist;
    const std::filesystem::path file = dataFolder.Path() / "Save/LocalSave.json";
};

TEST_F(SaveTest, GoesRemoteWhenDueOrForcedAndLoadsTheNewestCopy) {
    EXPECT_THAT(Load(), ElementsAre("no save"));
    // One "saved" is for the local file and one for the remote copy. The save of page 2 comes too
    // soon for another remote turn, so it reports once; forcing, as with page 3 below, brings back
    // the second.
    EXPECT_THAT(Save(1), ElementsAre("saved", "saved"));
    EXPECT_THAT(Save(2), ElementsAre("saved"));
    const std::string older = ReadFile(file);
    RestartAndLogIn();
    EXPECT_THAT(Load(), ElementsAre("page 2"));

    EXPECT_THAT(Save(3, true), ElementsAre("saved", "saved"));
    // Puts page 2 back on disk while the remote copy holds page 3, so the load has to prefer the
    // later timestamp over the nearer copy.
    WriteFileAtomically(file, older);
    RestartAndLogIn();
    EXPECT_THAT(Load(), ElementsAre("page 3"));
    EXPECT_THAT(logLines, testing::Contains("#Save# Loaded save data from remote S3."));
}

TEST_F(SaveTest, ADamagedFileIsKeptAsideAndTheRemoteCopyLoaded) {
    Save(7);
    RestartAndLogIn();
    const std::string whole = ReadFile(file);
    std::string flipped = whole;
    flipped[3] ^= 4;
    int number = 0;
    // Four kinds of damage: cut short, one bit changed at full length, empty, and an object that
    // parses but lacks the fields. Each is kept under its own number, .damaged-1 to .damaged-4, so
    // a later one does not replace an earlier one.
    for (const std::string& damaged : {whole.substr(0, 16), flipped, std::string(), std::string("{}")}) {
        WriteFileAtomically(file, damaged);
        EXPECT_THAT(Load(), ElementsAre("page 7"));
        EXPECT_EQ(ReadFile(fmt::format("{}.damaged-{}", file.string(), ++number)), damaged);
    }
    EXPECT_THAT(Load(), ElementsAre("page 7"));
}

TEST_F(SaveTest, FallsBackFromBucketToServerToTheLocalModel) {
    WriteFileAtomically(file, R"({"timestamp": 900, "page": 1})");
    // The server's record of the last save, 1000, is later than the local 900, which is what makes
    // the service look for a remote copy at all.
    App<UserModel>().data_save_time = 1000;
    ScriptedServer scripted;
    App<CoreServerSettings>().SetBaseURL(scripted.BaseUrl());
    const std::string newer = ZipWrapper::CompressString(R"({"timestamp": 1000, "page": 2})");

    scripted.Reply("/Save", {"<html>"});
    scripted.Reply("Save/LoadData", {fmt::format(R"({{"result": 1, "body": "{}"}})", newer)});
    EXPECT_THAT(Load(), ElementsAre("page 2"));
    // The call succeeds but its body cannot be unpacked. That still ends in the local page 1, as
    // does the answer 400 further down.
    scripted.Reply("Save/LoadData", {R"({"result": 1, "body": "garbage"})"});
    EXPECT_THAT(Load(), ElementsAre("page 1"));
    scripted.Reply("Save/LoadData", {R"({"result": 2, "errorCode": 400})"});
    EXPECT_THAT(Load(), ElementsAre("page 1"));
    TakeErrors();
}

TEST_F(SaveTest, ANewerCopyOutOfReachStopsBothLoadingAndSaving) {
    Save(7);
    RestartAndLogIn();
    RemoveFile(file);
    server.Stop();
    std::vector<int> codes;
    const Connection listening =
        App<IMessageBus>().Connect<LoginErrorEvent>([&](const auto& event) { codes.push_back(event.errorCode); });

    // With the server stopped the load reports neither a page nor "no save", only login error 4.
    // Saving must then be refused even when forced, or an empty page 0 could replace page 7.
    EXPECT_THAT(Load(), ElementsAre());
    EXPECT_THAT(codes, ElementsAre(4));
    EXPECT_THAT(Save(0, true), ElementsAre("not saved"));
    EXPECT_FALSE(std::filesystem::exists(file));
    server.Start();
    EXPECT_THAT(Load(), ElementsAre("page 7"));
    TakeErrors();
}

TEST_F(SaveTest, OnlyTheServersNoSaveAnswerMeansThereIsNoCopy) {
    WriteFileAtomically(file, R"({"timestamp": 900, "page": 1})");
    App<UserModel>().data_save_time = 1000;
    ScriptedServer scripted;
    App<CoreServerSettings>().SetBaseURL(scripted.BaseUrl());
    scripted.AlwaysReply("/Save", {"<html>"});
    std::vector<int> codes;
    const Connection listening =
        App<IMessageBus>().Connect<LoginErrorEvent>([&](const auto& event) { codes.push_back(event.errorCode); });

    // Refusals that say nothing of the copy, and a reply that is not a failure of the call.
    for (const char* reply : {R"({"result": 2, "errorCode": 11})", R"({"result": 2, "errorCode": 1201})",
                              R"({"result": 2, "errorCode": 2})", R"({"result": 0, "errorCode": 400})"}) {
        scripted.Reply("Save/LoadData", {reply});
        EXPECT_THAT(Load(), ElementsAre()) << reply;
        EXPECT_THAT(Save(5, true), ElementsAre("not saved")) << reply;
        EXPECT_EQ(ReadFile(file), R"({"timestamp": 900, "page": 1})");
    }
    // One error for each of the four loads; the refused saves add none. Code 400 counts as "no
    // save" only together with result 2, as the next reply shows.
    EXPECT_THAT(codes, ElementsAre(4, 4, 4, 4));
    scripted.Reply("Save/LoadData", {R"({"result": 2, "errorCode": 400})"});
    EXPECT_THAT(Load(), ElementsAre("page 1"));
    TakeErrors();
}

TEST_F(SaveTest, WhatAKilledWriteLeftIsRemovedAtTheNextStart) {
    Save(3);
    const auto leftover = file.string() + ".1f2e3d4c.tmp";
    WriteFileAtomically(leftover, "half a save");
    // Shares the save's name as a prefix, like the leftover, so the cleanup has to go by the .tmp
    // ending and spare files set aside as damaged.
    WriteFileAtomically(file.string() + ".damaged-1", "kept");
    RestartAndLogIn();
    EXPECT_THAT(Load(), ElementsAre("page 3"));
    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_EQ(ReadFile(file.string() + ".damaged-1"), "kept");
}

TEST_F(SaveTest, NothingIsSavedWhileTheRemoteCopyIsOnItsWay) {
    Save(7);
    RestartAndLogIn();
    RemoveFile(file);
    diarist.page = 0;
    App<ISaveService>().Initialize();
    App<ISaveService>().Load(diarist);
    // Called without running the client in between, so the load is still pending. The refusal is
    // heard first, and page 7 arrives untouched by the page 0 that was offered.
    App<ISaveService>().ForceSaveInRemote(diarist);
    EXPECT_THAT(Outcomes(), ElementsAre("not saved", "page 7"));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_THAT(Save(8), ElementsAre("saved"));
}

TEST_F(SaveTest, AFullDiskKeepsTheOldSaveAndSaysWhy) {
    Save(1);
    GetModule<FileFaults>().failsWrite = [this](const auto& written) { return written == file; };
    EXPECT_THAT(Save(2), ElementsAre("not saved"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Failed to save game to local file")));
    // The failed write does not undo the save in memory: page 2 is still loaded in this session,
    // and only after the restart does the stored page 1 return.
    EXPECT_THAT(Load(), ElementsAre("page 2"));
    RestartAndLogIn();
    EXPECT_THAT(Load(), ElementsAre("page 1"));
}

TEST_F(SaveTest, StandardToolsCanDecryptTheFile) {
    Save(5);
    // Nothing but the secrets file is needed to read the save.
    const Json secrets = Json::Parse(ReadFile(dataFolder.Path() / "secrets.json"));
    const std::filesystem::path plain = dataFolder.Path() / "plain";
    // The SHA-256 of the password, taken as raw bytes, goes into PBKDF2 with the hex salt. The 48
    // bytes that come out are 96 hex digits once colons and line breaks are dropped: the first 64
    // are the AES key, the other 32 the IV. The first cut removes the file name column that
    // sha256sum prints.
    const std::string script = fmt::format(
        "p=$(printf %s {} | sha256sum | cut -c1-64);"
        "k=$(openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt hexpass:$p -kdfopt hexsalt:{} -kdfopt iter:1000 PBKDF2"
        " | tr -d ':\\n');"
        "openssl enc -d -aes-256-cbc -K $(echo $k | cut -c1-64) -iv $(echo $k | cut -c65-) -in '{}' -out '{}'",
        secrets["savePassword"].AsString(), secrets["saveSalt"].AsString(), file.string(), plain.string());
    ASSERT_EQ(std::system(script.c_str()), 0);
    EXPECT_EQ(Json::Parse(ReadFile(plain))["page"], 5);
}

}  // namespace
}  // namespace Norvane::Testing
