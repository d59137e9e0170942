/*
 * Carries three texts from a caller to the message popup. The controller stores them, CreateModel
 * copies them into a new model through the service, and the view writes that model to its labels
 * on Refresh. A model already created keeps the texts it was built with.
 */
#include "game/ui/genre/plain_menus.h"

#include "platform/text/localization.h"

namespace Norvane::Zandor {

std::shared_ptr<GenericMenuModel> GenericMenuService::CreateModel(std::string titleText, std::string descriptionText,
                                                                  std::string buttonText) {
    return std::make_shared<GenericMenuModel>(std::move(titleText), std::move(descriptionText), std::move(buttonText));
}

void GenericMenuView::Fields(FieldList& field) {
    ZandorMenuView::Fields(field);
    field("_titleLabel", _titleLabel);
    field("_descriptionLabel", _descriptionLabel);
    field("_buttonLabel", _buttonLabel);
}

void GenericMenuView::Refresh() {
    _titleLabel->SetText(Require(_model).Title());
    _descriptionLabel->SetText(_model->Description());
    _buttonLabel->SetText(_model->ButtonText());
}

void GenericMenuController::SetRawTexts(std::string titleText, std::string descriptionText, std::string buttonText) {
    _titleText = std::move(titleText);
    _descriptionText = std::move(descriptionText);
    _buttonText = std::move(buttonText);
}

void GenericMenuController::SetLocalizationKeys(std::string_view titleKey, std::string_view descriptionKey,
                                                std::string_view buttonKey, std::string_view sheet) {
    // Looks the keys up now and stores the results, so a later language change does not alter
    // them.
    SetRawTexts(Localize(titleKey, sheet), Localize(descriptionKey, sheet), Localize(buttonKey, sheet));
}

std::shared_ptr<IGenericMenuModel> GenericMenuController::CreateModel() {
    // Passes copies, so the controller still has its texts for the next model.
    return _menuService->CreateModel(_titleText, _descriptionText, _buttonText);
}

}  // namespace Norvane::Zandor
