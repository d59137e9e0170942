/*
 * Checks the secrets that are kept in a folder: they are made on the first load, read back
 * unchanged on later ones, and differ between folders. The tests work on real temporary folders
 * and also look at the file itself, for its permissions, for leftovers of broken writes, and for
 * what happens when it is damaged.
 */
#include "kernel/settings/secrets.h"

#include "platform/io/files.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

using Core::Secrets;
using testing::MatchesRegex;

TEST(SecretsTest, AreMadeOncePerFolderAndKeptFromOtherUsers) {
    const TempFolder folder, otherFolder;
    const Secrets secrets = Secrets::LoadOrCreate(folder.Path());
    EXPECT_THAT(secrets.savePassword, MatchesRegex("[A-Za-z0-9]{20}"));
    EXPECT_THAT(secrets.passPhrase, MatchesRegex("[A-Za-z0-9]{20}"));
    EXPECT_THAT(secrets.saveSalt, MatchesRegex("[0-9a-f]{18}"));
    // The second load has to read the file, since making new random values would give a different
    // text.
    EXPECT_EQ(ToJson(Secrets::LoadOrCreate(folder.Path())), ToJson(secrets));
    EXPECT_NE(Secrets::LoadOrCreate(otherFolder.Path()).SigningSecret(), secrets.SigningSecret());

    const auto file = folder.Path() / "secrets.json";
    using std::filesystem::perms;
    // The comparison is exact, so a single extra bit for the group or for others fails it.
    EXPECT_EQ(std::filesystem::status(file).permissions(), perms::owner_read | perms::owner_write);
    // The signing secret does not appear in the file as it stands.
    EXPECT_THAT(ReadFile(file), testing::Not(testing::HasSubstr(secrets.SigningSecret())));
}

TEST(SecretsTest, WhatAKilledWriteLeftIsRemovedWhenTheyAreRead) {
    const TempFolder folder;
    // Leftovers carry the file's name with a middle part and .tmp. The test plants one twice:
    // first with no secrets yet, then beside a finished file, which must survive the clean-up.
    const auto leftover = folder.Path() / "secrets.json.8f00ba47.tmp";
    WriteFileAtomically(leftover, R"({"savePassword": "half)");
    const Secrets secrets = Secrets::LoadOrCreate(folder.Path());
    EXPECT_FALSE(std::filesystem::exists(leftover));
    WriteFileAtomically(leftover, R"({"savePassword": "half)");
    EXPECT_EQ(ToJson(Secrets::LoadOrCreate(folder.Path())), ToJson(secrets));
    // One entry remains, the secrets file itself.
    EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(folder.Path())), 1);
}

TEST(SecretsTest, ADamagedFileIsNeitherReplacedNorQuoted) {
    const TempFolder folder;
    // The four texts are cut short, lack members, have an array at the top, and hold members of
    // the wrong type.
    for (const char* damaged : {R"({"savePassword": "hunter2)", R"({"savePassword": "hunter2"})", R"(["hunter2"])",
                                R"({"savePassword": ["hunter2"], "saveSalt": 7, "passPhrase": null})"}) {
        WriteFileAtomically(folder.Path() / "secrets.json", damaged);
        EXPECT_THAT([&] { Secrets::LoadOrCreate(folder.Path()); },
                    testing::ThrowsMessage<FileError>(testing::Not(testing::HasSubstr("hunter2"))));
        // A load that fails leaves the bytes as they were; writing fresh secrets here would
        // destroy the one copy the folder holds.
        EXPECT_EQ(ReadFile(folder.Path() / "secrets.json"), damaged);
    }
}

}  // namespace
}  // namespace Norvane::Testing
