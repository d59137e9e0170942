/*
 * Filters presses by the handler's name and reports taps. Accepts judges a handler and notes in
 * _wasMain whether it was the main target; WhenTapped reads that note to choose a callback.
 */
#include "kernel/input/filtered_input_module.h"

#include "platform/sdk/stand_in.h"

namespace Norvane::Core {

void FilteredInputModule::Fields(FieldList& field) {
    StandardInputModule::Fields(field);
    field("m_ForceModuleActive", forceModuleActive);
}

bool FilteredInputModule::ShouldActivateModule() const {
    if (!IsActiveAndEnabled()) return false;
    const Input& input = GetModule<Input>();
    return forceModuleActive || input.WasButtonPressed(submitButton) || input.WasButtonPressed(cancelButton) ||
           input.Axis(horizontalAxis) != 0 || input.Axis(verticalAxis) != 0 || input.MouseDelta() != Vec2(0) ||
           input.WasMousePressed() || !input.Touches().empty();
}

bool FilteredInputModule::Accepts(const SceneObject& handler) const {
    // Handlers below this screen pass whatever the filter says, but do not count as the main
    // target.
    if (handler.GetComponentInParents<StandInScreen>()) {
        _wasMain = false;
        return true;
    }
    _wasMain = IsMain(handler);
    return _wasMain || std::ranges::count(clickableWithoutCallbackObjects, handler.Name()) > 0;
}

void FilteredInputModule::WhenTapped(SceneObject* clicked) {
    // A tap on an accepted handler other than the main target calls neither callback.
    if (clicked && !_wasMain) return;
    // A copy, since the callback may clear itself.
    if (const Action callback = clicked ? onTouchHandled : onTouchUnhandled) callback();
}

}  // namespace Norvane::Core
