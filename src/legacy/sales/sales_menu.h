#pragma once

#include "kernel/messaging/message_bus.h"
#include "kernel/pools/pools.h"
#include "legacy/sales/sales.h"
#include "legacy/sample_menus.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/label.h"

namespace Norvane::Core {

/// Buys its sale once, and then shows how that went. Its object needs a `Button` that calls "OnClick".
class SaleButton : public Component {
public:
    /// After a success and after a failure alike.
    struct SaleCompletedEvent : IMessageBusEvent {};

    void Fields(FieldList& field) override;
    void Methods(MethodList& method) override;
    void InjectDependencies(Injector& inject) override { inject(_salesSystem, _messageBus); }

    const std::string& SaleId() const { return _saleId; }
    void AssociateWith(std::string saleId);
    void Clean();
    void OnClick();

private:
    void Conclude(const std::shared_ptr<Sprite>& sprite);
    Button& GetButton() const { return GetObject().RequireComponent<Button>(); }

    Ref<Image> _background;
    Ref<Label> _label;
    std::shared_ptr<Sprite> _normalSprite, _successSprite, _errorSprite;
    ISalesSystem* _salesSystem{};
    IMessageBus* _messageBus{};
    std::string _saleId;
};

/// A button for each sale of the warehouse.
class ExampleSalesMenu : public RisingSampleMenu {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    /// The buttons that stay keep their looks, and their sales get no second one.
    void RefreshSalesButtons(bool removePrevious);
    void OnSalePurchased(const SaleButton::SaleCompletedEvent&) { RefreshSalesButtons(false); }

protected:
    void InitializeInternal() override { _buttonsPool->Initialize(); }
    void SubscribeToEventsInternal() override;
    void UnSubscribeToEventsInternal() override { _purchases.Disconnect(); }
    void PreShow() override { RefreshSalesButtons(true); }

private:
    Ref<Transform> _buttonsContainer;
    Ref<ObjectPool> _buttonsPool;
    IWarehouse<ISale>* _salesWarehouse{};
    IMessageBus* _messageBus{};
    std::vector<Ref<SaleButton>> _buttons;
    Connection _purchases;
};

}  // namespace Norvane::Core
