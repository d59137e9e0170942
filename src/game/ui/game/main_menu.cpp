/*
 * Runs the main menu's HUD: bonus bars, offers, the order card, alerts and buttons. The controller
 * answers taps and game events by fetching models from the menu service and handing them to the
 * view. Each frame the view fades the parts that lie over the world, and when another menu takes
 * the focus it puts its buttons to sleep. Both go through the same HudFade, and the view remembers
 * which buttons it put to sleep so that it wakes just those.
 */
#include "game/ui/game/main_menu.h"

namespace Norvane::Kestro {

void MainMenuView::Fields(FieldList& field) {
    ZandorBaseMainMenuView::Fields(field);
    field("_temporalBonusPool", _temporalBonusPool);
    field("_offerWidgets", _offerWidgets);
    field("_compassButton", _compassButton);
    field("_formulaButton", _formulaButton);
    field("_playerDepositWidget", _playerDepositWidget);
    field("_orderWidget", _orderWidget);
    field("_alertIndicators", _alertIndicators);
}

void MainMenuView::Refresh() {
    RefreshPlayerDeposit();
    RefreshAlerts();
    _formulaButton->GetObject().SetActive(Require(_model).HasFormulas());
    RefreshOffers();
}

void MainMenuView::RefreshOffers() {
    for (const auto& offer : _offerWidgets) offer->Refresh();
}

void MainMenuView::ShowTemporalBonus(const std::shared_ptr<ITemporalBonusWidgetModel>& model) {
    // A bonus that already has a bar is left alone, so loading the bonuses and then hearing of one
    // of them again does not show it twice.
    if (!_temporalBonusPool->Find(model->Id())) _temporalBonusPool->SpawnWidget(model);
}

void MainMenuView::HideTemporalBonus(std::string_view id) {
    if (TemporalBonusWidget* bar = _temporalBonusPool->Find(id)) _temporalBonusPool->DespawnWidget(*bar);
}

// The card gets its data and is refreshed before its animation starts, so it does not appear with
// the previous order on it.
void MainMenuView::ShowOrder(std::shared_ptr<IOrderWidgetModel> model) {
    _orderWidget->SetData(std::move(model));
    _orderWidget->Refresh();
    _orderWidget->VisibilityAnimation().Show();
}

void MainMenuView::InjectDependencies(Injector& inject) {
    ZandorBaseMainMenuView::InjectDependencies(inject);
    IScreenLayout* layout{};
    // Optional: where no layout is bound the pointer stays null, and FadeOverTheWorld does
    // nothing.
    inject.Optional(layout);
    _layout = layout;
}

void MainMenuView::ShowCovered(bool covered) {
    if (covered == _isCovered) return;
    _isCovered = covered;
    if (covered) {
        // Asleep, the buttons say so alone, whatever lies under them; the counters and cards go on fading over the
        // world, which a menu that leaves it in sight, as a bench's, does not hide.
        for (UI::BaseButton* button : GetObject().GetComponentsInChildren<UI::BaseButton>(Inactive::Include)) {
            // A button that is off already is not noted, or waking would switch on what something
            // else had switched off. Of three buttons with one off, two go to sleep and the same
            // two wake.
            if (!button->Interactable()) continue;
            button->SetInteractable(false);
            _asleep.emplace_back(button);
            // Where Cover declines because the button has a group of its own, the button still
            // sleeps but is not drawn fainter.
            _fade.Cover(button->GetTransform(), true);
        }
    } else {
        for (const Ref<UI::BaseButton>& button : _asleep) {
            // A button destroyed while the menu was covered is passed over.
            if (!button) continue;
            button->SetInteractable(true);
            _fade.Cover(button->GetTransform(), false);
        }
        _asleep.clear();
    }
}

// Does nothing without a layout or while the menu is hidden. The parts and their rectangles must
// come in the same order, since HudFade pairs them by index.
void MainMenuView::FadeOverTheWorld() {
    if (!_layout || !IsVisible() || !GetObject().IsActiveInHierarchy()) return;
    const std::vector<Rect>& drawn = _layout->Covered();
    _fade.Tick(_layout->CoverParts(), drawn, WorldInSight(*_layout), GetClock().DeltaTime());
}

void MainMenuView::SetListenerInternal(const Ref<IMainMenuViewEventsListener>& listener) {
    for (const auto& offer : _offerWidgets) offer->SetListener(listener);
    _orderWidget->SetListener(listener);
}

// The one list that both InitializeInternal and DisposeInternal walk, so a widget added here gets
// both. The references are followed without a check, so all of them must be assigned in the scene.
std::vector<UI::BaseWidget<>*> MainMenuView::Widgets() const {
    std::vector<UI::BaseWidget<>*> widgets{&*_temporalBonusPool};
    for (const auto& offer : _offerWidgets) widgets.push_back(&*offer);
    widgets.insert(widgets.end(), {&*_compassButton, &*_formulaButton, &*_playerDepositWidget, &*_orderWidget});
    return widgets;
}

void MainMenuView::InitializeInternal() {
    ZandorBaseMainMenuView::InitializeInternal();
    for (auto* widget : Widgets()) widget->Initialize();
    _alertIndicators->Initialize();
    // After the signs have been placed this frame, so that all it reads of the world has been measured.
    _everyFrame = Runtime::Current().EveryFrame(FramePhase::Particles, [this] { FadeOverTheWorld(); });
}

void MainMenuView::DisposeInternal() {
    // Disconnected first, because the callback holds this view and must not run while its widgets
    // are being disposed.
    _everyFrame.Disconnect();
    ZandorBaseMainMenuView::DisposeInternal();
    for (auto* widget : Widgets()) widget->Dispose();
}

void MainMenuView::SubscribeToEventsInternal() {
    ZandorBaseMainMenuView::SubscribeToEventsInternal();
    for (const auto& offer : _offerWidgets) offer->SubscribeToEvents();
    ReportClicks(*_compassButton, &IMainMenuViewEventsListener::OnCompassButtonClicked);
    ReportClicks(*_formulaButton, &IMainMenuViewEventsListener::OnFormulaButtonClicked);
}

void MainMenuView::UnSubscribeToEventsInternal() {
    for (const auto& offer : _offerWidgets) offer->UnSubscribeToEvents();
}

void MainMenuView::TickInternal(float deltaTime) {
    _temporalBonusPool->Tick(deltaTime);
    for (const auto& offer : _offerWidgets) offer->Tick(deltaTime);
    _orderWidget->Tick(deltaTime);
}

void MainMenuController::InjectDependencies(Injector& inject) {
    ZandorBaseMainMenuController::InjectDependencies(inject);
    inject(_menuService, _uiSystem);
}

void MainMenuController::LoseFocus() {
    ZandorBaseMainMenuController::LoseFocus();
    // The buttons sleep only if the main menu is still on show behind what took the focus; if it
    // is hidden, they are left or made awake.
    _view->ShowCovered(_uiSystem->IsMainMenuVisible());
}

void MainMenuController::GainFocus() {
    // Wakes the buttons before the base class acts on the focus, so that it finds them
    // interactable again.
    _view->ShowCovered(false);
    ZandorBaseMainMenuController::GainFocus();
}

// Goes through the same handlers as the events, so bonuses already running are shown just as newly
// started ones are.
void MainMenuController::LoadTemporalBonuses() {
    for (const std::string& bonusId : _menuService->GetTemporalBonuses()) OnBonusActivated(bonusId);
    for (const std::string& type : _menuService->GetTemporalBonusTools()) OnFarmingToolGoldTemporalStarted(type);
}

void MainMenuController::OnOfferButtonClicked(const std::string& offerId) {
    IOfferMenuController& offerMenu = Require(_uiSystem->FindController<IOfferMenuController>(MenuConstants::OFFER));
    if (!offerMenu.CanShow(offerId)) return;
    // The offer is set before the menu is shown, so that it opens on the one that was tapped. An
    // offer that cannot be shown has returned by then, leaving the menu's data unchanged.
    offerMenu.SetData(offerId);
    _uiSystem->ShowMenu(MenuConstants::OFFER);
}

void MainMenuController::OnBonusActivated(const std::string& bonusId) {
    // Bonuses that are not temporal get no bar.
    if (!_menuService->IsTemporalBonus(bonusId)) return;
    _view->ShowTemporalBonus(_menuService->GetTemporalBonusRegularModel(bonusId));
}

void MainMenuController::OnFarmingToolGoldTemporalStarted(const std::string& toolType) {
    _view->ShowTemporalBonus(_menuService->GetTemporalBonusToolModel(toolType));
}

void MainMenuController::OnRotatingOrderCreated(const std::string& orderId) {
    _view->ShowOrder(_menuService->GetOrderModel(orderId));
}

// The cast yields null if the service makes a model of another type, and Refresh requires a model.
std::shared_ptr<IMainMenuModel> MainMenuController::CreateModel() {
    return std::dynamic_pointer_cast<IMainMenuModel>(_menuService->CreateModel());
}

}  // namespace Norvane::Kestro
