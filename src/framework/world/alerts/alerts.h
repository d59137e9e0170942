// Small markers that pop up over their owners in the world.
#pragma once

#include "framework/core/shared/shared.h"
#include "framework/world/controller_registry.h"
#include "framework/world/products/products.h"
#include "kernel/pools/pools.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Engine {
class Animator;
class SpriteRenderer;
}  // namespace Norvane::Engine

namespace Norvane::Zandor {

// Raised by `AlertsSystem::CreateAlert` when no pool has the type that the config names. It
// carries the config's debug data along.
class AlertTypeNotFoundException : public ZandorBaseException {
public:
    AlertTypeNotFoundException(std::string_view type, const std::shared_ptr<IDebugData>& debugData);
};

// The request for one alert. Its values are copied during `CreateAlert`, so the caller may drop
// the config afterwards.
class IAlertControllerConfig {
public:
    virtual ~IAlertControllerConfig() = default;
    /// Names the pool.
    virtual const std::string& Type() const = 0;
    /// What the alert is about, such as a product's id.
    virtual const std::string& TypeEntityId() const = 0;
    // The key that `FindOwnerAlerts` and `RemoveAllOwnerAlerts` search by. The system just
    // compares it as a string and does not check that such an owner exists.
    virtual const std::string& OwnerId() const = 0;
    // Used for the exception about an unknown type. It may be null, which is the default in
    // `AlertControllerConfig`.
    virtual std::shared_ptr<IDebugData> DebugData() const = 0;
};

class AlertControllerConfig : public IAlertControllerConfig {
public:
    AlertControllerConfig(std::string type, std::string typeEntityId, std::string ownerId,
                          std::shared_ptr<IDebugData> debugData = nullptr);

    const std::string& Type() const override { return _type; }
    const std::string& TypeEntityId() const override { return _typeEntityId; }
    const std::string& OwnerId() const override { return _ownerId; }
    std::shared_ptr<IDebugData> DebugData() const override { return _debugData; }

private:
    std::string _type, _typeEntityId, _ownerId;
    std::shared_ptr<IDebugData> _debugData;
};

class IAlertModel {
public:
    virtual ~IAlertModel() = default;
    virtual const std::string& Type() const = 0;
    virtual const std::string& TypeEntityId() const = 0;
    // Unique among the alerts created since the last `Initialize`, which restarts the numbering.
    virtual int Id() const = 0;
    virtual const std::string& OwnerId() const = 0;
};

// Copies the config's values instead of keeping the reference, so a temporary config will do. Two
// equal models exist for each alert: one in the system's entry and one held by the controller.
class AlertModel : public IAlertModel {
public:
    AlertModel(int id, const IAlertControllerConfig& config)
        : _id(id), _config(config.Type(), config.TypeEntityId(), config.OwnerId(), config.DebugData()) {}

    const std::string& Type() const override { return _config.Type(); }
    const std::string& TypeEntityId() const override { return _config.TypeEntityId(); }
    int Id() const override { return _id; }
    const std::string& OwnerId() const override { return _config.OwnerId(); }

private:
    int _id;
    AlertControllerConfig _config;
};

class IAlertView {
public:
    virtual ~IAlertView() = default;
    virtual SceneObject& GetSceneObject() const = 0;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    virtual void Tick(float deltaTime) = 0;
    // How long the hiding takes, in seconds. `BaseTimedAlertController` waits this long between
    // hiding the view and giving the alert back.
    virtual float GetHideDuration() const = 0;
};

// A marker without methods of its own. `BaseTimedAlertController` does not ask for it and needs no
// more than `IAlertView` from its view.
class ITimedAlertView {
public:
    virtual ~ITimedAlertView() = default;
};

// Controllers come from a pool and are used again. A pointer kept after the removal may therefore
// lead to a different alert later, so callers should let go of it when they remove the alert.
class IAlertController {
public:
    virtual ~IAlertController() = default;
    virtual const IAlertModel& Model() const = 0;
    virtual IAlertView& View() const = 0;
    virtual void Show() = 0;
    // Plays the hiding and no more: the alert stays registered, and out of its pool, until
    // `RemoveAlert`.
    virtual void Hide() = 0;
    virtual void Tick(float deltaTime) = 0;
    /// Puts the alert and its view at the parent's origin.
    virtual void SetParent(Transform& parent) = 0;
};

// Makes and takes back the controllers of one type. It knows nothing of owners or of the system's
// maps, so alerts are created and removed through `IAlertsSystem`, which keeps the two in step.
class IAlertPool {
public:
    virtual ~IAlertPool() = default;
    virtual IAlertController& CreateAlert(int id, const IAlertControllerConfig& config) = 0;
    virtual void RemoveAlert(IAlertController& controller) = 0;
};

using AlertPools = OrderedMap<std::string, Ref<IAlertPool>>;

class IAlertPoolRepository {
public:
    virtual ~IAlertPoolRepository() = default;
    virtual AlertPools GetAlertPools() = 0;
};

// `Initialize` comes first and `Dispose` last. `Tick` has to keep running in between, as it drives
// the controllers and drops the entries of those that were destroyed.
class IAlertsSystem {
public:
    virtual ~IAlertsSystem() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual void Tick(float deltaTime) = 0;
    /// The caller places and shows it. Throws `AlertTypeNotFoundException`.
    virtual IAlertController& CreateAlert(const IAlertControllerConfig& config) = 0;
    // Does nothing unless this very controller is the one registered under its model's id.
    virtual void RemoveAlert(IAlertController& controller) = 0;
    virtual void RemoveAlert(int id) = 0;
    virtual void RemoveAllOwnerAlerts(std::string_view ownerId) = 0;
    /// In the order of their creation.
    virtual std::vector<IAlertController*> FindOwnerAlerts(std::string_view ownerId) const = 0;
};

/// An alert that is destroyed along with the object that it hangs under is simply forgotten.
class AlertsSystem : public IAlertsSystem, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_alertPoolRepository); }

    void Initialize() override;
    void Dispose() override;
    void Tick(float deltaTime) override;
    IAlertController& CreateAlert(const IAlertControllerConfig& config) override;
    void RemoveAlert(IAlertController& controller) override;
    void RemoveAlert(int id) override;
    void RemoveAllOwnerAlerts(std::string_view ownerId) override;
    std::vector<IAlertController*> FindOwnerAlerts(std::string_view ownerId) const override;

private:
    // Has a model of its own so that the type and the owner can still be read after the controller
    // is destroyed, when `controller` tests false. `RemoveAlert` needs both to clean up.
    struct Entry {
        AlertModel model;
        Ref<IAlertController> controller;
    };

    Ref<IAlertPoolRepository> _alertPoolRepository;
    AlertPools _alertPools;
    // Alert ids by owner, oldest first because new ids are appended. It holds the same ids as
    // `_alertControllersById`, and no owner stays with an empty list; change the two maps
    // together.
    OrderedMap<std::string, std::vector<int>> _alertControllersByOwner;
    ControllerRegistry<int, Entry> _alertControllersById;
    // The next id to give out. Removed ids are not filled in again: after 0, 1 and 2, removing 1
    // still makes the next alert 3.
    int _idCounter = 0;
};

/// Sets the triggers "Show" and "Hide", while its object is active.
class AnimatorAlertView : public Component, public IAlertView {
public:
    void Fields(FieldList& field) override;

    SceneObject& GetSceneObject() const override { return GetObject(); }
    void Hide() override { SwitchTrigger(_showTrigger, _hideTrigger); }
    void Show() override { SwitchTrigger(_hideTrigger, _showTrigger); }
    // Nothing to advance, since the animator plays the clips by itself.
    void Tick(float deltaTime) override {}
    float GetHideDuration() const override;

protected:
    Ref<Animator> _animator;

private:
    // Clears `from` and then sets `to`; the order of the arguments decides which of the two plays.
    void SwitchTrigger(std::string_view from, std::string_view to);

    std::string _hideTrigger = "Hide";
    std::string _showTrigger = "Show";
    /// The state whose clip hides it.
    std::string _hideClip = "Hide";
};

class AnimatorTimedAlertView : public AnimatorAlertView, public ITimedAlertView {};
class EmotionAlertView : public AnimatorTimedAlertView {};

class ProductAlertView : public AnimatorAlertView {
public:
    void Fields(FieldList& field) override;
    // Call it before `Show`, as `ProductAlertController` does, or the view appears with the sprite
    // of its last use.
    void SetSprite(std::shared_ptr<Sprite> sprite);

private:
    Ref<SpriteRenderer> _spriteRenderer;
};

// The class that `AlertPool` spawns. The model arrives after the spawn through `SetModel`, so
// `Model()` has nothing to return during construction.
class BaseAlertController : public Component, public IAlertController {
public:
    // Called by the pool at every spawn, which replaces the model left from the previous use.
    virtual void SetModel(std::shared_ptr<IAlertModel> model) { _model = std::move(model); }
    const IAlertModel& Model() const override { return Require(_model); }
    void SetParent(Transform& parent) override;

private:
    std::shared_ptr<IAlertModel> _model;
};

/// An alert whose view is a component of a known class.
template <class MODEL, class VIEW>
class BaseAlertControllerOf : public BaseAlertController {
public:
    // A subclass with fields of its own has to call this as well, or `_view` is no longer filled
    // from content.
    void Fields(FieldList& field) override { field("_view", _view); }

    // Throws `std::bad_cast` when the model is not a `MODEL`. `AlertPool` supplies an
    // `AlertModel`, so a subclass with another model type must bring its own in `SetModel`.
    const MODEL& TypedModel() const { return dynamic_cast<const MODEL&>(Model()); }
    IAlertView& View() const override { return *_view; }
    void Show() override { _view->Show(); }
    void Hide() override { _view->Hide(); }
    void Tick(float deltaTime) override { _view->Tick(deltaTime); }

protected:
    // Typed as `VIEW`, so subclasses reach methods that `IAlertView` lacks, such as `SetSprite`.
    // It has to be assigned in content, as the methods above use it unchecked.
    Ref<VIEW> _view;
};

/// Hides itself `_timeShowing` seconds after it is shown, and is removed when it is hidden.
template <class MODEL, class VIEW>
class BaseTimedAlertController : public BaseAlertControllerOf<MODEL, VIEW> {
public:
    void Fields(FieldList& field) override {
        BaseAlertControllerOf<MODEL, VIEW>::Fields(field);
        field("_timeShowing", _timeShowing);
    }
    void InjectDependencies(Injector& inject) override { inject(_alertsSystem); }

    void Show() override {
        this->_view->Show();
        this->StartRoutine(RemovalRoutine());
    }
    // With `_timeShowing` at 1 and a hide clip of 0.5 seconds, the alert starts to hide after 1
    // second and is removed after 1.5.
    virtual Routine RemovalRoutine() {
        co_await Seconds(_timeShowing);
        this->Hide();
        // Without this wait the controller would go back to its pool before the hide clip could be
        // seen.
        co_await Seconds(this->_view->GetHideDuration());
        // The overload that takes the controller compares pointers, so nothing happens if this one
        // is no longer registered.
        _alertsSystem->RemoveAlert(*this);
    }

protected:
    // Filled by the injection that `AlertPool` does at the spawn, hence before the caller can show
    // the alert.
    IAlertsSystem* _alertsSystem{};
    // Seconds from `Show` to `Hide`; the length of the hide clip comes on top.
    float _timeShowing = 1;
};

// Has no timer, so it stays until its creator or owner removes it.
class AnimatorAlertController : public BaseAlertControllerOf<AlertModel, AnimatorAlertView> {};
class EmotionAlertController : public BaseTimedAlertController<AlertModel, EmotionAlertView> {};

/// Shows the sprite of the product that its `TypeEntityId` names.
class ProductAlertController : public BaseAlertControllerOf<AlertModel, ProductAlertView> {
public:
    void InjectDependencies(Injector& inject) override { inject(_productsSystem); }
    void Show() override;

private:
    IProductsSystem* _productsSystem{};
};

// One pool serves one alert type. Its fields name the controller to spawn, the transform that
// holds the spawned ones and the size to start with.
class AlertPool : public Component, public IAlertPool {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override { inject(_injectionContainer); }
    void WhenInjected() override;

    const std::string& Type() const { return _type; }
    IAlertController& CreateAlert(int id, const IAlertControllerConfig& config) override;
    void RemoveAlert(IAlertController& controller) override;

private:
    // Must equal the `Type()` of the configs it serves, since it becomes the key in `AlertPools`.
    std::string _type;
    Ref<Transform> _container;
    Ref<BaseAlertController> _controller;
    int _initialSize = 0;

    // Used twice: to build the internal pool and to inject each alert after its model is set.
    Container* _injectionContainer{};
    // Null until `WhenInjected`; creating and removing alerts both require it.
    std::unique_ptr<Core::InternalPool<BaseAlertController>> _internalPool;
};

/// Offers the pools below it. Two of one type are an error.
class AlertPoolRepository : public Component, public IAlertPoolRepository {
public:
    AlertPools GetAlertPools() override;
};

struct AlertsDomainInstaller {
    static void Install(Container& container);
};
/// The repository of the scene's pools, handed over by the module installer.
struct AlertsServicesInstaller {
    static void Install(Container& container, AlertPoolRepository& alertPoolRepository);
};
using AlertsUseCasesInstaller = BindsNothing;

class AlertsModuleInstaller : public Component, public IInstaller {
public:
    // The key has no leading underscore, unlike the other fields in this header. Content refers to
    // it by this exact name, so a rename would lose the reference.
    void Fields(FieldList& field) override { field("AlertPoolRepository", _alertPoolRepository); }
    void InstallBindings(Container& container) override;

private:
    Ref<AlertPoolRepository> _alertPoolRepository;
};

void RegisterAlertsTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
