// The recipe book: a card for each unlocked formula, which flies the camera to its machine.
#pragma once

#include "game/shell/production/formulas.h"
#include "game/ui/game/card_menus.h"
#include "game/ui/game/product_widgets.h"

namespace Norvane::Kestro {

class CameraPointsUseCases;

// What a card needs to know of its formula. `IsNew` is the one query that is not const, because
// asking changes what it answers next time.
class IFormulaWidgetModel {
public:
    virtual ~IFormulaWidgetModel() = default;
    virtual std::string FormulaId() const = 0;
    virtual std::string FormulaTitle() const = 0;
    virtual ProductWidgetModels EntryProducts() const = 0;
    virtual std::shared_ptr<IProductWidgetModel> ExitProduct() const = 0;
    virtual bool IsNew() = 0;
    virtual bool CanNavigate() const = 0;
};

// Keeps the formula and no product models: those are made afresh at each call, so two calls give
// different objects for the same products.
class FormulaWidgetModel : public IFormulaWidgetModel, public Injectable {
public:
    explicit FormulaWidgetModel(FormulaPointer formula) : _formula(std::move(formula)) {}
    void InjectDependencies(Injector& inject) override;

    std::string FormulaId() const override { return _formula->Id(); }
    /// The name of its first exit product.
    std::string FormulaTitle() const override;
    ProductWidgetModels EntryProducts() const override { return ModelsOf(_formula->EntryProducts()); }
    // Builds models for all the exit products and keeps the first, so a formula must have at least
    // one; `at` checks this rather than reading past the end. Further exit products are not shown
    // on the card.
    std::shared_ptr<IProductWidgetModel> ExitProduct() const override {
        return ModelsOf(_formula->ExitProducts()).at(0);
    }
    /// Asking marks it as seen.
    bool IsNew() override;
    // Makes the same lookup as `FormulaMenuService::Navigate`, so the button is shown when there
    // is a zone to fly to. The service looks again at the click, as the answer may have changed
    // since the card was refreshed.
    bool CanNavigate() const override { return !_search->GetZoneIdAssociatedToFormula(FormulaId()).empty(); }

private:
    ProductWidgetModels ModelsOf(const OrderedMap<std::string, int>& products) const;

    // Given at construction, while the pointers below are null until injection. `FormulaId`
    // therefore works at once, but the product models, `IsNew` and `CanNavigate` need the injected
    // systems.
    FormulaPointer _formula;
    Container* _container{};
    Core::IStatisticsSystem* _statistics{};
    FormulasSearchUseCases* _search{};
};

class IFormulaMenuModel : public UI::IMenuModel {
public:
    virtual std::vector<std::shared_ptr<IFormulaWidgetModel>> FormulaModels() const = 0;
};

// Holds no list: the unlocked formulas are searched for at each call of `FormulaModels`.
class FormulaMenuModel : public IFormulaMenuModel, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_container, _search); }
    std::vector<std::shared_ptr<IFormulaWidgetModel>> FormulaModels() const override;

private:
    Container* _container{};
    FormulasSearchUseCases* _search{};
};

// The controller's way to the rest of the game: it gives the menu its model and carries out the
// flight of the camera.
class IFormulaMenuService {
public:
    virtual ~IFormulaMenuService() = default;
    virtual std::shared_ptr<IFormulaMenuModel> GetMenuModel() = 0;
    /// Does nothing while no built machine runs the formula.
    virtual void Navigate(const std::string& formulaId) = 0;
};

class FormulaMenuService : public IFormulaMenuService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    // A new model at each call, made by the container.
    std::shared_ptr<IFormulaMenuModel> GetMenuModel() override { return _container->Create<FormulaMenuModel>(); }
    void Navigate(const std::string& formulaId) override;

private:
    Container* _container{};
    FormulasSearchUseCases* _search{};
    CameraPointsUseCases* _cameraPoints{};
};

// The card reports an id and knows nothing of the camera; what a click does is settled by whoever
// listens.
class IFormulaWidgetEventsListener {
public:
    virtual ~IFormulaWidgetEventsListener() = default;
    virtual void OnNavigationButtonClicked(const std::string& formulaId) = 0;
};

class FormulaWidget : public UI::BaseWidget<IFormulaWidgetModel, IFormulaWidgetEventsListener> {
public:
    static constexpr std::string_view TRIGGER_SHOW = "Show";

    void Fields(FieldList& field) override;
    // Sets off the animation alone and touches neither data nor refresh.
    void PlayShowAnimation() { _appearAnimator->SetTrigger(TRIGGER_SHOW); }

protected:
    void InitializeInternal() override;
    void DisposeInternal() override;
    void SubscribeToEventsInternal() override;
    void SetDataInternal(const std::shared_ptr<IFormulaWidgetModel>& model) override;
    void RefreshInternal() override;

private:
    Ref<Animator> _appearAnimator;
    Ref<Label> _titleLabel;
    Ref<ProductWidget> _exitProductWidget;
    Ref<ProductWidgetPool> _entryProductsPool;
    // Switched on and off as a whole object at each refresh.
    Ref<SceneObject> _newTab;
    Ref<UI::BaseButton> _navigationButton;
};

class FormulaWidgetPool : public CardPool<FormulaWidget, IFormulaWidgetModel, IFormulaWidgetEventsListener> {
public:
    FormulaWidgetPool() : CardPool(5) {}
};

// Joins what the menu's view reports with what its cards report, so one listener serves both. The
// base is virtual so that a class which also inherits it virtually by another path holds a single
// copy of it.
class IFormulaMenuViewEventsListener : public virtual IKestroMenuViewEventsListener,
                                       public IFormulaWidgetEventsListener {};

class FormulaMenuView : public CardListMenuView<IFormulaMenuModel, IFormulaMenuViewEventsListener, FormulaWidgetPool> {
protected:
    void SetModelInternal(const std::shared_ptr<IFormulaMenuModel>& model) override;
};

// Is its own view's listener: a card's click arrives at `OnNavigationButtonClicked` and goes
// straight on to the service, with no state kept here.
class FormulaMenuController
    : public KestroMenuController<FormulaMenuView, IFormulaMenuModel, IFormulaMenuViewEventsListener>,
      public IFormulaMenuViewEventsListener {
public:
    void InjectDependencies(Injector& inject) override { inject(_menuService); }
    void OnNavigationButtonClicked(const std::string& formulaId) override { _menuService->Navigate(formulaId); }

protected:
    std::shared_ptr<IFormulaMenuModel> CreateModel() override { return _menuService->GetMenuModel(); }

private:
    // Null until injected, and used without a test by both `CreateModel` and the click, so
    // injection must come first.
    IFormulaMenuService* _menuService{};
};

}  // namespace Norvane::Kestro
