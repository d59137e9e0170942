/*
 * Creates, ticks, moves and removes characters. CharactersSystem holds the controllers by id and
 * asks CharactersSystemRepository for new ones; the repository looks up the settings row of the
 * type, resolves a controller from the container, copies the template and lets its root component
 * join the two. From then on the system's ticks run through the controller to the navigator,
 * brain, animations and farming processor of that template. A walk carries one callback, which
 * MovementCommand turns into the result of a routine. Despawning goes the opposite way: the parts
 * are disposed first, then the deposit, the scene object and the entry are removed.
 */
#include "framework/world/characters/characters.h"

#include "framework/core/currencies/currencies.h"
#include "framework/world/characters/brains.h"
#include "framework/world/characters/character_behaviours.h"
#include "framework/world/characters/navigators.h"
#include "framework/world/characters/state_actions.h"
#include "framework/world/deposits/deposits.h"
#include "framework/world/flying_products/flying_products.h"
#include "platform/di/layers.h"

namespace Norvane::Zandor {

// The id it carries is the `ControllerType` of a settings row, as CreateCharacter passes it, and
// not the id or type of the character.
CharacterControllerNotInstalledException::CharacterControllerNotInstalledException(std::string_view characterTypeId)
    : std::runtime_error(fmt::format("Trying to create a character with id {} that is not installed", characterTypeId)),
      CharacterTypeId(characterTypeId) {}

CharacterControllerNotFoundException::CharacterControllerNotFoundException(std::string_view characterId)
    : std::runtime_error(fmt::format("Trying to get a character {} that is not found", characterId)),
      CharacterId(characterId) {}

// `Type` is the key that LoadSettings files the row under, `Template` belongs to the object that
// is copied for each character, and `ControllerType` is the id that the controller is resolved by.
void Character2Template::Fields(FieldList& field) {
    field("Type", Type);
    field("Template", Template);
    field("ControllerType", ControllerType);
}

// The config is stored before any part is initialised, because the parts receive this controller
// and may ask it for their neighbours at once. The farming processor gets no Initialize here,
// although Tick and Dispose do serve it.
void CharacterControllerDefault::Initialize(std::string_view id, const CharacterControllerConfig& config) {
    _id = id;
    _config = config;
    _currentWalkCallback = nullptr;
    if (_config.navigator) _config.navigator->Initialize(*this);
    if (_config.brain) _config.brain->InitializeBrain(*this);
    if (_config.animations) _config.animations->Initialize();
    if (_config.deposit) _config.deposit->InitializeDeposit(*this);
}

// The deposit is left out here; CharactersSystem::Despawn removes it from the deposits system by
// its id.
void CharacterControllerDefault::Dispose() {
    if (_config.navigator) _config.navigator->Dispose();
    if (_config.brain) _config.brain->Dispose();
    if (_config.animations) _config.animations->Dispose();
    if (_config.farmingProcessor) _config.farmingProcessor->Dispose();
}

void CharacterControllerDefault::Tick(float deltaTime) {
    if (_config.navigator) _config.navigator->Tick(deltaTime);
    if (_config.brain) _config.brain->Tick(deltaTime);
    // Read after both the navigator and the brain have ticked, so a walk that the brain starts or
    // stops in this tick already shows in the animation speed.
    if (_config.animations && _config.navigator) _config.animations->SetSpeed(_config.navigator->CurrentSpeed());
    if (_config.farmingProcessor) _config.farmingProcessor->Tick(deltaTime);
}

void CharacterControllerDefault::FixedTick(float deltaTime) {
    if (_config.brain) _config.brain->FixedTick(deltaTime);
    if (_config.navigator) _config.navigator->FixedTick(deltaTime);
}

// Needs a navigator in the config. The old walk is cancelled before the new callback is stored;
// the other way round, CancelWalk would take the new callback and report false to it.
void CharacterControllerDefault::WalkTo(Vec3 targetPosition, Quat targetRotation, WalkCallback onCompletedOrCanceled) {
    // Cancelling runs foreign code that may end this controller, so the lifetime is taken
    // beforehand and no member is touched once it has ended.
    const Lifetime lifetime = GetLifetime();
    CancelWalk();
    if (lifetime.Ended()) return;
    _currentWalkCallback = std::move(onCompletedOrCanceled);
    _config.navigator->MoveTo(targetPosition, targetRotation);
}

void CharacterControllerDefault::CancelWalk() {
    // The callback may despawn the character.
    const auto navigator = _config.navigator;
    // After the callback just these local copies are used, since the members may be gone by then.
    const auto brain = _config.brain;
    if (!navigator || !navigator->IsMoving()) return;
    // Emptied before it is called, so a nested CancelWalk can't report the same walk twice.
    if (const WalkCallback callback = std::exchange(_currentWalkCallback, nullptr)) callback(false);
    if (brain) brain->OnWalkCancelled();
    navigator->CancelMove();
}

void CharacterControllerDefault::OnArrived() {
    // Taken out first, since either of these may begin the next walk.
    const WalkCallback callback = std::exchange(_currentWalkCallback, nullptr);
    // If the brain starts another walk here, that walk stores its own callback in the field, while
    // the local one still reports true for the walk that has just ended.
    if (_config.brain) _config.brain->OnWalkCompleted();
    if (callback) callback(true);
}

// Requires the positions part in the config, as GetTransform does.
Vec3 CharacterControllerDefault::GetPosition(ICharacterPositions position) const {
    return _config.positions->GetPositionFor(position);
}

Transform& CharacterControllerDefault::GetTransform(ICharacterPositions position) const {
    return _config.positions->GetTransform(position);
}

void CharactersSystemRepository::InjectDependencies(Injector& inject) {
    inject(_componentsSystem, _container);
    inject.OptionalById("CharactersParent", _parentTransform);
}

// Fills a local map and moves it in at the end. If a row fails to load, the dictionary stays unset
// and the next CreateCharacter reads the settings again.
void CharactersSystemRepository::LoadSettings() {
    OrderedMap<std::string, Character2Template> rows;
    for (const auto& row : Require(CharactersSettings::GetSettings()).Characters) rows.Add(row.Type, row);
    _templatesDictionary = std::move(rows);
}

// An unknown type gives null, whereas a known type whose controller isn't installed throws. The
// settings are read at the first call.
std::shared_ptr<ICharacterController> CharactersSystemRepository::CreateCharacter(std::string_view id,
                                                                                  std::string_view characterType) {
    if (!_templatesDictionary) LoadSettings();
    const Character2Template* row = _templatesDictionary->Find(characterType);
    if (!row) return nullptr;

    // Before the object is made, so that a failure leaves none behind.
    const auto controller = _container->TryResolveShared<ICharacterController>(row->ControllerType);
    if (!controller) throw CharacterControllerNotInstalledException(row->ControllerType);

    SceneObject& object = _componentsSystem->InstantiateTemplate(row->Template->GetObject());
    if (_parentTransform) object.GetTransform().SetParent(_parentTransform.Get());
    if (!_charactersInstantiated.Get(id)) _charactersInstantiated.Set(id, object);
    object.RequireComponent<ICharacterControllerResolver>().InitializeCharacter(controller, id);
    return controller;
}

// The object is looked up through the map, so it has to be destroyed before its entry is removed.
void CharactersSystemRepository::DespawnCharacter(std::string_view id) {
    Destroy(_charactersInstantiated.Get(id));
    _charactersInstantiated.Remove(id);
}

void CharactersSystem::InjectDependencies(Injector& inject) {
    inject(_repository);
    inject.Optional(_depositsSystem);
}

// Goes through Despawn, so that each character also loses its deposit and its scene object.
void CharactersSystem::Dispose() {
    for (const std::string& id : _characterControllers.All().Keys()) Despawn(id);
}

std::shared_ptr<ICharacterController> CharactersSystem::Create(std::string_view type) {
    return Create(type, UnusedRandomId("character_random_", _characterControllers));
}

// A taken id throws before anything is instantiated. The parts are initialised inside
// CreateCharacter, when the tag isn't set and the id can't be found yet, so a brain can't rely on
// either in InitializeBrain.
std::shared_ptr<ICharacterController> CharactersSystem::Create(std::string_view type, std::string_view id) {
    if (_characterControllers.Contains(id)) ThrowDuplicateKey(id);
    auto character = _repository->CreateCharacter(id, type);
    if (!character) return nullptr;
    character->SetTag(type);
    _characterControllers.Add(id, character);
    return character;
}

void CharactersSystem::Despawn(std::string_view id) {
    const std::string key(id);  // the view may be of something that goes with the character
    const auto character = Find(key);
    if (!character) return;
    // Fetched while the scene object still exists, because the adapter that knows the deposit's id
    // is a part of it. The deposits system is optional, hence the second check below.
    const auto carried = character->Deposit();
    character->Dispose();
    if (carried && _depositsSystem) _depositsSystem->Remove(carried->Id());
    _repository->DespawnCharacter(key);
    _characterControllers.Remove(key);
}

// Compares the current tag, which Create sets to the type. A later SetTag moves the character to
// another group.
CharacterList CharactersSystem::GetCharactersByType(std::string_view type) const {
    return Find([type](ICharacterController& character) { return character.GetTag() == type; });
}

std::shared_ptr<ICharacterController> CharactersSystem::Find(std::string_view id) const {
    return _characterControllers.Find(id);
}

CharacterList CharactersSystem::Find(const std::function<bool(ICharacterController&)>& filter) const {
    return _characterControllers.Where(filter);
}

void CharactersSystem::Tick(float deltaTime) {
    _characterControllers.ForEach([deltaTime](ICharacterController& character) { character.Tick(deltaTime); });
}

void CharactersSystem::FixedTick(float deltaTime) {
    _characterControllers.ForEach([deltaTime](ICharacterController& character) { character.FixedTick(deltaTime); });
}

MovementCommand::MovementCommand(std::shared_ptr<ICharacterController> person, Vec3 position, Quat finalRotation,
                                 bool teleportOnArrival)
    : _person(std::move(person)),
      _position(position),
      _finalRotation(finalRotation),
      _teleportOnArrival(teleportOnArrival) {}

// Ends in one of three ways: the callback brings true on arrival, it brings false on a cancelled
// walk, or the navigator disappears with the character.
Routine MovementCommand::Execute() {
    Require(_person).CancelWalk();
    _person->WalkTo(_position, _finalRotation, Guarded(this, [this](bool arrived) {
                        _positionReached = arrived;
                        _navigationFailed = !arrived;
                    }));
    // A character that is despawned on the way never reports.
    co_await Until([this] { return _positionReached || _navigationFailed || !_person->Navigator(); });

    // Tests the arrival and not `_navigationFailed`, which stays false when the character was
    // despawned. That case must fail too.
    if (!_positionReached) {
        _result = eCommandResult::Failure;
        _errorMessage = "OnNavigationError";
        co_return;
    }
    // The navigator is checked again, since the character may have been despawned between the
    // arrival and the moment this routine resumes.
    if (_teleportOnArrival && _person->Navigator()) _person->Navigator()->PlaceAt(_position, _finalRotation);
    _result = eCommandResult::Success;
}

// On a moving character, cancelling calls the callback from Execute with false. On a standing one
// CancelWalk does nothing.
void MovementCommand::ForceDispose() {
    if (_person && _person->Navigator()) _person->CancelWalk();
}

// Only builds the command; the character doesn't move until Execute runs.
std::shared_ptr<ICommand> MovementUseCases::MoveToPosition(std::shared_ptr<ICharacterController> person,
                                                           Vec3 worldPosition, Quat finalWorldRotation,
                                                           bool teleportOnArrival) {
    return std::make_shared<MovementCommand>(std::move(person), worldPosition, finalWorldRotation, teleportOnArrival);
}

void CharacterTransactionsUseCases::InjectDependencies(Injector& inject) {
    inject(_flyingProductsSystem, _currenciesSystem, _productsSystem);
}

// Handles products that stand for a currency and ignores the others. With a value of 5, those 5
// count as on their way from before the launch; the balance grows by 5 when the product lands. The
// landing captures the currency and the value by copy, because it runs after this method has
// returned.
void CharacterTransactionsUseCases::AddFlyingProductToCharacter(ICharacterController& character, Vec3 from,
                                                                std::string_view product, double value) {
    const IProductStaticModel& model = _productsSystem->GetProduct(product);
    if (!model.HasCurrencyAssociated()) return;
    const std::string currency = model.GetCurrencyAssociated();
    // It has left where it came from, so the saves count it on its way until it lands.
    const auto land = [this, currency, value,
                       onItsWay = _currenciesSystem->SendOnItsWay(currency, value)](FlyingProduct&) {
        // Added before the share on its way is ended, so there is no moment at which the value is
        // counted in neither place.
        Require(_currenciesSystem->GetCurrencyController(currency)).AddCurrencyAmount(value, "Collect", "", "");
        onItsWay->End();
    };
    _flyingProductsSystem->DoLaunch(product, from, character.GetTransform(ICharacterPositions::CARRY_POSITION), 0,
                                    Vec3(0), Guarded(this, land));
}

void CharactersDomainInstaller::Install(Container& container) {
    container.Single<CharactersSystem, ICharactersSystem>().Eager();
}

void CharactersServicesInstaller::Install(Container& container) {
    container.Single<CharactersSystemRepository, ICharactersSystemRepository>();
    // Transient, because every character needs a controller with its own config and callback. The
    // id must match the `ControllerType` of the settings rows that use it; a row with another id
    // needs its own registration, or CreateCharacter throws.
    container.Transient<CharacterControllerDefault, ICharacterController>(Character2Template::kDefault);
}

void CharactersUseCasesInstaller::Install(Container& container) {
    container.Single<CharacterTransactionsUseCases>();
    container.Single<MovementUseCases>();
}

void CharactersModuleInstaller::Install(Container& container) {
    InstallLayers<CharactersDomainInstaller, CharactersServicesInstaller, CharactersUseCasesInstaller>(container);
}

// Lists the settings and the components of templates. The controller and the systems are absent,
// since the container creates them.
void RegisterCharactersTypes(TypeRegistry& types) {
    types.Add<CharactersSettings, CharacterControllerBehaviour, AnimationsBehaviour, CharacterAnimationEventsListener,
              CharacterDepositBehaviour, CharacterDepositEventsListener, FarmingSpotSensorToCharacterAdapter,
              PickupProductSensorToCharacterAdapter, ProductGiverBehaviour, SensorToProductGiverAdapter>();
    types.Add<CharacterNavigatorTween, ZandorCharacterNavigatorPath, PlayerCharacterNavigator>();
    types.Add<InputBehaviour, CharacterBrainPlayer, CharacterFsm, FsmBrain>();
    types.Add<CharacteRandomWalkAction, CharacterEnqueueAction, CharacterFindFreeSlot, CharacterGoHome,
              CharacterWalkToSlotAndWaitForActionCompleted>();
}

}  // namespace Norvane::Zandor
