#pragma once

#include "platform/input/input.h"

namespace Norvane::Engine {

/// `GetModule<InputActions>()`: what the player means, whichever control says it.
class InputActions {
public:
    /// The control that feeds the "Move" action, besides WASD and the arrow keys.
    static constexpr std::string_view kMoveStick = "Stick/Move";

    /// The "Move" action: the stick or the keys, whichever is pushed further; at most 1 long.
    Vec2 Move() const;
    /// Throws `std::invalid_argument` for an action that does not exist.
    Vec2 ReadVector(std::string_view action) const;
    /// Holds a control until it is set again. Throws `std::invalid_argument` for one that does not exist.
    void SetControl(std::string_view controlPath, Vec2 value);
    void SetStick(Vec2 value) { SetControl(kMoveStick, value); }

private:
    Vec2 _stick{0};
};

/// Base of the components that act as a control. Disabling one lets go of its control.
class OnScreenControl : public Component {
public:
    void WhenDisabled() override;

protected:
    /// Empty stands for `InputActions::kMoveStick`.
    virtual std::string ControlPath() const { return {}; }
    void SendValueToControl(Vec2 value);

private:
    bool _held = false;
};

}  // namespace Norvane::Engine
