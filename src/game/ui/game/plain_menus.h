// The game's message popup and loading overlay.
#pragma once

#include "game/ui/game/menu_bases.h"
#include "platform/canvas/label.h"

namespace Norvane::Kestro {

struct KestroGenericMenuModel : UI::IMenuModel {
    virtual bool IsLeftButtonVisible() const { return !LeftButtonText.empty(); }

    std::string Title, Description, RightButtonText, LeftButtonText;
};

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
    void CloseMenu() override { _uiSystem->HideMenu(MenuConstants::GENERIC); }

private:
    Ref<UI::IUISystemBase> _uiSystem;
};

class IKestroGenericMenuViewEventsListener : public virtual IKestroMenuViewEventsListener {
public:
    virtual void OnRightButtonClicked() = 0;
    virtual void OnLeftButtonClicked() = 0;
};

class KestroGenericMenuView : public KestroMenuView<KestroGenericMenuModel, IKestroGenericMenuViewEventsListener> {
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
    : public KestroMenuController<KestroGenericMenuView, KestroGenericMenuModel, IKestroGenericMenuViewEventsListener>,
      public IKestroGenericMenuController,
      public IKestroGenericMenuViewEventsListener {
public:
    void InjectDependencies(Injector& inject) override { inject(_menuService); }

    void SetRawTexts(const std::string& titleText, const std::string& descriptionText,
                     const std::string& rightButtonText, const std::string& leftButtonText) override;
    void SetLocalizationKeys(const std::string& titleKey, const std::string& descriptionKey,
                             const std::string& rightButtonKey, const std::string& leftButtonKey,
                             const std::string& sheet) override;
    void SetCallbacks(Action onRightButtonClicked, Action onLeftButtonClicked) override;
    void OnRightButtonClicked() override { Answer(_rightAction); }
    void OnLeftButtonClicked() override { Answer(_leftAction); }

protected:
    std::shared_ptr<KestroGenericMenuModel> CreateModel() override;
    void PostHide() override;

private:
    void Answer(Action action);

    IKestroGenericMenuService* _menuService{};
    Action _rightAction, _leftAction;
    std::string _titleText, _descriptionText, _rightButtonText, _leftButtonText;
};

class LoadingMenuView : public KestroMenuView<UI::IMenuModel, IKestroMenuViewEventsListener> {};

class LoadingMenuController
    : public KestroMenuController<LoadingMenuView, UI::IMenuModel, IKestroMenuViewEventsListener> {
protected:
    std::shared_ptr<UI::IMenuModel> CreateModel() override { return nullptr; }
};

}  // namespace Norvane::Kestro
