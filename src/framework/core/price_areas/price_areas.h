// A price area is a patch of ground with a price in products. This is its bookkeeping; paying happens in the scene.
#pragma once

#include "framework/core/requirements/requirements.h"
#include "framework/core/save/controllers_by_id.h"
#include "framework/core/save/persistence.h"
#include "framework/core/shared/shared.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

class ISaveSystem;

NAMED_ENUM(EPriceAreaStatus, HIDDEN = 0, UNCOMPLETED = 1, COMPLETED = 2);

class PriceAreaDuplicatedIDException : public ZandorBaseException {
public:
    PriceAreaDuplicatedIDException(const std::string& priceAreaID, const std::shared_ptr<IDebugData>& debugData);
    std::string PriceAreaID;
};

struct PriceAreaProductRequirement {
    void Fields(FieldList& field);

    std::string ProductID;
    double TotalRequiredAmount = 0;
};
/// A requirement is plain data, so the record serves as its own interface.
using IPriceAreaProductRequirement = PriceAreaProductRequirement;

class IPriceAreaStaticModel {
public:
    virtual ~IPriceAreaStaticModel() = default;
    virtual std::string ID() const = 0;
    /// In paying order, each product once.
    virtual const std::vector<PriceAreaProductRequirement>& Requirements() const = 0;
};

class IPriceAreaRepository {
public:
    virtual ~IPriceAreaRepository() = default;
    virtual std::shared_ptr<IPriceAreaStaticModel> GetStaticModel(std::string_view id) = 0;
};

/// A product that the area does not ask for throws `std::out_of_range`, unless said otherwise.
class IPriceAreaModel {
public:
    virtual ~IPriceAreaModel() = default;
    virtual const std::shared_ptr<IPriceAreaStaticModel>& StaticModel() const = 0;
    virtual EPriceAreaStatus CurrentStatus() const = 0;
    /// The static model's.
    virtual std::string Id() const = 0;
    virtual void AddAmount(std::string_view productId, double amount) = 0;
    virtual bool AreRequirementsFulfilled() const = 0;
    /// Null for a product that is not required.
    virtual const PriceAreaProductRequirement* GetProductRequirement(std::string_view productID) const = 0;
    virtual std::vector<std::string> GetProductsToFulfill() const = 0;
    virtual double GetRemainigAmount(std::string_view productId) const = 0;
    /// 0 for a product that is not required.
    virtual double GetPaidAmount(std::string_view productId) const = 0;
    virtual bool IsRequirementFulfilled(std::string_view productId) const = 0;
    /// Lifts `HIDDEN` to `UNCOMPLETED`.
    virtual void Show() = 0;
};

class PriceAreaModel : public IPriceAreaModel {
public:
    /// Throws `std::invalid_argument` when a product is required twice.
    explicit PriceAreaModel(std::shared_ptr<IPriceAreaStaticModel> staticModel);

    const std::shared_ptr<IPriceAreaStaticModel>& StaticModel() const override { return _staticModel; }
    EPriceAreaStatus CurrentStatus() const override { return _currentStatus; }
    std::string Id() const override { return _staticModel->ID(); }
    void AddAmount(std::string_view productId, double amount) override { _productsAddedAmount.At(productId) += amount; }
    bool AreRequirementsFulfilled() const override;
    const PriceAreaProductRequirement* GetProductRequirement(std::string_view productID) const override;
    std::vector<std::string> GetProductsToFulfill() const override;
    double GetRemainigAmount(std::string_view productId) const override;
    double GetPaidAmount(std::string_view productId) const override { return _productsAddedAmount.Get(productId); }
    bool IsRequirementFulfilled(std::string_view productId) const override { return GetRemainigAmount(productId) <= 0; }
    void Show() override;

    void SetCurrentStatus(EPriceAreaStatus status) { _currentStatus = status; }

private:
    std::shared_ptr<IPriceAreaStaticModel> _staticModel;
    EPriceAreaStatus _currentStatus = EPriceAreaStatus::UNCOMPLETED;
    OrderedMap<std::string, double> _productsRequiredAmount;
    OrderedMap<std::string, double> _productsAddedAmount;
};

class IPriceAreaVisual {
public:
    virtual ~IPriceAreaVisual() = default;
    virtual SceneObject& GetSceneObject() const = 0;
    virtual void OnShow(std::shared_ptr<IPriceAreaModel> model) = 0;
    virtual void OnProgress() = 0;
    /// Ends when the hide has played, the area completes only then; ends as well when the visual goes in mid-hide.
    virtual Routine OnHide() = 0;
};

class IPriceAreaEventsEmitter {
public:
    virtual ~IPriceAreaEventsEmitter() = default;
    virtual void OnPriceAreaComplete() = 0;
};

struct PriceAreaControllerConfig : ControllerConfig {
    std::string ID;
    /// May be absent.
    Ref<IPriceAreaVisual> PriceAreaVisual;
    /// May be absent.
    Ref<IPriceAreaEventsEmitter> Listener;
    Ref<IPriceAreaRepository> Repository;
};

struct PriceAreaPersistentData {
    void Fields(FieldList& field);

    std::string id;
    EPriceAreaStatus currentStatus = EPriceAreaStatus::HIDDEN;
    /// What has been paid; absent once the area is completed.
    std::optional<OrderedMap<std::string, double>> products;
};

struct PriceAreaSystemPersistentData : SystemPersistentData {
    void Fields(FieldList& field) override;

    OrderedMap<std::string, PriceAreaPersistentData> entities;
};

class IPriceAreaController {
public:
    virtual ~IPriceAreaController() = default;
    virtual const std::string& ID() const = 0;
    virtual const std::shared_ptr<IPriceAreaModel>& Model() const = 0;
    /// Null without one, and once its city is gone.
    virtual IPriceAreaVisual* Visual() const = 0;
    virtual void Initialize(const PriceAreaControllerConfig& config) = 0;
    virtual void Show() = 0;
    /// Pays at once, at most what is owed. The handle runs while the last payment waits for the visual to hide.
    virtual RoutineHandle Add(std::string_view product, double amount) = 0;
    virtual void Dispose() = 0;
    virtual PriceAreaPersistentData GeneratePersistentData() const = 0;
    /// A completed area does not complete again; one that was saved fully paid does now.
    virtual void Load(const PriceAreaPersistentData& data) = 0;
};

class PriceAreaController : public IPriceAreaController, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    const std::string& ID() const override { return _config.ID; }
    const std::shared_ptr<IPriceAreaModel>& Model() const override { return _shownModel; }
    IPriceAreaVisual* Visual() const override { return _config.PriceAreaVisual.Get(); }
    void Initialize(const PriceAreaControllerConfig& config) override;
    void Show() override;
    RoutineHandle Add(std::string_view product, double amount) override;
    void Dispose() override {}
    PriceAreaPersistentData GeneratePersistentData() const override;
    void Load(const PriceAreaPersistentData& data) override;

    void RefreshProgress();

private:
    Routine UpdateStatus();

    IRequirementsSystem* _requirementsSystem{};
    /// Told of each completion, which is progress that a kill must not lose.
    ISaveSystem* _saveSystem{};
    PriceAreaControllerConfig _config;
    std::shared_ptr<PriceAreaModel> _model;
    /// The same model, as `Model` hands it out: asked for many times a frame, it is not copied each time.
    std::shared_ptr<IPriceAreaModel> _shownModel;
};

using PriceAreaList = std::vector<std::shared_ptr<IPriceAreaController>>;

class IPriceAreaSystem {
public:
    virtual ~IPriceAreaSystem() = default;
    virtual void Initialize() = 0;
    /// Keeps the loaded record.
    virtual void Dispose() = 0;
    /// Applies the area's saved state. Throws `PriceAreaDuplicatedIDException`.
    virtual std::shared_ptr<IPriceAreaController> Create(const PriceAreaControllerConfig& config) = 0;
    virtual void CreateWithController(const PriceAreaControllerConfig& config,
                                      std::shared_ptr<IPriceAreaController> controller) = 0;
    virtual std::shared_ptr<IPriceAreaController> Find(std::string_view id) const = 0;
    virtual PriceAreaList Find(const std::function<bool(IPriceAreaController&)>& filter) const = 0;
};

class IPriceAreaPersistenceService : public ISystemPersistenceService {};

class PriceAreaSystem : public IPriceAreaSystem,
                        public ControllersById<IPriceAreaPersistenceService, IPriceAreaController,
                                               PriceAreaSystemPersistentData, &PriceAreaSystemPersistentData::entities>,
                        public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_container); }

    void Initialize() override { _byId.Clear(); }
    void Dispose() override;
    std::shared_ptr<IPriceAreaController> Create(const PriceAreaControllerConfig& config) override;
    void CreateWithController(const PriceAreaControllerConfig& config,
                              std::shared_ptr<IPriceAreaController> controller) override;
    std::shared_ptr<IPriceAreaController> Find(std::string_view id) const override { return _byId.Get(id); }
    PriceAreaList Find(const std::function<bool(IPriceAreaController&)>& filter) const override;

    std::string PersistenceID() const override { return "priceAreas"; }
    bool IsLoadable(const SystemPersistentData& data) const override;

private:
    using ControllersById::_byId;
    using ControllersById::SavedEntry;

    Container* _container{};
};

/// For a game with a repository of its own.
struct PriceAreaDomainInstaller {
    static void Install(Container& container);
};
struct PriceAreaServicesInstaller {
    static void Install(Container& container);
};
using PriceAreaUseCasesInstaller = BindsNothing;
struct PriceAreaModuleInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Zandor
