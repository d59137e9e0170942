// Whether, and how, the player is asked to consent to tracking.
#pragma once

#include "kernel/boot/task.h"
#include "platform/engine.h"
#include "server_client/calls/call_base.h"

namespace Norvane::Engine {
class Button;
class Label;
}  // namespace Norvane::Engine

namespace Norvane::Core {

class ICallGeoIp;

struct AnalyticsConsentRegionCheck {
    /// True in the European Union. The codes are compared exactly.
    static bool CountryRequireConsent(std::string_view countryCode, std::string_view continentCode);
};

/// Completes once the consent service has had its say, whatever came of it.
class TaskConsentForm : public Task {
public:
    void DoStart() override;
};

/// Tells the desktop's consent stand-in where the player is, which a real service finds out by itself.
class ConsentRegionLookup : public Component {
public:
    void InjectDependencies(Injector& inject) override;
    void WhenInjected() override;

private:
    Ref<ICallGeoIp> _geoIp;
};

class CallAdvertisingTrackingRequest : public CallBase {
public:
    using Factory = CallCreator<CallAdvertisingTrackingRequest>;
    CallAdvertisingTrackingRequest() : CallBase("Config/AdvertisingTrackingRequest") {}
    void Fields(FieldList& field) override;

    bool showPrevious = false;
    bool isEnabled = false;
};

/// The panel that explains the platform's tracking question. It survives scene loads.
class IdfaConfirmationMenu : public Component {
public:
    /// Null when no scene has one.
    static IdfaConfirmationMenu* Instance() { return GetScenes().FindComponent<IdfaConfirmationMenu>(); }

    void Fields(FieldList& field) override;
    void WhenCreated() override;

    void Show();
    void Hide();
    void SetText(std::string text);
    void SetCallback(Action callback) { _callback = std::move(callback); }
    void OnButtonClicked();

private:
    Ref<Button> _button;
    Ref<Label> _text;
    Ref<SceneObject> _background, _content;
    Action _callback;
};

/// The advertising-tracking gate. This platform has no such question, so it lets everyone pass at once.
class IdfaSystem {
public:
    bool ShouldShowMenu() const { return false; }
    void ShowMenu(bool showPrevious, Action callback);
    void OnMenuOk();

    bool AdvertisingTrackingEnabled = true;
    bool AdvertisingTrackingPending = false;

private:
    Action _callback;
};

/// Completes at once, without asking the server.
class TaskIDFATracking : public Task {
public:
    void InjectDependencies(Injector& inject) override;
    void OnTrackingReply(const CallAdvertisingTrackingRequest& reply);

private:
    IdfaSystem* _idfaSystem{};
};

class IdfaInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override;
};

}  // namespace Norvane::Core
