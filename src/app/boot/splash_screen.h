#pragma once

#include "server_client/login/login_events.h"
#include "services/legacy_ui/system_menus.h"

namespace Norvane::Core {

class UserModel;

class DefaultLoadingScreen : public UI::LoadingScreen {};

/// Covers the load of the game's scene, with its progress, a tip, the app's version and the player's id.
class SplashScreen : public UI::LoadingScreen {
public:
    static constexpr int kGameSceneId = 1;

    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    void OnEnterButtonClick() { _kernel->EnterScene(_sceneModel); }

protected:
    void InitializeInternal() override;
    void PreShow() override {}
    void PostShow() override;
    Tween ShowInternal() override;
    Tween HideInternal() override;
    void HideInstantlyInternal() override;

private:
    void Update() override;
    void ShowRandomTip();

    Ref<CanvasGroup> _progressBarArea, _tipArea, _versionArea;
    Ref<Label> _downloadingText, _versionLabel, _userIdLabel, _tipLabel;
    /// What is seen until the splash has faded in.
    Ref<SceneObject> _cover;
    int _tipsCount = 17;
    float _secondsBetweenTips = 5;

    UserModel* _userModel{};
    std::shared_ptr<SceneModel> _sceneModel;
    float _secondsSinceLastTip = 0;
};

/// Shows the splash and enters the game's scene. From its injection on, it answers a login error with a popup.
class TaskRefreshSplashScreen : public Task {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void WhenInjected() override;
    void WhenDestroyed() override { _loginErrors.Disconnect(); }
    void DoStart() override;

private:
    void OnLoginError(const LoginErrorEvent& error);

    Ref<SplashScreen> _splashScreen;
    Ref<UI::NewVersionPopup> _newVersionPopup;
    Ref<UI::LoginErrorPopup> _errorPopup;
    IMessageBusGlobalSubscriber* _messageBus{};
    Connection _loginErrors;
};

/// Hides the splash, if there is one, as soon as it has finished appearing; completes a second after that.
class TaskHideSplashScreen : public Task {
public:
    void DoStart() override { StartRoutine(HideAndComplete()); }

private:
    Routine HideAndComplete();
};

/// Keeps its object when its scene is left, until that scene is loaded again and brings a new one.
class SurvivesSceneChange : public Component {
public:
    void WhenCreated() override;
};

}  // namespace Norvane::Core
