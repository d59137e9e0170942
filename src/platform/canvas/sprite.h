#pragma once

#include "platform/scene/content.h"

namespace Norvane::Engine {

/// A picture: an SVG or PNG file under content/sprites/, or one of the renderer's ("model:log", "texture:map").
/// Hold it as `std::shared_ptr<Sprite>`; content writes such a field as the sprite's name.
class Sprite : public Asset {
public:
    enum class Source { Svg, Png, Renderer };

    /// The file's name without folder and extension.
    const std::string& Name() const { return _name; }
    /// From the content root; the whole name for one of the renderer's.
    const std::string& Path() const { return _path; }
    Source GetSource() const { return _source; }
    /// In canvas units.
    Vec2 Size() const { return _size; }
    /// The nine-slice borders, left, top, right, bottom: an SVG's `data-border` attribute.
    Vec4 Border() const { return _border; }

private:
    friend class SpriteLibrary;
    std::string _name, _path;
    std::string _bytes;  // of one that has no file
    Source _source = Source::Svg;
    Vec2 _size{128};
    Vec4 _border{0};
};

/// By its path under sprites/ ("icons/coin") or its bare name ("coin"), in any case and with or without the extension.
/// Null when there is none; throws `ContentError` for a broken file. One name always gives the same sprite.
std::shared_ptr<Sprite> FindSprite(std::string_view name);

/// A sprite of downloaded bytes; it lasts as long as the runtime. Throws `ContentError` when they are no PNG.
std::shared_ptr<Sprite> SpriteFromPng(std::string name, std::string bytes);

template <>
struct Codec<std::shared_ptr<Sprite>> {
    static void Read(std::shared_ptr<Sprite>& sprite, const Json& json, FieldReader& reader);
    static Json Write(std::shared_ptr<Sprite>& sprite, FieldWriter&) { return sprite ? Json(sprite->Path()) : Json(); }
};

/// A named set of sprites: those listed, and those of a folder under sprites/. (Packing for drawing is automatic.)
class SpriteAtlas : public Asset {
public:
    void Fields(FieldList& field) override;
    /// By bare name; null when it is not in this atlas.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
    std::vector<std::shared_ptr<Sprite>> Sprites() const;

private:
    std::string _folder;
    std::vector<std::shared_ptr<Sprite>> _sprites;
};

}  // namespace Norvane::Engine
