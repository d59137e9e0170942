#pragma once

#include "platform/engine.h"
#include "platform/state_machine/state_machine.h"

namespace Norvane::Core {

/// A hierarchy of state machines. While a descendant is enabled, ticks and events go to it instead.
class IFsm {
public:
    virtual ~IFsm() = default;
    virtual std::string Name() const = 0;
    /// The name of the first enabled descendant, or "Main".
    virtual std::string FsmEnabled() const = 0;
    virtual IFsm* Parent() const = 0;
    virtual bool IsEnabled() const = 0;

    /// Leaves the whole hierarchy disabled.
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual void Tick(float deltaTime) = 0;
    /// Enables this machine alone; disabling reaches its descendants too.
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    /// Hands over whatever owns the machine, for a derived machine to `dynamic_cast`.
    virtual void SetReferences(Tracked* controller) = 0;
    virtual void SendEvent(std::string_view eventName) = 0;

    // These four also reach every descendant.
    virtual void SetGlobalFloat(std::string_view parameterName, float value) = 0;
    virtual void SetGlobalInt(std::string_view parameterName, int value) = 0;
    virtual void SetGlobalString(std::string_view parameterName, const std::string& value) = 0;
    virtual void SetGlobalBool(std::string_view parameterName, bool value) = 0;
    // A missing variable of these four kinds is logged as an error, and reads as zero or empty.
    virtual void SetFloat(std::string_view parameterName, float value) = 0;
    virtual void SetInt(std::string_view parameterName, int value) = 0;
    virtual void SetString(std::string_view parameterName, const std::string& value) = 0;
    virtual void SetBool(std::string_view parameterName, bool value) = 0;
    virtual float GetFloat(std::string_view parameterName) const = 0;
    virtual int GetInt(std::string_view parameterName) const = 0;
    virtual std::string GetString(std::string_view parameterName) const = 0;
    virtual bool GetBool(std::string_view parameterName) const = 0;
    // A missing variable of these kinds is ignored.
    virtual void SetVector3(std::string_view parameterName, Vec3 value) = 0;
    virtual void SetQuaternion(std::string_view parameterName, Quat value) = 0;
    virtual void SetSceneObject(std::string_view parameterName, const Ref<SceneObject>& value) = 0;
};

/// What the two kinds of wrapper share. One stands beside a `StateMachine`, and nests with those of its own kind.
class FsmBase : public Component, public IFsm {
public:
    void Fields(FieldList& field) override { field("isManualUpdate", _isManualUpdate); }
    void InjectDependencies(Injector& inject) override { inject(_fsmContainer); }

    std::string Name() const override { return ObjectName(); }
    std::string FsmEnabled() const override;
    IFsm* Parent() const override { return _parentFsm.Get(); }
    /// Of the state machine, not of this component.
    bool IsEnabled() const override { return _fsm && _fsm->IsEnabled(); }

    void Initialize() override;
    void Dispose() override;
    void Tick(float deltaTime) override;
    void Enable() override { _fsm->SetEnabled(true); }
    void Disable() override;
    void SendEvent(std::string_view eventName) override;

    void SetGlobalFloat(std::string_view parameterName, float value) override;
    void SetGlobalInt(std::string_view parameterName, int value) override;
    void SetGlobalString(std::string_view parameterName, const std::string& value) override;
    void SetGlobalBool(std::string_view parameterName, bool value) override;
    void SetFloat(std::string_view parameterName, float value) override;
    void SetInt(std::string_view parameterName, int value) override;
    void SetString(std::string_view parameterName, const std::string& value) override;
    void SetBool(std::string_view parameterName, bool value) override;
    float GetFloat(std::string_view parameterName) const override;
    int GetInt(std::string_view parameterName) const override;
    std::string GetString(std::string_view parameterName) const override;
    bool GetBool(std::string_view parameterName) const override;
    void SetVector3(std::string_view parameterName, Vec3 value) override;
    void SetQuaternion(std::string_view parameterName, Quat value) override;
    void SetSceneObject(std::string_view parameterName, const Ref<SceneObject>& value) override;

protected:
    /// These may run more than once for a nested machine.
    virtual void InitializeInternal() {}
    virtual void DisposeInternal() {}

private:
    friend class Fsm;
    friend class AsyncLoadedFsm;

    virtual FsmBase* SameKindOn(const SceneObject& object) const = 0;
    void GatherReferences();
    FsmBase* FirstEnabledDescendant() const;
    /// A snapshot of those that are still there.
    std::vector<FsmBase*> Descendants() const;
    template <class T>
    T* FindOrLog(std::string_view name) const;
    template <class T>
    void SetHereAndBelow(std::string_view name, const T& value);

    Container* _fsmContainer{};
    Ref<StateMachine> _fsm;
    std::vector<Ref<FsmBase>> _childFsms;
    Ref<FsmBase> _parentFsm;
    bool _isManualUpdate = true;
};

/// A machine whose hierarchy is fixed by the scene.
class Fsm : public FsmBase {
public:
    void SetReferences(Tracked* controller) override {}

private:
    FsmBase* SameKindOn(const SceneObject& object) const final { return object.GetComponent<Fsm>(); }
};

class AsyncLoadedFsm;

/// Creates sub-machines from the templates "<folderPath>/<prefix><name>", each once.
class SubFSMLoader : public Tracked {
public:
    /// Adopts the children of `containerInScene` whose names contain the prefix.
    SubFSMLoader(std::string folderPath, std::string prefix, Transform& containerInScene, Container* diContainer);

    /// Logs an error, and gives null, when there is no such template.
    AsyncLoadedFsm* Load(const std::string& name);
    Async<AsyncLoadedFsm*> LoadAsync(std::string name);
    bool Exists(std::string_view suffix) const;
    std::string GenerateFullTemplatePath(std::string_view suffix) const;
    /// The copy has the template's own name.
    static SceneObject& Instantiate(const SceneObject& original, Transform* container, Container* diContainer);
    void Dispose() {}

private:
    std::string _folderPath, _prefix;
    Ref<Transform> _containerInScene;
    Container* _diContainer;
    OrderedMap<std::string, Ref<AsyncLoadedFsm>> _instancesInScene;
};

/// A machine whose sub-machines are also loaded on demand.
class AsyncLoadedFsm : public FsmBase {
public:
    void Fields(FieldList& field) override;
    void Initialize() override;
    void SetReferences(Tracked* controller) override { _controller = controller; }
    /// Loads it when needed, hands it this machine's controller, and puts it in charge.
    void EnableSubFsm(const std::string& subFsmName);

    Tracked* GetController() const { return _controller.Get(); }

private:
    FsmBase* SameKindOn(const SceneObject& object) const final { return object.GetComponent<AsyncLoadedFsm>(); }

    std::string _folderPath, _prefix;
    std::unique_ptr<SubFSMLoader> _fsmLoader;
    Ref<Tracked> _controller;
};

struct SceneObjectUtils {
    /// At the container's origin, unrotated.
    static SceneObject& Instantiate(const SceneObject& original, Transform* container);
    static SceneObject& InstantiateWithInjection(const SceneObject& original, Transform* container,
                                                 Container* diContainer);
    static void Destroy(const Ref<SceneObject>& instance) { Engine::Destroy(instance); }
    static bool EditorModeActive() { return false; }
};

}  // namespace Norvane::Core
