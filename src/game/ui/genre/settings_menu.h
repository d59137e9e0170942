// The options screen: sound, sign-in and account link, restoring purchases, support, and the player's id.
#pragma once

#include "game/ui/genre/menu_bases.h"
#include "platform/canvas/label.h"
#include "services/legacy_ui/widgets.h"

namespace Norvane::Core {
class CallBase;
class CallFactory;
class IAuthenticationSystem;
class IHelpSystem;
class IMusicService;
class ISoundService;
class UserController;
class UserModel;
}  // namespace Norvane::Core

namespace Norvane::Zandor {

class IZandorSettingsMenuModel : public UI::IMenuModel {
public:
    virtual bool IsGameCenterAuthentificated() const = 0;
    virtual bool IsMusicEnable() const = 0;
    virtual bool AreSoundsEnable() const = 0;
    virtual std::string UserId() const = 0;
    virtual std::string GameVersion() const = 0;
};

// Stores no values: each getter asks its source when called, so a view that refreshes sees the
// current state without a new model.
class ZandorSettingsMenuModel : public virtual IZandorSettingsMenuModel, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    bool IsGameCenterAuthentificated() const override;
    bool IsMusicEnable() const override;
    bool AreSoundsEnable() const override;
    std::string UserId() const override;
    std::string GameVersion() const override;

private:
    Core::IMusicService* _musicService{};
    Core::ISoundService* _soundService{};
    Ref<Core::UserController> _userController;
    Core::IAuthenticationSystem* _authenticationSystem{};
};

class IZandorSettingsMenuService {
public:
    virtual ~IZandorSettingsMenuService() = default;
    virtual std::shared_ptr<IZandorSettingsMenuModel> CreateModel() = 0;
    /// Signing in also links the account, which `onSuccess` does not wait for. Signing off calls neither back.
    virtual void SetGameCenterAuthentification(bool isOn, Action onSuccess, Action onError) = 0;
    // True means audible here and in SetSounds, while the audio services take the opposite, muted.
    virtual void SetMusic(bool isOn) = 0;
    virtual void SetSounds(bool isOn) = 0;
    virtual void RestorePurchases() = 0;
    virtual void LaunchSupport() = 0;
    virtual void CopyUserIdToClipboard() = 0;
};

// Settings changes are passed straight to the services that own them. The class keeps no record of
// sign-in progress, which lives in the callbacks alone.
class ZandorSettingsMenuService : public virtual IZandorSettingsMenuService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    std::shared_ptr<IZandorSettingsMenuModel> CreateModel() override;
    void SetGameCenterAuthentification(bool isOn, Action onSuccess, Action onError) override;
    void SetMusic(bool isOn) override;
    void SetSounds(bool isOn) override;
    void RestorePurchases() override;
    void LaunchSupport() override;
    void CopyUserIdToClipboard() override;

protected:
    // Label key of the message's one button; protected, so an override of PrepareMessage can reuse
    // it.
    static constexpr const char* kAcceptKey = "UI_ACCEPT";

    /// Hands the message menu these texts of the sheet "UI", and one button that closes it.
    virtual void PrepareMessage(const std::string& titleKey, const std::string& descriptionKey);

    Container* _container{};
    Ref<UI::IUISystemBase> _uiSystem;

private:
    // Shows the loading menu, and the methods below take over from its callbacks.
    void Authenticate(Action onSuccess, Action onError);
    void SignOffAuthentification();
    // Ends the wait and logs; the player gets no message from here.
    void OnAuthenticationError(const std::string& message);
    // Runs the link check for the id just signed in. An existing link is reported, and a failed
    // check goes to OnCheckLinkFailed.
    void OnAuthenticationSuccess();
    // Entered with the loading menu up. Creates the link if the error says there is none;
    // otherwise it hides that menu.
    void OnCheckLinkFailed(const Core::CallBase& call);
    /// A call's callback that ends the wait with that message.
    std::function<void(Core::CallBase&)> ReportLink(std::string descriptionKey);
    void ShowMessage(const std::string& titleKey, const std::string& descriptionKey);

    Core::IMusicService* _musicService{};
    Core::ISoundService* _soundService{};
    Core::IHelpSystem* _helpSystem{};
    Core::IAuthenticationSystem* _authenticationSystem{};
    Core::CallFactory* _callFactory{};
    Core::UserModel* _userModel{};
};

// Virtual inheritance lets a controller combine this with ZandorMenuController and still have one
// close handler.
class IZandorSettingsMenuViewEventsListener : public virtual IZandorMenuViewEventsListener {
public:
    virtual void OnGameCenterToggled(bool isOn) = 0;
    virtual void OnSoundsToggled(bool isOn) = 0;
    virtual void OnMusicToggled(bool isOn) = 0;
    virtual void OnRestorePurchasesButtonClicked() = 0;
    virtual void OnSupportButtonClicked() = 0;
    virtual void OnCopyUserIDToClipboardButtonClicked() = 0;
};

/// The sign-in row. It hears its switch from initialisation to disposal, whatever the menu's focus.
class GameCenterWidget : public Core::UI::BaseWidget {
public:
    void Fields(FieldList& field) override;

    // Lets the view push the signed-in state to the switch, as this widget does not read it
    // itself.
    void UpdateSwitch(bool isOn) { _toggle->UpdateSwitch(isOn); }
    // Call it before the switch can be toggled: OnToggled uses the listener unchecked.
    void SetListener(Ref<IZandorSettingsMenuViewEventsListener> listener) { _listener = std::move(listener); }

protected:
    void InitializeInternal() override;
    void DisposeInternal() override { _toggle->Dispose(); }
    void SubscribeToEventsInternal() override;
    // Matches SubscribeToEventsInternal; the connection is not among the menu's _subscriptions, so
    // the menu does not drop it.
    void UnSubscribeToEventsInternal() override { _toggled.Disconnect(); }

private:
    void OnToggled(bool isOn) { _listener->OnGameCenterToggled(isOn); }

    std::shared_ptr<Sprite> _iosSprite, _androidSprite;
    std::string _iosDescriptionKey, _androidDescriptionKey;
    Ref<Image> _icon;
    Ref<Label> _descriptionLabel;
    Ref<UI::ToggleButton> _toggle;
    Ref<IZandorSettingsMenuViewEventsListener> _listener;
    Connection _toggled;
};

/// `BASE` is the layer's menu view over the same model and listener.
template <class MODEL, class LISTENER, class BASE = ZandorMenuView<MODEL, LISTENER>>
class ZandorBaseSettingsMenuView : public BASE {
public:
    void Fields(FieldList& field) override {
        BASE::Fields(field);
        field("_gameCenterWidget", _gameCenterWidget);
        field("_musicToggle", _musicToggle);
        field("_soundsToggle", _soundsToggle);
        field("_restorePurchasesButton", _restorePurchasesButton);
        field("_supportButton", _supportButton);
        field("_versionLabel", _versionLabel);
        field("_userIdLabel", _userIdLabel);
        field("_copyUserId", _copyUserId);
    }

    void Refresh() override {
        // Checked once, before any control is touched.
        const MODEL& model = Require(this->_model);
        RefreshGameCenterWidget();
        _musicToggle->UpdateSwitch(model.IsMusicEnable());
        _soundsToggle->UpdateSwitch(model.AreSoundsEnable());
        _versionLabel->SetText(model.GameVersion());
        _userIdLabel->SetText(model.UserId());
    }
    // Apart from Refresh so that the controller can redraw this one row when sign-in ends. It
    // reads the live sign-in state through the model.
    void RefreshGameCenterWidget() {
        _gameCenterWidget->UpdateSwitch(Require(this->_model).IsGameCenterAuthentificated());
    }

protected:
    // The controls that are initialised and disposed together. A derived view can override it to
    // add its own, calling this one to keep these five; subscribing them is a separate step. Each
    // Ref is dereferenced, so all five have to be set.
    virtual std::vector<UI::BaseButton*> Controls() const {
        return {&*_musicToggle, &*_soundsToggle, &*_restorePurchasesButton, &*_supportButton, &*_copyUserId};
    }
    // The widget subscribes by itself and so needs its own reference to the listener.
    void SetListenerInternal(const Ref<LISTENER>& listener) override { _gameCenterWidget->SetListener(listener.Get()); }
    void InitializeInternal() override {
        BASE::InitializeInternal();
        _gameCenterWidget->Initialize();
        for (UI::BaseButton* control : Controls()) control->Initialize();
    }
    void DisposeInternal() override {
        // Undoes InitializeInternal in reverse: controls, then the sign-in row, then the base.
        for (UI::BaseButton* control : Controls()) control->Dispose();
        _gameCenterWidget->Dispose();
        BASE::DisposeInternal();
    }
    void SubscribeToEventsInternal() override {
        BASE::SubscribeToEventsInternal();
        // These join the view's _subscriptions, which last until the view loses the focus, while
        // the sign-in row listens through its own connection.
        Connections& all = this->_subscriptions;
        // Toggles report the new value, and buttons just the click. _listener is read when the
        // event fires, not when it is connected.
        all += _musicToggle->OnValueChanged.Connect([this](bool isOn) { this->_listener->OnMusicToggled(isOn); });
        all += _soundsToggle->OnValueChanged.Connect([this](bool isOn) { this->_listener->OnSoundsToggled(isOn); });
        all += _restorePurchasesButton->onClick.Connect([this] { this->_listener->OnRestorePurchasesButtonClicked(); });
        all += _supportButton->onClick.Connect([this] { this->_listener->OnSupportButtonClicked(); });
        all += _copyUserId->onClick.Connect([this] { this->_listener->OnCopyUserIDToClipboardButtonClicked(); });
    }

private:
    Ref<GameCenterWidget> _gameCenterWidget;
    Ref<UI::ToggleButton> _musicToggle, _soundsToggle;
    Ref<UI::BaseButton> _restorePurchasesButton, _supportButton, _copyUserId;
    Ref<Label> _versionLabel, _userIdLabel;
};

// VIEW has to offer RefreshGameCenterWidget, and a derived class supplies CreateModel.
template <class VIEW, class MODEL, class VIEW_LISTENER>
class ZandorBaseSettingsMenuController : public ZandorMenuController<VIEW, MODEL, VIEW_LISTENER>,
                                         public virtual IZandorSettingsMenuViewEventsListener {
public:
    void InjectDependencies(Injector& inject) override { inject(_settingsMenuService); }

    void OnGameCenterToggled(bool isOn) override {
        // One callback serves both results because the row is redrawn from the actual state, not
        // from isOn. If the player switches on and sign-in is refused, isOn was true but
        // IsAuthenticated() decides what the switch shows. On signing off neither runs, so no
        // redraw follows.
        const Action showOutcome = Guarded(this, [this] { this->CastedView().RefreshGameCenterWidget(); });
        _settingsMenuService->SetGameCenterAuthentification(isOn, showOutcome, showOutcome);
    }
    void OnSoundsToggled(bool isOn) override { _settingsMenuService->SetSounds(isOn); }
    void OnMusicToggled(bool isOn) override { _settingsMenuService->SetMusic(isOn); }
    void OnRestorePurchasesButtonClicked() override { _settingsMenuService->RestorePurchases(); }
    void OnSupportButtonClicked() override { _settingsMenuService->LaunchSupport(); }
    void OnCopyUserIDToClipboardButtonClicked() override { _settingsMenuService->CopyUserIdToClipboard(); }

protected:
    // Null until injection; every handler here goes through it.
    IZandorSettingsMenuService* _settingsMenuService{};
};

class ZandorSettingsMenuView
    : public ZandorBaseSettingsMenuView<IZandorSettingsMenuModel, IZandorSettingsMenuViewEventsListener> {};

class ZandorSettingsMenuController
    : public ZandorBaseSettingsMenuController<ZandorSettingsMenuView, IZandorSettingsMenuModel,
                                              IZandorSettingsMenuViewEventsListener> {
protected:
    // The service builds the model, because it holds the container that injects it.
    std::shared_ptr<IZandorSettingsMenuModel> CreateModel() override { return _settingsMenuService->CreateModel(); }
};

}  // namespace Norvane::Zandor
