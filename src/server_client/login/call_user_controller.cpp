/*
 * Builds the account calls, starts them and turns their outcomes into the callbacks that callers
 * expect. Registering and logging in share a path that describes the device, runs the step special
 * to the call and then announces on the bus that the user is loaded. The smaller changes share a
 * simpler path that reports success or an error code and announces nothing. Dependencies must be
 * injected before any request is made.
 */
#include "server_client/login/call_user_controller.h"

#include "kernel/analytics/analytics.h"
#include "platform/sdk/device.h"
#include "platform/text/localization.h"
#include "server_client/calls/account_calls.h"
#include "server_client/login/authentication.h"
#include "server_client/login/login_calls.h"
#include "server_client/login/login_events.h"
#include "server_client/model/game_static_model.h"

namespace Norvane::Core {
namespace {

// Adds what registering and logging in both send: language, country and the two device
// identifiers.
void DescribeDevice(CallUserRegisterLoginBase& call, const GeoIpResult& geoData) {
    const std::string& language = GetLocalization().Language();
    // Keeps the part before the underscore: "en_US" has it at index 2 and gives "en". With no
    // underscore find returns npos, and substr then keeps the whole text.
    call.SetLang(language.substr(0, language.find('_')));
    call.SetCountry(geoData.geoplugin_countryCode);
    call.SetIDFA(GetDevice().GetIDFA());
    call.SetIDFV(GetDevice().GetIDFV());
}

}  // namespace

void CallUserController::InjectDependencies(Injector& inject) {
    inject(_dispatcher, _analyticsProvider, _attributionInfo, _callFactory, _authenticationSystem);
}

void CallUserController::Register(Action actionRegisterCompleted, OnFailed actionRegisterFailed,
                                  const GeoIpResult& geoData) {
    // Sent before the call is created, so an attempt is counted even if registering fails later.
    _analyticsProvider->SendEventToAttribution(DesignEvent("TRY_REGISTER"));
    const auto call = _callFactory->Create<CallUserRegister>();
    DescribeDevice(Require(call), geoData);
    call->SetAttributionId(_attributionInfo->GetAttributionId());
    // The social id and the network's name go together, and only when signed in. A signed-out
    // player registers without either.
    if (_authenticationSystem->IsAuthenticated()) {
        call->SetSocialNetworkId(_authenticationSystem->GetUserId());
        call->SetSocialNetwork(GetSolcialNetwork());
    }
    const auto onRegistered = [this, actionRegisterCompleted](CallBase& done) {
        // Runs before the caller's action, so the starting resources and the user id have reached
        // analytics before the caller goes on.
        TrackRegister(done.As<CallUserRegister>());
        if (actionRegisterCompleted) actionRegisterCompleted();
    };
    StartLoadingUser(*call, onRegistered, std::move(actionRegisterFailed));
}

void CallUserController::Login(Action actionLoginCompleted, OnFailed actionLoginFailed, const GeoIpResult& geoData) {
    const auto call = _callFactory->Create<CallUserLogin>();
    DescribeDevice(Require(call), geoData);
    const auto onLoggedIn = [actionLoginCompleted](CallBase&) {
        if (actionLoginCompleted) actionLoginCompleted();
    };
    StartLoadingUser(*call, onLoggedIn, std::move(actionLoginFailed));
}

// Common end of registering and logging in. On success onLoaded runs first and EventUserLoaded
// follows, so listeners on the bus hear of the user after the caller's own action is done. On
// failure nothing is announced. onLoaded is invoked without a test and must not be empty; both
// callers pass a lambda that tests the caller's action itself.
void CallUserController::StartLoadingUser(CallBase& call, CallCallback onLoaded, OnFailed onFailed) {
    const auto onOk = [this, onLoaded](CallBase& done) {
        onLoaded(done);
        _dispatcher->Notify(EventUserLoaded());
    };
    // The failure path touches no member, just the copied callback, so unlike the success path it
    // is not wrapped in Guarded.
    call.Call(Guarded(this, onOk), [onFailed](CallBase& failed) {
        if (onFailed) onFailed(failed.result, failed.errorCode);
    });
}

// Reports the new player's starting stock as additions. It reads the game data and the player
// through the finished call, so it belongs in the success path.
void CallUserController::TrackRegister(const CallUserRegister& callRegister) {
    for (const std::string& resource : callRegister.gameData->Resources()) {
        // A resource the player has no entry for counts as 0 and is skipped. With gold 500 and
        // gems 0, one event is sent, for 500 gold.
        const int amount = callRegister.player->resources.Get(resource, Observable(0)).Value();
        if (amount <= 0) continue;
        _analyticsProvider->SendEvent(
            ResourceEvent(ResourceEvent::EType::Addition, "START", "START", static_cast<float>(amount), resource));
    }
    // The user id is set before the registration event, so that event is sent with the id known.
    // The resource events above go out earlier.
    _analyticsProvider->SetUserId(callRegister.player->id_user);
    _analyticsProvider->SendEvent(CompleteRegistrationEvent());
}

void CallUserController::ChangeNick(std::string newNick, Action actionOk, OnError actionFail) {
    const auto call = _callFactory->Create<CallUpdateNick>();
    Require(call).SetNick(std::move(newNick));
    DoCallAndSendActions(*call, std::move(actionOk), std::move(actionFail));
}

void CallUserController::ChangeAvatar(std::string newAvatar, Action actionOk, OnError actionFail) {
    const auto call = _callFactory->Create<CallChangeAvatar>();
    Require(call).SetAvatar(std::move(newAvatar));
    // The change is tracked on success only, and before the caller's action. This lambda uses a
    // member, hence the Guarded wrapper, which the other small requests do without.
    const auto onChanged = [this, actionOk] {
        _analyticsProvider->SendEvent(DesignEvent("PLAYER:AVATAR_CHANGE"));
        if (actionOk) actionOk();
    };
    DoCallAndSendActions(*call, Guarded(this, onChanged), std::move(actionFail));
}

void CallUserController::FillWarehouse(std::string resource, Action onOk, OnError onFail) {
    const auto call = _callFactory->Create<CallUserFillWarehouse>();
    Require(call).SetResource(std::move(resource));
    DoCallAndSendActions(*call, std::move(onOk), std::move(onFail));
}

void CallUserController::ConvertResource(std::string resource, int amount, Action onOk, OnError onFail) {
    const auto call = _callFactory->Create<CallUserConvertResource>();
    Require(call).SetResource(std::move(resource));
    call->SetAmount(amount);
    DoCallAndSendActions(*call, std::move(onOk), std::move(onFail));
}

void CallUserController::ResolveAttribution(Action onOk, OnError onFail) {
    const auto call = _callFactory->Create<CallResolveAttribution>();
    Require(call).SetAttributionId(_attributionInfo->GetAttributionId());
    DoCallAndSendActions(*call, std::move(onOk), std::move(onFail));
}

std::string CallUserController::GetSolcialNetwork() const {
    return std::string(AndroidAuthenticationSystem::kNetworkName);
}

// Adapts callbacks that know nothing of calls. The failure side passes on the error code and drops
// the result, which StartLoadingUser does report. Being static, it captures only the two callbacks
// and does not depend on the controller's lifetime.
void CallUserController::DoCallAndSendActions(CallBase& call, Action onOk, OnError onFail) {
    call.Call(
        [onOk](CallBase&) {
            if (onOk) onOk();
        },
        [onFail](CallBase& failed) {
            if (onFail) onFail(failed.errorCode);
        });
}

}  // namespace Norvane::Core
