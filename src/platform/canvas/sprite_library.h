#pragma once

#include "platform/canvas/sprite.h"

namespace Norvane::Engine {

/// RGBA with straight alpha, the top row first.
struct Raster {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    /// How much of it the picture covers, from the top left; a scaled picture need not end on a whole pixel.
    Vec2 used{0};
};

/// The module behind `FindSprite`.
class SpriteLibrary {
public:
    std::shared_ptr<Sprite> Find(std::string_view name);
    std::shared_ptr<Sprite> AddPng(std::string name, std::string bytes);
    /// With this many pixels to a unit; a PNG comes as it is. Throws `ContentError`.
    static Raster Rasterize(const Sprite& sprite, float scale);

private:
    const std::string* Locate(const std::string& key);
    static std::shared_ptr<Sprite> Load(const std::string& path);

    std::unordered_map<std::string, std::string> _paths;  // by lower-case path and by lower-case bare name
    std::unordered_set<std::string> _missing;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> _sprites;  // by path
    std::vector<std::shared_ptr<Sprite>> _downloaded;
};

}  // namespace Norvane::Engine
