/*
 * Offers the game two support screens, the conversation and the FAQs, behind interfaces that hide
 * the service. A call goes from SupportSystem to the bound IHelpProviderService; SupportProvider
 * answers it by configuring the service from SupportSettings and the user model, then opening the
 * screen. SupportCoreInstaller binds both ends, and both need injection before the first call.
 */
#pragma once

#include "platform/engine.h"
#include "platform/sdk/support.h"

namespace Norvane::Core {

class UserModel;

class IHelpSystem {
public:
    virtual ~IHelpSystem() = default;
    virtual void ShowConversation() = 0;
    virtual void ShowFAQS() = 0;
};

// Has the same operations as IHelpSystem but is the replaceable end: binding another
// implementation changes the service without touching the callers of IHelpSystem.
class IHelpProviderService {
public:
    virtual ~IHelpProviderService() = default;
    virtual void ShowConversation() = 0;
    virtual void ShowFAQS() = 0;
};

class SupportSystem : public IHelpSystem, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_provider); }
    void ShowConversation() override { _provider->ShowConversation(); }
    void ShowFAQS() override { _provider->ShowFAQS(); }

private:
    IHelpProviderService* _provider{};
};

// Sent by name, not by number. As yes is 0, a cast to bool would turn the meaning round.
NAMED_ENUM(SupportSwitch, yes = 0, no = 1);
// Sent as a number, so these values must stay as they are.
NAMED_ENUM(SupportOrientation, unspecified = -1, landscape = 0, portrait = 1);
NAMED_ENUM(SupportContactUs, always = 0, never = 1, after_viewing_faqs = 2, after_marking_answer_unhelpful = 3);

// The initial values below apply to the fields that the asset does not set.
class SupportSettings : public Asset {
public:
    void Fields(FieldList& field) override;

    SupportAccount Account() const { return {_apiKey, _domainName, _appIdAndroid}; }
    Json InstallConfiguration() const;
    Json ScreenConfiguration() const;

private:
    using Switches = OrderedMap<std::string, SupportSwitch>;
    using enum SupportSwitch;

    std::string _apiKey, _domainName, _appIdAndroid, _appIdIos;
    // Keys that begin with "disable" work in reverse: "no" for disableErrorReporting leaves error
    // reporting on.
    Switches _installSwitches{{"enableInAppNotification", yes},
                              {"enableDefaultFallbackLanguage", yes},
                              {"disableEntryExitAnimations", no},
                              {"enableInboxPolling", no},
                              {"enableLogging", yes},
                              {"enableAutomaticThemeSwitching", yes},
                              {"disableErrorReporting", no}};
    SupportOrientation _screenOrientation = SupportOrientation::portrait;
    std::vector<std::string> _supportedFileFormats{"token"};
    SupportContactUs _enableContactUs = SupportContactUs::after_viewing_faqs;
    // Sent anew with each screen, unlike the install switches, which go out with Install.
    Switches _screenSwitches{{"gotoConversationAfterContactUs", no},
                             {"requireEmail", no},
                             {"hideNameAndEmail", no},
                             {"enableFullPrivacy", no},
                             {"showSearchOnNewConversation", no},
                             {"showConversationResolutionQuestion", yes},
                             {"enableTypingIndicator", yes},
                             {"showConversationInfoScreen", yes}};
};

/// Logs the player in to the support service anew for every screen, and routes that service's push messages.
class SupportProvider : public IHelpProviderService, public ISupportListener, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    void WhenInjected() override;

    void ShowConversation() override;
    // Opens the FAQs without a section, by way of the overload below.
    void ShowFAQS() override { ShowFAQS(""); }
    /// The empty text shows all sections.
    void ShowFAQS(const std::string& section);

    // These five are called by the support service, to which ConfigureUser passes this object as
    // listener.
    void OnSessionBegan() override;
    void OnSessionEnded() override;
    void OnConversationEnded() override;
    void OnUnreadCount(int count) override;
    void OnConversationActive(bool active) override;

private:
    // Needs both _settings and _userModel, so it can run from WhenInjected on but not before.
    void ConfigureUser();

    UserModel* _userModel{};
    // Filled by WhenInjected and read again for every screen.
    std::shared_ptr<SupportSettings> _settings;
    // Holds the token and message subscriptions together, so that they belong to this provider.
    Connections _push;
};

/// Both operations throw `NotImplementedException`.
class DummyProviderService : public IHelpProviderService {
public:
    void ShowConversation() override;
    void ShowFAQS() override;
};

// Binds the provider along with SupportSystem, which has IHelpProviderService injected and could
// not work without it.
struct SupportCoreInstaller {
    static void Install(Container& container);
};

// Lets a component install the support bindings; code that has a container at hand can call
// SupportCoreInstaller directly.
class SupportInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override { SupportCoreInstaller::Install(container); }
};

void RegisterSupportTypes(TypeRegistry& types);

}  // namespace Norvane::Core
