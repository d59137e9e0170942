#pragma once

// Tutorials are components of the game scene. Their system starts them whenever something has changed, ticks the
// running ones, and saves which are done.

#include "framework/core/save/system_record_adapter.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Kestro {

class IKestroUISystem;
class IReviewSystem;

/// A tutorial's id is its name here.
NAMED_ENUM(eTutorial, INITIAL_TUTORIAL = 0, UPGRADE_TOOL = 1, UPGRADE_CAPACITY = 2, MONEY_CONVERSOR_PRICE_AREA = 3,
           MONEY_CONVERSOR = 4, CARPENTRY = 5, UNLOCK_PICKAXE = 6, UNLOCK_SICKLE = 7, UNLOCK_SHOVEL = 8,
           RECOLLECTOR_PRICE_AREA = 9, RECOLLECTOR = 10, RESTOCKER_PRICE_AREA = 11, RESTOCKER = 12, ROTATING_ORDER = 13,
           PICKAXE_FARMING_SPOT = 14, SHOVEL_FARMING_SPOT = 15, SICKLE_FARMING_SPOT = 16, UNLOCK_BUCKET = 17,
           BUCKET_FARMING_SPOT = 18, UNLOCK_KNIFE = 19, KNIFE_FARMING_SPOT = 20);

class ITutorialController {
public:
    virtual ~ITutorialController() = default;
    virtual std::string Id() const = 0;
    virtual bool IsCompleted() const = 0;
    virtual bool CanStart() = 0;
    virtual bool IsRunning() const = 0;
    /// The player has outgrown it before it ever ran.
    virtual bool ShouldBeCompleted() const = 0;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual void Tick(float deltaTime) = 0;
    virtual void StartTutorial() = 0;
    virtual void CompleteTutorial() = 0;
};

using TutorialList = std::vector<Ref<ITutorialController>>;

struct TutorialsPersistentData : Zandor::SystemPersistentData {
    static constexpr const char* kId = "tutorials";

    TutorialsPersistentData() { id = kId; }
    void Fields(FieldList& field) override;

    /// Whether each is completed.
    OrderedMap<std::string, bool> tutorials;
};

/// An id that names no tutorial is never completed, and cannot be started.
class ITutorialsSystem {
public:
    virtual ~ITutorialsSystem() = default;
    virtual bool IsAnyTutorialRunning() const = 0;
    virtual const TutorialList& Tutorials() const = 0;
    /// Leaves the system disabled.
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual void Tick(float deltaTime) = 0;
    virtual void Disable() = 0;
    virtual void Enable() = 0;
    /// Completes the outgrown ones, and starts every one that can start. Passes may nest.
    virtual void TryStartAnyTutorial() = 0;
    virtual bool TryStartTutorial(std::string_view tutorialId) = 0;
    virtual bool IsTutorialCompleted(std::string_view tutorialId) const = 0;
    virtual std::shared_ptr<TutorialsPersistentData> GeneratePersistentData() const = 0;
    virtual void LoadPersistentData(const TutorialsPersistentData* data) = 0;
};

class ITutorialsEventsEmitter {
public:
    virtual ~ITutorialsEventsEmitter() = default;
    virtual void OnTutorialCompleted(ITutorialController& tutorial) = 0;
    virtual void OnTutorialStarted(ITutorialController& tutorial) = 0;
};

class ITutorialControllersProvider {
public:
    virtual ~ITutorialControllersProvider() = default;
    virtual TutorialList GetControllers() = 0;
};

class ITutorialsPersistenceService : public Zandor::ISystemPersistenceService {};

/// An override calls this `StartTutorial` first, and this `CompleteTutorial` last.
class TutorialController : public Component, public ITutorialController {
public:
    void InjectDependencies(Injector& inject) override { inject(_emitter); }

    bool IsCompleted() const override { return _isCompleted; }
    /// Raises no event.
    void SetIsCompleted(bool completed) { _isCompleted = completed; }
    bool IsRunning() const override { return _isRunning; }
    void Initialize() override {}
    void Dispose() override { _isRunning = false; }
    void Tick(float deltaTime) override {}
    void StartTutorial() override;
    void CompleteTutorial() override;

private:
    ITutorialsEventsEmitter* _emitter{};
    bool _isCompleted = false, _isRunning = false;
};

class TutorialsSystem : public ITutorialsSystem, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_controllersProvider); }

    bool IsAnyTutorialRunning() const override;
    const TutorialList& Tutorials() const override { return _tutorials; }
    void Initialize() override;
    void Dispose() override;
    void Tick(float deltaTime) override;
    void Disable() override { _enabled = false; }
    void Enable() override { _enabled = true; }
    void TryStartAnyTutorial() override;
    bool TryStartTutorial(std::string_view tutorialId) override;
    bool IsTutorialCompleted(std::string_view tutorialId) const override;
    std::shared_ptr<TutorialsPersistentData> GeneratePersistentData() const override;
    void LoadPersistentData(const TutorialsPersistentData* data) override;

private:
    ITutorialController* Find(std::string_view tutorialId) const;

    Ref<ITutorialControllersProvider> _controllersProvider;
    TutorialList _tutorials;
    bool _enabled = false;
};

class TutorialsEventsEmitter : public ITutorialsEventsEmitter, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    void OnTutorialCompleted(ITutorialController& tutorial) override;
    void OnTutorialStarted(ITutorialController& tutorial) override;

private:
    ITutorialsSystem* _tutorialsSystem{};
    IKestroUISystem* _uiSystem{};
    IReviewSystem* _reviewSystem{};
};

/// Offers the tutorials at and below its object, in hierarchy order. Two with one id are a content error.
class TutorialControllersProvider : public Component, public IInstaller, public ITutorialControllersProvider {
public:
    void WhenLoaded() override;
    void InstallBindings(Container& container) override { container.Instance<ITutorialControllersProvider>(*this); }

    TutorialList GetControllers() override;
};

class TutorialsPersistenceService
    : public Zandor::SystemRecordAdapter<ITutorialsPersistenceService, ITutorialsSystem, TutorialsPersistentData> {
public:
    std::string PersistenceID() const override { return TutorialsPersistentData::kId; }
};

struct TutorialsDomainInstaller {
    static void Install(Container& container);
};
struct TutorialsServicesInstaller {
    static void Install(Container& container);
};
using TutorialsUseCasesInstaller = BindsNothing;
/// The tutorials' controllers come from `TutorialControllersProvider`, which stands in the scene by itself.
struct TutorialsModuleInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Kestro
