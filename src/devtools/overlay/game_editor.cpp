/*
 * Draws a bar of menu buttons and a pane for the open menu, and decides when they are on the
 * screen. `Update` times the press and places the shields, while `Draw` hangs on the GUI's own
 * signal and is connected when the overlay is shown. Both go by the name of the open menu, where
 * empty means no pane. Changes of menu end in `EnableMenu`; the stack holds just the names to go
 * back to. The settings must be injected before the layout is asked for, and a menu registered
 * before it is opened.
 */
#include "devtools/overlay/game_editor.h"

#include <imgui.h>

#include "devtools/overlay/editor_menus.h"
#include "devtools/overlay/game_editor_ui.h"
#include "devtools/overlay/shortcuts.h"
#include "platform/input/input.h"
#include "platform/render/immediate_gui.h"

namespace Norvane::Samples {
namespace {

struct CurrentOverlay {
    Ref<GameEditor> editor;
};

Vec2 ScreenSize() {
    return Runtime::Current().ScreenSize();
}

ImVec4 Paint(std::string_view name, float alpha = 1) {
    const Color color = GetContent().PaletteColor(name).value_or(Color{});
    return {color.r, color.g, color.b, alpha};
}

void BeginArea(const char* id, Vec2 position, Vec2 size) {
    ImGui::SetNextWindowPos({position.x, position.y});
    ImGui::SetNextWindowSize({size.x, size.y});
    ImGui::Begin(id, nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollWithMouse);
}

}  // namespace

void PlatformGameEditorSettings::Fields(FieldList& field) {
    field("_menuBarHeight", menuBarHeight);
    field("_menuBarPadding", menuBarPadding);
    field("_menuBarButtonWidth", menuBarButtonWidth);
    field("_menuWidth", menuWidth);
    field("_menuButtonW", menuButtonW);
    field("_fontSize", fontSize);
    field("_toggleSize", toggleSize);
}

// On a screen 1080 high the defaults give 1080 - 40 - 10 = 1030. From `MenuY` at 45 the pane then
// ends at 1075, one padding above the edge.
int PlatformGameEditorSettings::MenuHeight() const {
    return static_cast<int>(ScreenSize().y) - menuBarHeight - 2 * menuBarPadding;
}

void GameEditorSettings::Fields(FieldList& field) {
    field("desktopUI", desktopUI);
    field("mobileUI", mobileUI);
}

GameEditor* GameEditor::Instance() {
    return GetModule<CurrentOverlay>().editor.Get();
}

void GameEditor::Fields(FieldList& field) {
    field("_barShield", _barShield);
    field("_paneShield", _paneShield);
}

void GameEditor::Methods(MethodList& method) {
    method("Toggle", [this] { Toggle(); });
}

void GameEditor::WhenCreated() {
    // A second overlay leaves before `_isAwake` is set, so `RegisterMenu` ignores it and its
    // `WhenDestroyed` does not clear the first one's entry.
    if (Instance()) return Destroy(GetObject());
    GetModule<CurrentOverlay>().editor = this;
    _isAwake = true;
}

void GameEditor::WhenDestroyed() {
    if (_isAwake) GetModule<CurrentOverlay>().editor = nullptr;
}

void GameEditor::SetShown(bool shown) {
    if (std::exchange(_isShown, shown) == shown) return;
    _drawnItems.clear();
    _drawing = shown ? GetModule<ImmediateGui>().gui.Connect([this] { Draw(); }) : Connection();
}

bool GameEditor::InGameEditor(float x, float y) const {
    if (!_isShown) return false;
    // By default the bar takes y below 45, and an open pane takes x below 255 at every height.
    return y < Layout().MenuY() || (IsLeftPaneOpen() && x < Layout().menuWidth + Layout().menuBarPadding);
}

void GameEditor::RegisterMenu(IGameEditorMenu& menu) {
    if (!_isAwake) return;
    // `Add` comes first: it throws for a taken name, and the bar then gets no second button.
    _menusDictionary.Add(menu.Name(), &menu);
    if (menu.ShowInMenuBar()) _menuBarMenusList.push_back(&menu);
}

void GameEditor::EnableMenu(std::string dispName) {
    // The old menu is disabled while its name is still the current one. Opening the open menu
    // again disables and enables it.
    if (IGameEditorMenu* open = GetCurrentMenu()) open->Disable();
    _currentMenuName = std::move(dispName);
    if (IsLeftPaneOpen()) _menusDictionary.At(_currentMenuName)->Enable();
}

void GameEditor::PushMenu(std::string menuName) {
    // With A open, pushing B stores A. From a closed pane nothing is stored, so going back never
    // leads to the empty name.
    if (IsLeftPaneOpen()) _menuStack.push_back(_currentMenuName);
    EnableMenu(std::move(menuName));
}

void GameEditor::PopMenu() {
    if (_menuStack.empty()) return;
    std::string previous = std::move(_menuStack.back());
    _menuStack.pop_back();
    EnableMenu(std::move(previous));
}

void GameEditor::StartNewMenuStack(std::string menuName) {
    _menuStack.clear();
    PushMenu(std::move(menuName));
}

void GameEditor::ClearMenu() {
    _menuStack.clear();
    EnableMenu("");
}

void GameEditor::NoteDrawn(std::string text) {
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    // ImGui counts y from the top, these points from the bottom: on a screen 1080 high, an item
    // from y 10 to 30 is noted at 1060.
    _drawnItems.push_back({std::move(text), {(min.x + max.x) / 2, ScreenSize().y - (min.y + max.y) / 2}});
}

void GameEditor::Update() {
    if (Runtime::Current().IsDebugBuild()) WatchPress();
    PlaceShields();
}

void GameEditor::WatchPress() {
    const std::vector<Touch>& touches = GetModule<Input>().Touches();
    if (touches.empty() || touches.front().phase == TouchPhase::Ended ||
        touches.front().phase == TouchPhase::Canceled) {
        _pressHandled = false;
        _pressTime = 0;
        return;
    }
    const Vec2 position = touches.front().position;
    if (_pressTime == 0) _startPressPosition = position;
    _pressTime += GetClock().DeltaTime();
    if (_pressHandled || _pressTime < TOGGLE_PRESS_TIME - PRESS_TIME_TOLERANCE) return;
    // Set even if the finger has moved, so that this press cannot toggle later. Lifting the finger
    // clears it.
    _pressHandled = true;
    const Vec2 moved = position - _startPressPosition;
    // Squares are compared: a shift of (1, 1) gives 2 and toggles, (2, 0) gives 4 and does not.
    // The path in between does not count.
    if (glm::dot(moved, moved) < MAX_PRESS_DISTANCE_SQR) Toggle();
}

void GameEditor::PlaceShields() {
    if (!_barShield || !_paneShield) return;
    _barShield->GetObject().SetActive(_isShown);
    _paneShield->GetObject().SetActive(_isShown && IsLeftPaneOpen());
    if (!_isShown) return;
    _barShield->SetSizeDelta({0, Layout().MenuY()});
    _paneShield->SetSizeDelta({Layout().menuWidth + Layout().menuBarPadding, 0});
}

void GameEditor::Draw() {
    if (!std::exchange(_isGUIStyleApplied, true)) ApplyStyle();
    _drawnItems.clear();
    DrawBar();

    // Looked up after the bar, where a press may have opened or closed a menu.
    IGameEditorMenu* menu = GetCurrentMenu();
    if (!menu) return;
    BeginArea("Pane", {Layout().menuBarPadding, Layout().MenuY()}, {Layout().menuWidth, Layout().MenuHeight()});
    ImGui::PushID(_currentMenuName.c_str());
    menu->DrawEditor();
    ImGui::PopID();
    ImGui::End();
    // Asked again, since `DrawEditor` may have closed its menu or opened another, which then draws
    // its marks before its first pane.
    if (IGameEditorMenu* stillOpen = GetCurrentMenu()) stillOpen->DrawGizmos();
}

void GameEditor::ApplyStyle() {
    ImGuiIO& io = ImGui::GetIO();
    io.FontGlobalScale = Layout().fontSize / io.Fonts->Fonts[0]->FontSize;

    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowPadding = {8, 6};
    style.WindowMinSize = {1, 1};
    style.ItemSpacing = {6, 6};
    // A toggle is as large as a line of text with this padding, and so is every other control.
    style.FramePadding = ImVec2(Layout().toggleSize, Layout().toggleSize);
    style.WindowRounding = style.FrameRounding = style.GrabRounding = 8;
    style.WindowBorderSize = 0;
    style.Colors[ImGuiCol_WindowBg] = Paint("ink", 0.95f);
    style.Colors[ImGuiCol_Text] = Paint("paper");
    style.Colors[ImGuiCol_CheckMark] = style.Colors[ImGuiCol_SliderGrab] = Paint("money");
    style.Colors[ImGuiCol_Button] = Paint("water", 0.45f);
    style.Colors[ImGuiCol_ButtonHovered] = Paint("water", 0.6f);
    style.Colors[ImGuiCol_ButtonActive] = Paint("go", 0.8f);
    style.Colors[ImGuiCol_FrameBg] = Paint("black", 0.35f);
    style.Colors[ImGuiCol_Border] = Paint("paper", 0.2f);
}

void GameEditor::DrawBar() {
    const PlatformGameEditorSettings& layout = Layout();
    BeginArea("Bar", Vec2(layout.menuBarPadding), {ScreenSize().x - 2 * layout.menuBarPadding, layout.menuBarHeight});
    const ImVec2 size(layout.menuBarButtonWidth, ImGui::GetContentRegionAvail().y);
    // A copy, because a press runs `Enable` and `Disable` of menus, and registering one there
    // would change the list under the loop.
    for (const IGameEditorMenu* menu : std::vector(_menuBarMenusList)) {
        const std::string name = menu->Name();
        // Taken before the button, so that its color and its press go by the same state: pressing
        // the open menu's button closes it.
        const bool isOpen = name == _currentMenuName;
        ImGui::PushStyleColor(ImGuiCol_Button,
                              ImGui::GetStyleColorVec4(isOpen ? ImGuiCol_ButtonActive : ImGuiCol_Button));
        const bool pressed = ImGui::Button(name.c_str(), size);
        ImGui::PopStyleColor();
        NoteDrawn(name);
        ImGui::SameLine();
        if (pressed) isOpen ? ClearMenu() : StartNewMenuStack(name);
    }
    ImGui::End();
}

void RegisterOverlayTypes(TypeRegistry& types) {
    types.Add<GameEditor, GameEditorSettings, DIGameEditorInstaller, GameEditorRegister>();
    RegisterShortcutsTypes(types);
}

}  // namespace Norvane::Samples
