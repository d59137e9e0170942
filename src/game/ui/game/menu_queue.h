#pragma once

#include "game/contracts/ui_system.h"

namespace Norvane::Kestro {

class IMenuQueueAvailableService {
public:
    virtual ~IMenuQueueAvailableService() = default;
    virtual bool CanShowMenuFromQueue() const = 0;
};

/// A popup stays at the head of the queue, and so blocks its id, until it has finished showing.
class MenuQueueService : public IMenuQueueService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_uiSystem, _availableService); }

    void Initialize() override { Dispose(); }
    void Dispose() override;
    void AddToQueue(const std::string& id, UI::IMenuController* menuController, std::vector<Action> actions,
                    std::vector<std::any> data) override;
    void TryShowPopup() override;

private:
    struct MenuQueueElement {
        std::string OfferId() const;
        IOfferMenuController* Offer() const { return dynamic_cast<IOfferMenuController*>(menuController.Get()); }
        bool CanShow() const;

        std::string id;
        Ref<UI::IMenuController> menuController;
        std::vector<Action> actions;
        std::vector<std::any> data;
    };

    void ShowHead();
    void FinishHead();

    Ref<IKestroUISystem> _uiSystem;
    IMenuQueueAvailableService* _availableService{};
    std::deque<MenuQueueElement> _queue;
    /// The main menu's hide, and then the head's show.
    Tween _showInProgress;
};

}  // namespace Norvane::Kestro
