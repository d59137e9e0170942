/*
 * Carries an object's transform, or the tint of its model, from one saved game to the next. On
 * initialisation a component first registers itself with the persistence service and then looks up
 * the record under its authored id. Save goes the other way and builds a fresh record from the
 * live state.
 */
#include "framework/core/save/persistables.h"

#include "platform/render/model_renderer.h"

namespace Norvane::Zandor {

void AuthoredPersistable::Fields(FieldList& field) {
    field("_transformID", _transformID);
    field("_shouldSave", _shouldSave);
}

void TransformPersistentData::Fields(FieldList& field) {
    ComponentPersistentData::Fields(field);
    field("position", position);
    field("rotation", rotation);
    field("scale", scale);
}

void TransformPersistable::InitializeComponent() {
    PersistableBase::InitializeComponent();
    const auto record = LoadRecord<TransformPersistentData>();
    // The authored transform stays when nothing was saved. A default record is all zeros, so
    // applying one would scale the object to nothing.
    if (!record) return;
    GetTransform().SetPosition(record->position);
    GetTransform().SetRotation(FromEuler(record->rotation));
    GetTransform().SetLocalScale(record->scale);
}

std::shared_ptr<ComponentPersistentData> TransformPersistable::Save() {
    auto record = std::make_shared<TransformPersistentData>();
    record->id = ID();
    record->position = GetTransform().Position();
    record->rotation = ToEuler(GetTransform().Rotation());
    record->scale = GetTransform().LocalScale();
    return record;
}

void MaterialPersistentData::Fields(FieldList& field) {
    ComponentPersistentData::Fields(field);
    field("materialIndex", materialIndex);
}

void MaterialPersistable::Fields(FieldList& field) {
    AuthoredPersistable::Fields(field);
    field("_currentIndex", _currentIndex);
    field("materialsAvailable", _materialsAvailable);
}

void MaterialPersistable::InitializeComponent() {
    PersistableBase::InitializeComponent();
    const auto record = LoadRecord<MaterialPersistentData>();
    if (record) ShowMaterial(record->materialIndex);
}

void MaterialPersistable::Methods(MethodList& method) {
    // With three materials the index goes 0, 1, 2, 0. With an empty list the signed size gives -1
    // as the bound, so the index becomes 0 and ShowMaterial leaves the model alone.
    method("ShowNextMaterial",
           [this] { ShowMaterial(_currentIndex < std::ssize(_materialsAvailable) - 1 ? _currentIndex + 1 : 0); });
}

void MaterialPersistable::ShowMaterial(int index) {
    // Stored before the range check, so a saved index beyond the list leaves the colour as it is
    // but is written again by the next Save.
    _currentIndex = index;
    if (_currentIndex < 0 || _currentIndex >= std::ssize(_materialsAvailable)) return;
    GetObject().RequireComponent<ModelRenderer>().SetColor(_materialsAvailable[_currentIndex]);
}

std::shared_ptr<ComponentPersistentData> MaterialPersistable::Save() {
    auto record = std::make_shared<MaterialPersistentData>();
    record->id = ID();
    record->materialIndex = _currentIndex;
    return record;
}

void RegisterPersistableTypes(TypeRegistry& types) {
    types.Add<TransformPersistable, MaterialPersistable>();
    types.AddTagged<TransformPersistentData>();
    types.AddTagged<MaterialPersistentData>();
}

}  // namespace Norvane::Zandor
