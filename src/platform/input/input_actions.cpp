/*
 * Merges the keys and a stick control into one move vector. Controls push values through
 * SendValueToControl into SetControl, which keeps the last one in _stick, while Move reads the
 * keys afresh on each call. Unknown action or control names throw.
 */
#include "platform/input/input_actions.h"

namespace Norvane::Engine {

Vec2 InputActions::Move() const {
    const Input& input = GetModule<Input>();
    const Vec2 keys = Normalized(Vec2(input.Axis("Horizontal"), input.Axis("Vertical")));
    return glm::length(keys) > glm::length(_stick) ? keys : _stick;
}

Vec2 InputActions::ReadVector(std::string_view action) const {
    if (action != "Move") throw std::invalid_argument(fmt::format("there is no input action \"{}\"", action));
    return Move();
}

void InputActions::SetControl(std::string_view controlPath, Vec2 value) {
    if (controlPath != kMoveStick) throw std::invalid_argument(fmt::format("there is no control \"{}\"", controlPath));
    const float length = glm::length(value);
    // NaN or infinity lets go of the stick; (3, 4) has length 5 and is stored as (0.6, 0.8).
    _stick = !std::isfinite(length) ? Vec2(0) : length > 1 ? value / length : value;
}

void OnScreenControl::WhenDisabled() {
    // An idle control stays silent here, so disabling it does not reset a stick that another
    // control holds.
    if (_held) SendValueToControl({});
}

void OnScreenControl::SendValueToControl(Vec2 value) {
    const std::string path = ControlPath();
    GetModule<InputActions>().SetControl(path.empty() ? InputActions::kMoveStick : path, value);
    _held = value != Vec2(0);
}

}  // namespace Norvane::Engine
