/*
 * Finds pictures by name, learns their natural size and turns them into pixels. `Find` resolves a
 * name to a path through `Locate`, then returns the sprite cached for that path or has `Load` make
 * one. Loading reads only sizes and borders, though a PNG has to be decoded for that; `Rasterize`
 * produces pixels at a given scale. Downloaded pictures are kept in a list of their own and carry
 * their bytes with them.
 */
#include "platform/canvas/sprite.h"

#include <SDL_image.h>

#include <sstream>

#include "platform/canvas/sprite_library.h"
#include "platform/render/model.h"

namespace Norvane::Engine {
namespace {

constexpr std::string_view kFolder = "sprites/", kModelPrefix = "model:", kTexturePrefix = "texture:";

std::string_view WithoutExtension(std::string_view path) {
    return path.ends_with(".svg") || path.ends_with(".png") ? path.substr(0, path.size() - 4) : path;
}

std::string_view BareName(std::string_view path) {
    // Without a slash, `rfind` gives `npos`, and adding one wraps to 0, so the whole path is kept.
    return WithoutExtension(path.substr(path.rfind('/') + 1));
}

std::string KeyOf(std::string_view name) {
    std::string key(name);
    // Lowering comes first so that the folder and the extension are recognised in any case:
    // "Sprites/Icons/Coin.PNG" becomes "icons/coin". The cast matters because `tolower` is
    // undefined for negative values.
    for (char& letter : key) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    if (key.starts_with(kFolder)) key.erase(0, kFolder.size());
    return std::string(WithoutExtension(key));
}

/// The numbers in an attribute of the <svg> tag.
std::vector<float> SvgAttribute(std::string_view svg, std::string_view name) {
    const std::size_t start = svg.find("<svg");
    if (start == svg.npos) return {};
    std::string tag(svg.substr(start, svg.find('>', start) - start));
    // Line breaks become spaces for the search below, and commas so that "0,0,24,24" reads as four
    // numbers.
    std::ranges::replace_if(tag, [](char c) { return c == '\n' || c == '\t' || c == ','; }, ' ');
    // The leading space keeps "width" from matching inside "stroke-width".
    const std::size_t at = tag.find(fmt::format(" {}=", name));
    if (at == tag.npos) return {};
    // Skips the space, the equals sign and the opening quote; reading then ends at the closing
    // one.
    std::istringstream text(tag.substr(std::min(at + name.size() + 3, tag.size())));
    // The decimal point must be read as such whatever the program's locale.
    text.imbue(std::locale::classic());
    std::vector<float> numbers;
    for (float number; text >> number;) numbers.push_back(number);
    return numbers;
}

Raster Decode(const std::string& path, const std::string& bytes, const std::function<SDL_Surface*(SDL_RWops*)>& load) {
    using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    // The stream reads `bytes` in place, so they must outlive the loading.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const Surface loaded(stream ? load(stream) : nullptr, SDL_FreeSurface);
    if (stream) SDL_RWclose(stream);
    // One known layout of four bytes, in the order red, green, blue, alpha, whatever the file
    // held.
    const Surface rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr,
                       SDL_FreeSurface);
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) {
        throw ContentError(fmt::format("{}: the picture cannot be read: {}", path, SDL_GetError()));
    }
    Raster raster{rgba->w, rgba->h, {}, {rgba->w, rgba->h}};
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        // Copied row by row, because a surface's rows may be padded beyond four bytes a pixel.
        raster.pixels.insert(raster.pixels.end(), row, row + rgba->w * 4);
    }
    return raster;
}

}  // namespace

const std::string* SpriteLibrary::Locate(const std::string& key) {
    // An unknown key has the folder listed again, which finds pictures added since, but only once,
    // as `_missing` remembers it.
    if (!_paths.contains(key) && _missing.insert(key).second) {
        for (const std::string& path : GetContent().List("sprites")) {
            if (WithoutExtension(path).size() == path.size()) continue;
            _paths[KeyOf(path)] = path;
            // "icons/coin" can also be found as "coin", unless that key is taken. The assignment
            // above lets a picture's full key win over another's bare name.
            _paths.try_emplace(KeyOf(BareName(path)), path);
        }
    }
    const auto found = _paths.find(key);
    return found == _paths.end() ? nullptr : &found->second;
}

std::shared_ptr<Sprite> SpriteLibrary::Find(std::string_view name) {
    std::string path(name);
    if (!name.starts_with(kModelPrefix) && !name.starts_with(kTexturePrefix)) {
        const std::string* located = Locate(KeyOf(name));
        if (!located) return nullptr;
        path = *located;
    }
    // Keyed by path, so different spellings of a name share one sprite.
    if (const auto found = _sprites.find(path); found != _sprites.end()) return found->second;
    if (name.starts_with(kModelPrefix) && !ModelExists(name.substr(kModelPrefix.size()))) return nullptr;
    return _sprites.emplace(path, Load(path)).first->second;
}

std::shared_ptr<Sprite> SpriteLibrary::AddPng(std::string name, std::string bytes) {
    for (const auto& known : _downloaded) {
        // The same name with other bytes is a different picture and gets its own sprite.
        if (known->_name == name && known->_bytes == bytes) return known;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->_source = Sprite::Source::Png;
    // Decoded before anything is stored, so an unreadable picture throws and leaves no entry. The
    // name and the bytes are moved only after this use.
    sprite->_size = Decode(name, bytes, IMG_LoadPNG_RW).used;
    sprite->_name = sprite->_path = std::move(name);
    sprite->_bytes = std::move(bytes);
    return _downloaded.emplace_back(std::move(sprite));
}

std::shared_ptr<Sprite> SpriteLibrary::Load(const std::string& path) {
    auto sprite = std::make_shared<Sprite>();
    sprite->_path = path;
    // Drops the prefix and the folders: "model:props/crate" gives "crate". A path without a colon
    // is kept from its start.
    sprite->_name = BareName(std::string_view(path).substr(path.find(':') + 1));
    if (path.starts_with(kModelPrefix) || path.starts_with(kTexturePrefix)) {
        sprite->_source = Sprite::Source::Renderer;
    } else if (path.ends_with(".png")) {
        sprite->_source = Sprite::Source::Png;
        // The size is not known yet, which does no harm because a PNG is decoded at its own size
        // whatever the scale.
        sprite->_size = Rasterize(*sprite, 1).used;
    } else {
        const std::string svg = GetContent().Read(path);
        const auto width = SvgAttribute(svg, "width"), height = SvgAttribute(svg, "height");
        const auto box = SvgAttribute(svg, "viewBox"), border = SvgAttribute(svg, "data-border");
        sprite->_size = box.size() == 4 ? Vec2(box[2], box[3]) : Vec2(0);
        // An explicit width and height take precedence over the viewBox.
        if (!width.empty() && !height.empty()) sprite->_size = {width[0], height[0]};
        if (sprite->_size.x <= 0 || sprite->_size.y <= 0) {
            throw ContentError(fmt::format("{}: there is no <svg> tag with a viewBox, or a width and a height", path));
        }
        if (border.size() == 3 || border.size() > 4) {
            throw ContentError(fmt::format("{}: data-border takes one, two or four numbers", path));
        }
        // The numbers repeat round the four sides: "8 4" gives 8, 4, 8, 4. Three would not come
        // out even, hence the error above.
        for (int side = 0; side < 4 && !border.empty(); ++side) sprite->_border[side] = border[side % border.size()];
    }
    return sprite;
}

Raster SpriteLibrary::Rasterize(const Sprite& sprite, float scale) {
    const glm::ivec2 size = glm::ceil(sprite.Size() * scale);
    const std::string bytes = sprite._bytes.empty() ? GetContent().Read(sprite.Path()) : sprite._bytes;
    if (sprite.GetSource() == Sprite::Source::Png) return Decode(sprite.Path(), bytes, IMG_LoadPNG_RW);
    Raster raster =
        Decode(sprite.Path(), bytes, [&](SDL_RWops* in) { return IMG_LoadSizedSVG_RW(in, size.x, size.y); });
    const Vec2 ratio = Vec2(size) / sprite.Size();
    // The picture keeps its proportions and may not fill the rounded-up size. At 10 by 20 and
    // scale 1.25, 13 by 25 pixels are asked for, the smaller ratio is 1.25, and 12.5 by 25 are
    // used.
    raster.used = glm::min(raster.used, sprite.Size() * std::min(ratio.x, ratio.y));
    return raster;
}

std::shared_ptr<Sprite> FindSprite(std::string_view name) {
    return GetModule<SpriteLibrary>().Find(name);
}

std::shared_ptr<Sprite> SpriteFromPng(std::string name, std::string bytes) {
    return GetModule<SpriteLibrary>().AddPng(std::move(name), std::move(bytes));
}

void Codec<std::shared_ptr<Sprite>>::Read(std::shared_ptr<Sprite>& sprite, const Json& json, FieldReader& reader) {
    std::string name;
    if (!json.IsNull()) reader.Read(name, json);
    sprite = name.empty() ? nullptr : FindSprite(name);
    // Null and an empty name mean no sprite; only a name that finds nothing is an error.
    if (!sprite && !name.empty()) reader.Fail(fmt::format("there is no sprite \"{}\"", name));
}

void SpriteAtlas::Fields(FieldList& field) {
    field("folder", _folder);
    field("sprites", _sprites);
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    // Listed sprites come before the folder, and must match the name exactly, while the folder's
    // lookup ignores case.
    for (const auto& sprite : _sprites) {
        if (sprite && sprite->Name() == name) return sprite;
    }
    return _folder.empty() ? nullptr : FindSprite(fmt::format("{}/{}", _folder, name));
}

std::vector<std::shared_ptr<Sprite>> SpriteAtlas::Sprites() const {
    auto all = _sprites;
    if (_folder.empty()) return all;
    for (const std::string& path : GetContent().List(std::string(kFolder) + _folder)) {
        // Files that are not pictures find no sprite and are left out.
        if (auto sprite = FindSprite(path)) all.push_back(std::move(sprite));
    }
    return all;
}

}  // namespace Norvane::Engine
