/*
 * Builds the overlay's widgets from ImGui calls, drawn anew in each pass. Picks, open flags and
 * edited values stay with the caller, who passes them in and keeps what comes back. Labels,
 * buttons and fields are also reported to the overlay through `NoteDrawn`, which reads the
 * rectangle of the last ImGui item and so must directly follow it. There must be an overlay and a
 * current window, and each begin or start needs its end, in reverse order.
 */
#include "devtools/overlay/game_editor_ui.h"

#include <imgui.h>

#include "devtools/overlay/game_editor.h"
#include "platform/text/format.h"

namespace Norvane::Samples {
namespace {

constexpr float kCollapseIndent = 12, kBoxPadding = 4, kLabelShare = 0.42f;
constexpr std::size_t kTextRoom = 256;

GameEditor& Overlay() {
    return Require(GameEditor::Instance());
}

/// Draws the label, and gives the rest of the row to the next control.
std::string StartRow(const std::string& label) {
    // A window 250 wide puts the controls at 105. A label that reaches further pushes its control
    // to the right instead of lying under it.
    const float controlX = ImGui::GetWindowWidth() * kLabelShare;
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(label.c_str());
    ImGui::SameLine();
    ImGui::SetCursorPosX(std::max(ImGui::GetCursorPosX(), controlX));
    ImGui::SetNextItemWidth(-kBoxPadding);
    // ImGui does not show what follows `##` but makes the ID from it, so two fields with one label
    // in the same ID scope would clash.
    return "##" + label;
}

bool LeftAlignedButton(const std::string& text) {
    ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign, {0, 0.5f});
    const bool pressed = GameEditorUI::Button(text);
    ImGui::PopStyleVar();
    return pressed;
}

std::string KeepDigitsAnd(char other, std::string text) {
    // Turns "12 px" into "12". Where the other character stands is not checked here but left to
    // the parser.
    std::erase_if(text, [other](char c) { return c != other && (c < '0' || c > '9'); });
    return text;
}

}  // namespace

void GameEditorUI::Label(const std::string& text) {
    // The text goes in as an argument, so a percent sign in it is not read as a format.
    ImGui::TextWrapped("%s", text.c_str());
    Overlay().NoteDrawn(text);
}

void GameEditorUI::Box(const std::string& text) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_CheckMark));
    Label(text);
    ImGui::PopStyleColor();
    ImGui::Separator();
}

bool GameEditorUI::Button(const std::string& text, int columns) {
    // With 240 left, the first of two columns is 240 / 2 - 4 = 116 wide. The last one in the row
    // takes the default of one column, and so the rest.
    const bool pressed = ImGui::Button(text.c_str(), {ImGui::GetContentRegionAvail().x / columns - kBoxPadding, 0});
    Overlay().NoteDrawn(text);
    return pressed;
}

void GameEditorUI::SameRow() {
    ImGui::SameLine();
}

void GameEditorUI::BeginBox() {
    ImGui::BeginGroup();
    ImGui::Dummy({0, 0});
    ImGui::Indent(kBoxPadding);
}

void GameEditorUI::EndBox() {
    ImGui::Unindent(kBoxPadding);
    // Stretches the group to the full width; without it the border would be only as wide as the
    // contents.
    ImGui::Dummy({ImGui::GetContentRegionAvail().x, 0});
    ImGui::EndGroup();
    // The size of the box is known once its group has ended, so the border is drawn last, as an
    // outline over the contents.
    ImGui::GetWindowDrawList()->AddRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(),
                                        ImGui::GetColorU32(ImGuiCol_Border), ImGui::GetStyle().FrameRounding);
}

void GameEditorUI::BeginScrollView(Vec2& position, int height) {
    ImGui::BeginChild("Scroll", {0, std::min<float>(height, ImGui::GetContentRegionAvail().y)});
    // The GUI scrolls by itself, so the position is the caller's only when it is not the one handed out last.
    float& handedOut = *ImGui::GetStateStorage()->GetFloatRef(ImGui::GetID("Position"));
    // ImGui applies the new scroll when the child next begins. If 0 was handed out and the caller
    // sets 120, this pass still gives back 0 and the next one 120, if the contents are long
    // enough.
    if (position.y != handedOut) ImGui::SetScrollY(position.y);
    position.y = handedOut = ImGui::GetScrollY();
}

void GameEditorUI::EndScrollView() {
    ImGui::EndChild();
}

void GameEditorUI::Separator(float height) {
    ImGui::Dummy({ImGui::GetContentRegionAvail().x - kBoxPadding, height});
    ImGui::GetWindowDrawList()->AddRectFilled(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(),
                                              ImGui::GetColorU32(ImGuiCol_Border), height / 2);
}

std::string GameEditorUI::TextField(const std::string& label, const std::string& val) {
    std::string text = val;
    // The added room is zeros, one of them needed as the terminator, so the text can grow by 255
    // bytes.
    text.resize(val.size() + kTextRoom);
    ImGui::InputText(StartRow(label).c_str(), text.data(), text.size());
    Overlay().NoteDrawn(label);
    // Going through `c_str` cuts the unused zeros off again.
    return text.c_str();
}

int GameEditorUI::IntField(const std::string& label, int val) {
    // A cleared field does not parse, so the old number comes back in the next pass.
    return TryParseInt(KeepDigitsAnd('-', TextField(label, std::to_string(val)))).value_or(val);
}

float GameEditorUI::FloatField(const std::string& label, float val) {
    const std::string text = TextField(label, FormatNumber(val, "#.0######", InvariantCulture()));
    return TryParseFloat(KeepDigitsAnd('.', text), InvariantCulture()).value_or(val);
}

bool GameEditorUI::Toggle(const std::string& label, bool val) {
    ImGui::Checkbox(StartRow(label).c_str(), &val);
    Overlay().NoteDrawn(label);
    return val;
}

float GameEditorUI::Slider(const std::string& label, float val, float minVal, float maxVal) {
    BeginBox();
    ImGui::TextUnformatted(label.c_str());
    ImGui::SameLine(ImGui::GetContentRegionAvail().x - Overlay().Layout().menuWidth * 0.2f);
    Label(FormatNumber(val, "0.000"));
    ImGui::SetNextItemWidth(-kBoxPadding);
    // The empty format hides ImGui's own number, as the value stands above. The flag keeps the
    // value from being rounded to that format.
    ImGui::SliderFloat(("##" + label).c_str(), &val, minVal, maxVal, "", ImGuiSliderFlags_NoRoundToFormat);
    Overlay().NoteDrawn(label);
    EndBox();
    return val;
}

bool GameEditorUI::StartCollapse(const std::string& label, bool open) {
    BeginBox();
    ImGui::PushID(label.c_str());
    const bool pressed = LeftAlignedButton((open ? "▼ " : "▷ ") + label);
    ImGui::Indent(kCollapseIndent);
    // A press flips the state: open and pressed gives false, closed and pressed gives true. The
    // box, the ID and the indent stay in force until `EndCollapse`.
    return open != pressed;
}

void GameEditorUI::EndCollapse() {
    ImGui::Unindent(kCollapseIndent);
    ImGui::PopID();
    EndBox();
}

int GameEditorUI::ListPicker(const std::string& label, int curPick, const std::vector<std::string>& enumNames,
                             bool& isOpen) {
    if (enumNames.empty()) {
        Label(label);
        return curPick;
    }
    int pick = curPick >= 0 && curPick < std::ssize(enumNames) ? curPick : 0;
    BeginBox();
    ImGui::PushID(StartRow(label).c_str());
    if (Button(enumNames[pick])) isOpen = !isOpen;
    if (isOpen) {
        for (int row = 0; row < std::ssize(enumNames); ++row) {
            // The row number keeps entries with equal names apart.
            ImGui::PushID(row);
            StartRow(row == pick ? " > " : " - ");
            // The loop goes on after a pick, so the ID is popped and the remaining rows are still
            // drawn in this pass.
            if (LeftAlignedButton(enumNames[row])) {
                isOpen = false;
                pick = row;
            }
            ImGui::PopID();
        }
    }
    ImGui::PopID();
    EndBox();
    return pick;
}

std::string GameEditorUI::ListPicker(const std::string& label, const std::string& curPickString,
                                     const std::vector<std::string>& enumNames, bool& isOpen) {
    // A name that is not found gives the size of the list, which the other overload takes as out
    // of range: "z" in {"a", "b"} gives 2, then 0, and so "a".
    const int current = static_cast<int>(std::ranges::find(enumNames, curPickString) - enumNames.begin());
    const int pick = ListPicker(label, current, enumNames, isOpen);
    return enumNames.empty() ? curPickString : enumNames[pick];
}

bool GameEditorUI::BackButton() {
    const bool pressed = Button("Back");
    // The calling menu is already disabled when this returns true, though its `DrawEditor` is
    // still running.
    if (pressed) Overlay().PopMenu();
    return pressed;
}

}  // namespace Norvane::Samples
