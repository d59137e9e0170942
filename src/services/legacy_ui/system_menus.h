// The menus of the app's start and of a change of scene.
#pragma once

#include "kernel/boot/kernel.h"
#include "kernel/settings/game_settings.h"
#include "services/legacy_ui/buttons.h"
#include "services/legacy_ui/menu.h"

namespace Norvane::Core::UI {

/// Covers a change of scene, with a bar that the kernel fills. It has no animation; a derived screen may.
class LoadingScreen : public Menu, public ILoadingScreen {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    // For the kernel; `Menu::Show` and `Menu::Hide` give the sequences.
    bool IsVisible() const override { return Menu::IsVisible(); }
    void Show() override { Menu::Show(); }
    void Hide() override { Menu::Hide(); }

    float Progress() const { return _progressBar->Value(); }
    void SetProgress(float progress) override { _progressBar->SetValue(progress); }
    void AddProgress(float progressDelta) { SetProgress(Progress() + progressDelta); }

protected:
    void InitializeInternal() override {}
    void DisposeInternal() override {}
    void SubscribeToEventsInternal() override {}
    void UnSubscribeToEventsInternal() override {}
    Tween ShowInternal() override { return Tween::Sequence(); }
    Tween HideInternal() override { return Tween::Sequence(); }
    void ShowInstantlyInternal() override { _canvasGroup->SetAlpha(1); }
    void HideInstantlyInternal() override { _canvasGroup->SetAlpha(0); }
    void PreShow() override { SetProgress(0); }
    void PostShow() override { _kernel->MarksLoadingScreenAsShown(); }

    Ref<Kernel> _kernel;

private:
    Ref<Slider> _progressBar;
};

/// Fades in while its "contentArea" bounces up. Author it inactive and transparent: hiding it instantly changes nothing
/// on the screen.
class SystemPopup : public Menu {
public:
    void Fields(FieldList& field) override;

protected:
    void InitializeInternal() override {}
    void DisposeInternal() override {}
    void SubscribeToEventsInternal() override {}
    void UnSubscribeToEventsInternal() override {}
    Tween ShowInternal() override;
    Tween HideInternal() override;
    void ShowInstantlyInternal() override {}
    void HideInstantlyInternal() override {}

private:
    Ref<CanvasGroup> _contentArea;
};

class LoginErrorPopup : public SystemPopup {
public:
    void Fields(FieldList& field) override;
    void SetData(int errorCode);

private:
    Ref<Label> _errorCodeLabel, _errorMessageLabel;
};

class NewVersionPopup : public SystemPopup {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    /// Opens the app's page in the store; the popup stays.
    void OnDownloadButtonClicked();

protected:
    void InitializeInternal() override { _downloadButton->Initialize(); }
    void DisposeInternal() override { _downloadButton->Dispose(); }
    void SubscribeToEventsInternal() override;
    void UnSubscribeToEventsInternal() override;

private:
    Ref<ButtonBase> _downloadButton;
    GameSettings* _gameSettings{};
};

}  // namespace Norvane::Core::UI
