// Ready-made components that keep something of their object in the saved game.
#pragma once

#include "framework/core/save/persistence.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

/// A persistable whose id, and whether it is saved at all, are authored.
class AuthoredPersistable : public PersistableBase {
public:
    void Fields(FieldList& field) override;
    std::string ID() const override { return _transformID; }
    bool ShouldSave() const override { return _shouldSave; }

private:
    std::string _transformID;
    bool _shouldSave = false;
};

struct TransformPersistentData : ComponentPersistentData {
    void Fields(FieldList& field) override;

    Vec3 position{0};
    /// Euler angles in the world.
    Vec3 rotation{0};
    /// Local.
    Vec3 scale{0};
};

class TransformPersistable : public AuthoredPersistable {
public:
    void InitializeComponent() override;
    std::shared_ptr<ComponentPersistentData> Save() override;
    /// Removes its record, and saves none from then on.
    void DeleteData() { _persistenceService->DeleteComponent(ID()); }
};

struct MaterialPersistentData : ComponentPersistentData {
    void Fields(FieldList& field) override;

    int materialIndex = 0;
};

/// Remembers which of several materials its object's model has. A material is the colour that tints the model.
class MaterialPersistable : public AuthoredPersistable {
public:
    void Fields(FieldList& field) override;
    /// "ShowNextMaterial" goes round the list.
    void Methods(MethodList& method) override;
    /// Without a saved record the model keeps its authored colour.
    void InitializeComponent() override;
    std::shared_ptr<ComponentPersistentData> Save() override;

private:
    void ShowMaterial(int index);

    int _currentIndex = 0;
    std::vector<Color> _materialsAvailable;
};

void RegisterPersistableTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
