// The popup that confirms a purchase of money.
#pragma once

#include "game/ui/game/buy_button_by_id.h"
#include "game/ui/game/offers/offer_popup.h"
#include "game/ui/game/shop/cost_models.h"
#include "game/ui/game/shop/store_front.h"

namespace Norvane::Kestro {

// What the view needs to draw one purchase and to name it when the player confirms.
class IBuyMoneyConfirmationMenuModel : public UI::IMenuModel {
public:
    virtual std::string InGameId() const = 0;
    virtual std::shared_ptr<UI::IResourceModel> Profits() const = 0;
    // Feeds the purchase button, which shows the price.
    virtual std::shared_ptr<UI::IBuyButtonModel> Cost() const = 0;
};

// Reads straight from the store record it was built with, so profits and cost are built anew at
// each call.
class BuyMoneyConfirmationMenuModel : public IBuyMoneyConfirmationMenuModel, public Injectable {
public:
    // The record must not be null, since the getters dereference it unchecked; GetMenuModel
    // creates a model just for a record it found.
    explicit BuyMoneyConfirmationMenuModel(InGameRecord record) : _record(std::move(record)) {}
    void InjectDependencies(Injector& inject) override { inject(_container); }

    std::string InGameId() const override { return _record->id; }
    /// Always in money.
    std::shared_ptr<UI::IResourceModel> Profits() const override;
    std::shared_ptr<UI::IBuyButtonModel> Cost() const override {
        // Needs the container, so it can be called only after injection.
        return BuyButtonModel::Of(*_container, _record->resource, _record->amount);
    }

private:
    InGameRecord _record;
    Container* _container{};
};

class IBuyMoneyConfirmationMenuService {
public:
    virtual ~IBuyMoneyConfirmationMenuService() = default;
    /// Null, with a line in the log, for an unknown id.
    virtual std::shared_ptr<IBuyMoneyConfirmationMenuModel> GetMenuModel(const std::string& inGameId) = 0;
    // Starts the purchase by id; the popup learns of success through the controller's
    // OnPurchaseInGameSuccess.
    virtual void BuyInGame(const std::string& inGameId) = 0;
};

// Stateless apart from its injected pointers: both calls look the id up in the store front.
class BuyMoneyConfirmationMenuService : public IBuyMoneyConfirmationMenuService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_container, _store); }
    std::shared_ptr<IBuyMoneyConfirmationMenuModel> GetMenuModel(const std::string& inGameId) override;
    void BuyInGame(const std::string& inGameId) override { _store->PurchaseInGame(inGameId); }

private:
    Container* _container{};
    StoreFront* _store{};
};

class IBuyMoneyConfirmationMenuViewEventsListener : public virtual IKestroMenuViewEventsListener {
public:
    // Raised for a click on the purchase button, with the id taken from the model on show.
    virtual void OnBuyIngameButtonClicked(const std::string& inGameId) = 0;
    // Carries the cost the player could not meet.
    virtual void OnBuyIngameWithoutResourcesButtonClicked(const UI::IResourceModel& cost) = 0;
};

/// Its button shakes when the player cannot pay.
class BuyMoneyConfirmationMenuView : public OfferPopupView<IBuyMoneyConfirmationMenuModel,
                                                           IBuyMoneyConfirmationMenuViewEventsListener, BuyButtonById> {
public:
    void Fields(FieldList& field) override;
    // Redraws the profits alone; the button got its data in SetModelInternal.
    void Refresh() override { _profitsWidget->Refresh(); }

protected:
    // Require guards against a click that arrives while no model is set.
    void OnPurchaseClicked() override { _listener->OnBuyIngameButtonClicked(Require(_model).InGameId()); }
    void SetModelInternal(const std::shared_ptr<IBuyMoneyConfirmationMenuModel>& model) override;
    void InitializeInternal() override;
    void DisposeInternal() override;

private:
    void OnClickedWithoutResources();

    Ref<UI::ResourceWidget> _profitsWidget;
};

// SetData stores the id, CreateModel turns it into a model, and a confirmed click goes back
// through the service with the id from that model. SetData therefore has to come before the model
// is created.
class BuyMoneyConfirmationMenuController
    : public OfferPopupController<BuyMoneyConfirmationMenuView, IBuyMoneyConfirmationMenuModel,
                                  IBuyMoneyConfirmationMenuViewEventsListener, IBuyMoneyConfirmationMenuService> {
public:
    void SetData(const std::string& inGameId) { _inGameId = inGameId; }
    void OnBuyIngameButtonClicked(const std::string& inGameId) override { _menuService->BuyInGame(inGameId); }
    // Nothing to add here: the view has already shaken the button.
    void OnBuyIngameWithoutResourcesButtonClicked(const UI::IResourceModel&) override {}
    // The id is not compared, so success of another in-game purchase reported here closes the
    // popup too.
    void OnPurchaseInGameSuccess(const std::string&) override { Close(); }

protected:
    std::shared_ptr<IBuyMoneyConfirmationMenuModel> CreateModel() override {
        // An id the store does not know gives null, which the view shows as a popup without a
        // purchase button.
        return _menuService->GetMenuModel(_inGameId);
    }

private:
    // Kept between shows; empty until the first SetData.
    std::string _inGameId;
};

}  // namespace Norvane::Kestro
