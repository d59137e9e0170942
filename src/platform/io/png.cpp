/*
 * Converts between PNG bytes in memory and tightly packed RGBA pixels by way of SDL surfaces.
 * Decoding checks the size in the header, lets SDL_image decode, converts the result to RGBA and
 * copies it out; encoding wraps the caller's pixels in a surface and writes to a buffer allocated
 * beforehand. Smart pointers release surfaces and streams on every way out, exceptions included.
 */
#include "platform/io/png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>

namespace Norvane::Engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

constexpr std::size_t kBytesPerPixel = 4;

/// Reads the size from the header, before the decoder allocates for it.
bool IsPngOfModestSize(std::string_view bytes) {
    // The 8-byte signature, the header chunk's length of 13 ('\r') and its name. The explicit 16
    // is needed because the literal contains zero bytes.
    constexpr std::string_view kLead("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    constexpr std::uint32_t kLongestSide = 8192;
    std::uint32_t sides[2];
    if (!bytes.starts_with(kLead) || bytes.size() < kLead.size() + sizeof sides) return false;
    std::memcpy(sides, bytes.data() + kLead.size(), sizeof sides);
    return SDL_SwapBE32(sides[0]) <= kLongestSide && SDL_SwapBE32(sides[1]) <= kLongestSide;
}

}  // namespace

std::optional<Bitmap> DecodePng(std::string_view bytes) {
    if (!IsPngOfModestSize(bytes) || !std::in_range<int>(bytes.size())) return std::nullopt;
    const Stream stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), &SDL_RWclose);
    const Surface decoded(IMG_LoadPNG_RW(stream.get()), &SDL_FreeSurface);
    if (!decoded) return std::nullopt;
    const Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    if (!rgba) return std::nullopt;

    Bitmap bitmap{rgba->w, rgba->h};
    for (int y = 0; y < rgba->h; ++y) {
        // SDL may pad rows, so each starts a whole pitch after the last, and only the pixels
        // themselves are copied.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        bitmap.pixels.insert(bitmap.pixels.end(), row, row + kBytesPerPixel * rgba->w);
    }
    return bitmap;
}

std::string EncodePng(const Bitmap& bitmap) {
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.pixels.size() != kBytesPerPixel * bitmap.width * bitmap.height)
        throw std::invalid_argument("the pixels do not match the picture's size");
    // The surface borrows the bitmap's memory without copying it, so the bitmap must outlive it.
    const Surface surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bitmap.pixels.data()), bitmap.width, bitmap.height,
                                           32, kBytesPerPixel * bitmap.width, SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    // Room for pixels that do not compress at all, with a filter byte a row and the chunks around them.
    std::string bytes(bitmap.pixels.size() * 9 / 8 + bitmap.height + 1024, '\0');
    const Stream stream(SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size())), &SDL_RWclose);
    // The 0 leaves the stream open: its position is still needed, and `stream` closes it.
    if (!surface || !stream || IMG_SavePNG_RW(surface.get(), stream.get(), 0) != 0)
        throw std::runtime_error(SDL_GetError());
    // The stream's position is the length written; the spare room is cut off.
    bytes.resize(SDL_RWtell(stream.get()));
    return bytes;
}

}  // namespace Norvane::Engine
