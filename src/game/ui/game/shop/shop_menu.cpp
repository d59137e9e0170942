/*
 * Puts the game's shop together. The service turns ids into models of sections and cards, the view
 * shows, scrolls and ticks them, and the controller routes purchases. A pack that yields money
 * goes to a confirmation menu instead of the framework's purchase path, and the sections are built
 * once for the life of the controller.
 */
#include "game/ui/game/shop/shop_menu.h"

#include "game/progression/economy/currencies.h"
#include "game/ui/game/offers/buy_money_confirmation.h"
#include "platform/text/localization.h"
#include "platform/text/strings.h"

namespace Norvane::Kestro {

std::string KestroShopSectionWidgetModel::Title() const {
    // An id of "gems" gives the key "GEMS_TITLE", looked up in the shop's sheet.
    return Localize(ToUpper(Id()) + "_TITLE", LanguageConstants::SHEET_SHOP);
}

void KestroShopSectionWidget::Fields(FieldList& field) {
    ShopSectionWidget::Fields(field);
    field("_scrollPoint", _scrollPoint);
}

void KestroShopSectionWidget::TickInternal(float deltaTime) {
    for (const auto& card : PurchaseWidgets()) {
        // Only in-app cards are ticked; in-game packs are passed over.
        if (auto* inApp = dynamic_cast<KestroInAppPurchaseWidget*>(card.Get())) inApp->Tick(deltaTime);
    }
}

bool ShopSectionVisibilityCondition::MeetsCondition() const {
    // Looks at each card's own switch, not at whether its parents are active: with the section
    // itself hidden, its cards would otherwise all count as hidden and could not bring it back. A
    // section without cards does not meet the condition.
    return std::ranges::any_of(GetObject().RequireComponent<Zandor::ShopSectionWidget>().PurchaseWidgets(),
                               [](const auto& card) { return card->CardObject().IsActiveSelf(); });
}

void KestroShopMenuService::InjectDependencies(Injector& inject) {
    ShopMenuService::InjectDependencies(inject);
    inject(_store);
}

std::shared_ptr<Zandor::IShopSectionWidgetModel> KestroShopMenuService::CreateSectionWidgetModel(
    const std::string& id) {
    return std::make_shared<KestroShopSectionWidgetModel>(id);
}

std::shared_ptr<Zandor::IPurchaseWidgetModel> KestroShopMenuService::CreateInAppPurchaseWidgetModel(
    const std::string& id) {
    const InAppRecord record = _store->FindInApp(id);
    // An unknown id gives null, since a model could not answer anything without its record.
    return record ? _container->Create<KestroInAppPurchaseWidgetModel>(record) : nullptr;
}

std::shared_ptr<Zandor::IPurchaseWidgetModel> KestroShopMenuService::CreateInGamePurchaseWidgetModel(
    const std::string& id) {
    const InGameRecord record = _store->FindInGame(id);
    return record ? _container->Create<KestroInGamePurchaseWidgetModel>(record) : nullptr;
}

void KestroShopMenuView::Fields(FieldList& field) {
    ShopMenuView::Fields(field);
    field("_showSound", _showSound);
    field("_hideSound", _hideSound);
    field("_scrollView", _scrollView);
    field("_alerts", _alerts);
    field("_backgroundPattern", _backgroundPattern);
}

void KestroShopMenuView::InjectDependencies(Injector& inject) {
    ShopMenuView::InjectDependencies(inject);
    inject(_soundService);
}

void KestroShopMenuView::SetSections(Zandor::ShopSections sections) {
    ShopMenuView::SetSections(std::move(sections));
    _alerts->Initialize();
}

void KestroShopMenuView::Refresh() {
    ShopMenuView::Refresh();
    // Comes after the base's refresh, because cards switch themselves on or off as they refresh,
    // and a section's visibility depends on that.
    RefreshElementsVisibility();
}

Tween KestroShopMenuView::ScrollToSection(std::string_view sectionId) {
    constexpr float kSeconds = 0.3f;
    // A missing section, or one of another kind, gives null here and falls through to the jump
    // below.
    if (auto* section = dynamic_cast<KestroShopSectionWidget*>(Zandor::FindSection(_sections, sectionId))) {
        return UI::UIScrollUtils::ScrollToTop(*_scrollView, section->ScrollPoint(), kSeconds);
    }
    // Position 1 is the top of the list. The jump waits until the sequence runs, so it is guarded
    // by the view in case that is gone by then.
    return Tween::Sequence().AppendCallback(Guarded(this, [this] { _scrollView->SetVerticalNormalizedPosition(1); }));
}

void KestroShopMenuView::InitializeInternal() {
    ShopMenuView::InitializeInternal();
    _backgroundPattern->Initialize();
}

void KestroShopMenuView::TickInternal(float deltaTime) {
    ShopMenuView::TickInternal(deltaTime);
    _backgroundPattern->Tick(deltaTime);
}

void KestroShopMenuView::PreShow() {
    if (!_showSound.empty()) _soundService->Play(_showSound);
}

void KestroShopMenuView::PreHide() {
    if (!_hideSound.empty()) _soundService->Play(_hideSound);
}

void KestroShopMenuController::InjectDependencies(Injector& inject) {
    ShopMenuController::InjectDependencies(inject);
    inject(_uiSystem);
}

void KestroShopMenuController::PurchaseIngame(Zandor::IPurchaseWidgetModel& model) {
    const auto* pack = dynamic_cast<IKestroInGamePurchaseWidgetModel*>(&model);
    // Anything but a pack that yields money, including a model of another type, keeps the
    // framework's path.
    if (!pack || pack->ResourceType() != CurrencyConstants::kMoney) return ShopMenuController::PurchaseIngame(model);
    // The menu is given the pack's id before it is shown, so it does not open on an earlier pack.
    Require(_uiSystem->FindController<BuyMoneyConfirmationMenuController>(MenuConstants::BUY_MONEY_CONFIRMATION))
        .SetData(model.Id());
    _uiSystem->ShowMenu(MenuConstants::BUY_MONEY_CONFIRMATION);
}

void KestroShopMenuController::CreateShopSections() {
    if (_sectionsCreated) return;
    ShopMenuController::CreateShopSections();
    // Set only after the base has finished, so a creation that throws can be tried again.
    _sectionsCreated = true;
}

}  // namespace Norvane::Kestro
