// Work places for which a permanent worker can be hired.
#pragma once

#include "framework/core/requirements/requirements.h"
#include "framework/core/save/controllers_by_id.h"
#include "framework/core/shared/shared.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

/// Its message is the id.
class DuplicateIdException : public ZandorBaseException {
public:
    using ZandorBaseException::ZandorBaseException;
};

class IFixedWorkerView {
public:
    virtual ~IFixedWorkerView() = default;
    virtual void StartWorking() = 0;
    virtual void StopWorking() = 0;
};

// The controller reaches the worker only through this view, so a spot and its worker can be
// separate objects in the scene.
class IFixedWorkerSpotView {
public:
    virtual ~IFixedWorkerSpotView() = default;
    // Returns a reference, so there is no way to say "no worker view": an implementation must have
    // one to give whenever work starts or stops.
    virtual IFixedWorkerView& GetFixedWorkerView() const = 0;
    virtual void RefreshHiredVisual(bool hasWorker, bool instant) = 0;
};

// Copied by value into the controller. `View` is a `Ref`, which refers to the view without keeping
// it alive.
struct FixedWorkerSpotControllerConfig : ControllerConfig {
    std::string Id;
    Ref<IFixedWorkerSpotView> View;
};
/// The config is plain data, so the record serves as its own interface.
using IFixedWorkerSpotControllerConfig = FixedWorkerSpotControllerConfig;

// The read-only side of the model. Callers get this type from the controller, so the hired state
// changes only through the controller itself.
class IFixedWorkerSpotModel {
public:
    virtual ~IFixedWorkerSpotModel() = default;
    virtual bool HasWorker() const = 0;
};

class FixedWorkerSpotModel : public IFixedWorkerSpotModel {
public:
    bool HasWorker() const override { return _hasWorker; }
    void SetHasWorker(bool hasWorker) { _hasWorker = hasWorker; }

private:
    bool _hasWorker = false;
};

struct FixedWorkerSpotPersistentData {
    // The string is the key in saved data, so renaming it would cut existing saves off from their
    // value.
    void Fields(FieldList& field) { field("hired", hired); }

    // The default stands for a spot that has never been hired for.
    bool hired = false;
};

struct FixedWorkerSpotSystemPersistentData : SystemPersistentData {
    void Fields(FieldList& field) override;

    // Keyed by spot id, one entry for each spot.
    OrderedMap<std::string, FixedWorkerSpotPersistentData> data;
};

class IFixedWorkerSpotController {
public:
    virtual ~IFixedWorkerSpotController() = default;
    virtual const IFixedWorkerSpotModel& Model() const = 0;
    virtual void HireWorker() = 0;
    // Depends on the hired state alone. `StartWorking` does not check it, so ask here first.
    virtual bool CanWork() const = 0;
    virtual void StartWorking() = 0;
    virtual void StopWorking() = 0;
};

class FixedWorkerSpotController : public IFixedWorkerSpotController, public Injectable {
public:
    explicit FixedWorkerSpotController(FixedWorkerSpotControllerConfig config) : _config(std::move(config)) {}
    void InjectDependencies(Injector& inject) override { inject(_requirementsSystem); }

    const IFixedWorkerSpotModel& Model() const override { return _model; }
    void HireWorker() override;
    bool CanWork() const override { return _model.HasWorker(); }
    // Fetches the worker view at every call rather than keeping it, so the spot's view must still
    // exist by then.
    void StartWorking() override { _config.View->GetFixedWorkerView().StartWorking(); }
    void StopWorking() override { _config.View->GetFixedWorkerView().StopWorking(); }

    // Separate from `Load` so that the caller decides when the view catches up, and whether it
    // does so at once. After a load that changes the state, the view shows the old one until this
    // is called.
    void RefreshHiredVisual(bool instant) { _config.View->RefreshHiredVisual(_model.HasWorker(), instant); }
    // Filled by position, so `hired` must stay the first field of the record. Together with `Load`
    // it makes a round trip: a hired spot is saved as true and comes back with `HasWorker()` true.
    FixedWorkerSpotPersistentData GeneratePersistentData() const { return {_model.HasWorker()}; }
    /// Leaves the visual as it is.
    void Load(const FixedWorkerSpotPersistentData& data) { _model.SetHasWorker(data.hired); }

private:
    IRequirementsSystem* _requirementsSystem{};
    FixedWorkerSpotModel _model;
    FixedWorkerSpotControllerConfig _config;
};

class IFixedWorkerSpotSystem {
public:
    virtual ~IFixedWorkerSpotSystem() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    /// Applies the spot's saved state. Throws `DuplicateIdException`.
    virtual std::shared_ptr<IFixedWorkerSpotController> CreateController(
        const IFixedWorkerSpotControllerConfig& config) = 0;
    virtual std::shared_ptr<IFixedWorkerSpotController> Find(std::string_view id) const = 0;
    virtual void Tick(float deltaTime) = 0;
};

// Adds no members. A type of its own lets the container bind this system's persistence apart from
// that of other systems.
class IFixedWorkerSpotPersistenceService : public ISystemPersistenceService {};

// The base template keeps the registry `_byId`, and the member pointer tells it where in the saved
// record the entries by id are. Creation, lookup and saving therefore all work on the same set of
// controllers.
class FixedWorkerSpotSystem
    : public IFixedWorkerSpotSystem,
      public ControllersById<IFixedWorkerSpotPersistenceService, FixedWorkerSpotController,
                             FixedWorkerSpotSystemPersistentData, &FixedWorkerSpotSystemPersistentData::data>,
      public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_container); }

    // Starting from an empty registry lets a new session register the same ids again. Clearing
    // drops only the system's own shared pointers: a controller that is still held elsewhere lives
    // on, but can no longer be found here.
    void Initialize() override { _byId.Clear(); }
    void Dispose() override { _byId.Clear(); }
    std::shared_ptr<IFixedWorkerSpotController> CreateController(
        const IFixedWorkerSpotControllerConfig& config) override;
    std::shared_ptr<IFixedWorkerSpotController> Find(std::string_view id) const override { return _byId.Get(id); }
    // Empty because a spot changes only on calls from outside, not with time.
    void Tick(float) override {}

    std::string PersistenceID() const override { return "fixedworkerspot"; }
    /// Gives the spots that are already registered their saved state too.
    void LoadPersistentData(std::shared_ptr<SystemPersistentData> data, PersistenceCallback onLoadFinished) override;

private:
    using ControllersById::_byId;
    using ControllersById::SavedEntry;

    Container* _container{};
};

struct FixedWorkerSpotDomainInstaller {
    static void Install(Container& container);
};
using FixedWorkerSpotServicesInstaller = BindsNothing;
using FixedWorkerSpotUseCasesInstaller = BindsNothing;
struct FixedWorkerSpotModuleInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Zandor
