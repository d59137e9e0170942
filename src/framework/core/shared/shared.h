// The small types that every module of the framework uses.
#pragma once

#include "platform/engine.h"

namespace Norvane::Zandor {

/// Says which scene object asked for something, for error messages.
class IDebugData {
public:
    virtual ~IDebugData() = default;
    /// Null once the object is gone.
    virtual Transform* GetTransform() const = 0;
    virtual std::string GetTransformPath() const = 0;
    virtual std::string ToString() const = 0;
};

class DebugDataTransform : public IDebugData {
public:
    explicit DebugDataTransform(Transform& transform) : _myTransform(transform) {}

    Transform* GetTransform() const override { return _myTransform.Get(); }
    /// "/City/Deposits/Deposit"
    std::string GetTransformPath() const override;
    std::string ToString() const override { return "Transform path " + GetTransformPath(); }

private:
    Ref<Transform> _myTransform;
};

/// Debug data that names the component's object.
std::shared_ptr<IDebugData> DebugDataOf(const Component& component);

/// Base of what a system hands to a controller's `Initialize`.
struct ControllerConfig {
    std::shared_ptr<IDebugData> DebugData;
};

/// Base of the modules' exceptions. With debug data it logs the object's path when it is made, caught or not.
class ZandorBaseException : public std::runtime_error {
public:
    ZandorBaseException(const std::string& message, const std::shared_ptr<IDebugData>& debugData);
};

/// Carries the id from which the other components of its object take theirs.
class IUniqueIdProvider {
public:
    virtual ~IUniqueIdProvider() = default;
    virtual std::string GetUniqueId() const = 0;
    virtual std::string GetUniqueIdFormat() const = 0;
    virtual SceneObject& GetSceneObject() const = 0;
    virtual void SerializeUniqueId(const std::string& uniqueId) = 0;
};

class UniqueIdProviderBase : public Component, public IUniqueIdProvider {
public:
    void Fields(FieldList& field) override { field("_uniqueId", _uniqueId); }
    std::string GetUniqueId() const override { return _uniqueId; }
    SceneObject& GetSceneObject() const override { return GetObject(); }
    void SerializeUniqueId(const std::string& uniqueId) override { _uniqueId = uniqueId; }

private:
    std::string _uniqueId;
};

class SceneObjectUniqueIdProvider : public UniqueIdProviderBase {
public:
    std::string GetUniqueIdFormat() const override { return ObjectName() + "_{0}"; }
};

/// An id that authoring tools may not replace.
class FixedUniqueIdProvider : public UniqueIdProviderBase {
public:
    std::string GetUniqueIdFormat() const override { return {}; }
    void SerializeUniqueId(const std::string&) override {}
};

/// Also names the row of static data that describes the object.
class TemplateUniqueIdProvider : public UniqueIdProviderBase {
public:
    void Fields(FieldList& field) override;
    std::string GetUniqueIdFormat() const override { return TemplateId + "_{0}"; }

    std::string TemplateId;
};

NAMED_ENUM(eCommandResult, Undefined = 0, Success = 1, Failure = 2, Canceled = 3, FatalError = 4);

/// A step that runs as a routine and reports how it ended.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual eCommandResult Result() const = 0;
    virtual std::string ErrorMessage() const = 0;
    virtual Routine Execute() = 0;
    virtual void ForceDispose() {}
};

/// Ends at once with the result that it was given.
class NullCommand : public ICommand {
public:
    NullCommand(eCommandResult result, std::string errorMessage)
        : _result(result), _errorMessage(std::move(errorMessage)) {}

    eCommandResult Result() const override { return _result; }
    std::string ErrorMessage() const override { return _errorMessage; }
    Routine Execute() override { co_return; }

private:
    eCommandResult _result;
    std::string _errorMessage;
};

void RegisterSharedTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
