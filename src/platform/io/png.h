#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Norvane::Engine {

/// Red, green, blue and straight alpha, a byte each, the top row first.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;

    bool operator==(const Bitmap&) const = default;
};

/// Nothing for bytes that are no PNG, or for a picture of more than 8192 pixels a side.
std::optional<Bitmap> DecodePng(std::string_view bytes);
/// Throws `std::invalid_argument` when the pixels do not match the size.
std::string EncodePng(const Bitmap& bitmap);

}  // namespace Norvane::Engine
