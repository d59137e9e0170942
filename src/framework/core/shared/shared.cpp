/*
 * Supplies the shared types with the path of a scene object, the logging of it and the listing of
 * stored fields.
 */
#include "framework/core/shared/shared.h"

namespace Norvane::Zandor {

std::string DebugDataTransform::GetTransformPath() const {
    return _myTransform ? "/" + _myTransform->GetObject().Path() : "(destroyed)";
}

std::shared_ptr<IDebugData> DebugDataOf(const Component& component) {
    return std::make_shared<DebugDataTransform>(component.GetTransform());
}

ZandorBaseException::ZandorBaseException(const std::string& message, const std::shared_ptr<IDebugData>& debugData)
    : std::runtime_error(message) {
    // Null debug data skips only this log line; the exception still carries its message.
    if (debugData) Log::Error("DebugData info: {}", debugData->ToString());
}

void TemplateUniqueIdProvider::Fields(FieldList& field) {
    // The base lists `_uniqueId`; without this call only TemplateId would be listed.
    UniqueIdProviderBase::Fields(field);
    field("TemplateId", TemplateId);
}

void RegisterSharedTypes(TypeRegistry& types) {
    types.Add<SceneObjectUniqueIdProvider, FixedUniqueIdProvider, TemplateUniqueIdProvider>();
}

}  // namespace Norvane::Zandor
