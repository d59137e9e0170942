/*
 * Checks what is written to disk and how bytes are turned into other bytes. The file tests make
 * writes fail, plant damaged or leftover files and restart the runtime, then look at the folder
 * itself as well as at what the readers return. The cipher, hash, encoding and image tests need no
 * runtime: they compare with known results, go there and back, and feed in input that must be
 * refused.
 */
#include "platform/io/compression.h"
#include "platform/io/crypto.h"
#include "platform/io/files.h"
#include "platform/io/png.h"
#include "platform/io/preferences.h"
#include "platform/sdk/stand_in.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class IoTest : public EngineTest {
protected:
    // Holds for later writes until it is called again with false, so a test can fail one write and
    // let the next through.
    static void FailWrites(bool fail) {
        GetModule<FileFaults>().failsWrite = [fail](const auto&) { return fail; };
    }

    const std::filesystem::path preferencesFile = dataFolder.Path() / "preferences.json";
};

TEST_F(IoTest, AFailedWriteLeavesTheOldFileAndNothingElse) {
    const auto file = dataFolder.Path() / "Save" / "LocalSave.json";
    EXPECT_FALSE(TryReadFile(file));
    WriteFileAtomically(file, "old");
    FailWrites(true);
    EXPECT_THROW(WriteFileAtomically(file, "a newer and longer save"), FileError);
    FailWrites(false);
    // Creating, unlike writing, gives way to a file that is already there and returns false, so
    // "old" has to survive this call too.
    EXPECT_FALSE(CreateFileAtomically(file, "second"));

    EXPECT_EQ(ReadFile(file), "old");
    // A single entry means that the failed write left no temporary file beside the old one.
    EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(file.parent_path())), 1);
    EXPECT_THROW(TryReadFile(file.parent_path()), FileError) << "unreadable is not the same as absent";
}

TEST_F(IoTest, AFolderHasOneHolderAtATime) {
    // Held in an optional so that the lock can be given up in the middle of the test, after which
    // the same folder can be locked again.
    std::optional<FolderLock> first(dataFolder.Path() / "new");
    EXPECT_THROW(FolderLock{dataFolder.Path() / "new"}, FileError);
    first.reset();
    EXPECT_NO_THROW(FolderLock{dataFolder.Path() / "new"});
}

TEST_F(IoTest, PreferencesAreOnDiskByTheEndOfTheFrameAndKeepTheirTypes) {
    GetPreferences().SetInt("count", -3);
    GetPreferences().SetFloat("whole", 1);
    GetPreferences().SetFloat("tenth", 0.1f);
    GetPreferences().SetString("text", "año \"1\"\n");
    GetPreferences().SetInt("gone", 1);
    GetPreferences().DeleteKey("gone");
    Frames();
    EXPECT_THAT(ReadFile(preferencesFile), HasSubstr("count"));

    Restart();
    const Preferences& preferences = GetPreferences();
    EXPECT_EQ(preferences.GetInt("count"), -3);
    // A whole float could pass for an integer once it is text. It has to come back as a float, and
    // GetInt below has to give its default of 9 instead of 1.
    EXPECT_EQ(preferences.GetFloat("whole", 9), 1);
    EXPECT_EQ(preferences.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(preferences.GetString("text"), "año \"1\"\n");
    EXPECT_EQ(preferences.GetInt("whole", 9), 9);
    EXPECT_EQ(preferences.GetString("count", "none"), "none");
    EXPECT_FALSE(preferences.HasKey("gone"));
}

TEST_F(IoTest, PreferencesThatCannotBeWrittenAreReportedOnceAndWrittenLater) {
    FailWrites(true);
    GetPreferences().SetString("lpid", "someone");
    // Twelve seconds of failing writes give one report, not one per attempt. The value is not set
    // again later, so it must have been kept for the write that succeeds.
    Run(12);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("preferences.json")));
    FailWrites(false);
    Run(6);
    EXPECT_THAT(ReadFile(preferencesFile), HasSubstr("someone"));
}

TEST_F(IoTest, BytesThatAreNotUtf8DoNotKeepOtherPreferencesOffTheDisk) {
    // JSON text has to be UTF-8, and this value is not. Only the other key is checked after the
    // restart.
    GetPreferences().SetString("odd", "\xff\xfe");
    GetPreferences().SetInt("count", 2);
    Restart();
    EXPECT_EQ(GetPreferences().GetInt("count"), 2);
}

TEST_F(IoTest, DamagedPreferencesStartEmpty) {
    // Empty, cut short, a list instead of an object, not UTF-8, and a number too big for 32 bits.
    // The 4 in the text cut short must not be rescued: the default of 7 is expected.
    for (const char* damaged : {"", "{\"count\": 4", "[4]", "\xff\xfe", "{\"count\": 99999999999}"}) {
        Restart();
        WriteFileAtomically(preferencesFile, damaged);
        EXPECT_EQ(GetPreferences().GetInt("count", 7), 7) << damaged;
    }
}

TEST_F(IoTest, ADamagedStandInStateReadsAsNothingAndIsSetAside) {
    const std::filesystem::path file = dataFolder.Path() / "sdk" / "consent.json";
    ASSERT_TRUE(WriteStandInState("consent", Json::Object{{"asked", true}}));
    EXPECT_EQ(ReadStandInState("consent"), Json(Json::Object{{"asked", true}}));
    // Counts along with the names given to the files set aside, from .damaged-1 to .damaged-3,
    // each of which keeps the damaged bytes as they were.
    int aside = 0;
    for (const char* damaged : {"", "{\"asked\": ", "\xff\xfe"}) {
        WriteFileAtomically(file, damaged);
        EXPECT_TRUE(ReadStandInState("consent").IsNull()) << damaged;
        EXPECT_FALSE(std::filesystem::exists(file)) << damaged;
        EXPECT_EQ(ReadFile(file.string() + ".damaged-" + std::to_string(++aside)), damaged);
    }
    EXPECT_TRUE(ReadStandInState("consent").IsNull()) << "a missing state is no damage";
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged-4"));
}

TEST_F(IoTest, WhatAKilledWriteLeftIsRemovedAtTheNextStartAndNothingElse) {
    GetPreferences().SetInt("count", 5);
    Frames();
    const auto folder = dataFolder.Path();
    // A leftover is the file's own name, a dot, eight hex digits in either case and .tmp. The
    // others each miss by one thing: seven digits, a g, another file's name, no such ending, or
    // something after it.
    const char* leftovers[] = {"preferences.json.0a1b2c3d.tmp", "preferences.json.FFFFFFFF.tmp"};
    const char* others[] = {"preferences.json.0a1b2c3.tmp", "preferences.json.0a1b2c3g.tmp", "other.json.0a1b2c3d.tmp",
                            "preferences.json.damaged-1", "preferences.json.0a1b2c3d.tmp.old"};
    // The leftovers hold a count of 1, so reading 5 after the restart also shows that none of them
    // was taken for the real file.
    for (const char* name : leftovers) WriteFileAtomically(folder / name, "{\"count\": 1");
    for (const char* name : others) WriteFileAtomically(folder / name, "kept");
    Restart();
    EXPECT_EQ(GetPreferences().GetInt("count"), 5);
    for (const char* name : leftovers) EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    for (const char* name : others) EXPECT_EQ(ReadFile(folder / name), "kept") << name;
    // A folder that does not exist means nothing to remove, not an error.
    EXPECT_EQ(RemoveUnfinishedWrites(folder / "absent" / "file.json"), 0);
}

// A mistake in a literal throws here, instead of passing as empty bytes into a comparison.
std::string Hex(std::string_view digits) {
    return FromHex(digits).value();
}

TEST(CryptoTest, MatchesThePublishedVectors) {
    EXPECT_EQ(ToHex(Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ToHex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(ToHex(Pbkdf2(HashKind::Sha1, "password", "salt", 2, 20)), "ea600e44311f192490414fa62d3027f05da0c066");
    EXPECT_EQ(ToHex(Pbkdf2(HashKind::Sha256, "password", "salt", 1, 16)), "124217e283f1063619c71675210b3689");
    // Only the start is compared: the plain text fills one block of 16 bytes exactly, so padding
    // adds a second block that the known result does not cover.
    EXPECT_THAT(ToHex(EncryptAes256Cbc(Hex("6bc1bee22e409f96e93d7e117393172a"),
                                       Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4"),
                                       Hex("000102030405060708090a0b0c0d0e0f"))),
                testing::StartsWith("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));
}

TEST(CryptoTest, RijndaelMatchesAnIndependentImplementation) {
    // These 50 bytes are padded to 64, two blocks of 32. The IV is as long as a block, so it has
    // 32 bytes here where AES takes 16.
    const std::string plain = "A text that fills more than one block of 32 bytes.";
    const std::string key = "0123456789abcdefghijklmnopqrstuv", iv = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    const std::string cipher =
        Hex("8bb3e3cd21324875135fe4844a2735386dadd82a0862db8454831e96d3155a0b"
            "ea57b3e2c22c244aa8829cf05664d89343208b568fc76816f38372c5b331c2f9");
    EXPECT_EQ(EncryptRijndael256Cbc(plain, key, iv), cipher);
    EXPECT_EQ(DecryptRijndael256Cbc(cipher, key, iv), plain);
}

TEST(CryptoTest, CiphersPadEveryLengthAndRefuseDamagedBytes) {
    const std::string key(32, 'k'), otherKey(32, 'x');
    for (const auto& [encrypt, decrypt, iv] :
         {std::tuple(&EncryptAes256Cbc, &DecryptAes256Cbc, std::string(16, 'i')),
          std::tuple(&EncryptRijndael256Cbc, &DecryptRijndael256Cbc, std::string(32, 'i'))}) {
        // Nothing at all, and the lengths around 32, which is a block border for both ciphers. A
        // text that ends on the border still needs padding, or its end could not be told.
        for (const std::size_t size : {0, 1, 31, 32, 33}) {
            const std::string plain(size, 'p');
            EXPECT_EQ(decrypt(encrypt(plain, key, iv), key, iv), plain);
        }
        const std::string cipher = encrypt("secret", key, iv);
        EXPECT_THROW(decrypt(cipher, otherKey, iv), CryptoError);
        // One byte less is no whole number of blocks. The empty input below is refused as well,
        // since even an empty text encrypts to a full block.
        EXPECT_THROW(decrypt(cipher.substr(1), key, iv), CryptoError);
        EXPECT_THROW(decrypt("", key, iv), CryptoError);
        EXPECT_THROW(encrypt("secret", "short key", iv), CryptoError);
    }
}

TEST(EncodingTest, Base64AndHexAreReadStrictly) {
    // One, two and three bytes end in two, one and no padding signs. The last pair needs + and /,
    // the two signs in which Base64 alphabets differ.
    for (const auto& [bytes, text] : {std::pair("", ""), {"f", "Zg=="}, {"fo", "Zm8="}, {"\xfb\xff\xfe", "+//+"}}) {
        EXPECT_EQ(ToBase64(bytes), text);
        EXPECT_EQ(FromBase64(text), bytes);
    }
    // Line breaks and spaces are skipped in Base64, but missing padding or text after it is
    // refused. Hex takes no space or sign, though a number parser might accept " 1" or "-1".
    EXPECT_EQ(FromBase64(" Zm\r\n8=\n"), "fo");
    for (const char* text : {"Zg", "Zg==Zg==", "Z===", "====", "{\"\"}"}) EXPECT_FALSE(FromBase64(text)) << text;
    for (const char* text : {"a", "0g", "-1", " 1"}) EXPECT_FALSE(FromHex(text)) << text;
}

TEST(EncodingTest, InflateReadsRawStreamsUpToItsBound) {
    EXPECT_EQ(Inflate(Hex("4b4c4a0600")), "abc");
    const std::string plain(100'000, 'a'), stream = Deflate(plain);
    EXPECT_LT(stream.size(), 200u);
    // The bound is inclusive: 100,000 bytes fit a bound of 100,000, and one less gives nothing at
    // all rather than a shortened text.
    EXPECT_EQ(Inflate(stream, plain.size()), plain);
    EXPECT_FALSE(Inflate(stream, plain.size() - 1));
    EXPECT_FALSE(Inflate(stream.substr(0, stream.size() / 2)));
    EXPECT_FALSE(Inflate(""));
}

TEST(EncodingTest, PngKeepsEveryPixelAndRefusesDamage) {
    // Four bytes for each of 97 by 61 pixels, 23,668 in all. Unequal sides would show up a mix of
    // width and height.
    const std::string noise = SecureRandomBytes(4 * 97 * 61);
    const Bitmap bitmap{97, 61, {noise.begin(), noise.end()}};
    const std::string png = EncodePng(bitmap);
    EXPECT_TRUE(DecodePng(png) == bitmap);
    EXPECT_FALSE(DecodePng(png.substr(0, png.size() / 2)));
    EXPECT_FALSE(DecodePng("<html>Not found</html>"));
    // This image is whole and still refused: 9000 pixels are too wide, however little data they
    // hold.
    EXPECT_FALSE(DecodePng(EncodePng({9000, 1, std::vector<std::uint8_t>(4 * 9000)})));
}

}  // namespace
}  // namespace Norvane::Testing
