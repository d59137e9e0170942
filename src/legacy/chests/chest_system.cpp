/*
 * Runs chest and spin requests in two stages: a local check against the known records and the
 * server's clock, then a call whose reply triggers the callbacks. Opening goes through Open, which
 * lets Prepare look up the chest, test its state and build the call, and removes the chest once
 * the reply succeeds. StartOpen uses Prepare alone, as the chest stays. Prices turn the remaining
 * time into premium through the building system.
 */
#include "legacy/chests/chest_system.h"

#include "legacy/buildings/building_system.h"
#include "rules/saturate.h"
#include "server_client/calls/reward_calls.h"
#include "server_client/clock/server_time_controller.h"
#include "server_client/model/game_dynamic_model.h"
#include "server_client/model/game_static_model.h"

namespace Norvane::Core {
namespace {

// Drops the failed call's own details: the callback gets the same code whatever went wrong.
CallCallback AsCallError(OnChestError onError) {
    return [onError](CallBase&) { ChestSystem::CallChestErrorCallback(ErrorCodes::ResultCallError, onError); };
}

}  // namespace

void ChestSystem::InjectDependencies(Injector& inject) {
    inject(_dynamicModel, _serverTime, _buildingSystem, _callFactory, _warehouse);
}

template <class Call>
std::shared_ptr<Call> ChestSystem::Prepare(Id chestId, bool mustBeOpening, const Check& check,
                                           const OnChestError& onError) {
    bool free = false;
    const auto record = GetChest(chestId, free);
    // The order matters: the null test comes first because the state test and the check both
    // dereference the record. An empty check, as StartOpen passes, counts as agreed.
    const int code = !record                              ? ErrorCodes::ChestsInvalidInstanceId
                     : record->isOpening != mustBeOpening ? ErrorCodes::ChestsInvalidState
                     : check                              ? check(*record)
                                                          : ErrorCodes::ChestsNone;
    if (code != ErrorCodes::ChestsNone) {
        CallChestErrorCallback(code, onError);
        return nullptr;
    }
    const auto call = _callFactory->Create<Call>();
    Require(call).SetId(chestId);
    call->SetTime(_serverTime->GetServerTimestamp());
    return call;
}

template <class Call>
void ChestSystem::Open(Id chestId, Id inventoryIndex, bool mustBeOpening, const Check& check, OnChestSuccess onSuccess,
                       OnChestError onError) {
    const auto call = Prepare<Call>(chestId, mustBeOpening, check, onError);
    if (!call) return;
    // Settled when the request goes out and captured below, so the reply removes the chest from
    // the collection it was found in.
    const bool free = _dynamicModel->GetFreeChest(chestId) != nullptr;
    // Copy capture turns the two id references into strings of their own, which stay valid after
    // the caller's are gone.
    const auto opened = [=, this](CallBase& done) {
        RemoveChest(chestId, inventoryIndex, free);
        if (onSuccess) onSuccess(done.As<Call>().prizes);
    };
    call->Call(Guarded(this, opened), Guarded(this, AsCallError(onError)));
}

void ChestSystem::StartOpen(Id chestId, OnChestStartOpenSuccess onStarted, OnChestError onError) {
    const auto started = [onStarted](CallBase&) {
        if (onStarted) onStarted();
    };
    if (const auto call = Prepare<CallStartOpen>(chestId, false, nullptr, onError))
        call->Call(Guarded(this, started), Guarded(this, AsCallError(onError)));
}

void ChestSystem::OpenInstantly(Id chestId, Id inventoryIndex, OnChestSuccess onSuccess, OnChestError onError) {
    const Check check = std::bind_front(&ChestSystem::CheckPrice, this);
    Open<CallOpenInstantly>(chestId, inventoryIndex, false, check, onSuccess, onError);
}

void ChestSystem::FinishOpen(Id chestId, Id inventoryIndex, OnChestSuccess onSuccess, OnChestError onError) {
    const Check check = std::bind_front(&ChestSystem::CheckTimeIsUp, this);
    Open<CallFinishOpen>(chestId, inventoryIndex, true, check, onSuccess, onError);
}

void ChestSystem::FinishOpenFree(Id chestId, OnChestSuccess onSuccess, OnChestError onError) {
    const Check check = std::bind_front(&ChestSystem::CheckTimeIsUp, this);
    // This request has no separate index: the id serves as both, and RemoveChest gets it as the
    // key.
    Open<CallFinishOpenFree>(chestId, chestId, true, check, onSuccess, onError);
}

void ChestSystem::FinishOpenInstantly(Id chestId, Id inventoryIndex, OnChestSuccess onSuccess, OnChestError onError) {
    const Check check = [this](const ChestDynamicModel& record) {
        const DateTime now = _serverTime->GetServerTime();
        // The window includes its start and excludes its end. With an end at 12:00:00, 11:59:59
        // passes here and FinishOpen refuses it; at 12:00:00 it is the other way round, as
        // CheckTimeIsUp accepts zero time left.
        if (now < record.startOpenTime || now >= record.finishOpenTime) return ErrorCodes::ChestsInvalidTime;
        return CheckPrice(record);
    };
    Open<CallFinishOpenInstantly>(chestId, inventoryIndex, true, check, onSuccess, onError);
}

int ChestSystem::CheckTimeIsUp(const ChestDynamicModel& record) const {
    return GetOpenTimeLeft(record) > TimeSpan::zero() ? ErrorCodes::ChestsInvalidTime : ErrorCodes::ChestsNone;
}

int ChestSystem::CheckPrice(const ChestDynamicModel& record) const {
    return ValidateResources(record) ? ErrorCodes::ChestsNone : ErrorCodes::ChestsNotEnoughResources;
}

// Goes negative once the finish time has passed; it is not clamped to zero.
ChestSystem::TimeSpan ChestSystem::GetOpenTimeLeft(const ChestDynamicModel& record) const {
    return record.finishOpenTime - _serverTime->GetServerTime();
}

ChestSystem::TimeSpan ChestSystem::GetOpenTimeLeft(const ChestModel& chest) const {
    if (Require(chest.Data()).isOpening) return GetOpenTimeLeft(*chest.Data());
    return std::chrono::seconds(Require(chest.Template()).time_to_open);
}

int ChestSystem::GetOpenInstantlyPriceQuantity(TimeSpan timeLeft) const {
    // Floor rounds down on both sides of zero: 90.9 s is priced as 90, and -0.5 s becomes -1,
    // where a cast would give 0.
    const auto seconds = static_cast<double>(std::chrono::floor<std::chrono::seconds>(timeLeft).count());
    return _buildingSystem->GetPremiumForResource(ResourcesWarehouse::kTime, SaturatedInt(seconds));
}

int ChestSystem::GetOpenInstantlyPriceQuantity(const ChestDynamicModel& record, TimeSpan& timeLeft) const {
    // The caller gets the very time that the price was worked out from, so the two belong
    // together; a second reading of the clock could differ.
    timeLeft = GetOpenTimeLeft(record);
    return GetOpenInstantlyPriceQuantity(timeLeft);
}

int ChestSystem::GetOpenInstantlyPriceQuantity(const ChestModel& chest, TimeSpan& timeLeft) const {
    timeLeft = GetOpenTimeLeft(chest);
    return GetOpenInstantlyPriceQuantity(timeLeft);
}

std::string ChestSystem::GetOpenInstantlyPriceResource() const {
    return _buildingSystem->CurrentResources().GetPremiumId();
}

bool ChestSystem::ValidateResources(const ChestDynamicModel& record) const {
    const int price = GetOpenInstantlyPriceQuantity(GetOpenTimeLeft(record));
    const ResourcesWarehouse& store = _buildingSystem->CurrentResources();
    // Without a definition nothing can be bought, not even a time that is past and would cost 0.
    return store.GetDefinition(ResourcesWarehouse::kTime) && store.GetPremium() >= price;
}

std::shared_ptr<ChestDynamicModel> ChestSystem::GetChest(Id chestId, bool& free) const {
    auto freeChest = _dynamicModel->GetFreeChest(chestId);
    // Written before either return, and false also when nothing is found, so test the pointer
    // before relying on it.
    free = freeChest != nullptr;
    if (free) return freeChest;
    const auto chest = _warehouse->Find(chestId);
    return chest ? chest->Data() : nullptr;
}

// Works with two keys: the model drops its record by inventory index, the warehouse its entity by
// chest id, for free chests as well.
void ChestSystem::RemoveChest(Id chestId, Id inventoryIndex, bool free) {
    const std::string id = chestId;  // NOLINT(performance-unnecessary-copy-initialization): outlives the record
    if (free) {
        _dynamicModel->RemoveFreeChest(inventoryIndex);
    } else {
        _dynamicModel->RemovePlayerChest(inventoryIndex);
    }
    _warehouse->Unregister(id);
}

void ChestSystem::CallChestErrorCallback(int errorCode, const OnChestError& callback) {
    if (callback) callback(errorCode);
}

void GachaSpinSystem::InjectDependencies(Injector& inject) {
    inject(_staticModel, _serverTime, _userController, _callFactory);
}

void GachaSpinSystem::LaunchSpin(const std::string& spinId, OnSpinSuccess onSuccess, OnSpinError onError) {
    if (const auto code = Refusal(spinId)) return CallSpinErrorCallback(*code, onError);
    const auto call = _callFactory->Create<CallSpinLaunch>();
    Require(call).SetSpin(spinId);
    const auto launched = [onSuccess](CallBase& done) {
        if (onSuccess) onSuccess(done.As<CallSpinLaunch>().prizes);
    };
    call->Call(Guarded(this, launched), Guarded(this, AsCallError(onError)));
}

// The first failing test decides the code, so an inactive spin outside its dates gives
// SpinNotActive. The end date itself is already too late, and holding exactly the amount is
// enough: for a price of 10, 10 passes and 9 does not. An empty result lets the launch go on.
std::optional<int> GachaSpinSystem::Refusal(const std::string& spinId) const {
    const auto spin = _staticModel->GetGachaSpin(spinId);
    if (!spin) return ErrorCodes::SpinNotFound;
    if (!spin->active) return ErrorCodes::SpinNotActive;
    const DateTime now = _serverTime->GetServerTime();
    if (now < spin->start_date || now >= spin->end_date) return ErrorCodes::SpinInvalidDate;
    if (_userController->GetResourceAmount(spin->resource) < spin->amount) return ErrorCodes::SpinNotEnoughResources;
    return std::nullopt;
}

void GachaSpinSystem::CallSpinErrorCallback(int errorCode, const OnSpinError& callback) {
    if (callback) callback(errorCode);
}

// GachaSpinSystem is not bound here; DIGachaInstaller does that.
void DIChestInstaller::InstallBindings(Container& container) {
    container.Single<ChestSystem>();
    container.Single<ChestFactory>();
}

}  // namespace Norvane::Core
