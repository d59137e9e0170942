// What the popups that sell one thing have in common.
#pragma once

#include "game/contracts/ui_events.h"
#include "game/ui/game/menu_bases.h"
#include "ui_framework/utils/rect_utils.h"

namespace Norvane::Kestro {

/// Has a moving pattern and a purchase button.
template <class MODEL, class LISTENER, class BUTTON = UI::BaseButton>
class OfferPopupView : public KestroMenuView<MODEL, LISTENER> {
    using Base = KestroMenuView<MODEL, LISTENER>;

public:
    // The base registers its own fields first. Both references added here are used unchecked from
    // InitializeInternal on, so a popup must have both set.
    void Fields(FieldList& field) override {
        Base::Fields(field);
        field("_outlinePattern", _outlinePattern);
        field("_purchaseButton", _purchaseButton);
    }

protected:
    virtual void OnPurchaseClicked() = 0;

    void InitializeInternal() override {
        Base::InitializeInternal();
        _outlinePattern->Initialize();
        _purchaseButton->Initialize();
    }
    // Runs opposite to InitializeInternal: the button is disposed while the base view is still up.
    void DisposeInternal() override {
        _purchaseButton->Dispose();
        Base::DisposeInternal();
    }
    void SubscribeToEventsInternal() override {
        Base::SubscribeToEventsInternal();
        // The base class depends on the template parameters, so _subscriptions is found only
        // through this->. The handler captures the view and must not outlive it.
        this->_subscriptions += _purchaseButton->onClick.Connect([this] { OnPurchaseClicked(); });
    }
    void TickInternal(float deltaTime) override { _outlinePattern->Tick(deltaTime); }

    Ref<UI::ParallaxEffect> _outlinePattern;
    Ref<BUTTON> _purchaseButton;
};

/// Hears its view, and every purchase that succeeds while it is open.
template <class VIEW, class MODEL, class LISTENER, class SERVICE>
class OfferPopupController : public KestroMenuController<VIEW, MODEL, LISTENER>,
                             public LISTENER,
                             public IPurchasesEventsListener {
public:
    void InjectDependencies(Injector& inject) override { inject(_menuService, _uiSystem); }
    // Both handlers are empty, so that a popup overrides only the kind of purchase it sells by.
    void OnPurchaseInAppSuccess(const std::string&) override {}
    void OnPurchaseInGameSuccess(const std::string&) override {}

protected:
    // Hides the menu by its own id through the UI system, which stays private, so derived
    // controllers close only this way.
    void Close() { _uiSystem->HideMenu(this->Id()); }

    // Null until injected; derived controllers call it directly.
    SERVICE* _menuService{};

private:
    Ref<UI::IUISystemBase> _uiSystem;
};

}  // namespace Norvane::Kestro
