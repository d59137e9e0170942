// The game's shop. Store purchases wait behind the loading menu, and money is bought only after a confirmation.
#pragma once

#include "game/contracts/ui_events.h"
#include "game/ui/game/menu_bases.h"
#include "game/ui/game/shop/purchase_widgets.h"
#include "game/ui/genre/shop/shop_menu.h"

namespace Norvane::Kestro {

NAMED_ENUM(eShopSection, NONE = 0, OFFERS_SECTION = 1, GOLDEN_TOOLS = 2, MONEY_SECTION = 3, GEMS_SECTION = 4);

class KestroShopSectionWidgetModel : public Zandor::ShopSectionWidgetModel {
public:
    using ShopSectionWidgetModel::ShopSectionWidgetModel;
    std::string Title() const override;
};

class KestroShopSectionWidget : public Zandor::ShopSectionWidget {
public:
    void Fields(FieldList& field) override;
    const RectTransform& ScrollPoint() const { return *_scrollPoint; }

protected:
    void TickInternal(float deltaTime) override;

private:
    Ref<RectTransform> _scrollPoint;
};

/// Met while a card of the section on its object is switched on.
class ShopSectionVisibilityCondition : public Component, public Zandor::IElementVisibilityCondition {
public:
    bool MeetsCondition() const override;
};

class IKestroShopMenuService : public virtual Zandor::IShopMenuService {};

class KestroShopMenuService : public Zandor::ShopMenuService, public IKestroShopMenuService {
public:
    void InjectDependencies(Injector& inject) override;
    void PurchaseInApp(const std::string& id) override { _store->PurchaseInApp(id); }

protected:
    std::shared_ptr<Zandor::IShopSectionWidgetModel> CreateSectionWidgetModel(const std::string& id) override;
    std::shared_ptr<Zandor::IPurchaseWidgetModel> CreateInAppPurchaseWidgetModel(const std::string& id) override;
    std::shared_ptr<Zandor::IPurchaseWidgetModel> CreateInGamePurchaseWidgetModel(const std::string& id) override;

private:
    StoreFront* _store{};
};

// The game's shop shows no model of its own, and hears nothing more than the genre's.
class IKestroShopMenuModel : public Zandor::IZandorShopMenuModel {};
using IKestroShopMenuViewEventsListener = Zandor::IShopMenuViewEventsListener;

class KestroShopMenuView : public Zandor::ShopMenuView<IKestroShopMenuModel, IKestroShopMenuViewEventsListener> {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    AlertIndicatorsControllerWidget* Alerts() const { return _alerts.Get(); }
    void SetSections(Zandor::ShopSections sections) override;
    /// A section whose cards all hid themselves in this refresh goes with its tab at once, not at the next one.
    void Refresh() override;
    /// To the top when there is no such section.
    Tween ScrollToSection(std::string_view sectionId);

protected:
    void InitializeInternal() override;
    /// The sections and their tabs outlast a travel, as they are built only once.
    void DisposeInternal() override {}
    void TickInternal(float deltaTime) override;
    void PreShow() override;
    void PreHide() override;

private:
    UI::ISoundService* _soundService{};
    std::string _showSound, _hideSound;
    Ref<ScrollView> _scrollView;
    Ref<AlertIndicatorsControllerWidget> _alerts;
    Ref<UI::ParallaxEffect> _backgroundPattern;
};

class KestroShopMenuController
    : public Zandor::ShopMenuController<KestroShopMenuView, IKestroShopMenuModel, IKestroShopMenuViewEventsListener>,
      public IKestroShopMenuController,
      public IPurchasesEventsListener {
public:
    void InjectDependencies(Injector& inject) override;

    AlertIndicatorsControllerWidget* Alerts() const override { return _view->Alerts(); }
    Tween ScrollToSection(eShopSection sectionType) { return _view->ScrollToSection(EnumName(sectionType)); }
    void OnPurchaseInAppSuccess(const std::string&) override { _view->Refresh(); }
    void OnPurchaseInGameSuccess(const std::string&) override {}

protected:
    void PurchaseIngame(Zandor::IPurchaseWidgetModel& model) override;
    void CreateShopSections() override;

private:
    Ref<UI::IUISystemBase> _uiSystem;
    bool _sectionsCreated = false;
};

}  // namespace Norvane::Kestro
