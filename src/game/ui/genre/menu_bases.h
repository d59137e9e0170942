// The bases of every menu, widget and UI system of the genre.
#pragma once

#include "game/contracts/menus.h"
#include "ui_framework/buttons/buttons.h"
#include "ui_framework/menus/menu.h"

namespace Norvane::Zandor {

class IZandorMenuView : public virtual UI::IMenuView {};

/// Extend it with virtual inheritance.
class IZandorMenuViewEventsListener : public virtual UI::IMenuViewEventsListener {
public:
    virtual void OnCloseButtonClicked(IZandorMenuView& view) = 0;
};

template <class VIEW, class MODEL, class VIEW_LISTENER>
class ZandorMenuController : public UI::MenuController<VIEW, MODEL, VIEW_LISTENER>,
                             public virtual IZandorMenuController,
                             public virtual IZandorMenuViewEventsListener {
public:
    void SetListener(IZandorMenuControllerEventsListener& listener) override { _eventsListener = &listener; }
    void RemoveListener(IZandorMenuControllerEventsListener& listener) override {
        if (_eventsListener == &listener) _eventsListener = nullptr;
    }
    void OnCloseButtonClicked(IZandorMenuView&) override {
        if (_eventsListener) _eventsListener->OnCloseButtonClicked(*this);
    }

private:
    Ref<IZandorMenuControllerEventsListener> _eventsListener;
};

/// Applies the server's game variables that are named "<view>.<child>...+<customizer id>" to those children.
void ApplyRemoteCustomization(Container& container, Transform& view);

/// An override of one of the hooks calls this one's.
template <class MODEL, class LISTENER>
class ZandorMenuView : public UI::MenuView<MODEL, LISTENER>, public virtual IZandorMenuView {
public:
    void Fields(FieldList& field) override {
        UI::MenuView<MODEL, LISTENER>::Fields(field);
        field("_closeButton", _closeButton);
    }
    void InjectDependencies(Injector& inject) override { inject(_container); }

protected:
    void InitializeInternal() override {
        if (_closeButton) _closeButton->Initialize();
        if (_container) ApplyRemoteCustomization(*_container, this->GetTransform());
    }
    void DisposeInternal() override {
        if (_closeButton) _closeButton->Dispose();
    }
    void SubscribeToEventsInternal() override {
        if (!_closeButton) return;
        this->_subscriptions += _closeButton->onClick.Connect([this] { this->_listener->OnCloseButtonClicked(*this); });
    }

    Ref<UI::BaseButton> _closeButton;
    Container* _container{};
};

/// What the genre's menus ask of a widget that shows a model.
template <class MODEL>
class IZandorWidget {
public:
    virtual ~IZandorWidget() = default;
    virtual const UI::ModelOf<MODEL>& Model() const = 0;
    virtual void SetData(UI::ModelOf<MODEL> model) = 0;
    virtual void Refresh() = 0;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
};

/// A framework widget seen as a genre widget: each operation is the framework's own.
template <class MODEL>
class ZandorBaseWidget : public UI::BaseWidget<MODEL>, public IZandorWidget<MODEL> {
public:
    const UI::ModelOf<MODEL>& Model() const override { return UI::BaseWidget<MODEL>::Model(); }
    void SetData(UI::ModelOf<MODEL> model) override { UI::BaseWidget<MODEL>::SetData(std::move(model)); }
    void Refresh() override { UI::BaseWidget<MODEL>::Refresh(); }
    void Initialize() override { UI::BaseWidget<MODEL>::Initialize(); }
    void Dispose() override { UI::BaseWidget<MODEL>::Dispose(); }
};

/// Finds the menus below "_menusContainer", inactive ones too.
template <class MENU_CONTROLLER>
class ZandorBaseMenuControllerRepository : public Component, public UI::IMenuControllerRepository<MENU_CONTROLLER> {
public:
    void Fields(FieldList& field) override { field("_menusContainer", _menusContainer); }
    std::vector<MENU_CONTROLLER*> GetMenuControllers() override {
        return _menusContainer->GetComponentsInChildren<MENU_CONTROLLER>(Inactive::Include);
    }

private:
    Ref<SceneObject> _menusContainer;
};

class ZandorMenuControllerRepository : public ZandorBaseMenuControllerRepository<IZandorMenuController> {};

}  // namespace Norvane::Zandor
