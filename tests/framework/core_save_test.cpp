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
    static std::unique_ptr<Core::ISaveDataEncoder> Encoder() {
        return Core::SaveCoreAdapter::GetEncoder(Core::eSaveEncodeType::AESEncryption, Core::GetSecrets().savePassword);
    }
    /// What the local file holds.
    Json Saved() const { return Json::Parse(Encoder()->DecodeData(ReadFile(File()))); }
    void WriteSaved(const Json& saved) const { WriteFileAtomically(File(), Encoder()->EncodeData(saved.Dump())); }

    int Count(std::string_view text) const {
        return std::ranges::count_if(logLines,
                                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
};

TEST_F(CoreSaveTest, AComponentRecordOfAnUnknownKindCostsOnlyItselfAndIsWrittenBack) {
    const std::string crate = R"({"name": "Crate", "components": {
        "TransformPersistable": {"_transformID": "crate", "_shouldSave": true}}})";
    Start(crate);
    Object("Crate").GetTransform().SetPosition({1, 2, 3});
    The<CurrenciesUseCases>().AddCurrency("money", 20, "", "");
    Save();
    Json saved = Saved();
    const Json future = Json::Parse(R"({"$type": "LanternPersistentData", "id": "lantern", "glow": [1, 2]})");
    const Json misread = Json::Parse(R"({"$type": "TransformPersistentData", "id": "sign", "position": "high"})");
    saved.Find("components")->Set("lantern", future);
    saved.Find("components")->Set("sign", misread);
    WriteSaved(saved);

    // Each load tells of them once.
    const auto expectKept = [&](std::string_view where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(Amount("money"), 120);
        EXPECT_EQ(Object("Crate").GetTransform().Position(), Vec3(1, 2, 3));
        EXPECT_EQ(Count("component record lantern of kind LanternPersistentData does not read"), 1);
        EXPECT_EQ(Count("component record sign of kind TransformPersistentData does not read"), 1);
        for (int save = 0; save < 2; ++save) {
            Save();
            EXPECT_EQ(Saved()["components"]["lantern"].Dump(), future.Dump());
            EXPECT_EQ(Saved()["components"]["sign"].Dump(), misread.Dump());
            EXPECT_TRUE(Saved()["components"].Find("crate"));
        }
    };
    // Read from the local file.
    RestartAndLogIn();
    logLines.clear();
    Start(crate);
    expectKept("local");

    // Read from the server's copy, which now holds the records too.
    bool forced = false;
    The<ISaveSystem>().Save(true, [&](bool ok) { forced = ok; });
    FinishCalls();
    ASSERT_TRUE(forced);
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
    The<ISaveSystem>().DeleteComponentPersistence("sign");
    Save();
    EXPECT_EQ(Saved()["components"]["lantern"]["$type"], "TransformPersistentData");
    EXPECT_EQ(Saved()["components"]["lantern"]["position"]["x"], 4);
    EXPECT_FALSE(Saved()["components"].Find("sign"));
}

}  // namespace
}  // namespace Norvane::Testing
