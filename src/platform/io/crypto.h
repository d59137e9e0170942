// Digests, ciphers and byte encodings. Bytes travel as std::string. Any thread may call these.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Norvane::Engine {

/// A key or IV of the wrong size, or cipher bytes that are cut short or badly padded (as under a wrong key).
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Lower case.
std::string ToHex(std::string_view bytes);
std::optional<std::string> FromHex(std::string_view text);
/// The standard alphabet, padded, on one line.
std::string ToBase64(std::string_view bytes);
/// White space is skipped; nothing for any other text that is not padded Base64.
std::optional<std::string> FromBase64(std::string_view text);

// The raw digests: `ToHex(Md5(text))` is the usual text.
std::string Md5(std::string_view bytes);
std::string Sha256(std::string_view bytes);

enum class HashKind { Sha1, Sha256 };
/// `size` bytes by PBKDF2 with the HMAC of that hash.
std::string Pbkdf2(HashKind hash, std::string_view password, std::string_view salt, int iterations, std::size_t size);

// CBC mode with PKCS#7 padding and a key of 32 bytes. They throw `CryptoError`.
/// The IV has 16 bytes.
std::string EncryptAes256Cbc(std::string_view plain, std::string_view key, std::string_view iv);
std::string DecryptAes256Cbc(std::string_view cipher, std::string_view key, std::string_view iv);
/// Rijndael with a block, and so an IV, of 32 bytes.
std::string EncryptRijndael256Cbc(std::string_view plain, std::string_view key, std::string_view iv);
std::string DecryptRijndael256Cbc(std::string_view cipher, std::string_view key, std::string_view iv);

std::string SecureRandomBytes(std::size_t count);
std::string SecureRandomLettersAndDigits(std::size_t count);
/// Takes the same time wherever two texts of one length differ.
bool EqualInConstantTime(std::string_view a, std::string_view b);

}  // namespace Norvane::Engine
