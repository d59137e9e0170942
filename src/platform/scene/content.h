#pragma once

#include <filesystem>
#include <optional>

#include "platform/scene/scene_object.h"

namespace Norvane::Engine {

/// A mistake in a content file. The text names the file, and the object and field where there is one.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Base of the records that may be loaded from a file of their own. Copies of a template then share the one record.
class Asset : public Record {
public:
    /// The name it was loaded by; empty for one written in place.
    const std::string& AssetName() const { return _assetName; }

private:
    friend class Content;
    std::string _assetName;
};

/// The read-only files under content/. Paths are relative, with forward slashes, and cannot leave the roots.
class Content {
public:
    /// Files under a later root hide those of the same path under an earlier one.
    void AddRoot(std::filesystem::path root);
    /// Adds or replaces a file in memory, hiding those on disk, and forgets what was loaded from it.
    void Put(std::string path, std::string bytes);

    bool Exists(std::string_view path) const;
    std::optional<std::string> TryRead(std::string_view path) const;
    /// These two throw `ContentError`.
    std::string Read(std::string_view path) const;
    const Json& ReadJson(std::string_view path);
    /// The paths of all files at and below a folder, sorted.
    std::vector<std::string> List(std::string_view folder) const;

    /// Fills any type with fields from a file, strictly. Throws `ContentError`.
    template <class T>
    void ReadInto(T& value, std::string_view path) {
        ReadWith(path, [&](FieldReader& reader, const Json& json) { reader.Read(value, json); });
    }

    /// The shared asset in "<name>.jsonc", the folders in lower case: "Settings/ShopSettings" is
    /// settings/ShopSettings.jsonc. Null when there is no such file, or when it holds another type.
    template <std::derived_from<Record> T>
    std::shared_ptr<T> FindAsset(std::string_view name) {
        if constexpr (std::is_default_constructible_v<T>) {
            return std::dynamic_pointer_cast<T>(FindAsset(name, &TypeRegistry::Create<T>));
        } else {
            return std::dynamic_pointer_cast<T>(FindAsset(name, nullptr));
        }
    }
    std::shared_ptr<Record> FindAsset(std::string_view name, std::unique_ptr<Record> (*create)());

    /// The object of "templates/<name>.jsonc", to `Instantiate`; it is in no loaded scene and never runs.
    /// Null when there is no such file.
    SceneObject* FindTemplate(std::string_view name, const Json& parameters = {});

    /// A colour of palette.jsonc.
    std::optional<Color> PaletteColor(std::string_view name);

private:
    std::optional<std::filesystem::path> Locate(std::string_view path) const;
    void ReadWith(std::string_view path, const std::function<void(FieldReader&, const Json&)>& read);

    std::vector<std::filesystem::path> _roots;
    OrderedMap<std::string, std::string> _memoryFiles;
    OrderedMap<std::string, Json> _documents;
    OrderedMap<std::string, std::shared_ptr<Record>> _assets;
    OrderedMap<std::string, Ref<SceneObject>> _templates;
    int _templateDepth = 0;
};

/// The current runtime's content.
Content& GetContent();

/// The project's content/ folder, found from where the running program lies.
std::filesystem::path ShippedContentFolder();

}  // namespace Norvane::Engine
