#pragma once

#include "platform/engine.h"

namespace Norvane::Samples {

/// The widgets of the overlay's menus. Each takes a value and gives it back, edited. Labels tell the fields of a
/// menu apart.
struct GameEditorUI {
    static void Label(const std::string& text);
    static void Box(const std::string& text);
    /// As wide as what is left of the row, unless it is the first of several `columns`.
    static bool Button(const std::string& text, int columns = 1);
    /// Puts the next widget beside the last.
    static void SameRow();
    static void BeginBox();
    static void EndBox();
    /// Setting `position` scrolls. It is at most as high as what is left of the pane.
    static void BeginScrollView(Vec2& position, int height);
    static void EndScrollView();

    static void SeparatorWide() { Separator(16); }
    static void SeparatorMedium() { Separator(10); }
    static void SeparatorThin() { Separator(6); }
    static std::string TextField(const std::string& label, const std::string& val);
    // Text that is no number, even without its foreign characters, gives `val` back. A float has no sign.
    static int IntField(const std::string& label, int val);
    static float FloatField(const std::string& label, float val);
    static bool Toggle(const std::string& label, bool val);
    static float Slider(const std::string& label, float val, float minVal, float maxVal);

    /// Gives whether it is open now. Call `EndCollapse` either way.
    static bool StartCollapse(const std::string& label, bool open);
    static void EndCollapse();
    /// A pick that is not in the list counts as the first. An empty list shows only the label, and keeps the pick.
    static int ListPicker(const std::string& label, int curPick, const std::vector<std::string>& enumNames,
                          bool& isOpen);
    static std::string ListPicker(const std::string& label, const std::string& curPickString,
                                  const std::vector<std::string>& enumNames, bool& isOpen);
    /// Goes back in the overlay's stack when pressed.
    static bool BackButton();

private:
    static void Separator(float height);
};

}  // namespace Norvane::Samples
