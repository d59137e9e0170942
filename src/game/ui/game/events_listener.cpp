/*
 * Passes what happens in the game on to the menus, and keeps the header and other systems in step
 * as menus open and close. Game events share one template, which walks the menu stack, skips what
 * is not visible and calls the menus that implement the event's interface; for some events the
 * main menu is told even when that walk missed it. Menu events take another way, through the
 * listeners system, with extra work around them when a menu starts to show or has finished hiding.
 * Injection has to come before the first event, as the handlers use the systems without a test for
 * null.
 */
#include "game/ui/game/events_listener.h"

#include "framework/core/components/listeners_system.h"
#include "game/progression/ads/video.h"
#include "game/progression/guidance/tutorials.h"
#include "game/ui/genre/ui_system.h"
#include "server_client/model/game_static_model.h"

namespace Norvane::Kestro {
namespace {

// Tells a shop by its interface, not by comparing with one known menu. A null pointer counts as no
// shop, since `dynamic_cast` gives null for it. It takes a pointer so that `none_of` can run it
// straight over the stack.
bool IsShop(IKestroMenuController* menu) {
    return dynamic_cast<IKestroShopMenuController*>(menu) != nullptr;
}

}  // namespace

void KestrolUIEventsListener::InjectDependencies(Injector& inject) {
    inject(_uiSystem, _videoSystem, _listenersSystem, _tutorialsSystem, _staticModel);
}

// `Listener` is deduced from the event's member pointer, so naming the event also picks which
// menus are asked. `Arguments` is deduced apart from `Parameters`, so the two need not match to
// the letter: a `std::string_view` variable can be passed for a parameter taken by value. The
// arguments stay const references, as the same ones go to several menus in turn.
template <class Listener, class... Parameters, class... Arguments>
void KestrolUIEventsListener::PropagateToListeningVisibleMenus(Reach reach, void (Listener::*event)(Parameters...),
                                                               const Arguments&... arguments) {
    // A menu that does not implement `Listener` is passed over in silence, so a caller need not
    // know which menus care.
    const auto tell = [&](IKestroMenuController* menu) {
        if (auto* listener = dynamic_cast<Listener*>(menu)) (listener->*event)(arguments...);
    };
    // Keeps the main menu from being told twice. Say the stack holds a visible shop and a visible
    // main menu: both are told in the loop, the flag turns true and the last line does nothing. If
    // the main menu is hidden or not in the stack, the flag stays false and, with
    // `HiddenMainMenuToo`, it is told after the others.
    bool mainMenuHeard = false;
    for (IKestroMenuController* menu : _uiSystem->MenusInStack()) {
        // Has to stand before the flag is set: a main menu that is in the stack but not visible
        // would otherwise count as heard, and miss the event.
        if (!menu->View().IsVisible()) continue;
        mainMenuHeard |= menu == _uiSystem->MainMenu();
        tell(menu);
    }
    // Not a test of its visibility: while it slides out it is visible, but no longer in the stack.
    if (reach == Reach::HiddenMainMenuToo && !mainMenuHeard) tell(_uiSystem->MainMenu());
}

// The header is refreshed by a direct call, whatever menus are open, and after the menus have had
// the event. Only the currency named is refreshed. `CurrencyAdded` keeps the same order.
void KestrolUIEventsListener::CurrencySpent(std::string_view currencyType, double amount) {
    PropagateToListeningVisibleMenus(Reach::VisibleMenus, &Zandor::ICurrencyListener::CurrencySpent, currencyType,
                                     amount);
    _uiSystem->Header().RefreshCurrency(currencyType);
}

void KestrolUIEventsListener::CurrencyAdded(std::string_view currencyType, double amount) {
    PropagateToListeningVisibleMenus(Reach::VisibleMenus, &Zandor::ICurrencyListener::CurrencyAdded, currencyType,
                                     amount);
    _uiSystem->Header().RefreshCurrency(currencyType);
}

// The three VIP events go to visible menus alone, so a main menu hidden at that moment does not
// hear of them through here.
void KestrolUIEventsListener::VipActivated(std::string_view vipId) {
    PropagateToListeningVisibleMenus(Reach::VisibleMenus, &Zandor::IVipsListener::VipActivated, vipId);
}

void KestrolUIEventsListener::VipDismissed(std::string_view vipId) {
    PropagateToListeningVisibleMenus(Reach::VisibleMenus, &Zandor::IVipsListener::VipDismissed, vipId);
}

void KestrolUIEventsListener::VipTimedOut(std::string_view vipId) {
    PropagateToListeningVisibleMenus(Reach::VisibleMenus, &Zandor::IVipsListener::VipTimedOut, vipId);
}

// Switching a bonus on or off also reaches a hidden main menu, while the changes of its duration
// and level further down do not.
void KestrolUIEventsListener::OnBonusActivated(const std::string& bonusId) {
    PropagateToListeningVisibleMenus(Reach::HiddenMainMenuToo, &IBonusEventsListener::OnBonusActivated, bonusId);
}

void KestrolUIEventsListener::OnBonusDeactivated(const std::string& bonusId) {
    PropagateToListeningVisibleMenus(Reach::HiddenMainMenuToo, &IBonusEventsListener::OnBonusDeactivated, bonusId);
}

void KestrolUIEventsListener::OnBonusDurationUpdated(const std::string& bonusId) {
    PropagateToListeningVisibleMenus(Reach::VisibleMenus, &IBonusEventsListener::OnBonusDurationUpdated, bonusId);
}

void KestrolUIEventsListener::OnBonusLevelUpdated(const std::string& bonusId) {
    PropagateToListeningVisibleMenus(Reach::VisibleMenus, &IBonusEventsListener::OnBonusLevelUpdated, bonusId);
}

void KestrolUIEventsListener::OnFarmingToolLevelUp(const std::string& toolId) {
    PropagateToListeningVisibleMenus(Reach::VisibleMenus, &IFarmingToolUIEventsListener::OnFarmingToolLevelUp, toolId);
}

void KestrolUIEventsListener::OnFarmingToolGoldUnlocked(const std::string& toolType) {
    // Also the hidden main menu: a tool made golden for good, say in a queued offer, ends its golden time without the
    // finished event, and only this takes that time's bar off the main menu.
    PropagateToListeningVisibleMenus(Reach::HiddenMainMenuToo, &IFarmingToolUIEventsListener::OnFarmingToolGoldUnlocked,
                                     toolType);
}

void KestrolUIEventsListener::OnFarmingToolGoldTemporalStarted(const std::string& toolType) {
    PropagateToListeningVisibleMenus(Reach::HiddenMainMenuToo,
                                     &IFarmingToolUIEventsListener::OnFarmingToolGoldTemporalStarted, toolType);
}

// Has the same reach as the started event, so a main menu that heard the start while hidden also
// hears the end.
void KestrolUIEventsListener::OnFarmingToolGoldTemporalFinished(const std::string& toolType) {
    PropagateToListeningVisibleMenus(Reach::HiddenMainMenuToo,
                                     &IFarmingToolUIEventsListener::OnFarmingToolGoldTemporalFinished, toolType);
}

void KestrolUIEventsListener::OnPurchaseInAppSuccess(const std::string& id) {
    PropagateToListeningVisibleMenus(Reach::HiddenMainMenuToo, &IPurchasesEventsListener::OnPurchaseInAppSuccess, id);
}

// Unlike an in-app purchase, this one is not passed to a hidden main menu. The definition is
// looked up after the menus have been told, and the result is dropped.
void KestrolUIEventsListener::OnPurchaseInGameSuccess(const std::string& id) {
    PropagateToListeningVisibleMenus(Reach::VisibleMenus, &IPurchasesEventsListener::OnPurchaseInGameSuccess, id);
    _staticModel->GetInGame(id);  // reports an id that has no definition
}

// The four order events, from created to finished, share the wider reach, so a main menu covered
// by another menu for part of an order's life misses none of its steps.
void KestrolUIEventsListener::OnRotatingOrderCreated(const std::string& orderId) {
    PropagateToListeningVisibleMenus(Reach::HiddenMainMenuToo, &IRotatingOrderEventsListener::OnRotatingOrderCreated,
                                     orderId);
}

void KestrolUIEventsListener::OnRotatingOrderStarted(const std::string& orderId) {
    PropagateToListeningVisibleMenus(Reach::HiddenMainMenuToo, &IRotatingOrderEventsListener::OnRotatingOrderStarted,
                                     orderId);
}

void KestrolUIEventsListener::OnRotatingOrderCompleted(const std::string& orderId) {
    PropagateToListeningVisibleMenus(Reach::HiddenMainMenuToo, &IRotatingOrderEventsListener::OnRotatingOrderCompleted,
                                     orderId);
}

void KestrolUIEventsListener::OnRotatingOrderFinished(const std::string& orderId) {
    PropagateToListeningVisibleMenus(Reach::HiddenMainMenuToo, &IRotatingOrderEventsListener::OnRotatingOrderFinished,
                                     orderId);
}

// Reaches the `IMenuEventsListener`s through the listeners system rather than the menu stack, so
// visibility plays no part here. The member pointer lets the four menu events share this one call.
void KestrolUIEventsListener::PropagateMenuEvent(void (IMenuEventsListener::*event)(IKestroMenuController&),
                                                 IKestroMenuController& menu) {
    _listenersSystem->PropagateListener<IMenuEventsListener>(
        [&](IMenuEventsListener& listener) { (listener.*event)(menu); });
}

// A starting shop lifts the header to one above its own sorting order: with the shop at 10, the
// header goes to 11 and is drawn over it. Other menus leave the header where it is.
// `OnMenuHideFinished` takes the lift back.
void KestrolUIEventsListener::OnMenuShowStarted(IKestroMenuController& menu) {
    PropagateMenuEvent(&IMenuEventsListener::OnMenuShowStarted, menu);
    if (IsShop(&menu)) _uiSystem->Header().ChangeSortingOrder(menu.View().SortingOrder() + 1);
}

void KestrolUIEventsListener::OnMenuShowFinished(IKestroMenuController& menu) {
    PropagateMenuEvent(&IMenuEventsListener::OnMenuShowFinished, menu);
}

void KestrolUIEventsListener::OnMenuHideStarted(IKestroMenuController& menu) {
    PropagateMenuEvent(&IMenuEventsListener::OnMenuHideStarted, menu);
}

void KestrolUIEventsListener::OnMenuHideFinished(IKestroMenuController& menu) {
    // A copy of the stack, so that the advert test and the header test below judge the same menus,
    // even if showing an advert changes what is open.
    const std::vector<IKestroMenuController*> open = _uiSystem->MenusInStack();
    // An interstitial is tried when an ordinary menu closes, with no shop involved. Closing
    // settings over the main menu tries one; closing the main menu or a shop does not, nor does
    // closing an offer while a shop is open anywhere in the stack.
    if (!dynamic_cast<IMainMenuController*>(&menu) && !IsShop(&menu) && std::ranges::none_of(open, IsShop)) {
        _videoSystem->TryShowInterstitial("OnMenuClosed", nullptr);
    }
    // The stack is listed top first, so `front` is the menu now on top. The header keeps its
    // lifted order only if that is a shop. The test for an empty stack must come first, as `front`
    // on an empty vector is undefined.
    if (open.empty() || !IsShop(open.front())) _uiSystem->Header().ReserSortingOrder();
    PropagateMenuEvent(&IMenuEventsListener::OnMenuHideFinished, menu);
    // Comes last, once the header is settled and the listeners have heard that the menu is gone.
    _tutorialsSystem->TryStartAnyTutorial();
}

}  // namespace Norvane::Kestro
