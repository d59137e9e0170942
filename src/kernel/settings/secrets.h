#pragma once

#include "platform/engine.h"

namespace Norvane::Core {

/// The data folder's secrets.json, which the game and its local server share. Never log any of it.
struct Secrets {
    /// Fills a missing file with random values. Throws `FileError` for one that is damaged or cannot be made: new
    /// values in its place would make the save unreadable.
    static Secrets LoadOrCreate(const std::filesystem::path& dataFolder);

    void Fields(FieldList& field);
    /// The clear text of `serverHash`; empty when that is.
    std::string SigningSecret() const;

    std::string savePassword;
    /// Hexadecimal digits.
    std::string saveSalt;
    std::string passPhrase;
    /// The signing secret, enciphered by `StringCipher` under `passPhrase`.
    std::string serverHash;
};

/// Those of the current runtime's data folder, read at first use.
const Secrets& GetSecrets();

/// What the server client deciphers its signing secret with.
struct SecurityInternalSettings {
    /// The pass phrase: the current secrets' `passPhrase`, delivered with the enciphered secret, never built in.
    static const std::string& Key() { return GetSecrets().passPhrase; }
};

}  // namespace Norvane::Core
