// The game's message popup and loading overlay.
#pragma once

#include "game/ui/game/menu_bases.h"
#include "platform/canvas/label.h"

namespace Norvane::Kestro {

// What the view reads when it refreshes. It knows only this interface, so another model can feed
// the same view.
class IKestroGenericMenuModel : public UI::IMenuModel {
public:
    virtual std::string Title() const = 0;
    virtual std::string Description() const = 0;
    virtual std::string RightButtonText() const = 0;
    virtual std::string LeftButtonText() const = 0;
    // Asked separately from the text, so that the rule for hiding the button stays in the model
    // and the view only obeys it.
    virtual bool IsLeftButtonVisible() const = 0;
};

/// Shows its left button only with a text for it.
class KestroGenericMenuModel : public IKestroGenericMenuModel {
public:
    // The flag is worked out from the member `_leftButtonText`, not from the parameter, which has
    // been moved from by then. With the texts "Sold out", "Come back later", "OK" and "" it is
    // false, and only the right button shows.
    KestroGenericMenuModel(std::string title, std::string description, std::string rightButtonText,
                           std::string leftButtonText)
        : _title(std::move(title)),
          _description(std::move(description)),
          _rightButtonText(std::move(rightButtonText)),
          _leftButtonText(std::move(leftButtonText)),
          _isLeftButtonVisible(!_leftButtonText.empty()) {}
    std::string Title() const override { return _title; }
    std::string Description() const override { return _description; }
    std::string RightButtonText() const override { return _rightButtonText; }
    std::string LeftButtonText() const override { return _leftButtonText; }
    bool IsLeftButtonVisible() const override { return _isLeftButtonVisible; }

private:
    std::string _title, _description, _rightButtonText, _leftButtonText;
    // Must stay declared after the texts: members are initialised in the order of their
    // declaration, and this one reads `_leftButtonText`.
    bool _isLeftButtonVisible;
};

// Stands between the controller and the UI system: it builds the model and closes the menu, so the
// controller needs neither the model's constructor nor the menu's identifier.
class IKestroGenericMenuService {
public:
    virtual ~IKestroGenericMenuService() = default;
    virtual std::shared_ptr<KestroGenericMenuModel> GetMenuModel(std::string titleText, std::string descriptionText,
                                                                 std::string rightButtonText,
                                                                 std::string leftButtonText) = 0;
    virtual void CloseMenu() = 0;
};

class KestroGenericMenuService : public IKestroGenericMenuService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_uiSystem); }
    std::shared_ptr<KestroGenericMenuModel> GetMenuModel(std::string titleText, std::string descriptionText,
                                                         std::string rightButtonText,
                                                         std::string leftButtonText) override;
    // Hides by the menu's constant, not by a particular view or model, so it does not depend on
    // which message is showing.
    void CloseMenu() override { _uiSystem->HideMenu(MenuConstants::GENERIC); }

private:
    Ref<UI::IUISystemBase> _uiSystem;
};

// The base is inherited virtually, so that a class which also reaches it virtually by another path
// holds a single listener base, and converting to it stays unambiguous.
class IKestroGenericMenuViewEventsListener : public virtual IKestroMenuViewEventsListener {
public:
    virtual void OnRightButtonClicked() = 0;
    virtual void OnLeftButtonClicked() = 0;
};

// Keeps no texts of its own: `Refresh` writes everything from the model again, so it can be
// repeated freely. The two buttons are initialised and disposed together with the view.
class KestroGenericMenuView : public KestroMenuView<IKestroGenericMenuModel, IKestroGenericMenuViewEventsListener> {
public:
    void Fields(FieldList& field) override;
    void Refresh() override;

protected:
    void InitializeInternal() override;
    void DisposeInternal() override;
    void SubscribeToEventsInternal() override;

private:
    Ref<Label> _titleLabel, _descriptionLabel, _rightButtonLabel, _leftButtonLabel;
    Ref<UI::BaseButton> _rightButton, _leftButton;
};

/// Forgets its texts and actions once it has hidden.
class KestroGenericMenuController
    : public KestroMenuController<KestroGenericMenuView, IKestroGenericMenuModel, IKestroGenericMenuViewEventsListener>,
      public IKestroGenericMenuController,
      public IKestroGenericMenuViewEventsListener {
public:
    void InjectDependencies(Injector& inject) override { inject(_menuService); }

    // Takes texts ready to show. Call it, or `SetLocalizationKeys`, before the model is created;
    // the later call of the two replaces all four texts. An empty left text leaves the message
    // with one button.
    void SetRawTexts(const std::string& titleText, const std::string& descriptionText,
                     const std::string& rightButtonText, const std::string& leftButtonText) override;
    void SetLocalizationKeys(const std::string& titleKey, const std::string& descriptionKey,
                             const std::string& rightButtonKey, const std::string& leftButtonKey,
                             const std::string& sheet) override;
    // Replaces both actions at once; pass an empty one for a button that should only close the
    // menu.
    void SetCallbacks(Action onRightButtonClicked, Action onLeftButtonClicked) override;
    // Both buttons end in `Answer`, which gets a copy of the action, so the stored one may be
    // replaced or cleared while the copy runs.
    void OnRightButtonClicked() override { Answer(_rightAction); }
    void OnLeftButtonClicked() override { Answer(_leftAction); }

protected:
    std::shared_ptr<IKestroGenericMenuModel> CreateModel() override;
    void PostHide() override;

private:
    void Answer(Action action);

    // Injected and not owned; it is needed for building the model as well as for closing the menu.
    IKestroGenericMenuService* _menuService{};
    Action _rightAction, _leftAction;
    std::string _titleText, _descriptionText, _rightButtonText, _leftButtonText;
};

/// The overlay shows no data.
class ILoadingMenuModel : public UI::IMenuModel {};
class ILoadingMenuViewEventsListener : public virtual IKestroMenuViewEventsListener {};

// Adds no fields, labels or buttons to the base view.
class LoadingMenuView : public KestroMenuView<ILoadingMenuModel, ILoadingMenuViewEventsListener> {};

class LoadingMenuController
    : public KestroMenuController<LoadingMenuView, ILoadingMenuModel, ILoadingMenuViewEventsListener>,
      public ILoadingMenuViewEventsListener {
protected:
    // There is no model to show, so code added to this view or controller must not count on having
    // one.
    std::shared_ptr<ILoadingMenuModel> CreateModel() override { return nullptr; }
};

}  // namespace Norvane::Kestro
