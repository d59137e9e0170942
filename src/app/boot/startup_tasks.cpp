/*
 * Holds the boot tasks that sign the player in to a social network, initialize the pooled
 * controllers and fill the entity warehouses. Sign-in is bounded by a timeout, and its account
 * link is dealt with later, when the login succeeds. The warehouse task empties the old entities
 * first, then pairs the player's records with their static definitions and registers the results.
 * It reads both models, so they must be loaded before it starts.
 */
#include "app/boot/startup_tasks.h"

#include "platform/io/preferences.h"
#include "rules/error_codes.h"
#include "server_client/calls/account_calls.h"
#include "server_client/model/game_static_model.h"

namespace Norvane::Core {

void TaskAuthenticate::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_authenticateSystem, _userModel, _callFactory, _messageBus, _serverSettings);
}

void TaskAuthenticate::DoStart() {
    if (_serverSettings->AvoidSocialLinking()) return Complete();
    Preferences& preferences = GetPreferences();
    // A player who has never signed in, or is signed in now, is tried once: the first start sets
    // the flag and asks, and the second completes here. A player who signed in before but is
    // signed out now passes over this block and is tried at every start.
    if (!preferences.GetInt(IAuthenticationSystem::kHasBeenAuthenticatedKey) ||
        _authenticateSystem->IsAuthenticated()) {
        if (preferences.GetInt(kHasTriedAuthenticationKey)) return Complete();
        preferences.SetInt(kHasTriedAuthenticationKey, 1);
    }
    // Limits the wait, so a sign-in that gets no answer cannot hold up startup for good.
    StartRoutine(TimeOut());
    _authenticateSystem->Authenticate(Guarded(this, [this](const std::string&) { OnAnswer(true); }),
                                      Guarded(this, [this](const std::string&) { OnAnswer(false); }));
}

Routine TaskAuthenticate::TimeOut() {
    _timeout = false;
    co_await Seconds(SOCIAL_AUTH_TIMEOUT_SECONDS);
    // The answer came in time, so _timeout has to stay false.
    if (IsCompleted()) co_return;
    _timeout = true;
    Complete();
}

void TaskAuthenticate::OnAnswer(bool signedIn) {
    // The task has already completed without the sign-in, so a late answer must neither complete
    // it again nor start the link check.
    if (_timeout) return;
    // Connected before the task completes, so that a login started by a following task is not
    // missed.
    if (signedIn) _login = _messageBus->Connect<LoginOkEvent>({this, &TaskAuthenticate::OnLoginOk});
    Complete();
}

void TaskAuthenticate::OnLoginOk(const LoginOkEvent&) {
    // One check per sign-in; later logins do not come here through this connection.
    _login.Disconnect();
    // There is nothing to link if the account already has a link or the sign-in has ended in the
    // meantime.
    if (_userModel->IsUserModelLinked() || !_authenticateSystem->IsAuthenticated()) return;
    const auto call = _callFactory->Create<CallCheckLink>();
    call->SetId(_authenticateSystem->GetUserId());
    // Success means that the link exists, so it needs no handler. Only the error for a missing
    // link creates one; other errors leave things as they are.
    call->Call(nullptr, Guarded(this, [this](CallBase& failed) {
                   if (failed.errorCode == ErrorCodes::SocialNetworkLinkDoesNotExist) UpdateLink();
               }));
}

void TaskAuthenticate::UpdateLink() {
    const auto call = _callFactory->Create<CallUpdateLink>();
    call->SetIdUser(_userModel->id_user);
    call->SetId(_authenticateSystem->GetUserId());
    call->SetSocialNetwork(_authenticateSystem->SocialNetworkName());
    // Sent without handlers: startup does not depend on the result.
    call->Call();
}

void BaseGame::TaskInitControllers::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_pooledByTypeController);
}

void BaseGame::TaskInitControllers::DoStart() {
    dontRunAgain = true;
    _pooledByTypeController->Initialize();
    Complete();
}

void TaskInitWarehouses::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_dynamicModel, _staticModel, _salesSystem);
    inject(_buildings, _characters, _inventories, _items, _players, _arenas, _incrementalSales, _chests);
    inject(_buildingFactory, _itemFactory, _inventoryFactory, _characterFactory, _incrementalSaleFactory,
           _chestFactory);
}

void TaskInitWarehouses::DoStart() {
    // Characters and sales are absent from this list because FillCharacters and RefreshWarehouses
    // clear their own warehouses.
    _buildings->Clear();
    _inventories->Clear();
    _items->Clear();
    _players->Clear();
    _arenas->Clear();
    // Or a restart would keep the entities of the last login's records.
    _incrementalSales->Clear();
    _chests->Clear();

    FillBuildings();
    FillItemsAndInventories();
    FillCharacters();
    FillPlayers();
    FillArenas();
    FillIncrementalSales();
    FillChests();
    _salesSystem->RefreshWarehouses();
    Complete();
}

void TaskInitWarehouses::FillBuildings() {
    for (const std::string& id : _dynamicModel->Buildings()) {
        const auto data = _dynamicModel->GetBuilding(id);
        const auto definition = _staticModel->GetBuilding(Require(data).templateId);
        const auto building = _buildingFactory->Create(definition, data);
        building->Init(definition, data);
        _buildings->Register(id, building);
    }
    // Comes after the loop, so that a reference to a building registered later can be resolved as
    // well.
    _buildings->ResolvePending();
}

void TaskInitWarehouses::FillItemsAndInventories() {
    // Items are registered and resolved before the inventories are created.
    for (const std::string& id : _dynamicModel->Items()) {
        const auto data = _dynamicModel->GetItem(id);
        const auto definition = _staticModel->GetItem(Require(data).templateId);
        const auto item = _itemFactory->Create(definition, data);
        item->Init(definition, data);
        _items->Register(id, item);
    }
    _items->ResolvePending();

    for (const std::string& id : _dynamicModel->Inventories()) {
        const auto data = _dynamicModel->GetInventory(id);
        _inventories->Register(id,
                               _inventoryFactory->Create(_staticModel->GetInventory(Require(data).templateId), data));
    }
    _inventories->ResolvePending();
}

void TaskInitWarehouses::FillCharacters() {
    const auto add = [this](const std::shared_ptr<CharacterDynamicModel>& data) {
        // A player without a main character has an empty record for it.
        if (!data || data->templateId.empty()) return;
        _characters->Register(data->id, _characterFactory->Create(_staticModel->GetCharacter(data->templateId), data));
    };
    _characters->Clear();
    for (const std::string& id : _dynamicModel->Characters()) add(_dynamicModel->GetCharacter(id));
    // The main character is kept apart from the list in the model, but ends up in the same
    // warehouse under its own id.
    add(_dynamicModel->GetMainCharacter());
    _characters->ResolvePending();
}

void TaskInitWarehouses::FillPlayers() {
    for (const std::string& id : _dynamicModel->Players()) {
        _players->Register(id, std::make_shared<Player>(_dynamicModel->GetPlayer(id)));
    }
    _players->ResolvePending();
}

void TaskInitWarehouses::FillArenas() {
    // Arenas come from the static model alone, with no player record to pair them with.
    for (const std::string& id : _staticModel->Arenas()) {
        _arenas->Register(id, std::make_shared<Arena>(_staticModel->GetArena(id)));
    }
    _arenas->ResolveAllReferences();
}

void TaskInitWarehouses::FillIncrementalSales() {
    for (const std::string& id : _dynamicModel->IncrementalSales()) {
        const auto data = _dynamicModel->GetIncrementalSale(id);
        // A missing record is skipped here, whereas buildings, items and inventories pass theirs
        // through Require.
        if (!data) continue;
        const auto sale = _incrementalSaleFactory->Create();
        sale->AssociateWith(data);
        _incrementalSales->Register(id, sale);
    }
    _incrementalSales->ResolvePending();
}

void TaskInitWarehouses::FillChests() {
    const auto add = [this](const std::shared_ptr<ChestDynamicModel>& data) {
        const auto definition = data ? _staticModel->GetChest(data->templateId) : nullptr;
        // Leaves out a chest without a record as well as one whose template has no definition.
        if (!definition) return;
        const auto chest = _chestFactory->Create();
        chest->Init(data, definition);
        _chests->Register(data->id, chest);
    };
    for (const std::string& id : _dynamicModel->PlayerChests()) add(_dynamicModel->GetPlayerChest(id));
    // Free chests join the player's chests in one warehouse, both keyed by the id in their record.
    for (const std::string& id : _dynamicModel->FreeChests()) add(_dynamicModel->GetFreeChest(id));
    _chests->ResolvePending();
}

}  // namespace Norvane::Core
