#pragma once

#include "platform/canvas/sprite.h"
#include "platform/engine.h"

namespace Norvane::Core {

/// When the bundle that an asset came from is released: at `ExitSceneEvent`, or by `UnloadResource`.
NAMED_ENUM(CleanType, ON_EXIT_SCENE = 0, MANUAL = 1);

/// An asset of any kind, or none: a sprite, a template's object, or another record.
struct AnyAsset {
    /// As a `SceneObject` it is the template, and as a component that of the template. Null for another type.
    template <class T>
    std::shared_ptr<T> As() const {
        if constexpr (std::same_as<T, SceneObject>) {
            return {std::shared_ptr<void>(), object.Get()};
        } else if constexpr (std::derived_from<T, Component>) {
            return {std::shared_ptr<void>(), object ? object->template GetComponent<T>() : nullptr};
        } else {
            return std::dynamic_pointer_cast<T>(record);
        }
    }
    explicit operator bool() const { return record || object; }

    std::shared_ptr<Record> record;
    /// The content owns the templates.
    Ref<SceneObject> object;
};

/// The type that an asset is asked for as.
struct AssetType {
    enum class Kind { Sprite, Template, Record };

    template <class T>
    static AssetType Of() {
        AssetType type{Kind::Record, [](const AnyAsset& asset) { return asset.As<T>() != nullptr; }};
        if constexpr (std::same_as<T, Sprite>) {
            type.kind = Kind::Sprite;
        } else if constexpr (std::same_as<T, SceneObject> || std::derived_from<T, Component>) {
            type.kind = Kind::Template;
        } else {
            type.create = &TypeRegistry::Create<T>;
        }
        return type;
    }
    /// From the content, by the name that its kind goes by there; none when it is missing or of another type.
    AnyAsset Load(std::string_view name) const;

    Kind kind;
    bool (*matches)(const AnyAsset&);
    std::unique_ptr<Record> (*create)() = nullptr;
};

/// Finds assets by name and type, wherever they come from.
class IAssetProvider {
public:
    virtual ~IAssetProvider() = default;

    /// Null when nobody has it. With `closeBundle`, a bundle that had to be opened for it is not kept open.
    template <class T>
    std::shared_ptr<T> ProvideResourceByName(std::string_view name, bool closeBundle = false,
                                             CleanType cleanType = CleanType::ON_EXIT_SCENE) {
        return Provide(name, AssetType::Of<T>(), closeBundle, cleanType).template As<T>();
    }
    /// True when the name held a bundle. The name of a template's copy counts as the template's.
    virtual bool UnloadResource(std::string_view name) = 0;

    /// What the typed operation comes down to.
    virtual AnyAsset Provide(std::string_view name, const AssetType& type, bool closeBundle, CleanType cleanType) = 0;
};

class IProvideFromAtlas {
public:
    virtual ~IProvideFromAtlas() = default;
    virtual std::shared_ptr<Sprite> ProvideSpriteFromAtlasByName(std::string_view name) = 0;
};

}  // namespace Norvane::Core
