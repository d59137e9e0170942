/*
 * Decides which sections are visible, fills them, and keeps the tabs and the scroll position in
 * step. A visibility check stores its result in the section's component; refreshes, tabs and
 * scroll tracking then read that stored result. Navigation works both ways: a selected tab starts
 * a scroll to its section, and a scroll selects the tab of the section near the top, the two being
 * matched by section id.
 */
#include "game/ui/genre/shop/shop_sections.h"

#include "platform/io/preferences.h"
#include "platform/text/localization.h"
#include "ui_framework/utils/rect_utils.h"

namespace Norvane::Zandor {

// Conditions are collected once; one added to the object later isn't asked.
void ElementVisibilityComponent::Initialize() {
    const auto conditions = GetObject().GetComponents<IElementVisibilityCondition>();
    _conditions.assign(conditions.begin(), conditions.end());
}

void ElementVisibilityComponent::RefreshVisibility() {
    // With no conditions all_of is true, so the object is shown.
    _isVisible = std::ranges::all_of(_conditions, [](const auto& condition) { return condition->MeetsCondition(); });
    GetObject().SetActive(_isVisible);
}

bool TestVisibilityCondition::MeetsCondition() const {
    return GetPreferences().HasKey(kKey);
}

std::string ShopSectionWidgetModel::Title() const {
    // For the id "GEMS" this looks up "GEMS_TITLE" and, if the table lacks it, the title is
    // "GEMS".
    const std::string key = _id + "_TITLE";
    return GetLocalization().Has(key, "SHOP") ? Localize(key, "SHOP") : _id;
}

void ShopSectionWidget::Fields(FieldList& field) {
    field("_titleLabel", _titleLabel);
    field("_purchasesContainer", _purchasesContainer);
}

void ShopSectionWidget::InitializeInternal() {
    // Optional: a section without the component counts as visible.
    _visibility = GetComponent<IElementVisibilityComponent>();
    if (_visibility) _visibility->Initialize();
}

void ShopSectionWidget::DisposeInternal() {
    for (const auto& card : _purchaseWidgets) card->Dispose();
}

void ShopSectionWidget::RefreshVisibility() {
    if (_visibility) _visibility->RefreshVisibility();
}

void ShopSectionWidget::RefreshInternal() {
    // A hidden section keeps its old texts and cards until a refresh finds it visible.
    if (!IsVisible()) return;
    if (_titleLabel) _titleLabel->SetText(_model->Title());
    for (const auto& card : _purchaseWidgets) card->Refresh();
}

void ShopSectionWidget::SetListenerInternal(const Ref<IShopSectionWidgetEventsListener>& listener) {
    for (const auto& card : _purchaseWidgets) card->SetListener(listener.Get());
}

ShopSectionWidget* FindSection(const ShopSections& sections, std::string_view id) {
    const auto found = std::ranges::find_if(sections, [id](const auto& section) { return section->Id() == id; });
    return found == sections.end() ? nullptr : found->Get();
}

void ShopNavigationTabButton::Fields(FieldList& field) {
    TabButton::Fields(field);
    field("_selectedElements", _selectedElements);
    field("_unselectedElements", _unselectedElements);
}

Tween ShopNavigationTabButton::Switch(bool selected) {
    // The elements change when the sequence runs the callback, not when Switch is called.
    return Tween::Sequence().AppendCallback(Guarded(this, [this, selected] {
        for (const auto& element : _selectedElements) element->SetActive(selected);
        for (const auto& element : _unselectedElements) element->SetActive(!selected);
    }));
}

std::vector<ShopNavigationTabButton*> ShopNavigationTabButtonsGroup::ShopTabButtons() const {
    std::vector<ShopNavigationTabButton*> tabs;
    // The reference cast throws std::bad_cast for a tab of another type, so the group may hold
    // shop tabs only.
    for (const auto& tab : TabButtons()) tabs.push_back(&dynamic_cast<ShopNavigationTabButton&>(*tab));
    return tabs;
}

void ShopNavigationWidget::Fields(FieldList& field) {
    field("_scrollView", _scrollView);
    field("_tabButtonsGroup", _tabButtonsGroup);
    field("_tabContainer", _tabContainer);
    field("_minDistanceTop", _minDistanceTop);
    field("_maxDistanceBottom", _maxDistanceBottom);
}

void ShopNavigationWidget::SetSections(ShopSections sections) {
    _sections = std::move(sections);
    _tabButtonsGroup->Initialize();
    _tabButtonsGroup->SelectInstantly(0);
}

void ShopNavigationWidget::RefreshTabsVisibility() {
    for (auto* tab : _tabButtonsGroup->ShopTabButtons()) tab->GetObject().SetActive(tab->Section().IsVisible());
}

void ShopNavigationWidget::DisposeInternal() {
    _scrollTween.Kill();
    _tabButtonsGroup->Dispose();
}

void ShopNavigationWidget::SubscribeToEventsInternal() {
    _subscriptions += _tabButtonsGroup->onTabSelected.Connect([this](int index) { ScrollToTab(index); });
    _subscriptions += _scrollView->onValueChanged.Connect([this](Vec2) { FollowScroll(); });
}

void ShopNavigationWidget::FollowScroll() {
    const RectTransform& viewport = _scrollView->Viewport();
    const auto tabs = _tabButtonsGroup->ShopTabButtons();
    for (const auto& section : _sections) {
        if (!section->IsVisible()) continue;
        // Positive when the section starts below the viewport's top. With the top at 400 and the
        // limits -50 and 200, a section top of 350 gives 50 and is current; 460 gives -60 and is
        // passed over, and so is 200, which gives exactly 200.
        const float distance = viewport.LocalRect().max.y - RectOf(*section).BoundsIn(viewport).max.y;
        if (distance < _minDistanceTop || distance >= _maxDistanceBottom) continue;
        const auto tab = std::ranges::find(tabs, section->Id(), &ShopNavigationTabButton::SectionId);
        // A section may have no tab. If several sections lie within the limits, the last one with
        // a tab ends up selected.
        if (tab != tabs.end()) _tabButtonsGroup->SelectInstantly((*tab)->Index());
    }
}

void ShopNavigationWidget::ScrollToTab(int index) {
    constexpr float kSeconds = 0.5f;
    // Takes the first section with that id, so of two with the same id the second can't be reached
    // by its tab.
    const ShopSectionWidget* section =
        FindSection(_sections, _tabButtonsGroup->ShopTabButtons().at(index)->SectionId());
    // Stops a scroll still running, so that two tweens don't pull at the view together.
    _scrollTween.Kill();
    _scrollTween = UI::UIScrollUtils::ScrollToTop(*_scrollView, RectOf(Require(section)), kSeconds);
    if (_listener) _listener->OnTabButtonSelected(index);
}

}  // namespace Norvane::Zandor
