#pragma once

#include "platform/scene/content.h"
#include "platform/scene/scene.h"

namespace Norvane::Engine {

/// Builds dormant objects from expanded content, and resolves the names in their fields. All objects are built before
/// any field is read, so that a field may name an object that stands later.
class SceneLoader : public IContentLinks {
public:
    SceneLoader(Content& content, std::string file);
    /// Discards what was built unless `ReadFields` has succeeded.
    ~SceneLoader() override;

    /// `description` must last until `ReadFields`. Both throw `ContentError`.
    SceneObject& Build(const Json& description, Scene& scene, Transform* parent = nullptr);
    void ReadFields();
    /// Reads something that is no scene object.
    void Read(const std::function<void(FieldReader&)>& read);

    void Link(const Json& name, const std::type_info& wanted, const Taker& take) override;
    std::shared_ptr<Record> LinkAsset(const std::string& name, std::unique_ptr<Record> (*create)()) override;
    std::optional<Color> NamedColor(std::string_view name) override { return _content.PaletteColor(name); }

private:
    struct Pending {
        Component* component;
        Json fields;
        std::string_view source;
    };

    void Describe(SceneObject& object, const Json& description);
    SceneObject* FindObject(std::string_view path) const;
    Transform* FindNearest(std::string_view path) const;
    [[noreturn]] void Fail(const SceneObject* object, std::string_view source, std::string_view problem) const;

    Content& _content;
    std::string _file;
    JsonDialect _dialect;
    std::vector<Transform*> _roots;
    std::vector<Pending> _pending;
    std::string_view _source;  // the template file of the object being built
    Transform* _reading = nullptr;
    bool _succeeded = false;
};

}  // namespace Norvane::Engine
