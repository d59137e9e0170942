#pragma once

#include "platform/engine.h"

namespace Norvane::Core {

/// Enciphers a text under a pass phrase: Base64 of salt, IV and the text in Rijndael-256 CBC, keyed by PBKDF2.
struct StringCipher {
    static constexpr int kKeySize = 256;
    static constexpr int kDerivationIterations = 1000;

    static std::string Encrypt(std::string_view plainText, std::string_view passPhrase);
    /// Throws when the text is damaged or the pass phrase is wrong.
    static std::string Decrypt(std::string_view cipherText, std::string_view passPhrase);
    static std::string Generate256BitsOfRandomEntropy();
};

}  // namespace Norvane::Core
