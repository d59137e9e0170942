// The genre's message popup, loading overlay and empty test menu.
#pragma once

#include "game/ui/genre/menu_bases.h"
#include "platform/canvas/label.h"

namespace Norvane::Zandor {

class IGenericMenuModel : public UI::IMenuModel {
public:
    virtual std::string Title() const = 0;
    virtual std::string Description() const = 0;
    virtual std::string ButtonText() const = 0;
};

// Fixed once built: new texts need a new model.
class GenericMenuModel : public IGenericMenuModel {
public:
    GenericMenuModel(std::string title, std::string description, std::string buttonText)
        : _title(std::move(title)), _description(std::move(description)), _buttonText(std::move(buttonText)) {}
    std::string Title() const override { return _title; }
    std::string Description() const override { return _description; }
    std::string ButtonText() const override { return _buttonText; }

private:
    std::string _title, _description, _buttonText;
};

/// Its one button is the close button of its base.
class IGenericMenuViewEventsListener : public virtual IZandorMenuViewEventsListener {};

class IGenericMenuService {
public:
    virtual ~IGenericMenuService() = default;
    // Returns the concrete type, which the controller's CreateModel converts to IGenericMenuModel.
    virtual std::shared_ptr<GenericMenuModel> CreateModel(std::string titleText, std::string descriptionText,
                                                          std::string buttonText) = 0;
};

// Holds no state, so each call yields an independent model.
class GenericMenuService : public IGenericMenuService {
public:
    std::shared_ptr<GenericMenuModel> CreateModel(std::string titleText, std::string descriptionText,
                                                  std::string buttonText) override;
};

class GenericMenuView : public ZandorMenuView<IGenericMenuModel, IGenericMenuViewEventsListener> {
public:
    void Fields(FieldList& field) override;
    void Refresh() override;

private:
    // Refresh writes to all three unchecked, so each has to be set through Fields before it runs.
    Ref<Label> _titleLabel, _descriptionLabel, _buttonLabel;
};

/// Keeps its texts until they are set again.
class GenericMenuController
    : public ZandorMenuController<GenericMenuView, IGenericMenuModel, IGenericMenuViewEventsListener>,
      public IGenericMenuViewEventsListener {
public:
    void InjectDependencies(Injector& inject) override { inject(_menuService); }
    // Affects the next model that CreateModel builds; one already handed out keeps its texts.
    void SetRawTexts(std::string titleText, std::string descriptionText, std::string buttonText);
    // All three keys are looked up in the same sheet, and the results replace any raw texts set
    // earlier.
    void SetLocalizationKeys(std::string_view titleKey, std::string_view descriptionKey, std::string_view buttonKey,
                             std::string_view sheet);

protected:
    // Leaves the stored texts in place, so repeated calls give equal models until a setter runs.
    std::shared_ptr<IGenericMenuModel> CreateModel() override;

private:
    IGenericMenuService* _menuService{};
    // Placeholders that the popup shows if its model is built before either setter has run.
    std::string _titleText = "???", _descriptionText = "???", _buttonText = "???";
};

/// The overlay shows no data.
class ILoadingMenuModel : public UI::IMenuModel {};
class ILoadingMenuViewEventsListener : public virtual IZandorMenuViewEventsListener {};

// Adds nothing to its base, which tolerates a missing close button, so the overlay can go without
// one.
class LoadingMenuView : public ZandorMenuView<ILoadingMenuModel, ILoadingMenuViewEventsListener> {};

// ZandorMenuController's OnCloseButtonClicked also satisfies the listener interface, because both
// inherit it virtually.
class LoadingMenuController
    : public ZandorMenuController<LoadingMenuView, ILoadingMenuModel, ILoadingMenuViewEventsListener>,
      public ILoadingMenuViewEventsListener {
protected:
    // There is no model to build: LoadingMenuView reads none in its own code.
    std::shared_ptr<ILoadingMenuModel> CreateModel() override { return nullptr; }
};

class ITestMenuModel : public UI::IMenuModel {};
class ITestMenuViewEventsListener : public virtual IZandorMenuViewEventsListener {};

class TestMenuView : public ZandorMenuView<ITestMenuModel, ITestMenuViewEventsListener> {};

class TestMenuController : public ZandorMenuController<TestMenuView, ITestMenuModel, ITestMenuViewEventsListener>,
                           public ITestMenuViewEventsListener {
protected:
    // Null for the same reason as in the loading overlay: this view has no data to show.
    std::shared_ptr<ITestMenuModel> CreateModel() override { return nullptr; }
};

}  // namespace Norvane::Zandor
