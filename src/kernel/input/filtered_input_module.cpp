#include "kernel/input/filtered_input_module.h"

namespace Norvane::Core {

bool FilteredInputModule::Accepts(const SceneObject& handler) const {
    _wasMain = IsMain(handler);
    return _wasMain || std::ranges::count(clickableWithoutCallbackObjects, handler.Name()) > 0;
}

void FilteredInputModule::WhenTapped(SceneObject* clicked) {
    if (clicked && !_wasMain) return;
    // A copy, since the callback may clear itself.
    if (const Action callback = clicked ? onTouchHandled : onTouchUnhandled) callback();
}

}  // namespace Norvane::Core
