/*
 * Carries the texts and answers of a two-button message from the code that asks for it to the
 * screen and back. The controller holds four texts until a model is built from them, the view
 * writes that model into its labels, and a click goes from a button through the listener to the
 * controller, which runs the stored action and then closes the menu. Texts and callbacks have to
 * be set anew for each showing, since hiding clears them.
 */
#include "game/ui/game/plain_menus.h"

#include "platform/text/localization.h"

namespace Norvane::Kestro {

std::shared_ptr<KestroGenericMenuModel> KestroGenericMenuService::GetMenuModel(std::string titleText,
                                                                               std::string descriptionText,
                                                                               std::string rightButtonText,
                                                                               std::string leftButtonText) {
    return std::make_shared<KestroGenericMenuModel>(std::move(titleText), std::move(descriptionText),
                                                    std::move(rightButtonText), std::move(leftButtonText));
}

void KestroGenericMenuView::Fields(FieldList& field) {
    KestroMenuView::Fields(field);
    field("_titleLabel", _titleLabel);
    field("_descriptionLabel", _descriptionLabel);
    field("_rightButton", _rightButton);
    field("_leftButton", _leftButton);
    field("_rightButtonLabel", _rightButtonLabel);
    field("_leftButtonLabel", _leftButtonLabel);
}

void KestroGenericMenuView::Refresh() {
    const IKestroGenericMenuModel& model = Require(_model);
    _titleLabel->SetText(model.Title());
    _descriptionLabel->SetText(model.Description());
    _rightButtonLabel->SetText(model.RightButtonText());
    // The whole button is switched off, not only its text, so a message with one answer leaves no
    // blank button to press.
    _leftButton->GetObject().SetActive(model.IsLeftButtonVisible());
    _leftButtonLabel->SetText(model.LeftButtonText());
}

void KestroGenericMenuView::InitializeInternal() {
    KestroMenuView::InitializeInternal();
    _rightButton->Initialize();
    _leftButton->Initialize();
}

void KestroGenericMenuView::DisposeInternal() {
    KestroMenuView::DisposeInternal();
    _rightButton->Dispose();
    _leftButton->Dispose();
}

void KestroGenericMenuView::SubscribeToEventsInternal() {
    KestroMenuView::SubscribeToEventsInternal();
    // `_listener` is read at the click, not when connecting, so it must be set for as long as the
    // button can fire.
    _subscriptions += _rightButton->onClick.Connect([this] { _listener->OnRightButtonClicked(); });
    _subscriptions += _leftButton->onClick.Connect([this] { _listener->OnLeftButtonClicked(); });
}

void KestroGenericMenuController::SetRawTexts(const std::string& titleText, const std::string& descriptionText,
                                              const std::string& rightButtonText, const std::string& leftButtonText) {
    _titleText = titleText;
    _descriptionText = descriptionText;
    _rightButtonText = rightButtonText;
    _leftButtonText = leftButtonText;
}

// Looks the texts up once, now, and keeps the results, so a later change of language does not
// alter them. An empty left key is kept as an empty text without a lookup, which in the end hides
// the left button; the other three keys are looked up even when empty.
void KestroGenericMenuController::SetLocalizationKeys(const std::string& titleKey, const std::string& descriptionKey,
                                                      const std::string& rightButtonKey,
                                                      const std::string& leftButtonKey, const std::string& sheet) {
    SetRawTexts(Localize(titleKey, sheet), Localize(descriptionKey, sheet), Localize(rightButtonKey, sheet),
                leftButtonKey.empty() ? "" : Localize(leftButtonKey, sheet));
}

void KestroGenericMenuController::SetCallbacks(Action onRightButtonClicked, Action onLeftButtonClicked) {
    _rightAction = std::move(onRightButtonClicked);
    _leftAction = std::move(onLeftButtonClicked);
}

std::shared_ptr<IKestroGenericMenuModel> KestroGenericMenuController::CreateModel() {
    // The model gets copies, so texts set after this show only in the next model built.
    return _menuService->GetMenuModel(_titleText, _descriptionText, _rightButtonText, _leftButtonText);
}

void KestroGenericMenuController::PostHide() {
    // Dropping the actions also releases whatever they captured.
    SetCallbacks(nullptr, nullptr);
    SetRawTexts("", "", "", "");
}

// By value: the action may set new callbacks.
void KestroGenericMenuController::Answer(Action action) {
    // An empty action is allowed: the button then only closes the menu.
    if (action) action();
    _menuService->CloseMenu();
}

}  // namespace Norvane::Kestro
