// The popup that sells the golden version of one tool.
#pragma once

#include "game/ui/game/display_services.h"
#include "game/ui/game/offers/offer_popup.h"
#include "game/ui/game/shop/store_front.h"
#include "platform/canvas/label.h"

namespace Norvane::Kestro {

// A declaration is enough here, since the header just holds a pointer to it; the source file
// includes the full type.
class IFarmingToolsSystem;

// The texts and the icon of one offer, plus the tool id that a click sends back.
class IGoldenToolOfferMenuModel : public UI::IMenuModel {
public:
    virtual std::string ToolId() const = 0;
    virtual std::string Title() const = 0;
    virtual std::shared_ptr<Sprite> ToolIcon() const = 0;
    virtual std::string Info() const = 0;
    virtual std::string Price() const = 0;
};

// Combines two sources: name, icon and description come from the tools service by tool id, the
// price from the store by record.
class GoldenToolOfferMenuModel : public IGoldenToolOfferMenuModel, public Injectable {
public:
    // The record must not be null, because Price dereferences it; the service checks that before
    // it creates a model.
    GoldenToolOfferMenuModel(std::string toolId, InAppRecord inApp)
        : _toolId(std::move(toolId)), _inApp(std::move(inApp)) {}
    void InjectDependencies(Injector& inject) override { inject(_toolsService, _store); }

    std::string ToolId() const override { return _toolId; }
    std::string Title() const override { return _toolsService->GetGoldenToolName(_toolId); }
    std::shared_ptr<Sprite> ToolIcon() const override { return _toolsService->GetGoldenToolIcon(_toolId); }
    std::string Info() const override { return _toolsService->GetGoldenToolInfo(_toolId); }
    // Asked of the store at each call, so a refresh shows the price the store gives at that
    // moment.
    std::string Price() const override { return _store->GetStorePrice(*_inApp); }

private:
    std::string _toolId;
    InAppRecord _inApp;
    IFarmingToolsService* _toolsService{};
    StoreFront* _store{};
};

/// Tools of one type share a store product. An unknown tool, or one without a product, is logged and has no model.
class IGoldenToolOfferMenuService {
public:
    virtual ~IGoldenToolOfferMenuService() = default;
    virtual std::shared_ptr<IGoldenToolOfferMenuModel> GetMenuModel(const std::string& toolId) = 0;
    virtual void PurchaseGoldenTool(const std::string& toolId) = 0;
};

// Both public calls go through FindGoldenInApp, so a model and the purchase that follows it use
// the same rule for the product.
class GoldenToolOfferMenuService : public IGoldenToolOfferMenuService, public Injectable {
public:
    // Part of the store's product ids, so a change here must be matched by the products there.
    static constexpr const char* GOLDEN_PREFIX = "golden_";

    void InjectDependencies(Injector& inject) override;
    std::shared_ptr<IGoldenToolOfferMenuModel> GetMenuModel(const std::string& toolId) override;
    void PurchaseGoldenTool(const std::string& toolId) override;

private:
    // Null when the tool or its product cannot be found; callers have to test the result.
    InAppRecord FindGoldenInApp(const std::string& toolId) const;

    Container* _container{};
    IFarmingToolsSystem* _toolsSystem{};
    StoreFront* _store{};
};

// Passes on the tool id and not the product id, which the service derives again.
class IGoldenToolOfferMenuViewEventsListener : public virtual IKestroMenuViewEventsListener {
public:
    virtual void OnPurchaseGoldenToolButtonClicked(const std::string& toolId) = 0;
};

class GoldenToolOfferMenuView
    : public OfferPopupView<IGoldenToolOfferMenuModel, IGoldenToolOfferMenuViewEventsListener> {
public:
    void Fields(FieldList& field) override;
    void Refresh() override;

protected:
    // The id comes from the model on show, so the click buys what the player sees.
    void OnPurchaseClicked() override { _listener->OnPurchaseGoldenToolButtonClicked(Require(_model).ToolId()); }

private:
    Ref<Image> _offerImage;
    Ref<Label> _titleLabel, _infoLabel, _priceLabel;
};

// Keeps the tool id from SetData until CreateModel needs it, and closes once a purchase succeeds.
// It also listens to farming tool events, but does not react to them.
class GoldenToolOfferMenuController
    : public OfferPopupController<GoldenToolOfferMenuView, IGoldenToolOfferMenuModel,
                                  IGoldenToolOfferMenuViewEventsListener, IGoldenToolOfferMenuService>,
      public IFarmingToolUIEventsListener {
public:
    void SetData(const std::string& toolId) { _toolId = toolId; }
    // Builds a whole model and discards it, which costs two lookups and writes to the log for an
    // unknown tool. It does not touch the id stored by SetData.
    bool CanShow(const std::string& toolId) const { return _menuService->GetMenuModel(toolId) != nullptr; }
    void OnPurchaseGoldenToolButtonClicked(const std::string& toolId) override {
        _menuService->PurchaseGoldenTool(toolId);
    }
    // The product id is ignored, so another in-app purchase that succeeds meanwhile closes the
    // popup as well.
    void OnPurchaseInAppSuccess(const std::string&) override { Close(); }

    // The listener interface requires these four; the popup closes on the purchase event instead.
    void OnFarmingToolLevelUp(const std::string&) override {}
    void OnFarmingToolGoldUnlocked(const std::string&) override {}
    void OnFarmingToolGoldTemporalStarted(const std::string&) override {}
    void OnFarmingToolGoldTemporalFinished(const std::string&) override {}

protected:
    // Uses the id from the last SetData, so that call has to come before the show.
    std::shared_ptr<IGoldenToolOfferMenuModel> CreateModel() override { return _menuService->GetMenuModel(_toolId); }

private:
    // Empty until SetData is called.
    std::string _toolId;
};

}  // namespace Norvane::Kestro
