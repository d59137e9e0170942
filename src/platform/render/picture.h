#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/math.h"

namespace Norvane::Engine {

/// RGBA pixels, the top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;

    Color At(int x, int y) const;
    /// Throws `GraphicsError`.
    void SavePng(const std::filesystem::path& file) const;
};

}  // namespace Norvane::Engine
