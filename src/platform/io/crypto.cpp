/*
 * Wraps OpenSSL for digests, key derivation, AES-256-CBC and random bytes, and converts bytes to
 * and from hex and Base64. No state is kept between calls. A digest, cipher, derivation or random
 * call that fails throws CryptoError, while the decoders give nothing for malformed text. Lengths
 * meant for OpenSSL's int parameters pass through SizeOf first.
 */
#include "platform/io/crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <memory>

namespace Norvane::Engine {
namespace {

constexpr std::string_view kBase64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

const unsigned char* Bytes(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

// A non-const std::string picks this overload and can be written to; views and const strings get
// the read-only one.
unsigned char* Bytes(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

// The limit of 2^30 bytes also leaves room for results that grow: Base64 of that many bytes has
// 1,431,655,768 digits, which still fits an int.
int SizeOf(std::string_view bytes) {
    if (bytes.size() > 1 << 30) throw CryptoError("too many bytes");
    return static_cast<int>(bytes.size());
}

std::string Digest(const EVP_MD* hash, std::string_view bytes) {
    std::string digest(EVP_MD_get_size(hash), '\0');
    if (!EVP_Digest(bytes.data(), bytes.size(), Bytes(digest), nullptr, hash, nullptr))
        throw CryptoError("the digest is not available");
    return digest;
}

std::string RunAes256Cbc(bool encrypts, std::string_view input, std::string_view key, std::string_view iv) {
    constexpr std::size_t kBlockSize = 16;
    // OpenSSL gets bare pointers and reads 32 and 16 bytes from them whatever the strings hold, so
    // the sizes must be checked before the call.
    if (key.size() != 32 || iv.size() != kBlockSize) throw CryptoError("the key or the IV has the wrong size");
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  &EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so one spare block is enough: 16 plain bytes become 32 cipher
    // bytes, 15 become 16.
    std::string output(input.size() + kBlockSize, '\0');
    int size = 0, tailSize = 0;
    if (!context || !EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, Bytes(key), Bytes(iv), encrypts) ||
        !EVP_CipherUpdate(context.get(), Bytes(output), &size, Bytes(input), SizeOf(input)) ||
        !EVP_CipherFinal_ex(context.get(), Bytes(output) + size, &tailSize)) {
        throw CryptoError("the cipher bytes are damaged, or the key is wrong");
    }
    // The update and the final call each report their own share; decrypting yields less than the
    // buffer holds, because the padding is dropped.
    output.resize(size + tailSize);
    return output;
}

}  // namespace

std::string ToHex(std::string_view bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : bytes) text.append({kDigits[byte >> 4], kDigits[byte & 15]});
    return text;
}

std::optional<std::string> FromHex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (const char* pair = text.data(); pair != text.data() + text.size(); pair += 2) {
        unsigned char byte = 0;
        // Both characters must be consumed: "4g" stops at the g and "0x" at the x, so each gives
        // nothing.
        if (std::from_chars(pair, pair + 2, byte, 16).ptr != pair + 2) return std::nullopt;
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

std::string ToBase64(std::string_view bytes) {
    // Every 3 bytes begun take 4 digits, and EVP_EncodeBlock also writes a closing NUL: 4 bytes
    // need 8 digits and 1 more. The resize then drops the NUL.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Bytes(text), Bytes(bytes), SizeOf(bytes)));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    // For "TQ==" the padding is 2, so the 3 decoded bytes are cut to 1. In "A===" the first =
    // stands at index 1, before the last two places, and the text is refused.
    const std::size_t padding = digits.ends_with("==") ? 2 : digits.ends_with('=');
    // OpenSSL takes misplaced padding for zero bits, and counts padding as bytes.
    if (digits.size() % 4 != 0 || digits.find_first_not_of(kBase64Digits) < digits.size() - padding)
        return std::nullopt;
    std::string bytes(digits.size() / 4 * 3, '\0');
    if (EVP_DecodeBlock(Bytes(bytes), Bytes(digits), SizeOf(digits)) < 0) return std::nullopt;
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string Md5(std::string_view bytes) {
    return Digest(EVP_md5(), bytes);
}

std::string Sha256(std::string_view bytes) {
    return Digest(EVP_sha256(), bytes);
}

std::string Pbkdf2(HashKind hash, std::string_view password, std::string_view salt, int iterations, std::size_t size) {
    std::string key(size, '\0');
    // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage): the size goes with it
    if (!PKCS5_PBKDF2_HMAC(password.data(), SizeOf(password), Bytes(salt), SizeOf(salt), iterations,
                           hash == HashKind::Sha1 ? EVP_sha1() : EVP_sha256(), SizeOf(key), Bytes(key))) {
        throw CryptoError("no key can be derived with these parameters");
    }
    return key;
}

std::string EncryptAes256Cbc(std::string_view plain, std::string_view key, std::string_view iv) {
    return RunAes256Cbc(true, plain, key, iv);
}

std::string DecryptAes256Cbc(std::string_view cipher, std::string_view key, std::string_view iv) {
    return RunAes256Cbc(false, cipher, key, iv);
}

std::string SecureRandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    // RAND_bytes reports failure as 0 or as a negative number, so only 1 counts as success.
    if (RAND_bytes(Bytes(bytes), SizeOf(bytes)) != 1) throw CryptoError("the system has no random numbers to give");
    return bytes;
}

std::string SecureRandomLettersAndDigits(std::size_t count) {
    std::string text;
    while (text.size() < count) {
        // Asks for just the characters still missing, so the text cannot grow past count; the
        // outer loop makes up for the ones dropped below.
        for (const unsigned char byte : SecureRandomBytes(count - text.size())) {
            // 256 is a multiple of the 64 digits, so the remainder favours none of them. Skipping
            // + and / keeps the other 62 equally likely.
            const char digit = kBase64Digits[byte % kBase64Digits.size()];
            if (digit != '+' && digit != '/') text += digit;
        }
    }
    return text;
}

bool EqualInConstantTime(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp reads the same number of bytes from both sides, so the sizes must match first.
    // Texts of different sizes return at once.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace Norvane::Engine
