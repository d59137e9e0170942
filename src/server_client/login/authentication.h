#pragma once

#include "platform/engine.h"

namespace Norvane::Core {

class IAnalyticsProvider;

/// Signs the player in to the platform's game services, so that the game account can be linked to that one.
class IAuthenticationSystem {
public:
    using Callback = std::function<void(const std::string&)>;

    /// In the preferences: 1 after a successful sign-in.
    static constexpr std::string_view kHasBeenAuthenticatedKey = "HasBeenAuthenticated";

    virtual ~IAuthenticationSystem() = default;
    /// As the server knows it.
    virtual std::string SocialNetworkName() const = 0;
    /// `onSucceed` gets the account id, `onError` the platform's reason. A second attempt replaces both.
    virtual void Authenticate(Callback onSucceed, Callback onError) = 0;
    virtual bool IsAuthenticated() const = 0;
    /// Empty while signed out.
    virtual std::string GetUserId() const = 0;
    virtual void SignOff() = 0;
};

/// What signing in has in common on every device.
class PlatformAuthenticationSystem : public IAuthenticationSystem, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    void Authenticate(Callback onSucceed, Callback onError) override;
    bool IsAuthenticated() const override;
    std::string GetUserId() const override;

protected:
    /// As analytics knows it.
    virtual std::string ServiceName() const = 0;
    virtual void WhenRefused() {}

private:
    void AuthenticateCallback(bool isSucceed, const std::string& info);

    Callback _onAuthenticationSucceed, _onAuthenticationError;
    IAnalyticsProvider* _analyticsProvider{};
};

class AndroidAuthenticationSystem : public PlatformAuthenticationSystem {
public:
    static constexpr std::string_view kNetworkName = "GooglePlay";

    std::string SocialNetworkName() const override { return std::string(kNetworkName); }
    void SignOff() override;

protected:
    std::string ServiceName() const override { return "Google Play Game Services"; }
    void WhenRefused() override;
};

class IOsAuthenticationSystem : public PlatformAuthenticationSystem {
public:
    std::string SocialNetworkName() const override { return "GameCenter"; }
    /// The platform does not let an app sign out.
    void SignOff() override {}

protected:
    std::string ServiceName() const override { return "Game Center"; }
};

/// A simulated sign-in that answers at once, and succeeds only when it is forced to.
class EditorAuthenticationSystem : public IAuthenticationSystem {
public:
    explicit EditorAuthenticationSystem(bool forceEditorSocial = false) : _forceEditorSocial(forceEditorSocial) {}

    std::string SocialNetworkName() const override { return "Editor"; }
    void Authenticate(Callback onSucceed, Callback onError) override;
    bool IsAuthenticated() const override { return _authenticated; }
    std::string GetUserId() const override { return _authenticated ? _forcedEditorSocialUserId : ""; }
    void SignOff() override { _authenticated = false; }

private:
    std::string _forcedEditorSocialUserId = "sluqlnUhoguqOnsgAb424624";
    bool _forceEditorSocial;
    bool _authenticated = false;
};

class DIAuthenticationSystemInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override;
};

}  // namespace Norvane::Core
