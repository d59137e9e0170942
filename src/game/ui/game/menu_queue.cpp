/*
 * Popups wait in a deque and show one at a time in place of the main menu. AddToQueue appends and
 * calls TryShowPopup, which drops heads that cannot show and hides the main menu; when that tween
 * completes ShowHead runs, and FinishHead after it. These steps read the head in place, so it is
 * popped in the last one.
 */
#include "game/ui/game/menu_queue.h"

namespace Norvane::Kestro {

std::string MenuQueueService::MenuQueueElement::OfferId() const {
    // The pointer form of any_cast gives null for another type, so wrongly typed data also ends as
    // an empty id.
    const auto* offerId = data.empty() ? nullptr : std::any_cast<std::string>(&data.front());
    return offerId ? *offerId : "";
}

bool MenuQueueService::MenuQueueElement::CanShow() const {
    return !Offer() || (!OfferId().empty() && Offer()->CanShow(OfferId()));
}

void MenuQueueService::Dispose() {
    // The callback must go with the queue: ShowHead and FinishHead call front(), which is
    // undefined on an empty deque.
    std::exchange(_showInProgress, {}).OnComplete(nullptr);
    _queue.clear();
}

void MenuQueueService::AddToQueue(const std::string& id, UI::IMenuController* menuController,
                                  std::vector<Action> actions, std::vector<std::any> data) {
    if (std::ranges::find(_queue, id, &MenuQueueElement::id) != _queue.end()) return;
    _queue.push_back({id, menuController, std::move(actions), std::move(data)});
    TryShowPopup();
}

void MenuQueueService::TryShowPopup() {
    const IMainMenuController* mainMenu = _uiSystem->MainMenu();
    if (_showInProgress.IsActive() || !mainMenu || !mainMenu->View().IsVisible()) return;
    if (_uiSystem->MenusInStack().size() > 1 || !_availableService->CanShowMenuFromQueue()) return;

    while (!_queue.empty() && !_queue.front().CanShow()) {
        Log::Error("#UI# Dropped the queued offer \"{}\", which cannot be shown", _queue.front().OfferId());
        _queue.pop_front();
    }
    if (_queue.empty()) return;
    _uiSystem->HideHeader();
    _showInProgress = _uiSystem->HideMainMenu().OnComplete(Guarded(this, [this] { ShowHead(); }));
}

void MenuQueueService::ShowHead() {
    const MenuQueueElement& head = _queue.front();
    if (IOfferMenuController* offer = head.Offer()) offer->SetData(head.OfferId());
    _showInProgress = _uiSystem->ShowMenu(head.id).OnComplete(Guarded(this, [this] { FinishHead(); }));
}

void MenuQueueService::FinishHead() {
    // Moved out before the pop destroys them; when they run, the id is already free to be queued
    // again.
    const std::vector<Action> actions = std::move(_queue.front().actions);
    _queue.pop_front();
    for (const Action& action : actions) {
        if (action) action();
    }
}

}  // namespace Norvane::Kestro
