// The debug overlay: a bar of menus over the running game, and a pane for the one that is open.
#pragma once

#include "platform/canvas/rect_transform.h"
#include "platform/engine.h"

namespace Norvane::Samples {

class IGameEditorMenu {
public:
    virtual ~IGameEditorMenu() = default;
    /// Its key in the registry, and the label of its bar button.
    virtual std::string Name() const = 0;
    /// Without a button, a menu is opened by name from another.
    virtual bool ShowInMenuBar() const = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual void DrawEditor() = 0;
    /// After the pane, for marks anywhere on the screen.
    virtual void DrawGizmos() = 0;
};

/// In screen pixels.
struct PlatformGameEditorSettings {
    void Fields(FieldList& field);
    int MenuHeight() const;
    int MenuY() const { return menuBarHeight + menuBarPadding; }

    int menuBarHeight = 40, menuBarPadding = 5, menuBarButtonWidth = 100;
    int menuWidth = 250, menuButtonW = 100, fontSize = 15, toggleSize = 10;
};

class GameEditorSettings : public Asset {
public:
    void Fields(FieldList& field) override;
    const PlatformGameEditorSettings& CurrentPlatformSettings() const { return _isMobile ? mobileUI : desktopUI; }
    void EnableMobileUI() { _isMobile = true; }
    void EnableDesktopUI() { _isMobile = false; }

    PlatformGameEditorSettings desktopUI, mobileUI;

private:
    bool _isMobile = false;
};

class DIGameEditorInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override { field("settings", _settings); }
    void InstallBindings(Container& container) override { container.Instance<GameEditorSettings>(_settings); }

private:
    std::shared_ptr<GameEditorSettings> _settings = std::make_shared<GameEditorSettings>();
};

/// There is one for the app: a second removes itself. In a debug build, a long and still press shows and hides it.
class GameEditor : public Component {
public:
    static constexpr float TOGGLE_PRESS_TIME = 1;
    static constexpr float MAX_PRESS_DISTANCE_SQR = 4;
    /// Far below a frame, and far above what summing frame times in a float loses: 60 frames of 1/60 s make a second.
    static constexpr float PRESS_TIME_TOLERANCE = 1e-4f;

    /// A text or a control of the last pass, and where to touch it.
    struct DrawnItem {
        std::string text;
        Vec2 screenPoint;
    };

    /// Null when there is none.
    static GameEditor* Instance();

    void Fields(FieldList& field) override;
    void Methods(MethodList& method) override;
    void InjectDependencies(Injector& inject) override { inject(_settings); }
    void WhenInjected() override { _settings->EnableMobileUI(); }
    void WhenCreated() override;
    void WhenDisabled() override { SetShown(false); }
    void WhenDestroyed() override;

    const PlatformGameEditorSettings& Layout() const { return Require(_settings).CurrentPlatformSettings(); }
    bool IsShown() const { return _isShown; }
    /// Hiding keeps the open menu and the stack.
    void SetShown(bool shown);
    void Toggle() { SetShown(!_isShown); }
    /// The point is in pixels from the top left.
    bool InGameEditor(float x, float y) const;

    /// The menu must outlive the overlay. Throws for a name that is taken.
    void RegisterMenu(IGameEditorMenu& menu);
    IGameEditorMenu* GetCurrentMenu() const { return _menusDictionary.Get(_currentMenuName); }
    bool IsLeftPaneOpen() const { return !_currentMenuName.empty(); }
    bool IsMenuSelected() const { return IsLeftPaneOpen(); }

    /// The empty name closes the pane; one that is not registered throws.
    void EnableMenu(std::string dispName);
    void PushMenu(std::string menuName);
    void PopMenu();
    void GoBack() { PopMenu(); }
    /// The menu that was open becomes the only one to go back to.
    void StartNewMenuStack(std::string menuName);
    void ClearMenu();

    const std::vector<DrawnItem>& DrawnItems() const { return _drawnItems; }
    /// Lists the GUI item that was drawn last.
    void NoteDrawn(std::string text);

private:
    void Update() override;
    void WatchPress();
    void PlaceShields();
    void Draw();
    void ApplyStyle();
    void DrawBar();

    GameEditorSettings* _settings{};
    /// Optional: they lie under the bar and the pane, and keep the touches on those from the game.
    Ref<RectTransform> _barShield, _paneShield;

    OrderedMap<std::string, IGameEditorMenu*> _menusDictionary;
    std::vector<IGameEditorMenu*> _menuBarMenusList;
    std::string _currentMenuName;
    std::vector<std::string> _menuStack;
    std::vector<DrawnItem> _drawnItems;
    Connection _drawing;
    Vec2 _startPressPosition{0};
    float _pressTime = 0;
    bool _isAwake = false, _isShown = false, _isGUIStyleApplied = false, _pressHandled = false;
};

void RegisterOverlayTypes(TypeRegistry& types);

}  // namespace Norvane::Samples
