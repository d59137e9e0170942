/*
 * Runs a sign-in with the platform's service and passes the outcome to the caller's callbacks. The
 * platform's answer updates a stored preference, goes to analytics and finally reaches the caller.
 * The signed-in state itself is asked of the platform, not read from that preference. The editor
 * variant answers from its own flag, without platform or analytics.
 */
#include "server_client/login/authentication.h"

#include "kernel/analytics/analytics.h"
#include "platform/io/preferences.h"
#include "platform/sdk/sign_in.h"

namespace Norvane::Core {
namespace {

void RememberAuthenticated(bool authenticated) {
    GetPreferences().SetInt(IAuthenticationSystem::kHasBeenAuthenticatedKey, authenticated ? 1 : 0);
}

}  // namespace

void PlatformAuthenticationSystem::InjectDependencies(Injector& inject) {
    inject(_analyticsProvider);
}

void PlatformAuthenticationSystem::Authenticate(Callback onSucceed, Callback onError) {
    // Both callbacks are stored before the platform is asked, so that they are in place even if it
    // answers at once.
    _onAuthenticationSucceed = std::move(onSucceed);
    _onAuthenticationError = std::move(onError);
    GetSignIn().Authenticate(
        Guarded(this, [this](bool isSucceed, const std::string& info) { AuthenticateCallback(isSucceed, info); }));
}

bool PlatformAuthenticationSystem::IsAuthenticated() const {
    return GetSignIn().IsSignedIn();
}

std::string PlatformAuthenticationSystem::GetUserId() const {
    return GetSignIn().AccountId();
}

void PlatformAuthenticationSystem::AuthenticateCallback(bool isSucceed, const std::string& info) {
    if (isSucceed) {
        RememberAuthenticated(true);
    } else {
        // What a refusal does to the preference depends on the class: Android writes 0, while the
        // empty default leaves an earlier 1 standing.
        WhenRefused();
    }
    _analyticsProvider->SendEvent(
        DesignEvent(isSucceed ? "Success" : "Fail", {}, {"Social", ServiceName(), "Authentication"}));
    // A copy, because the callback may call Authenticate again, which replaces the members and
    // would destroy the function while it runs.
    const Callback callback = isSucceed ? _onAuthenticationSucceed : _onAuthenticationError;
    if (callback) callback(isSucceed ? GetUserId() : info);
}

void AndroidAuthenticationSystem::SignOff() {
    GetSignIn().SignOut();
    RememberAuthenticated(false);
}

void AndroidAuthenticationSystem::WhenRefused() {
    RememberAuthenticated(false);
}

void EditorAuthenticationSystem::Authenticate(Callback onSucceed, Callback onError) {
    // The flag is set before the callback, so IsAuthenticated and GetUserId already agree with the
    // outcome inside it.
    _authenticated = _forceEditorSocial;
    if (_authenticated) {
        RememberAuthenticated(true);
        if (onSucceed) onSucceed(_forcedEditorSocialUserId);
    } else if (onError) {
        onError("Force user social is false, so authentication error");
    }
}

void DIAuthenticationSystemInstaller::InstallBindings(Container& container) {
    container.Single<AndroidAuthenticationSystem, IAuthenticationSystem>();
}

}  // namespace Norvane::Core
