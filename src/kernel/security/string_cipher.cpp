/*
 * Encrypts and decrypts text under a pass phrase. `Encrypt` draws a new salt and IV for each call
 * and puts them before the enciphered bytes; `Decrypt` cuts the decoded bytes at the same offsets,
 * so the two must change together.
 */
#include "kernel/security/string_cipher.h"

#include "platform/io/crypto.h"

namespace Norvane::Core {

namespace {

/// Of the key, the salt and the IV alike.
constexpr std::size_t kBytes = StringCipher::kKeySize / 8;

std::string DeriveKey(std::string_view passPhrase, std::string_view salt) {
    return Pbkdf2(HashKind::Sha1, passPhrase, salt, StringCipher::kDerivationIterations, kBytes);
}

}  // namespace

std::string StringCipher::Encrypt(std::string_view plainText, std::string_view passPhrase) {
    const std::string salt = Generate256BitsOfRandomEntropy(), iv = Generate256BitsOfRandomEntropy();
    return ToBase64(salt + iv + EncryptRijndael256Cbc(plainText, DeriveKey(passPhrase, salt), iv));
}

std::string StringCipher::Decrypt(std::string_view cipherText, std::string_view passPhrase) {
    const auto decoded = FromBase64(cipherText);
    // `kBytes` is 256 / 8 = 32, so salt and IV fill the first 64 bytes and at least one more must
    // follow.
    if (!decoded || decoded->size() <= 2 * kBytes) throw CryptoError("the enciphered text is damaged");
    const std::string_view bytes = *decoded;
    return DecryptRijndael256Cbc(bytes.substr(2 * kBytes), DeriveKey(passPhrase, bytes.substr(0, kBytes)),
                                 bytes.substr(kBytes, kBytes));
}

std::string StringCipher::Generate256BitsOfRandomEntropy() {
    return SecureRandomBytes(kBytes);
}

}  // namespace Norvane::Core
