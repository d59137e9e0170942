#include "ui_framework/widgets/base_widget.h"

namespace Norvane::UI {

void BaseWidget<>::Initialize() {
    _timeElapsed = 0;
    InitializeInternal();
    SubscribeToEvents();
}

void BaseWidget<>::Dispose() {
    UnSubscribeToEvents();
    DisposeInternal();
}

void BaseWidget<>::SubscribeToEvents() {
    UnSubscribeToEvents();
    SubscribeToEventsInternal();
    _isSubscribedToEvents = true;
}

void BaseWidget<>::UnSubscribeToEvents() {
    if (!_isSubscribedToEvents) return;
    UnSubscribeToEventsInternal();
    _subscriptions.Clear();
    _isSubscribedToEvents = false;
}

void BaseWidget<>::Tick(float deltaTime) {
    _timeElapsed += deltaTime;
    TickInternal(deltaTime);
}

}  // namespace Norvane::UI
