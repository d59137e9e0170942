/*
 * Starts the sample game and drives its menus. A boot task initialises the gameplay system, which
 * initialises the UI system and, while playing, ticks it every update. The UI system keeps a fixed
 * set of menus plus a list of samples found by object name, and opens on the navigation menu. That
 * menu is driven by one table which pairs each button's field with the action it runs, so binding
 * and click handling both depend on the table's order. Services reach the menus by injection and
 * are used only when a button is pressed.
 */
#include "app/template/example_game.h"

#include "app/ads/video_ads.h"
#include "app/analytics/analytics_providers.h"
#include "app/support/support.h"
#include "app/template/debug.h"
#include "app/template/example_tutorial.h"
#include "app/template/inventory_menu.h"
#include "app/template/list_menus.h"
#include "app/template/scene_utilities.h"
#include "platform/input/input.h"
#include "server_client/goals/progress_goals.h"
#include "server_client/model/game_dynamic_model.h"

namespace Norvane::Core {
namespace {

constexpr float kMainMenuSlide = 100;

// The callback keeps the bare pointer, not a copy of the text, so the format must outlive the ad;
// the string literals passed here do. `Debug::LogFormat` has an empty body, so a result prints
// nothing.
AdCallback LogResult(const char* format) {
    return [format](bool result) { Debug::LogFormat(format, result); };
}

}  // namespace

void ExampleGameplaySystem::InjectDependencies(Injector& inject) {
    inject(_gameDynamicModel);
}

void ExampleGameplaySystem::Initialize() {
    _uiSystem->Initialize();
    _isInitialized = true;
    // The second argument is the text to use when the model has no such variable. The model must
    // have been injected before this runs.
    Log::Info("MESSAGE: {}", _gameDynamicModel->GetVariableString("welcome_msg", "No message delivered from server"));
}

void ExampleGameplaySystem::Update() {
    // Pausing therefore stops the UI system's ticks as well as the game's.
    if (_isPlaying) _uiSystem->Tick(GetClock().DeltaTime());
}

void TaskStartExmapleGameplay::Fields(FieldList& field) {
    Task::Fields(field);
    field("_gameplaySystem", _gameplaySystem);
}

// Initialising comes before resuming, so that no update ticks a UI system that has not been set
// up. The task completes within this same call and does not wait for the game to end.
void TaskStartExmapleGameplay::DoStart() {
    _gameplaySystem->Initialize();
    _gameplaySystem->Resume();
    Complete();
}

void ExampleUISystem::Fields(FieldList& field) {
    UISystem::Fields(field);
    field("_navigationMenu", _navigationMenu);
    field("_gachaMenu", _gachaMenu);
    field("_salesMenu", _salesMenu);
    field("_sampleMenus", _sampleMenus);
}

void ExampleUISystem::Methods(MethodList& method) {
    method("ShowNavigationMenu", [this] { ShowNavigationMenu(); });
    method.With<std::string>("ShowSampleMenu", [this](std::string name) { ShowSampleMenu(name); });
}

// All menus are initialised before the first one is shown. The navigation menu is hidden at once
// and then shown last, so it is the one that the game opens on. The three named menus must be set,
// as they are used without a check.
void ExampleUISystem::InitializeInternal() {
    for (const auto& menu : {_navigationMenu, _gachaMenu, _salesMenu}) menu->Initialize();
    for (const auto& menu : _sampleMenus) menu->Initialize();
    ShowMainMenu();
    _navigationMenu->HideInstantly();
    ShowNavigationMenu();
}

void ExampleUISystem::TickInternal(float) {
    if (GetModule<Input>().WasKeyPressed(Key::Digit1)) ShowNavigationMenu();
}

// The name must match exactly, and the first match wins. An unknown name is logged and leaves the
// current menu as it was.
void ExampleUISystem::ShowSampleMenu(std::string_view name) {
    const auto menu =
        std::ranges::find_if(_sampleMenus, [name](const auto& sample) { return sample->ObjectName() == name; });
    if (menu == _sampleMenus.end()) return Log::Error("{} has no sample menu {}", ObjectName(), name);
    ShowMenu(**menu);
}

// The position in this table decides which element of `_buttons` an entry gets, so the two arrays
// must keep the same size: a tenth entry needs both enlarged. The actions read the services
// through `this` only when they run, which lets `Fields` build the table before injection has
// filled them.
std::array<ExampleNavigationMenu::Entry, 9> ExampleNavigationMenu::Entries() {
    return {{
        {"_gachaButton", [this] { _uiSystem->ShowGachaMenu(); }},
        {"_salesButton", [this] { _uiSystem->ShowSalesMenu(); }},
        {"_helpButton", [this] { _helpSystem->ShowFAQS(); }},
        {"_sendGoalButton", [this] { _progressGoals->SendGoal("CORE_GOAL"); }},
        {"_sendVideoButton", [this] { _progressGoals->SendAdViewed(0, ""); }},
        {"_printAdditionalDataButton", [this] { _attributionProvider->SetAdditionalData(); }},
        {"_watchRewardedButton",
         [this] { _videoAdSystem->ShowVideo("", LogResult("#Video# Rewarded has shown, reward achieved? {0} ")); }},
        {"_watchInterstitialButton",
         [this] { _videoAdSystem->ShowInterstitial("", LogResult("#Video# Interstitial has shown from menu? {0}")); }},
        {"_watchBannerButton", [this] { ToggleBanner(); }},
    }};
}

void ExampleNavigationMenu::Fields(FieldList& field) {
    Menu::Fields(field);
    field("_uiSystem", _uiSystem);
    auto button = _buttons.begin();
    // Walks the table and the buttons in step, so the first entry binds `_buttons[0]` and the
    // ninth `_buttons[8]`.
    for (const Entry& entry : Entries()) field(entry.field, *button++);
}

void ExampleNavigationMenu::InjectDependencies(Injector& inject) {
    Menu::InjectDependencies(inject);
    inject(_attributionProvider, _videoAdSystem, _helpSystem, _progressGoals);
}

void ExampleNavigationMenu::InitializeInternal() {
    for (const auto& button : _buttons) button->Initialize();
}

void ExampleNavigationMenu::DisposeInternal() {
    for (const auto& button : _buttons) button->Dispose();
}

void ExampleNavigationMenu::SubscribeToEventsInternal() {
    auto button = _buttons.begin();
    // Uses the same pairing as `Fields`. The connections are kept because clearing `_clicks` is
    // all that unsubscribing does.
    for (const Entry& entry : Entries()) _clicks.push_back((*button++)->onClick.Connect(entry.run));
}

// Asks the ad system whether a banner is up instead of keeping a flag here, so a banner shown or
// hidden elsewhere is still toggled correctly.
void ExampleNavigationMenu::ToggleBanner() {
    if (_videoAdSystem->IsShowingBanner()) return _videoAdSystem->HideBanner();
    _videoAdSystem->ShowBanner("", EBannerPosition::BOTTOM, LogResult("#Video# Banner has shown from menu? {0}"));
}

// The slide starts 100 above the resting height and ends on it: a menu that rests at -50 moves
// from 50 to -50. `WhenLoaded` records that height, so it has to run before the first show.
Tween ExampleMainMenu::ShowInternal() {
    // The example stack asks for this before it has initialised its main menu.
    auto& group = GetObject().RequireComponent<CanvasGroup>();
    return UI::UIAnimations::AppearVertical(group, _restY + kMainMenuSlide, _restY, ANIMATIONS_DURATION);
}

Tween ExampleMainMenu::HideInternal() {
    return UI::UIAnimations::DisappearVertical(*_canvasGroup, 0, kMainMenuSlide, ANIMATIONS_DURATION);
}

void MainMenu::Methods(MethodList& method) {
    method("OnVideoButtonClicked", [this] { OnVideoButtonClicked(); });
    method("OnSalesButtonClicked", [this] { OnSalesButtonClicked(); });
}

void MainMenu::InjectDependencies(Injector& inject) {
    Menu::InjectDependencies(inject);
    inject(_videoAdSystem);
}

void MainMenu::OnVideoButtonClicked() {
    _videoAdSystem->ShowVideo("MAIN_MENU", nullptr);
}

void RegisterTemplateTypes(TypeRegistry& types) {
    types.Add<ExampleGameplaySystem, TaskStartExmapleGameplay, ExampleUISystem, ExampleNavigationMenu,
              ExampleMainMenu>();
    types.Add<MainMenu, SettingsMenu, CityBuildingMenu, BuildingCellView, LevelMenu, LevelCellView, SceneLink>();
    types.Add<InventoryMenu, InventoryWidget, InventorySlotWidget, InventoryItemWidget, ItemInfoWidget,
              RemoveItemSlotWidget>();
    types.Add<SetWelcomeMsg, SnapshotCamera, CameraImageEffect, Rotate>();
    types.Add<CopyToClipboard, UINotificationController, GameTemplateMenu>();
    types.Add<ExampleTutorialStep, ShowTutorialHint>();
}

}  // namespace Norvane::Core
