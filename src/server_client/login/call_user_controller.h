/*
 * Declares the controller for the player's account and the narrow interface through which others
 * register or log in. The wider requests, such as changing the nick, are on the concrete class
 * alone. Outcomes arrive through callbacks, not return values.
 */
#pragma once

#include "server_client/calls/call_base.h"
#include "server_client/login/geo_ip.h"

namespace Norvane::Core {

// Declared only by name, since the header needs no more than pointers and references to them.
class CallUserRegister;
class IAnalyticsAttributionInfo;
class IAuthenticationSystem;

class ICallUserController {
public:
    using OnFailed = std::function<void(int result, int errorCode)>;

    virtual ~ICallUserController() = default;
    virtual void Register(Action actionRegisterCompleted, OnFailed actionRegisterFailed,
                          const GeoIpResult& geoData) = 0;
    virtual void Login(Action actionLoginCompleted, OnFailed actionLoginFailed, const GeoIpResult& geoData) = 0;
};

/// Builds and starts the calls about the player's account. Every callback may be empty.
class CallUserController : public ICallUserController, public Injectable {
public:
    using OnError = std::function<void(int errorCode)>;

    void InjectDependencies(Injector& inject) override;

    void Register(Action actionRegisterCompleted, OnFailed actionRegisterFailed, const GeoIpResult& geoData) override;
    void Login(Action actionLoginCompleted, OnFailed actionLoginFailed, const GeoIpResult& geoData) override;

    void ChangeNick(std::string newNick, Action actionOk, OnError actionFail);
    void ChangeAvatar(std::string newAvatar, Action actionOk, OnError actionFail);
    void FillWarehouse(std::string resource, Action onOk, OnError onFail);
    void ConvertResource(std::string resource, int amount, Action onOk, OnError onFail);
    void ResolveAttribution(Action onOk, OnError onFail);
    std::string GetSolcialNetwork() const;

private:
    void TrackRegister(const CallUserRegister& callRegister);
    void StartLoadingUser(CallBase& call, CallCallback onLoaded, OnFailed onFailed);
    static void DoCallAndSendActions(CallBase& call, Action onOk, OnError onFail);

    IMessageBusGlobalSubscriber* _dispatcher{};
    IAnalyticsProvider* _analyticsProvider{};
    IAnalyticsAttributionInfo* _attributionInfo{};
    CallFactory* _callFactory{};
    IAuthenticationSystem* _authenticationSystem{};
};

}  // namespace Norvane::Core
