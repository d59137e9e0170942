// A gallery of menus and widgets, each showing a model that is written in the scene.
#pragma once

#include "platform/canvas/label.h"
#include "platform/engine.h"

namespace Norvane::Samples {

/// Feeds the view on its own object.
class IPreview {
public:
    virtual ~IPreview() = default;
    /// Once, with its page active.
    virtual void Feed() = 0;
    virtual void Tick(float deltaTime) = 0;
};

/// Shows one child of "_pages" at a time, under its name. A page is fed when it is first shown.
class PreviewGallery : public Component {
public:
    void Fields(FieldList& field) override;
    void Methods(MethodList& method) override;
    void WhenStarted() override { ShowPage(0); }

    int PageCount() const { return static_cast<int>(_pages->Children().size()); }
    SceneObject& CurrentPage() const { return _pages->Children().at(_index)->GetObject(); }
    /// Goes round at both ends.
    void ShowPage(int index);

private:
    void Update() override;

    Ref<Transform> _pages;
    Ref<Label> _nameLabel, _numberLabel;
    int _index = 0;
    std::set<int> _fedPages;
};

void RegisterPreviewsTypes(TypeRegistry& types);

}  // namespace Norvane::Samples
