#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Norvane::Engine {

/// A raw DEFLATE stream, without header or checksum.
std::string Deflate(std::string_view bytes, int level = 9);
/// Nothing for a damaged or unfinished stream, or one that would give more than `largestSize` bytes.
std::optional<std::string> Inflate(std::string_view stream, std::size_t largestSize = 64 << 20);
/// The checksum that zip and PNG use.
std::uint32_t Crc32(std::string_view bytes);

}  // namespace Norvane::Engine
