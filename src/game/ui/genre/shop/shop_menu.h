// The shop: sections of cards, built from the settings, whose clicks become purchases.
#pragma once

#include "game/ui/genre/menu_bases.h"
#include "game/ui/genre/shop/shop_sections.h"
#include "kernel/settings/project_wide_settings.h"

namespace Norvane::Core {
class IPurchasesSystem;
}

namespace Norvane::Zandor {

struct PurchaseData {
    void Fields(FieldList& field);

    /// An in-app's or an in-game's, as the template's card decides.
    std::string id;
    // Must carry an IPurchaseWidget; otherwise an error is logged and the purchase is left out.
    Ref<SceneObject> purchaseTemplate;
};

struct ShopSectionData {
    void Fields(FieldList& field);

    // Also names the scene object and its tab, links the tab to the section and forms the key of
    // the title text, so it should be unique in the shop.
    std::string id;
    Ref<SceneObject> sectionTemplate;
    /// Optional.
    Ref<ShopNavigationTabButton> tabButtonTemplate;
    // Cards are made in this order; a section may have none.
    std::vector<PurchaseData> purchases;
};

class ShopSettings : public Core::ProjectWideSettings<ShopSettings> {
public:
    void Fields(FieldList& field) override { field("Sections", Sections); }

    // Sections and their tabs are created in this order, and the navigation starts with the tab at
    // index 0.
    std::vector<ShopSectionData> Sections;
};

/// The outcome of a purchase arrives as purchase events.
class IShopMenuService {
public:
    virtual ~IShopMenuService() = default;
    /// Makes no tabs without a container for them.
    virtual ShopSections InstantiateShopSections(Transform& sectionsContainer, Transform* tabButtonContainer) = 0;
    virtual void PurchaseInApp(const std::string& id) = 0;
    virtual void PurchaseInGame(const std::string& id) = 0;
};

class ShopMenuService : public virtual IShopMenuService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    ShopSections InstantiateShopSections(Transform& sectionsContainer, Transform* tabButtonContainer) override;
    void PurchaseInApp(const std::string& id) override;
    void PurchaseInGame(const std::string& id) override;

protected:
    virtual std::shared_ptr<IShopSectionWidgetModel> CreateSectionWidgetModel(const std::string& id);
    // A card whose model is null is left out.
    virtual std::shared_ptr<IPurchaseWidgetModel> CreateInAppPurchaseWidgetModel(const std::string& id);
    virtual std::shared_ptr<IPurchaseWidgetModel> CreateInGamePurchaseWidgetModel(const std::string& id);
    // Overriding this replaces the whole card loop, including the skipping of bad templates and
    // null models.
    virtual std::vector<Ref<IPurchaseWidget>> CreateSectionPurchases(const ShopSectionData& sectionData,
                                                                     Transform& purchasesContent);

    Container* _container{};

private:
    Core::IPurchasesSystem* _purchasesSystem{};
};

// One listener for the whole shop view: a card calls it directly, as the view hands it to each
// section and the section to each card.
class IShopMenuViewEventsListener : public virtual IZandorMenuViewEventsListener,
                                    public IShopSectionWidgetEventsListener {};

// Holds the sections and passes refresh, tick, listener, subscription and disposal on to them and,
// where it applies, to the navigation. The navigation is optional; without it the shop has no
// tabs. The sections must be set before the listener and the subscriptions, because those reach
// just the ones stored at the time.
template <class MODEL, class LISTENER>
class ShopMenuView : public ZandorMenuView<MODEL, LISTENER> {
    using Base = ZandorMenuView<MODEL, LISTENER>;

public:
    void Fields(FieldList& field) override {
        Base::Fields(field);
        field("_sectionsContainer", _sectionsContainer);
        field("_navigationWidget", _navigationWidget);
    }

    Transform& SectionsContainer() const { return *_sectionsContainer; }
    // Null without a navigation, which makes the service build no tabs.
    Transform* TabButtonsContainer() const { return _navigationWidget ? &_navigationWidget->TabContainer() : nullptr; }

    virtual void SetSections(ShopSections sections) {
        _sections = std::move(sections);
        if (!_navigationWidget) return;
        // Hands over a copy of the list; a later change to _sections doesn't reach the navigation.
        _navigationWidget->SetSections(_sections);
        _navigationWidget->Initialize();
    }
    void RefreshElementsVisibility() {
        // Sections first: the tabs take over the visibility that each section has just worked out.
        for (const auto& section : _sections) section->RefreshVisibility();
        if (_navigationWidget) _navigationWidget->RefreshTabsVisibility();
    }
    /// A section whose last card hides itself now goes at the next refresh.
    void Refresh() override {
        // Comes before the sections' own refresh, which skips the hidden ones: a section that has
        // just appeared would otherwise keep its old texts.
        RefreshElementsVisibility();
        for (const auto& section : _sections) section->Refresh();
    }

protected:
    void DisposeInternal() override {
        // The navigation goes first, so its scroll tween is stopped before the sections it moves
        // to are disposed.
        if (_navigationWidget) _navigationWidget->Dispose();
        for (const auto& section : _sections) section->Dispose();
        Base::DisposeInternal();
    }
    void SubscribeToEventsInternal() override {
        Base::SubscribeToEventsInternal();
        if (_navigationWidget) _navigationWidget->SubscribeToEvents();
        for (const auto& section : _sections) section->SubscribeToEvents();
    }
    void UnSubscribeToEventsInternal() override {
        for (const auto& section : _sections) section->UnSubscribeToEvents();
        if (_navigationWidget) _navigationWidget->UnSubscribeToEvents();
    }
    void TickInternal(float deltaTime) override {
        for (const auto& section : _sections) section->Tick(deltaTime);
    }
    void SetListenerInternal(const Ref<LISTENER>& listener) override {
        for (const auto& section : _sections) section->SetListener(listener.Get());
    }

    ShopSections _sections;

private:
    Ref<Transform> _sectionsContainer;
    Ref<ShopNavigationWidget> _navigationWidget;
};

// Builds the sections on initialising, and turns a card's click into a purchase by its type and
// the model's id.
template <class VIEW, class MODEL, class LISTENER>
class ShopMenuController : public ZandorMenuController<VIEW, MODEL, LISTENER>, public IShopMenuViewEventsListener {
public:
    void InjectDependencies(Injector& inject) override { inject(_shopMenuService); }

    void OnBuyButtonClicked(ePurchaseType purchaseType, IPurchaseWidgetModel& widgetModel) override {
        if (purchaseType == ePurchaseType::IN_APP) PurchaseInApp(widgetModel);
        if (purchaseType == ePurchaseType::IN_GAME) PurchaseIngame(widgetModel);
    }

protected:
    void InitializeInternal() override { CreateShopSections(); }
    // There is no model to give the view; its content comes from the sections.
    std::shared_ptr<MODEL> CreateModel() override { return nullptr; }

    virtual void PurchaseInApp(IPurchaseWidgetModel& model) { _shopMenuService->PurchaseInApp(model.Id()); }
    virtual void PurchaseIngame(IPurchaseWidgetModel& model) { _shopMenuService->PurchaseInGame(model.Id()); }
    virtual void CreateShopSections() {
        VIEW& view = this->CastedView();
        // The argument is evaluated before the call, so the tabs exist by the time SetSections has
        // the navigation set up its tab group.
        view.SetSections(
            _shopMenuService->InstantiateShopSections(view.SectionsContainer(), view.TabButtonsContainer()));
    }

private:
    IShopMenuService* _shopMenuService{};
};

/// The shop reads its sections from its settings; its model has nothing to say.
class IZandorShopMenuModel : public UI::IMenuModel {};
class ZandorShopMenuModel : public IZandorShopMenuModel {};
class ZandorShopMenuService {};

/// The T key shows and hides the sections that carry a `TestVisibilityCondition`.
class ZandorShopMenuView : public ShopMenuView<IZandorShopMenuModel, IShopMenuViewEventsListener> {
protected:
    void TickInternal(float deltaTime) override;
};

class ZandorShopMenuController
    : public ShopMenuController<ZandorShopMenuView, IZandorShopMenuModel, IShopMenuViewEventsListener> {};

}  // namespace Norvane::Zandor
