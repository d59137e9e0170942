// The skeleton of a game built on the core: its gameplay system, its menu stack and its first menus.
#pragma once

#include "kernel/boot/task.h"
#include "legacy/sample_menus.h"
#include "services/legacy_ui/buttons.h"
#include "services/legacy_ui/ui_system.h"

namespace Norvane::Core {

class AttributionAnalyticsProvider;
class IHelpSystem;
class IProgressGoalsSystem;
class VideoAdSystem;

class ExampleGameplaySystem : public Component {
public:
    void Fields(FieldList& field) override { field("_uiSystem", _uiSystem); }
    void InjectDependencies(Injector& inject) override;

    void Initialize();
    void Pause() { _isPlaying = false; }
    void Resume() { _isPlaying = true; }
    bool IsInitialized() const { return _isInitialized; }
    bool IsPlaying() const { return _isPlaying; }

private:
    void Update() override;

    Ref<UI::UISystem> _uiSystem;
    IGameDynamicModel* _gameDynamicModel{};
    bool _isInitialized = false, _isPlaying = false;
};

class TaskStartExmapleGameplay : public Task {
public:
    void Fields(FieldList& field) override;
    void DoStart() override;

private:
    Ref<ExampleGameplaySystem> _gameplaySystem;
};

/// Starts with the navigation menu shown; the key 1 brings it back.
class ExampleUISystem : public UI::UISystem {
public:
    void Fields(FieldList& field) override;
    void Methods(MethodList& method) override;

    void ShowNavigationMenu() { ShowMenu(*_navigationMenu); }
    void ShowGachaMenu() { ShowMenu(*_gachaMenu); }
    void ShowSalesMenu() { ShowMenu(*_salesMenu); }
    /// One of "_sampleMenus", by the name of its object.
    void ShowSampleMenu(std::string_view name);

protected:
    void InitializeInternal() override;
    void TickInternal(float deltaTime) override;

private:
    Ref<UI::Menu> _navigationMenu, _gachaMenu, _salesMenu;
    std::vector<Ref<UI::Menu>> _sampleMenus;
};

/// A button for each service that a game may want to try.
class ExampleNavigationMenu : public AnimatedSampleMenu {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

protected:
    void InitializeInternal() override;
    void DisposeInternal() override;
    void SubscribeToEventsInternal() override;
    void UnSubscribeToEventsInternal() override { _clicks.clear(); }
    Tween ShowInternal() override { return UI::UIAnimations::FadeIn(*_canvasGroup, ANIMATIONS_DURATION); }
    Tween HideInternal() override { return UI::UIAnimations::FadeOut(*_canvasGroup, ANIMATIONS_DURATION); }

private:
    struct Entry {
        const char* field;
        Action run;
    };

    std::array<Entry, 9> Entries();
    void ToggleBanner();

    /// In the order of `Entries`.
    std::array<Ref<UI::ButtonBase>, 9> _buttons;
    Ref<ExampleUISystem> _uiSystem;
    AttributionAnalyticsProvider* _attributionProvider{};
    Ref<VideoAdSystem> _videoAdSystem;
    IHelpSystem* _helpSystem{};
    IProgressGoalsSystem* _progressGoals{};
    std::vector<Connection> _clicks;
};

/// Slides down from above.
class ExampleMainMenu : public AnimatedSampleMenu {
public:
    void WhenLoaded() override { _restY = RectOf(*this).AnchoredPosition().y; }

protected:
    Tween ShowInternal() override;
    Tween HideInternal() override;

private:
    float _restY = 0;
};

/// Content wires its buttons to "OnVideoButtonClicked" and "OnSalesButtonClicked".
class MainMenu : public SampleMenu {
public:
    void Methods(MethodList& method) override;
    void InjectDependencies(Injector& inject) override;

    void OnVideoButtonClicked();
    void OnSalesButtonClicked() {}

private:
    Ref<VideoAdSystem> _videoAdSystem;
};

class SettingsMenu : public SampleMenu {};

void RegisterTemplateTypes(TypeRegistry& types);

}  // namespace Norvane::Core
