/*
 * Packs and unpacks raw DEFLATE data with zlib, and computes CRC-32. Both directions set up a
 * z_stream over the caller's bytes, which must stay alive during the call, and leave its release
 * to a StreamGuard. Deflate works in one step, Inflate block by block.
 */
#include "platform/io/compression.h"

#define ZLIB_CONST
#include <zlib.h>

#include <memory>
#include <stdexcept>
#include <utility>

namespace Norvane::Engine {
namespace {

/// A negative window size asks zlib for a stream without a header.
constexpr int kRawWindowBits = -15;
constexpr int kMemoryLevel = 8;

using StreamGuard = std::unique_ptr<z_stream, int (*)(z_stream*)>;

// The fields not named here become null, which makes zlib use its own allocator. Call it before
// the init function: zlib's state then points back at the stream, which may not move any more.
z_stream StreamOver(std::string_view input) {
    if (!std::in_range<uInt>(input.size())) throw std::length_error("too many bytes for one DEFLATE stream");
    return {.next_in = reinterpret_cast<const Bytef*>(input.data()), .avail_in = static_cast<uInt>(input.size())};
}

}  // namespace

std::string Deflate(std::string_view bytes, int level) {
    z_stream stream = StreamOver(bytes);
    if (deflateInit2(&stream, level, Z_DEFLATED, kRawWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::invalid_argument("no such compression level");
    const StreamGuard guard(&stream, &deflateEnd);
    // The bound depends on the level, so it is asked for after the init; with that much room a
    // single Z_FINISH call completes the stream.
    std::string output(deflateBound(&stream, bytes.size()), '\0');
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = static_cast<uInt>(output.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("compression failed");
    output.resize(stream.total_out);
    return output;
}

std::optional<std::string> Inflate(std::string_view input, std::size_t largestSize) {
    z_stream stream = StreamOver(input);
    if (inflateInit2(&stream, kRawWindowBits) != Z_OK) throw std::bad_alloc();
    const StreamGuard guard(&stream, &inflateEnd);
    std::string output;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        char block[16384];
        stream.next_out = reinterpret_cast<Bytef*>(block);
        stream.avail_out = sizeof block;
        status = inflate(&stream, Z_NO_FLUSH);
        // Input that ends early makes zlib report Z_BUF_ERROR, which lands here too. The size is
        // checked before the block is appended, so the output never grows past largestSize.
        if ((status != Z_OK && status != Z_STREAM_END) || stream.total_out > largestSize) return std::nullopt;
        output.append(block, sizeof block - stream.avail_out);
    }
    return output;
}

std::uint32_t Crc32(std::string_view bytes) {
    return static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

}  // namespace Norvane::Engine
