#include "kernel/settings/secrets.h"

#include "kernel/security/string_cipher.h"
#include "platform/io/crypto.h"
#include "platform/io/files.h"

namespace Norvane::Core {
namespace {

Secrets RandomSecrets() {
    Secrets secrets{.savePassword = SecureRandomLettersAndDigits(20),
                    .saveSalt = ToHex(SecureRandomBytes(9)),
                    .passPhrase = SecureRandomLettersAndDigits(20)};
    secrets.serverHash = StringCipher::Encrypt(ToHex(SecureRandomBytes(16)), secrets.passPhrase);
    return secrets;
}

/// The parser's own messages quote the text, so they are not passed on.
std::optional<Secrets> ParseSecrets(std::string_view text) {
    const std::optional<Json> json = Json::TryParse(text);
    if (!json) return std::nullopt;
    Secrets secrets;
    const FieldList fields = FieldList::Of(secrets);
    for (const FieldList::Field& field : fields.All()) {
        const Json& value = (*json)[field.name];
        if (!value.IsString()) return std::nullopt;
        *fields.Find<std::string>(field.name) = value.AsString();
    }
    return secrets;
}

struct LoadedSecrets {
    explicit LoadedSecrets(Runtime& runtime) : secrets(Secrets::LoadOrCreate(runtime.DataFolder())) {}
    Secrets secrets;
};

}  // namespace

Secrets Secrets::LoadOrCreate(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / "secrets.json";
    // When the game and its server start together, both go on with what the first of them wrote.
    if (!TryReadFile(file)) {
        try {
            CreateFileAtomically(file, ToJson(RandomSecrets()).Dump(2) + "\n", FileAccess::OwnerOnly);
        } catch (const FileError&) {
            // The other one may have put its file in place, and taken away what this one had begun.
            if (!TryReadFile(file)) throw;
        }
    }
    const std::optional<Secrets> secrets = ParseSecrets(ReadFile(file));
    if (!secrets) throw FileError(file.string() + " is damaged");
    RemoveUnfinishedWrites(file);
    return *secrets;
}

void Secrets::Fields(FieldList& field) {
    field("savePassword", savePassword);
    field("saveSalt", saveSalt);
    field("passPhrase", passPhrase);
    field("serverHash", serverHash);
}

std::string Secrets::SigningSecret() const {
    return serverHash.empty() ? "" : StringCipher::Decrypt(serverHash, passPhrase);
}

const Secrets& GetSecrets() {
    return GetModule<LoadedSecrets>().secrets;
}

}  // namespace Norvane::Core
