// Trees, rocks and the like: hits wear a spot down, break by break, until it is inactive.
#pragma once

#include "framework/core/save/controllers_by_id.h"
#include "framework/world/sensors/sensors.h"
#include "kernel/settings/project_wide_settings.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

class IFarmingSpotController;

// FarmingSpotController::CanApplyDamage tests for ACTIVE alone, so a state added here would refuse
// damage until that test is changed too.
NAMED_ENUM(eFarmingSpotState, ACTIVE = 0, INACTIVE = 1);

// What spots of one type have in common, read-only and held through a shared pointer; whatever
// changes on a single spot belongs in IFarmingSpotModel. The strings come back as references, so a
// caller must not keep them longer than the model.
class IFarmingSpotStaticModel {
public:
    virtual ~IFarmingSpotStaticModel() = default;
    virtual const std::string& Type() const = 0;
    virtual const std::string& ToolType() const = 0;
    virtual eFarmingSpotState InitialState() const = 0;
    virtual const std::string& ProductId() const = 0;
    /// How often it breaks before it is inactive.
    virtual int BreakingPoints() const = 0;
    /// Of each break.
    virtual float HealthPoints() const = 0;
    /// In seconds.
    virtual int ActivationCooldown() const = 0;
    virtual bool CannotRegenerate() const = 0;
    virtual const std::string& FinalProductId() const = 0;
    virtual int FinalProductMinAmount() const = 0;
    virtual int FinalProductMaxAmount() const = 0;
};

// Plain fields behind the read-only interface: whoever builds the model fills them in, then hands
// it on as a FarmingSpotStaticModelPointer. A write after that would show in the spots that share
// it.
struct FarmingSpotStaticModel : IFarmingSpotStaticModel {
    const std::string& Type() const override { return type; }
    const std::string& ToolType() const override { return toolType; }
    eFarmingSpotState InitialState() const override { return initialState; }
    const std::string& ProductId() const override { return productId; }
    int BreakingPoints() const override { return breakingPoints; }
    float HealthPoints() const override { return healthPoints; }
    int ActivationCooldown() const override { return activationCooldown; }
    bool CannotRegenerate() const override { return cannotRegenerate; }
    const std::string& FinalProductId() const override { return finalProductId; }
    int FinalProductMinAmount() const override { return finalProductMinAmount; }
    int FinalProductMaxAmount() const override { return finalProductMaxAmount; }

    std::string type, toolType;
    eFarmingSpotState initialState = eFarmingSpotState::ACTIVE;
    std::string productId;
    // With 3 breaking points of 10 health each, 30 damage in all wears a spot down, as long as no
    // hit loses its surplus at a break. Both numbers default to 0, so a builder has to set them.
    int breakingPoints = 0;
    float healthPoints = 0;
    int activationCooldown = 0;
    bool cannotRegenerate = false;
    std::string finalProductId;
    int finalProductMinAmount = 0, finalProductMaxAmount = 0;
};

using FarmingSpotStaticModelPointer = std::shared_ptr<IFarmingSpotStaticModel>;

class IFarmingSpotModel {
public:
    virtual ~IFarmingSpotModel() = default;
    virtual const IFarmingSpotStaticModel& StaticModel() const = 0;
    virtual const std::string& Id() const = 0;
    virtual int BreakPoints() const = 0;
    virtual float Health() const = 0;
    /// How much of its cooldown had passed when it was saved; -1 for none.
    virtual float LastTimeElapsed() const = 0;
};

struct FarmingSpotModel : IFarmingSpotModel {
    // Goes through Require, so staticModel has to be set before anyone asks for it; a
    // default-built model has none.
    const IFarmingSpotStaticModel& StaticModel() const override { return Require(staticModel); }
    const std::string& Id() const override { return id; }
    int BreakPoints() const override { return breakPoints; }
    float Health() const override { return health; }
    float LastTimeElapsed() const override { return lastTimeElapsed; }

    std::string id;
    FarmingSpotStaticModelPointer staticModel;
    int breakPoints = 0;
    float health = 0;
    // -1 and not 0 stands for no cooldown, since 0 is a valid reading: a cooldown saved at the
    // moment it began.
    float lastTimeElapsed = -1;
};

// The saved part of a spot. It holds neither type nor state: the type is given again to Create,
// and the state has to follow from these numbers and the static model.
struct FarmingSpotPersistentData {
    void Fields(FieldList& field);

    std::string id;
    int breakingPoints = 0;
    float healthPoints = 0;
    // Starts at 0, unlike lastTimeElapsed in FarmingSpotModel. A record for a spot without a
    // cooldown has to be given -1 explicitly, or it reads as one that has just begun.
    float timeElapsed = 0;
};

struct FarmingSpotsSystemPersistentData : SystemPersistentData {
    void Fields(FieldList& field) override;

    // FarmingSpotsSystem names this member in the arguments of its base, ControllersById, so a new
    // name or type has to be matched there.
    OrderedMap<std::string, FarmingSpotPersistentData> entities;
};

// One settings row, for one type of spot. It has no field for a tool, a first state or a final
// product, so none of these can be set from the settings.
struct FarmingSpotStaticData {
    static constexpr std::string_view kDefault = "default";
    void Fields(FieldList& field);

    std::string type, productId;
    int breakingPoints = 0;
    float healthPoints = 0;
    int activationCooldown = 0;
};

class FarmingSpotsSettings : public Core::ProjectWideSettings<FarmingSpotsSettings> {
public:
    void Fields(FieldList& field) override { field("spots", spots); }
    // Fresh settings have no rows, so until some are added FarmingSpotsSettingsRepository throws
    // for any type it is asked for.
    void SetupFirstTime() override { spots.clear(); }

    std::vector<FarmingSpotStaticData> spots;
};

class IFarmingSpotsEventsEmitter {
public:
    virtual ~IFarmingSpotsEventsEmitter() = default;
    virtual void OnFarmingSpotDamaged(IFarmingSpotController& controller, float damage) = 0;
    virtual void OnFarmingSpotBroken(IFarmingSpotController& controller, int breakConsequenceMultiplier) = 0;
    virtual void OnFarmingSpotActivated(IFarmingSpotController& controller) = 0;
    virtual void OnFarmingSpotDeactivated(IFarmingSpotController& controller) = 0;
    virtual void OnFarmingDamageEnd(IFarmingSpotController& controller) = 0;
};

/// Refuses every notice with `std::logic_error`: a spot reports to its own scene component.
class FarmingSpotsEventsEmitter : public IFarmingSpotsEventsEmitter {
public:
    void OnFarmingSpotDamaged(IFarmingSpotController&, float) override { Refuse(); }
    void OnFarmingSpotBroken(IFarmingSpotController&, int) override { Refuse(); }
    void OnFarmingSpotActivated(IFarmingSpotController&) override { Refuse(); }
    void OnFarmingSpotDeactivated(IFarmingSpotController&) override { Refuse(); }
    void OnFarmingDamageEnd(IFarmingSpotController&) override { Refuse(); }

private:
    // Marked noreturn because it leaves by throwing; the overrides above need nothing after the
    // call, and a sender's code after the notice is skipped.
    [[noreturn]] static void Refuse();
};

class IFarmingSpotVisual {
public:
    virtual ~IFarmingSpotVisual() = default;
    virtual Transform& GetTransform() const = 0;
    virtual Transform& ProductSpawnTransform() const = 0;
    virtual float SpawnRadius() const = 0;
    // What the view needs comes as arguments, so it has to hold neither controller nor model. The
    // total is passed beside the current count so that a share can be worked out: 1 of 4 is a
    // quarter.
    virtual void RefreshState(int currentBreakPoints, float currentHealth, int totalBreakPoints, bool instantly) = 0;
};

/// The countdown after which an inactive spot comes back.
class IFarmingSpotCooldownProvider {
public:
    virtual ~IFarmingSpotCooldownProvider() = default;
    virtual float TimeElapsed() const = 0;
    virtual void SimulateOffline(float timeAway) = 0;
};

struct FarmingSpotControllerConfig : ControllerConfig {
    Ref<IFarmingSpotsEventsEmitter> emitter;
    Ref<IFarmingSpotVisual> visual;
};

// Initialize comes before any damage, since it brings the emitter and the visual. The cooldown
// provider is not part of that config and has to be set apart, through SetCooldownProvider.
class IFarmingSpotController {
public:
    virtual ~IFarmingSpotController() = default;
    virtual const IFarmingSpotModel& Model() const = 0;
    virtual Ref<IFarmingSpotVisual> Visual() const = 0;
    virtual eFarmingSpotState State() const = 0;
    virtual void Initialize(const FarmingSpotControllerConfig& config) = 0;
    virtual void Dispose() = 0;
    virtual void Tick(float deltaTime) = 0;
    virtual bool CanApplyDamage(float damage) const = 0;
    /// Breaks at most once, unless what is left of the damage is to go on to the next break.
    virtual void ApplyDamage(float damage, bool keepApplyingDamageAfterBreak, int breakConsequenceMultiplier) = 0;
    virtual void Activate() = 0;
    virtual FarmingSpotPersistentData GeneratePersistentData() const = 0;
    /// Draws it at once.
    virtual void SetView(Ref<IFarmingSpotVisual> view) = 0;
    virtual void SetCooldownProvider(Ref<IFarmingSpotCooldownProvider> provider) = 0;
};

using FarmingSpotPointer = std::shared_ptr<IFarmingSpotController>;

// Holds its model by value, so break points and health belong to this spot alone, while the static
// model inside it is shared with whoever else has the pointer.
class FarmingSpotController : public IFarmingSpotController, public Injectable {
public:
    explicit FarmingSpotController(FarmingSpotModel model) : _model(std::move(model)) {}

    const IFarmingSpotModel& Model() const override { return _model; }
    Ref<IFarmingSpotVisual> Visual() const override { return _visual; }
    eFarmingSpotState State() const override { return _state; }
    void Initialize(const FarmingSpotControllerConfig& config) override;
    void Dispose() override {}
    void Tick(float deltaTime) override {}
    // The amount plays no part in the answer: an active spot says yes even to 0, an inactive one
    // says no to any damage.
    bool CanApplyDamage(float damage) const override { return _state == eFarmingSpotState::ACTIVE; }
    // Take 10 health per break and a hit of 25 on a fresh spot with 3 breaking points. Without
    // keepApplyingDamageAfterBreak it breaks once and the other 15 goes no further; with it the
    // spot breaks twice and the third break starts 5 down.
    void ApplyDamage(float damage, bool keepApplyingDamageAfterBreak, int breakConsequenceMultiplier) override;
    void Activate() override;
    // Returned by value, so a record is a snapshot: hits that land afterwards do not show in it.
    FarmingSpotPersistentData GeneratePersistentData() const override;
    void SetView(Ref<IFarmingSpotVisual> view) override;
    void SetCooldownProvider(Ref<IFarmingSpotCooldownProvider> provider) override { _cooldownProvider = provider; }

    // Not part of IFarmingSpotController, like SimulateOffline below: both need the concrete
    // class, which is what the factory returns and what ControllersById is given.
    void LoadPersistentData(const FarmingSpotPersistentData& record);
    void SimulateOffline(float timeAway);

private:
    void Refill();
    void Break(int breakConsequenceMultiplier);

    FarmingSpotModel _model;
    // ACTIVE at first whatever InitialState() says, because the constructor only moves the model
    // in. It is kept beside the model, so Model() does not show it; ask State().
    eFarmingSpotState _state = eFarmingSpotState::ACTIVE;
    Ref<IFarmingSpotsEventsEmitter> _emitter;
    Ref<IFarmingSpotVisual> _visual;
    Ref<IFarmingSpotCooldownProvider> _cooldownProvider;
};

class IFarmingSpotSensorDetectable : public ISensorDetectable {
public:
    /// Null when the spot could not be registered.
    virtual FarmingSpotPointer GetFarmingSpotController() const = 0;
};

/// What the scene does about one spot's events.
class IFarmingSpotBehaviourEventsProcessor {
public:
    virtual ~IFarmingSpotBehaviourEventsProcessor() = default;
    virtual void OnFarmingSpotDamaged(IFarmingSpotController& controller, float damage) = 0;
    virtual void OnFarmingSpotBroken(IFarmingSpotController& controller, int breakConsequenceMultiplier) = 0;
    virtual void OnFarmingSpotActivated(IFarmingSpotController& controller) = 0;
    virtual void OnFarmingSpotDeactivated(IFarmingSpotController& controller) = 0;
    virtual void Initialize(IFarmingSpotController& controller) = 0;
};

class IFarmingSpotsRepository {
public:
    virtual ~IFarmingSpotsRepository() = default;
    // The id is that of a type of spot, not of a placed one: FarmingSpotsSettingsRepository looks
    // for it among its rows.
    virtual FarmingSpotStaticModelPointer CreateStaticModel(std::string_view id) = 0;
    virtual std::vector<FarmingSpotStaticModelPointer> GetAllStaticModels() = 0;
};

/// Its spots have no tool type, start active and regenerate. A type without a row throws `std::out_of_range`.
class FarmingSpotsSettingsRepository : public IFarmingSpotsRepository {
public:
    FarmingSpotStaticModelPointer CreateStaticModel(std::string_view id) override;
    std::vector<FarmingSpotStaticModelPointer> GetAllStaticModels() override;

private:
    // Fetched once, when the repository is built, and kept alive by it; a settings object swapped
    // in later would go unnoticed.
    std::shared_ptr<FarmingSpotsSettings> _settings = FarmingSpotsSettings::GetSettings();
};

class IFarmingSpotsFactory {
public:
    virtual ~IFarmingSpotsFactory() = default;
    virtual std::shared_ptr<FarmingSpotController> CreateController(std::string_view id, std::string_view type) = 0;
};

class FarmingSpotsFactory : public IFarmingSpotsFactory, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_repository, _container); }
    std::shared_ptr<FarmingSpotController> CreateController(std::string_view id, std::string_view type) override;

private:
    IFarmingSpotsRepository* _repository{};
    Container* _container{};
};

class IFarmingSpotsSystem {
public:
    virtual ~IFarmingSpotsSystem() = default;
    virtual std::vector<FarmingSpotPointer> Spots() const = 0;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual void Tick(float deltaTime) = 0;
    /// In its saved state, if it has one. Null, with an error in the log, when the id is taken.
    virtual FarmingSpotPointer Create(std::string_view id, std::string_view type,
                                      const FarmingSpotControllerConfig& config) = 0;
    virtual FarmingSpotPointer Find(std::string_view id) const = 0;
    virtual std::vector<FarmingSpotPointer> Find(const std::function<bool(IFarmingSpotController&)>& filter) const = 0;
    virtual FarmingSpotStaticModelPointer FindStaticModel(std::string_view templateId) = 0;
    virtual std::vector<FarmingSpotStaticModelPointer> GetAllStaticModels() = 0;
    /// In seconds.
    virtual void SimulateOffline(int timeAway) = 0;
};

class IFarmingSpotPersistenceService : public ISystemPersistenceService {};

// One object with two sides: the game sees IFarmingSpotsSystem, while ControllersById adds the
// saving side. They share _byId, which Find reads and Dispose empties, so a spot missing from it
// is unknown to both.
class FarmingSpotsSystem
    : public IFarmingSpotsSystem,
      public ControllersById<IFarmingSpotPersistenceService, FarmingSpotController, FarmingSpotsSystemPersistentData,
                             &FarmingSpotsSystemPersistentData::entities>,
      public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_factory, _repository); }

    std::vector<FarmingSpotPointer> Spots() const override;
    void Initialize() override {}
    // Lets go of the system's own hold on the spots; one that somebody else still keeps by its
    // FarmingSpotPointer lives on, but can no longer be found here.
    void Dispose() override { _byId.Clear(); }
    void Tick(float deltaTime) override {}
    FarmingSpotPointer Create(std::string_view id, std::string_view type,
                              const FarmingSpotControllerConfig& config) override;
    FarmingSpotPointer Find(std::string_view id) const override { return _byId.Get(id); }
    std::vector<FarmingSpotPointer> Find(const std::function<bool(IFarmingSpotController&)>& filter) const override;
    FarmingSpotStaticModelPointer FindStaticModel(std::string_view templateId) override;
    std::vector<FarmingSpotStaticModelPointer> GetAllStaticModels() override;
    void SimulateOffline(int timeAway) override;

    // Ties saved data to this system: with another string, saves made before would no longer match
    // it.
    std::string PersistenceID() const override { return "FarmingSpots"; }
    /// A spot has no fewer than no breaking points, and no health below zero. A time elapsed of -1 is "no cooldown".
    bool IsLoadable(const SystemPersistentData& data) const override;

private:
    using ControllersById::_byId;
    using ControllersById::SavedEntry;

    IFarmingSpotsFactory* _factory{};
    IFarmingSpotsRepository* _repository{};
};

class FarmingSpotsShortcuts : public Component {
public:
    void Fields(FieldList& field) override { field("_damage", _damage); }
    void Methods(MethodList& method) override;
    void InjectDependencies(Injector& inject) override { inject(_farmingSpotsSystem); }
    void DamageAll();

private:
    float _damage = 1.5f;
    IFarmingSpotsSystem* _farmingSpotsSystem{};
};

struct FarmingSpotsDomainInstaller {
    static void Install(Container& container);
};
struct FarmingSpotsServicesInstaller {
    static void Install(Container& container);
};
using FarmingSpotsUseCasesInstaller = BindsNothing;
struct FarmingSpotsModuleInstaller {
    static void Install(Container& container);
};

void RegisterFarmingSpotsTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
