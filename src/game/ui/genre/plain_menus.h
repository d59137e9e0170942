// The genre's message popup, loading overlay and empty test menu.
#pragma once

#include "game/ui/genre/menu_bases.h"
#include "platform/canvas/label.h"

namespace Norvane::Zandor {

struct GenericMenuModel : UI::IMenuModel {
    std::string Title, Description, ButtonText;
};

class IGenericMenuService {
public:
    virtual ~IGenericMenuService() = default;
    virtual std::shared_ptr<GenericMenuModel> CreateModel(std::string titleText, std::string descriptionText,
                                                          std::string buttonText) = 0;
};

class GenericMenuService : public IGenericMenuService {
public:
    std::shared_ptr<GenericMenuModel> CreateModel(std::string titleText, std::string descriptionText,
                                                  std::string buttonText) override;
};

/// Its one button is the close button.
class GenericMenuView : public ZandorMenuView<GenericMenuModel, IZandorMenuViewEventsListener> {
public:
    void Fields(FieldList& field) override;
    void Refresh() override;

private:
    Ref<Label> _titleLabel, _descriptionLabel, _buttonLabel;
};

/// Keeps its texts until they are set again.
class GenericMenuController
    : public ZandorMenuController<GenericMenuView, GenericMenuModel, IZandorMenuViewEventsListener> {
public:
    void InjectDependencies(Injector& inject) override { inject(_menuService); }
    void SetRawTexts(std::string titleText, std::string descriptionText, std::string buttonText);
    void SetLocalizationKeys(std::string_view titleKey, std::string_view descriptionKey, std::string_view buttonKey,
                             std::string_view sheet);

protected:
    std::shared_ptr<GenericMenuModel> CreateModel() override;

private:
    IGenericMenuService* _menuService{};
    std::string _titleText = "???", _descriptionText = "???", _buttonText = "???";
};

class LoadingMenuView : public ZandorMenuView<UI::IMenuModel, IZandorMenuViewEventsListener> {};

class LoadingMenuController
    : public ZandorMenuController<LoadingMenuView, UI::IMenuModel, IZandorMenuViewEventsListener> {
protected:
    std::shared_ptr<UI::IMenuModel> CreateModel() override { return nullptr; }
};

class TestMenuView : public ZandorMenuView<UI::IMenuModel, IZandorMenuViewEventsListener> {};

class TestMenuController : public ZandorMenuController<TestMenuView, UI::IMenuModel, IZandorMenuViewEventsListener> {
protected:
    std::shared_ptr<UI::IMenuModel> CreateModel() override { return nullptr; }
};

}  // namespace Norvane::Zandor
