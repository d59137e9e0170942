// The registry of characters, their default controller, and the use cases that act on one.
#pragma once

#include "framework/core/shared/shared.h"
#include "framework/world/characters/character_parts.h"
#include "framework/world/controller_registry.h"
#include "framework/world/sensors/sensors.h"
#include "kernel/settings/project_wide_settings.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

// Only pointers to these four are held below, so naming them is enough here; a source file that
// calls them needs their full types.
class ICurrenciesSystem;
class IDepositsSystem;
class IFlyingProductsSystem;
class IProductsSystem;

// Carries the type id as a field beside the message, so a catcher can read it without taking the
// text apart.
class CharacterControllerNotInstalledException : public std::runtime_error {
public:
    explicit CharacterControllerNotInstalledException(std::string_view characterTypeId);
    std::string CharacterTypeId;
};

// The counterpart for a single character: it carries the id of the character, not of its type.
class CharacterControllerNotFoundException : public std::runtime_error {
public:
    explicit CharacterControllerNotFoundException(std::string_view characterId);
    std::string CharacterId;
};

// One row of the settings: it ties a character type to the scene object it is made from and to the
// controller that drives it. A row that leaves `ControllerType` alone gets "default".
struct Character2Template {
    static constexpr std::string_view kDefault = "default";
    void Fields(FieldList& field);

    std::string Type;
    Ref<Transform> Template;
    /// The id under which its `ICharacterController` is bound.
    std::string ControllerType{kDefault};
};

class CharactersSettings : public Core::ProjectWideSettings<CharactersSettings> {
public:
    void Fields(FieldList& field) override { field("Characters", Characters); }
    // A fresh project starts with no rows, and a type without a row yields null from `Create`, so
    // rows have to be added before anything can be spawned.
    void SetupFirstTime() override { Characters.clear(); }

    std::vector<Character2Template> Characters;
};

/// The interface is a virtual base, for the controllers that extend both this class and the interface.
class CharacterControllerDefault : public virtual ICharacterController,
                                   public ICharacterNavigatorEventsEmitter,
                                   public Injectable {
public:
    // This getter and the three after it only hand out what `Initialize` was given; the controller
    // adds no checks of its own, so a part absent from the config comes back as an empty `Ref`.
    const std::string& Id() const override { return _id; }
    Ref<ICharacterNavigator> Navigator() const override { return _config.navigator; }
    Ref<ICharacterDepositAdapter> Deposit() const override { return _config.deposit; }
    Ref<ICharacterAnimations> Animations() const override { return _config.animations; }
    void Initialize(std::string_view id, const CharacterControllerConfig& config) override;
    void Dispose() override;
    const std::string& GetTag() const override { return _tag; }
    // The tag is not just a label: `CharacterEnqueueAction` reports it to queues as the client
    // type, and the slot action starts its user data with it. Changing it changes how queues and
    // slots see the character.
    void SetTag(std::string_view tag) override { _tag = tag; }
    void Tick(float deltaTime) override;
    void FixedTick(float deltaTime) override;
    // The callback's flag is true on arrival and false when the walk was cancelled. Callers such
    // as `OnWalkEnded` in the slot action choose their next event by it.
    void WalkTo(Vec3 targetPosition, Quat targetRotation, WalkCallback onCompletedOrCanceled) override;
    void CancelWalk() override;
    Vec3 GetPosition(ICharacterPositions position) const override;
    Transform& GetTransform(ICharacterPositions position) const override;

    // Starting and moving need no answer here, so these two are empty hooks for a derived
    // controller; arrival is the one navigator event this class handles itself.
    void OnStart() override {}
    void OnMoving(float speed, Vec3 direction) override {}
    void OnArrived() override;

protected:
    // Protected, so that a derived controller reaches the navigator, animations and deposit
    // directly.
    CharacterControllerConfig _config;

private:
    std::string _id, _tag;
    // There is room for one callback, so a controller can keep track of the end of one walk at a
    // time.
    WalkCallback _currentWalkCallback;
};

// Splits the making and removing of scene characters from the bookkeeping of live controllers,
// which `ICharactersSystem` does.
class ICharactersSystemRepository {
public:
    virtual ~ICharactersSystemRepository() = default;
    /// Null for a kind that has no template.
    virtual std::shared_ptr<ICharacterController> CreateCharacter(std::string_view id,
                                                                  std::string_view characterType) = 0;
    virtual void DespawnCharacter(std::string_view id) = 0;
};

class CharactersSystemRepository : public ICharactersSystemRepository, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    std::shared_ptr<ICharacterController> CreateCharacter(std::string_view id, std::string_view characterType) override;
    void DespawnCharacter(std::string_view id) override;

private:
    void LoadSettings();

    Ref<Transform> _parentTransform;
    // Both pointers are null until `InjectDependencies` has run, so no character can be created
    // before it.
    IComponentsSystem* _componentsSystem{};
    Container* _container{};
    // Being optional, it can tell "not loaded yet" from "loaded, but without rows"; an empty map
    // alone could not.
    std::optional<OrderedMap<std::string, Character2Template>> _templatesDictionary;
    // Keyed by character id, because an id is all that `DespawnCharacter` receives.
    OrderedMap<std::string, Ref<SceneObject>> _charactersInstantiated;
};

using CharacterList = std::vector<std::shared_ptr<ICharacterController>>;

// What the rest of the game uses to spawn, find and remove characters. Both `Tick` and `FixedTick`
// have to be driven from outside.
class ICharactersSystem {
public:
    virtual ~ICharactersSystem() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    /// Under a new random id.
    virtual std::shared_ptr<ICharacterController> Create(std::string_view type) = 0;
    /// Null for a kind without a row in the settings. Throws `std::invalid_argument` when the id is taken.
    virtual std::shared_ptr<ICharacterController> Create(std::string_view type, std::string_view id) = 0;
    /// Takes the character's carried deposit with it. Safe from a walk callback and during a tick.
    virtual void Despawn(std::string_view id) = 0;
    virtual CharacterList GetCharactersByType(std::string_view type) const = 0;
    // Null for an unknown id; `CharacterStateActionBase::OnEnter` relies on that to end an action
    // whose character is gone.
    virtual std::shared_ptr<ICharacterController> Find(std::string_view id) const = 0;
    virtual CharacterList Find(const std::function<bool(ICharacterController&)>& filter) const = 0;
    virtual void Tick(float deltaTime) = 0;
    virtual void FixedTick(float deltaTime) = 0;
};

class CharactersSystem : public ICharactersSystem, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    // Empties the registry only. The repository is not called, so this is a step for the start,
    // not a way to remove characters.
    void Initialize() override { _characterControllers.Clear(); }
    void Dispose() override;
    std::shared_ptr<ICharacterController> Create(std::string_view type) override;
    std::shared_ptr<ICharacterController> Create(std::string_view type, std::string_view id) override;
    void Despawn(std::string_view id) override;
    CharacterList GetCharactersByType(std::string_view type) const override;
    std::shared_ptr<ICharacterController> Find(std::string_view id) const override;
    CharacterList Find(const std::function<bool(ICharacterController&)>& filter) const override;
    void Tick(float deltaTime) override;
    void FixedTick(float deltaTime) override;

private:
    // Creates and removes the scene side of a character, while `_characterControllers` below holds
    // the controllers by id.
    ICharactersSystemRepository* _repository{};
    IDepositsSystem* _depositsSystem{};
    // Its `ForEach` walks a snapshot, which lets a character despawn another in the middle of a
    // walk: with A, B and C registered, if A removes B, then B is skipped and C is still visited.
    // One added meanwhile waits for the next walk.
    ControllerRegistry<std::string, ICharacterController> _characterControllers;
};

/// Walks a character to a point. It fails when the walk is cancelled, and can be executed once.
class MovementCommand : public ICommand, public Tracked {
public:
    MovementCommand(std::shared_ptr<ICharacterController> person, Vec3 position, Quat finalRotation,
                    bool teleportOnArrival);

    eCommandResult Result() const override { return _result; }
    std::string ErrorMessage() const override { return _errorMessage; }
    Routine Execute() override;
    void ForceDispose() override;

private:
    // Shared ownership keeps the controller object alive for as long as the command exists, even
    // after the registry has let go of it.
    std::shared_ptr<ICharacterController> _person;
    Vec3 _position;
    Quat _finalRotation;
    bool _teleportOnArrival;
    // Two flags, because a walk has three states: still going (both false), cancelled, and
    // arrived. One flag could not tell the first two apart.
    bool _navigationFailed = false, _positionReached = false;
    eCommandResult _result = eCommandResult::Undefined;
    std::string _errorMessage;
};

class MovementUseCases {
public:
    std::shared_ptr<ICommand> MoveToPosition(std::shared_ptr<ICharacterController> person, Vec3 worldPosition,
                                             Quat finalWorldRotation, bool teleportOnArrival);
};

// Needs `InjectDependencies` first: the three system pointers below are null until then.
class CharacterTransactionsUseCases : public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    /// Flies one unit to the character, and adds `value` of its currency when it lands. Does nothing for a product
    /// that stands for no currency.
    void AddFlyingProductToCharacter(ICharacterController& character, Vec3 from, std::string_view product,
                                     double value);

private:
    IFlyingProductsSystem* _flyingProductsSystem{};
    ICurrenciesSystem* _currenciesSystem{};
    IProductsSystem* _productsSystem{};
};

struct CharacterQueueClient {};

// The installers hold no state: each `Install` is static and is handed the container.
struct CharactersDomainInstaller {
    static void Install(Container& container);
};
struct CharactersServicesInstaller {
    static void Install(Container& container);
};
struct CharactersUseCasesInstaller {
    static void Install(Container& container);
};
struct CharactersModuleInstaller {
    static void Install(Container& container);
};

void RegisterCharactersTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
