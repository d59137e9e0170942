// The genre's main menu: a shop button and a settings button.
#pragma once

#include "game/ui/genre/menu_bases.h"

namespace Norvane::Zandor {

class IZandorMainMenuModel : public UI::IMenuModel {};
class ZandorMainMenuModel : public IZandorMainMenuModel {};

// Virtual inheritance leaves a controller with one IZandorMenuViewEventsListener base, so the
// close handler of ZandorMenuController serves this interface too.
class IZandorMainMenuViewEventsListener : public virtual IZandorMenuViewEventsListener {
public:
    virtual void OnShopButtonClicked() = 0;
    virtual void OnSettingsButtonClicked() = 0;
};

class IZandorMainMenuService {
public:
    virtual ~IZandorMainMenuService() = default;
    virtual std::shared_ptr<IZandorMainMenuModel> CreateModel() = 0;
    virtual void OpenShopMenu() = 0;
    virtual void OpenSettingsMenu() = 0;
};

// InjectDependencies has to run before the Open methods, which go straight through _uiSystem.
class ZandorMainMenuService : public virtual IZandorMainMenuService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_uiSystem); }

    std::shared_ptr<IZandorMainMenuModel> CreateModel() override { return std::make_shared<ZandorMainMenuModel>(); }
    void OpenShopMenu() override { _uiSystem->ShowMenu(ZandorMenus::SHOP); }
    void OpenSettingsMenu() override { _uiSystem->ShowMenu(ZandorMenus::SETTINGS); }
    // Not part of IZandorMainMenuService, so a caller holding the interface cannot reach it.
    void OpenVipMenu(const std::string& vipId);

private:
    Ref<UI::IUISystemBase> _uiSystem;
};

// A derived menu picks its own model and listener; LISTENER has to offer both click handlers named
// in SubscribeToEventsInternal.
template <class MODEL, class LISTENER>
class ZandorBaseMainMenuView : public ZandorMenuView<MODEL, LISTENER> {
    using Base = ZandorMenuView<MODEL, LISTENER>;

public:
    void Fields(FieldList& field) override {
        Base::Fields(field);
        field("_shopButton", _shopButton);
        field("_settingsButton", _settingsButton);
    }

protected:
    void InitializeInternal() override {
        Base::InitializeInternal();
        // Neither button is null-checked, unlike the base's close button, so both fields have to
        // be set.
        _shopButton->Initialize();
        _settingsButton->Initialize();
    }
    void DisposeInternal() override {
        Base::DisposeInternal();
        _shopButton->Dispose();
        _settingsButton->Dispose();
    }
    void SubscribeToEventsInternal() override {
        Base::SubscribeToEventsInternal();
        ReportClicks(*_shopButton, &LISTENER::OnShopButtonClicked);
        ReportClicks(*_settingsButton, &LISTENER::OnSettingsButtonClicked);
    }
    /// Until the view loses the focus.
    template <class Event>
    void ReportClicks(UI::BaseButton& button, Event event) {
        // The connection joins the base's _subscriptions, and the lambda copies the member
        // pointer, so it does not depend on the local argument once this returns.
        this->_subscriptions += button.onClick.Connect([this, event] {
            // Reads _listener at click time: a click with no listener set does nothing, and a
            // listener replaced later gets the next click.
            if (this->_listener) std::invoke(event, *this->_listener);
        });
    }

private:
    Ref<UI::BaseButton> _shopButton, _settingsButton;
};

// Turns view events into service calls. CreateModel is left to the derived controller, which knows
// the concrete MODEL.
template <class VIEW, class MODEL, class VIEW_LISTENER>
class ZandorBaseMainMenuController : public ZandorMenuController<VIEW, MODEL, VIEW_LISTENER>,
                                     public virtual IZandorMainMenuViewEventsListener {
public:
    void InjectDependencies(Injector& inject) override { inject(_zandorMenuService); }
    void OnShopButtonClicked() override { _zandorMenuService->OpenShopMenu(); }
    void OnSettingsButtonClicked() override { _zandorMenuService->OpenSettingsMenu(); }

protected:
    // Null until injection; the click handlers and the derived CreateModel use it unchecked.
    IZandorMainMenuService* _zandorMenuService{};
};

class ZandorMainMenuView : public ZandorBaseMainMenuView<IZandorMainMenuModel, IZandorMainMenuViewEventsListener> {};

class ZandorMainMenuController
    : public ZandorBaseMainMenuController<ZandorMainMenuView, IZandorMainMenuModel, IZandorMainMenuViewEventsListener> {
protected:
    // The service decides the concrete model; the controller sees just the interface.
    std::shared_ptr<IZandorMainMenuModel> CreateModel() override { return _zandorMenuService->CreateModel(); }
};

}  // namespace Norvane::Zandor
