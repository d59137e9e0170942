/*
 * Holds the characters' static data, the controllers' start and end, and the hiring of employees.
 * A controller takes its template's row from the repository, lets the base class set up the common
 * parts and then starts the stats, the farming processor and the allowed deposits. A purchase
 * checks the same row's price, spends the currency and hires once the payment is confirmed. The
 * installers and the type registration at the end make all this available to the container and the
 * templates.
 */
#include "game/shell/characters/characters.h"

#include "framework/core/currencies/currencies.h"
#include "game/shell/characters/character_behaviours.h"
#include "game/shell/characters/character_stats.h"
#include "game/shell/characters/farming_processor.h"
#include "game/shell/characters/worker_actions.h"
#include "game/shell/game/static_tables.h"

namespace Norvane::Kestro {

const std::string& CharacterStaticModel::Id() const {
    return _row->id;
}

const std::vector<std::string>& CharacterStaticModel::ToolsAccepted() const {
    return _row->tools_accepted;
}

const std::string& CharacterStaticModel::Currency() const {
    return _row->currency;
}

int CharacterStaticModel::Price() const {
    return _row->price;
}

void CharactersRepository::InjectDependencies(Injector& inject) {
    inject(_gameStaticModel);
}

// An unknown id is logged and gives null, which callers have to handle: the controller passes the
// result through Require, and the purchase check answers false.
std::shared_ptr<ICharacterStaticModel> CharactersRepository::GetCharacterStaticModel(std::string_view id) {
    if (const auto row = _gameStaticModel->kestroCharacters.Get(id)) return std::make_shared<CharacterStaticModel>(row);
    Log::Error("#CHARACTERS# Cannot find character with id {}", id);
    return nullptr;
}

void KestroCharacterController::Initialize(std::string_view id, const KestroCharacterControllerConfig& config) {
    _stats = config.stats;
    _depositsAllowed = config.depositsAllowed;
    _staticModel = _charactersRepository->GetCharacterStaticModel(config.templateId);
    // The tag must be set before the allowed deposits are initialised below, because they pick
    // deposits by the character's tag.
    SetTag(Require(_staticModel).Id());

    // The base call stays in the middle. CharacterStats::Initialize reads the static model stored
    // above and pushes values into the navigator and the deposit, and the lines below read
    // _config, so the parts have to be in place first.
    CharacterControllerDefault::Initialize(id, config);
    if (_stats) _stats->Initialize(*this);
    if (_config.farmingProcessor) _config.farmingProcessor->Initialize(*this);
    if (_depositsAllowed) _depositsAllowed->Initialize(*this);
}

// The common config has no template id, stats or allowed deposits, so starting a character with it
// is refused outright.
void KestroCharacterController::Initialize(std::string_view id, const Zandor::CharacterControllerConfig&) {
    throw std::invalid_argument(fmt::format("character {} needs a KestroCharacterControllerBehaviour", id));
}

// Its own order: the stats are disposed before the farming processor.
void KestroCharacterController::Dispose() {
    if (_config.navigator) _config.navigator->Dispose();
    if (_config.brain) _config.brain->Dispose();
    if (_config.animations) _config.animations->Dispose();
    if (_stats) _stats->Dispose();
    if (_config.farmingProcessor) _config.farmingProcessor->Dispose();
    if (_depositsAllowed) _depositsAllowed->Dispose();
}

Ref<IKestroCharacterAnimations> KestroCharacterController::KestroAnimations() const {
    // Gives an empty reference when the template has no animations or has some of another kind.
    return dynamic_cast<IKestroCharacterAnimations*>(_config.animations.Get());
}

// Needs the navigator, so the controller has to be initialised first. The point is also
// remembered, not just used for this placement.
void KestroEmployeeController::SetSpawnPoint(Vec3 worldPoint) {
    _spawnPoint = worldPoint;
    Navigator()->PlaceAt(worldPoint, Quat(1, 0, 0, 0));
}

void EmployeePurchaseUseCases::InjectDependencies(Injector& inject) {
    inject(_charactersRepository, _employeesSystem, _currenciesUseCases);
}

bool EmployeePurchaseUseCases::CanPurchaseEmployee(std::string_view type) const {
    const auto definition = _charactersRepository->GetCharacterStaticModel(type);
    return definition && _currenciesUseCases->CanAffordCurrency(definition->Currency(), definition->Price());
}

void EmployeePurchaseUseCases::PurchaseEmployee(std::string_view type) {
    // An owned copy, since the callbacks below may run after the caller's string is gone.
    const std::string key(type);
    // The order matters: a type that cannot be bought returns before the insert and leaves no
    // mark. While a payment is pending the insert fails, so two quick calls for the same type
    // spend the price once. Other types are not held up.
    if (!CanPurchaseEmployee(type) || !_awaitingPayment.insert(key).second) return;
    const auto definition = _charactersRepository->GetCharacterStaticModel(type);
    const auto paid = [this, key] {
        // The mark goes before the hiring, so whatever the hiring sets off may already buy this
        // type again.
        _awaitingPayment.erase(key);
        _employeesSystem->HireEmployee(key);
    };
    // If the payment fails, nobody is hired and the type is merely released for another try.
    _currenciesUseCases->SpendCurrency(definition->Currency(), definition->Price(), "Game", "none", Guarded(this, paid),
                                       Guarded(this, [this, key] { _awaitingPayment.erase(key); }));
}

// Makes the two actions callable by name.
void EmployeeShortcuts::Methods(MethodList& method) {
    method("HireEmployee", [this] { HireEmployee(); });
    method("PurchaseEmployee", [this] { PurchaseEmployee(); });
}

void CharactersServicesInstaller::Install(Container& container) {
    // One repository is shared by all, while the controllers are transient because each holds the
    // state of a single character. Both controllers are bound to the same interface, so the name
    // given at the request chooses between them.
    container.Single<CharactersRepository, ICharactersRepository>();
    container.Transient<KestroCharacterController, Zandor::ICharacterController>("defaultKestro");
    container.Transient<KestroEmployeeController, Zandor::ICharacterController>("employeeKestro");
}

void CharactersUseCasesInstaller::Install(Container& container) {
    container.Single<EmployeePurchaseUseCases>();
}

void CharactersModuleInstaller::Install(Container& container) {
    InstallLayers<CharactersDomainInstaller, CharactersServicesInstaller, CharactersUseCasesInstaller>(container);
}

void RegisterCharactersTypes(TypeRegistry& types) {
    types.Add<KestroCharacterControllerBehaviour, KestroAnimationsBehaviour, KestroCharacterDepositAdapter,
              KestroPlayerBrain, CharacterDepositsAllowedProvider, CharacterFarmingAvailability,
              PickupProductSensorToWorkerAdapter, KestroCharacterFarmingProcessor, CharacterStats, EmployeeShortcuts>();
    types.Add<CanLoadInput, CanDeposit, CanCollect, DepositState, LoadFromDepositState, CollectState>();
}

}  // namespace Norvane::Kestro
