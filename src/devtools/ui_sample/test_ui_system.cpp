/*
 * Runs the UI sample from its scene: the installer binds the scene's UI system and the sample's
 * services, and a game system component then initialises that UI system and ticks it on each
 * update. The UI system's own buttons open the menus by id, and the repository hands over the menu
 * controllers found under one container object. Number formatting for the sample lives here too,
 * built on the framework's short formats. Registration at the end makes these types and those of
 * each menu known to the scenes.
 */
#include "devtools/ui_sample/test_ui_system.h"

#include "devtools/ui_sample/test_menus.h"
#include "game/ui/genre/services.h"
#include "kernel/utils/number_format.h"

namespace Norvane::Samples {
namespace {

// Formats the absolute value and puts the minus sign in front itself, so `format` never sees a
// negative number. The call has its own statement because it fills `unit`, which the return then
// reads.
std::string Signed(double value, std::string (*format)(double, std::string&)) {
    std::string unit;
    const std::string number = format(std::abs(value), unit);
    return (value < 0 ? "-" : "") + number + unit;
}

/// The genre's rules are the sample's too.
using TestFilterInputService = Zandor::FilterInputService;

class TestMenuControllerRepository : public Component, public UI::IMenuControllerRepository<ITestMenuController> {
public:
    void Fields(FieldList& field) override { field("_menusContainer", _menusContainer); }
    // Includes inactive objects, since a menu that is not showing must be found as well.
    std::vector<ITestMenuController*> GetMenuControllers() override {
        return _menusContainer->GetComponentsInChildren<ITestMenuController>(Inactive::Include);
    }

private:
    Ref<SceneObject> _menusContainer;
};

// Links the scene's lifecycle to the UI system. `ShowMenu` and `HideMenu` act on the one menu id
// set in the scene.
class TestUIGameSystem : public Component {
public:
    void Fields(FieldList& field) override { field("_menu", _menu); }
    void Methods(MethodList& method) override {
        method("ShowMenu", [this] { _uiSystem->ShowMenu(_menu); });
        method("HideMenu", [this] { _uiSystem->HideMenu(_menu); });
    }
    void InjectDependencies(Injector& inject) override { inject(_uiSystem); }
    void WhenStarted() override { _uiSystem->Initialize(); }

private:
    void Update() override { _uiSystem->Tick(GetClock().DeltaTime()); }

    std::string _menu;
    Ref<ITestUISystem> _uiSystem;
};

/// Another installer of the scene binds its input module.
class TestUIInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override {
        field("_uiSystem", _uiSystem);
        field("_menuControllerRepository", _menuControllerRepository);
    }
    void InstallBindings(Container& container) override {
        // Bound under the interface, which is what the game system and the menus inject.
        container.Instance<ITestUISystem>(*_uiSystem);
        container.Single<TestSoundService, UI::ISoundService>();
        container.Single<TestFilterInputService, UI::IFilterInputService>();
        container.Instance<UI::IMenuControllerRepository<ITestMenuController>>(*_menuControllerRepository);
        container.Single<TestNumberFormatService, UI::INumberFormatService>();
    }

private:
    Ref<TestUISystem> _uiSystem;
    Ref<TestMenuControllerRepository> _menuControllerRepository;
};

}  // namespace

std::string TestNumberUtils::ToReadableValue(double value) {
    // Rounds to hundredths before testing: 3.004 becomes 300, whose remainder by 100 is 0, so it
    // counts as whole, while 2.5 becomes 250, leaves 50 and keeps its decimals.
    const bool isWhole = std::fmod(std::nearbyint(value * 100), 100) == 0;
    return isWhole ? ToReadableValueNoDecimals(value) : Signed(value, &Core::ExtensionsUtil::ToShortUnit);
}

std::string TestNumberUtils::ToReadableValueNoDecimals(double value) {
    return Signed(value, &Core::ExtensionsUtil::ToShortNeverDecimalsInUnit);
}

std::string TestNumberUtils::ToReadableValueDelta(double value) {
    // A negative value already brings its minus from `Signed`. Zero gets a plus.
    return (value < 0 ? "" : "+") + ToReadableValue(value);
}

void TestUISystem::Fields(FieldList& field) {
    UISystem::Fields(field);
    field("_openGadgetsMenuButton", _openGadgetsMenuButton);
    field("_openBuyButtonsMenuButton", _openBuyButtonsMenuButton);
    field("_openMiscellaneousUtilsMenuButton", _openMiscellaneousUtilsMenuButton);
}

void TestUISystem::InitializeInternal() {
    Wire(*_openGadgetsMenuButton, TestUIMenuConstants::GADGETS);
    Wire(*_openBuyButtonsMenuButton, TestUIMenuConstants::BUY_BUTTONS);
    Wire(*_openMiscellaneousUtilsMenuButton, TestUIMenuConstants::MISCELLANEOUS_UTILS);
}

void TestUISystem::DisposeInternal() {
    // Clicks are disconnected before the buttons are disposed, so none can open a menu during the
    // teardown.
    _clicks.Clear();
    for (const auto& button : {_openGadgetsMenuButton, _openBuyButtonsMenuButton, _openMiscellaneousUtilsMenuButton}) {
        button->Dispose();
    }
}

// The handler keeps the bare `menuId` pointer, so the text must outlive the connection. The string
// constants passed here do.
void TestUISystem::Wire(UI::BaseButton& button, const char* menuId) {
    button.Initialize();
    _clicks += button.onClick.Connect([this, menuId] { ShowMenu(menuId); });
}

// The single entry point for the sample: a new menu file has to add its own registration call
// here.
void RegisterUISampleTypes(TypeRegistry& types) {
    types.Add<TestUISystem, TestUIGameSystem, TestUIInstaller, TestMenuControllerRepository>();
    RegisterGadgetsMenuTypes(types);
    RegisterBuyButtonsMenuTypes(types);
    RegisterMiscellaneousUtilsTypes(types);
    RegisterGenreMenusSampleTypes(types);
}

}  // namespace Norvane::Samples
