// Rijndael with a 256-bit block and key. OpenSSL has only the 128-bit block of AES.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "platform/io/crypto.h"

namespace Norvane::Engine {
namespace {

constexpr int kColumns = 8;
constexpr int kRounds = 14;
constexpr std::size_t kBlockSize = 4 * kColumns;
// How many columns each row is rotated by. These belong to the 256-bit block; AES, with its
// 128-bit block, uses 0, 1, 2, 3.
constexpr std::array kRowShifts{0, 1, 3, 4};

using Byte = std::uint8_t;
/// Column by column.
using Block = std::array<Byte, kBlockSize>;
using Table = std::array<Byte, 256>;
using Coefficients = std::array<Byte, 4>;

/// In the field of 256 elements.
constexpr Byte Multiply(Byte a, Byte b) {
    Byte product = 0;
    for (; b != 0; b >>= 1) {
        if (b & 1) product ^= a;
        // Doubles `a`; a bit pushed out of the byte is folded back in as 0x1b, so 0x80 times 2 is
        // 0x1b.
        a = static_cast<Byte>((a << 1) ^ (a & 0x80 ? 0x1b : 0));
    }
    return product;
}

// `value` runs through the powers of 3, which reach all 255 non-zero elements, while `inverse`
// runs through those of 3's inverse, so their product stays 1. Each entry is the inverse xored
// with four rotations of itself and the offset: for 1 that is 0x1f ^ 0x63 = 0x7c. Zero has no
// inverse and keeps the bare offset from the initialiser.
constexpr Table kSubstitution = [] {
    constexpr Byte kGenerator = 3, kGeneratorInverse = 0xf6, kOffset = 0x63;
    Table table{kOffset};
    Byte value = 1, inverse = 1;
    do {
        table[value] = kOffset;
        for (int turn = 0; turn < 5; ++turn) table[value] ^= std::rotl(inverse, turn);
        value = Multiply(value, kGenerator);
        inverse = Multiply(inverse, kGeneratorInverse);
    } while (value != 1);
    return table;
}();

constexpr Table kInverseSubstitution = [] {
    Table table{};
    for (int value = 0; value < 256; ++value) table[kSubstitution[value]] = static_cast<Byte>(value);
    return table;
}();

// Needs a whole block from `offset` on; with fewer bytes the rest of the result would stay
// uninitialised. Callers check or pad the sizes first.
Block BlockAt(std::string_view bytes, std::size_t offset = 0) {
    Block block;
    std::ranges::copy(bytes.substr(offset, kBlockSize), block.begin());
    return block;
}

Block Xor(Block block, const Block& other) {
    for (std::size_t i = 0; i < kBlockSize; ++i) block[i] ^= other[i];
    return block;
}

/// `direction` is 1 to encipher and -1 to decipher.
Block SubstituteAndShiftRows(const Block& block, const Table& table, int direction) {
    Block shifted;
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < 4; ++row) {
            // Adding `kColumns` keeps the dividend from going negative: deciphering column 0 of
            // row 2 reads column (0 + 8 - 3) % 8 = 5.
            const int source = (column + kColumns + direction * kRowShifts[row]) % kColumns;
            shifted[4 * column + row] = table[block[4 * source + row]];
        }
    }
    return shifted;
}

// Multiplies each column by a matrix whose rows are rotations of `coefficients`. With {2, 3, 1, 1}
// the top byte becomes 2*b0 ^ 3*b1 ^ b2 ^ b3; {14, 11, 13, 9} undoes it.
Block MixColumns(const Block& block, const Coefficients& coefficients) {
    Block mixed{};
    for (std::size_t top = 0; top < kBlockSize; top += 4) {
        for (int row = 0; row < 4; ++row) {
            for (int i = 0; i < 4; ++i) mixed[top + row] ^= Multiply(block[top + (row + i) % 4], coefficients[i]);
        }
    }
    return mixed;
}

class Rijndael256 {
public:
    // Expands the key into one round key more than there are rounds, the first being the key
    // itself. The IV is only checked here, which lets the CBC functions cut a block from it
    // afterwards.
    Rijndael256(std::string_view key, std::string_view iv) {
        if (key.size() != kBlockSize || iv.size() != kBlockSize)
            throw CryptoError("the key or the IV has the wrong size");
        _roundKeys[0] = BlockAt(key);
        Byte roundConstant = 1;
        for (int round = 1; round <= kRounds; ++round) {
            _roundKeys[round] = NextRoundKey(_roundKeys[round - 1], roundConstant);
            roundConstant = Multiply(roundConstant, 2);
        }
    }

    Block Encrypt(Block block) const {
        block = Xor(block, _roundKeys[0]);
        for (int round = 1; round <= kRounds; ++round) {
            block = SubstituteAndShiftRows(block, kSubstitution, 1);
            if (round < kRounds) block = MixColumns(block, {2, 3, 1, 1});
            block = Xor(block, _roundKeys[round]);
        }
        return block;
    }

    // Runs the steps of `Encrypt` backwards. The last round there mixes no columns, so the first
    // one here must not either.
    Block Decrypt(Block block) const {
        for (int round = kRounds; round >= 1; --round) {
            block = Xor(block, _roundKeys[round]);
            if (round < kRounds) block = MixColumns(block, {14, 11, 13, 9});
            block = SubstituteAndShiftRows(block, kInverseSubstitution, -1);
        }
        return Xor(block, _roundKeys[0]);
    }

private:
    static Block NextRoundKey(Block key, Byte roundConstant) {
        for (int row = 0; row < 4; ++row) key[row] ^= kSubstitution[key[kBlockSize - 4 + (row + 1) % 4]];
        key[0] ^= roundConstant;
        // Works in place, so each column takes in the already updated one before it. Column 4,
        // bytes 16 to 19, passes through the substitution once more, as the schedule for 256-bit
        // keys demands.
        for (std::size_t i = 4; i < kBlockSize; ++i) key[i] ^= i / 4 == 4 ? kSubstitution[key[i - 4]] : key[i - 4];
        return key;
    }

    std::array<Block, kRounds + 1> _roundKeys;
};

}  // namespace

std::string EncryptRijndael256Cbc(std::string_view plain, std::string_view key, std::string_view iv) {
    const Rijndael256 rijndael(key, iv);
    // Between 1 and 32, never 0: 30 bytes get two bytes of value 2, and 32 bytes get a whole
    // further block. The padding can thus always be recognised and removed.
    const std::size_t padding = kBlockSize - plain.size() % kBlockSize;
    std::string bytes = std::string(plain).append(padding, static_cast<char>(padding));
    Block chain = BlockAt(iv);
    for (std::size_t offset = 0; offset < bytes.size(); offset += kBlockSize) {
        chain = rijndael.Encrypt(Xor(BlockAt(bytes, offset), chain));
        std::ranges::copy(chain, &bytes[offset]);
    }
    return bytes;
}

std::string DecryptRijndael256Cbc(std::string_view cipher, std::string_view key, std::string_view iv) {
    const Rijndael256 rijndael(key, iv);
    if (cipher.empty() || cipher.size() % kBlockSize != 0) throw CryptoError("the cipher bytes are cut short");
    std::string plain(cipher.size(), '\0');
    Block chain = BlockAt(iv);
    for (std::size_t offset = 0; offset < cipher.size(); offset += kBlockSize) {
        const Block block = BlockAt(cipher, offset);
        std::ranges::copy(Xor(rijndael.Decrypt(block), chain), &plain[offset]);
        // The next block was chained to this cipher block, not to its plain text.
        chain = block;
    }
    // The cast keeps bytes above 127 from turning into huge sizes where `char` is signed.
    const std::size_t padding = static_cast<Byte>(plain.back());
    if (padding == 0 || padding > kBlockSize || !plain.ends_with(std::string(padding, plain.back())))
        throw CryptoError("the cipher bytes are damaged, or the key is wrong");
    plain.resize(plain.size() - padding);
    return plain;
}

}  // namespace Norvane::Engine
