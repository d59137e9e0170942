// The sections of a shop, when they are shown, and the tabs that lead to them.
#pragma once

#include "game/ui/genre/shop/purchase_widgets.h"

namespace Norvane::Zandor {

class IElementVisibilityCondition {
public:
    virtual ~IElementVisibilityCondition() = default;
    virtual bool MeetsCondition() const = 0;
};

class IElementVisibilityComponent {
public:
    virtual ~IElementVisibilityComponent() = default;
    /// As last evaluated.
    virtual bool IsVisible() const = 0;
    virtual void Initialize() = 0;
    virtual void RefreshVisibility() = 0;
};

/// Keeps its object active while every condition on that object is met.
class ElementVisibilityComponent : public Component, public IElementVisibilityComponent {
public:
    bool IsVisible() const override { return _isVisible; }
    void Initialize() override;
    void RefreshVisibility() override;

private:
    std::vector<Ref<IElementVisibilityCondition>> _conditions;
    bool _isVisible = true;
};

/// A debug aid: met while its preference exists.
class TestVisibilityCondition : public Component, public IElementVisibilityCondition {
public:
    static constexpr std::string_view kKey = "TEST_VISIBILITY";
    bool MeetsCondition() const override;
};

class IShopSectionWidgetModel {
public:
    virtual ~IShopSectionWidgetModel() = default;
    virtual const std::string& Id() const = 0;
    virtual std::string Title() const = 0;
};

/// A section without a title text goes by its id.
class ShopSectionWidgetModel : public IShopSectionWidgetModel {
public:
    explicit ShopSectionWidgetModel(std::string id) : _id(std::move(id)) {}
    const std::string& Id() const override { return _id; }
    std::string Title() const override;

private:
    std::string _id;
};

class IShopSectionWidgetEventsListener : public IPurchaseWidgetEventsListener {};

class ShopSectionWidget : public UI::BaseWidget<IShopSectionWidgetModel, IShopSectionWidgetEventsListener> {
public:
    void Fields(FieldList& field) override;

    const std::string& Id() const { return Require(_model).Id(); }
    Transform& PurchasesContainer() const { return *_purchasesContainer; }
    const std::vector<Ref<IPurchaseWidget>>& PurchaseWidgets() const { return _purchaseWidgets; }
    void SetPurchaseWidgets(std::vector<Ref<IPurchaseWidget>> widgets) { _purchaseWidgets = std::move(widgets); }
    bool IsVisible() const { return !_visibility || _visibility->IsVisible(); }
    void RefreshVisibility();

protected:
    void InitializeInternal() override;
    void DisposeInternal() override;
    void RefreshInternal() override;
    void SetListenerInternal(const Ref<IShopSectionWidgetEventsListener>& listener) override;

private:
    Ref<Label> _titleLabel;
    Ref<Transform> _purchasesContainer;
    Ref<IElementVisibilityComponent> _visibility;
    std::vector<Ref<IPurchaseWidget>> _purchaseWidgets;
};

using ShopSections = std::vector<Ref<ShopSectionWidget>>;

/// The first with that id, or null.
ShopSectionWidget* FindSection(const ShopSections& sections, std::string_view id);

class ShopNavigationTabButton : public UI::TabButton {
public:
    void Fields(FieldList& field) override;

    ShopSectionWidget& Section() const { return *_section; }
    void SetSection(ShopSectionWidget& section) { _section = &section; }
    const std::string& SectionId() const { return _section->Id(); }

protected:
    Tween SelectInternal() override { return Switch(true); }
    Tween UnselectInternal() override { return Switch(false); }

private:
    Tween Switch(bool selected);

    std::vector<Ref<SceneObject>> _selectedElements, _unselectedElements;
    Ref<ShopSectionWidget> _section;
};

class ShopNavigationTabButtonsGroup : public UI::TabButtonsGroup {
public:
    std::vector<ShopNavigationTabButton*> ShopTabButtons() const;
    ShopNavigationTabButton* CurrentShopTabButton() const {
        return dynamic_cast<ShopNavigationTabButton*>(CurrentTabButton());
    }
};

class IShopNavigationWidgetEventsListener {
public:
    virtual ~IShopNavigationWidgetEventsListener() = default;
    virtual void OnTabButtonSelected(int index) = 0;
};

/// A tab scrolls to its section, and scrolling selects the tab of the section that is near the top.
class ShopNavigationWidget : public UI::BaseWidget<> {
public:
    void Fields(FieldList& field) override;

    Transform& TabContainer() const { return *_tabContainer; }
    void SetListener(Ref<IShopNavigationWidgetEventsListener> listener) { _listener = std::move(listener); }
    /// Their tabs must exist already. Selects the first.
    void SetSections(ShopSections sections);
    void RefreshTabsVisibility();

protected:
    void DisposeInternal() override;
    void SubscribeToEventsInternal() override;

private:
    void FollowScroll();
    void ScrollToTab(int index);

    Ref<ScrollView> _scrollView;
    Ref<ShopNavigationTabButtonsGroup> _tabButtonsGroup;
    Ref<Transform> _tabContainer;
    /// How far below the viewport's top a section may begin, to be the current one.
    float _minDistanceTop = -50, _maxDistanceBottom = 200;
    Ref<IShopNavigationWidgetEventsListener> _listener;
    Tween _scrollTween;
    ShopSections _sections;
};

}  // namespace Norvane::Zandor
