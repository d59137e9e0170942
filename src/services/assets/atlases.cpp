/*
 * Keeps two separate kinds of table: sprites by name for lookups at run time, and sprite ids
 * grouped by packing tag, which can be saved as JSON. Both keep the first entry of a name and
 * ignore later ones. The Fields methods tie members to the names they are stored under.
 */
#include "services/assets/atlases.h"

#include "platform/io/files.h"

namespace Norvane::Core {

void SpriteData::Fields(FieldList& field) {
    field("sprite", sprite);
    field("name", name);
}

void Atlas::Setup() {
    for (const SpriteData& entry : _spritesData) {
        // A sprite added with AddSprite can't be found by GetSprite until Setup has run after it.
        // Running Setup again keeps the entries already there.
        if (!_atlasDict.Contains(entry.name)) _atlasDict.Add(entry.name, entry.sprite);
    }
}

void Atlas::AddSprite(std::string name, std::shared_ptr<Sprite> sprite) {
    SpriteData entry{std::move(sprite), std::move(name)};
    // Entries compare by name alone, so a different sprite under a taken name is dropped.
    if (std::ranges::count(_spritesData, entry) == 0) _spritesData.push_back(std::move(entry));
}

void CustomAtlasSettings::Settings::Fields(FieldList& field) {
    field("BuildAtlases", BuildAtlases);
    field("BundleAtlasesNames", BundleAtlasesNames);
}

void AtlasData::Fields(FieldList& field) {
    field("spriteAtlas", _spriteAtlas);
    field("Name", Name);
    field.Property<int>("Count", [this] { return Count(); }, nullptr);
}

void AtlasData::AddSprite(const std::string& name, std::string guid) {
    if (!_spriteAtlas.Contains(name)) _spriteAtlas.Add(name, std::move(guid));
}

void AtlasData::Delete(const std::vector<std::string>& itemsToDelete) {
    for (const std::string& item : itemsToDelete) Delete(item);
}

void SpritesDB::Fields(FieldList& field) {
    field.Property<int>("AtlasCount", [this] { return AtlasCount(); }, nullptr);
    field.Property<int>("SpritesCount", [this] { return SpritesCount(); }, nullptr);
    field("atlases", _atlases);
}

void SpritesDB::Add(const std::string& packingTag, const std::string& name, std::string guid) {
    if (!_atlases.Contains(packingTag)) _atlases.Add(packingTag, std::make_shared<AtlasData>(packingTag));
    _atlases.At(packingTag)->AddSprite(name, std::move(guid));
}

int SpritesDB::SpritesCount() const {
    int count = 0;
    // A name under two tags counts twice: 3 sprites in one atlas and 2 in another give 5.
    for (const auto& [tag, atlas] : _atlases) count += atlas->Count();
    return count;
}

std::shared_ptr<AtlasData> SpritesDB::GetAtlasAt(int index) const {
    std::shared_ptr<AtlasData> atlas;
    // An index of -1 turns into a huge unsigned one, so at throws for it as well, and the pointer
    // stays null.
    CallAndLog([&] { atlas = _atlases.Values().at(index); });
    return atlas;
}

void SpritesDB::Save(const std::filesystem::path& project) const {
    WriteFileAtomically(project / PATH, ToJson(*this).Dump());
}

}  // namespace Norvane::Core
