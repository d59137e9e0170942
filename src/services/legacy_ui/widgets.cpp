/*
 * Keeps a widget's clock and event subscription and calls the subclass's hooks around them, from
 * `Initialize` through `Tick` to `Dispose`; a separate component writes localized text into a
 * label.
 */
#include "services/legacy_ui/widgets.h"

#include "platform/canvas/label.h"
#include "platform/text/localization.h"

namespace Norvane::Core::UI {

void BaseWidget::Initialize() {
    _timeElapsed = 0;
    InitializeInternal();
    SubscribeToEvents();
}

void BaseWidget::Dispose() {
    UnSubscribeToEvents();
    DisposeInternal();
}

void BaseWidget::SubscribeToEvents() {
    // Dropping an earlier subscription first means that a repeated call, or a second `Initialize`,
    // leaves one subscription and not two.
    UnSubscribeToEvents();
    SubscribeToEventsInternal();
    _isSubscribedToEvents = true;
}

void BaseWidget::UnSubscribeToEvents() {
    if (!_isSubscribedToEvents) return;
    UnSubscribeToEventsInternal();
    _isSubscribedToEvents = false;
}

void BaseWidget::Tick(float deltaTime) {
    _timeElapsed += deltaTime;
    TickInternal(deltaTime);
}

void TextLocalize::Fields(FieldList& field) {
    field("key", _key);
    field("sheet", _sheet);
}

void TextLocalize::Methods(MethodList& method) {
    method("Localize", [this] { Localize(); });
    method.With<std::string>("SwitchLanguage", [this](std::string code) { SwitchLanguage(code); });
}

void TextLocalize::Localize() {
    // An empty key clears the label; without a label nothing happens.
    if (Label* label = GetComponent<Label>()) label->SetText(_key.empty() ? "" : Engine::Localize(_key, _sheet));
}

}  // namespace Norvane::Core::UI
