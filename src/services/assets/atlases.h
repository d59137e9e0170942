// Tables of sprites by name.
#pragma once

#include "platform/canvas/sprite.h"
#include "platform/engine.h"

namespace Norvane::Core {

struct SpriteData {
    void Fields(FieldList& field);
    bool operator==(const SpriteData& other) const { return name == other.name; }

    std::shared_ptr<Sprite> sprite;
    std::string name;
};

/// The table on the template "SpriteAtlas". Of two entries with one name, the first counts.
class Atlas : public Component {
public:
    void Fields(FieldList& field) override { field("spritesData", _spritesData); }

    /// Makes the entries findable.
    void Setup();
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const { return _atlasDict.Get(name); }
    void AddSprite(std::string name, std::shared_ptr<Sprite> sprite);

private:
    std::vector<SpriteData> _spritesData;
    OrderedMap<std::string, std::shared_ptr<Sprite>> _atlasDict;
};

/// The sprite atlases that the asset provider searches. As an installer it binds itself.
class CustomAtlasSettings : public Asset, public IInstaller {
public:
    struct Settings {
        void Fields(FieldList& field);

        std::vector<std::shared_ptr<SpriteAtlas>> BuildAtlases;
        std::vector<std::string> BundleAtlasesNames;
    };

    void Fields(FieldList& field) override { field("Atlases", Atlases); }
    void InstallBindings(Container& container) override { container.Instance<CustomAtlasSettings>(*this); }

    Settings Atlases;
};

/// The asset ids of the sprites that share a packing tag, by sprite name.
class AtlasData {
public:
    explicit AtlasData(std::string name = {}) : Name(std::move(name)) {}
    void Fields(FieldList& field);

    /// The first id of a name stays.
    void AddSprite(const std::string& name, std::string guid);
    int Count() const { return static_cast<int>(_spriteAtlas.size()); }
    std::vector<std::string> GetAllGUID() const { return _spriteAtlas.Values(); }
    std::string GetGUIDAt(int index) const { return GetAllGUID().at(index); }
    void Delete(const std::string& itemToDelete) { _spriteAtlas.Remove(itemToDelete); }
    void Delete(const std::vector<std::string>& itemsToDelete);
    void DeleteGUID(std::string_view guid) {}

    std::string Name;

private:
    OrderedMap<std::string, std::string> _spriteAtlas;
};

/// An index of sprites for authoring tools; the game does not read it.
class SpritesDB {
public:
    using Atlases = OrderedMap<std::string, std::shared_ptr<AtlasData>>;
    static constexpr std::string_view PATH = "Assets/Resources/Atlas.json";

    void Fields(FieldList& field);

    void Add(const std::string& packingTag, const std::string& name, std::string guid);
    int AtlasCount() const { return static_cast<int>(_atlases.size()); }
    int SpritesCount() const;
    std::vector<std::string> GetAllPackingTags() const { return _atlases.Keys(); }
    Atlases& GetAllSprites() { return _atlases; }
    /// Null, with a logged error, for an index outside the table.
    std::shared_ptr<AtlasData> GetAtlasAt(int index) const;
    void DeleteAtlas(int index) { _atlases.Remove(GetAllPackingTags().at(index)); }
    /// To `PATH` below that folder.
    void Save(const std::filesystem::path& project = ".") const;

private:
    Atlases _atlases;
};

}  // namespace Norvane::Core
