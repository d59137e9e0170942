// The sales that the server offers the player, and the funnel that they are reported under.
#pragma once

#include "platform/engine.h"
#include "rules/records/reward_records.h"
#include "server_client/entities/data_warehouse.h"
#include "server_client/model/static_records.h"

namespace Norvane::Core {

class CallPurchaseSale;
class IGameStaticModel;
class UserModel;

/// A store pack that is on offer for a limited time.
class ISale : public IModel {
public:
    virtual std::shared_ptr<SaleDynamicModel> Data() const = 0;
    virtual std::string InAppId() const = 0;
    /// Null until the warehouse has resolved it.
    virtual std::shared_ptr<InAppStaticModel> InApp() const = 0;
    virtual void SetInApp(std::shared_ptr<InAppStaticModel> inApp) = 0;
    virtual int StartTime() const = 0;
    virtual int EndTime() const = 0;
    virtual float Price() const = 0;
    virtual void AssociateWith(std::shared_ptr<SaleDynamicModel> record) = 0;
    virtual bool IsWarehouseFilled(std::string_view resource) const = 0;
};

class Sale : public ISale {
public:
    std::string Id() const override { return Require(_data).id; }
    void SetId(std::string id) override { Require(_data).id = std::move(id); }
    std::shared_ptr<SaleDynamicModel> Data() const override { return _data; }
    std::string InAppId() const override { return Require(_data).in_app; }
    std::shared_ptr<InAppStaticModel> InApp() const override { return _inApp; }
    void SetInApp(std::shared_ptr<InAppStaticModel> inApp) override { _inApp = std::move(inApp); }
    int StartTime() const override { return Require(_data).start_time; }
    int EndTime() const override { return Require(_data).end_time; }
    float Price() const override { return static_cast<float>(Require(_inApp).pseudoprice); }
    void AssociateWith(std::shared_ptr<SaleDynamicModel> record) override { _data = std::move(record); }
    bool IsWarehouseFilled(std::string_view name) const override { return Require(_inApp).IsWarehouseFilled(name); }

private:
    std::shared_ptr<SaleDynamicModel> _data;
    std::shared_ptr<InAppStaticModel> _inApp;
};

class IncrementalSale : public IIncrementalSale {
public:
    std::string Id() const override { return Require(_data).id; }
    void SetId(std::string id) override { Require(_data).id = std::move(id); }
    std::shared_ptr<IncrementalSaleDynamicModel> Data() const override { return _data; }
    std::string Prize() const override { return Require(_data).prize; }
    std::string Type() const override { return Require(_data).type; }
    int Amount() const override { return Require(_data).amount; }
    int Limit() const override { return Require(_data).limit; }
    std::string Resource() const override { return Require(_data).resource; }
    int BasePrice() const override { return Require(_data).base_price; }
    int Multiplier() const override { return Require(_data).by_purchase_multiplier; }
    int TimesPurchased() const override { return Require(_data).times_purchased; }
    int EndTime() const override { return Require(_data).end_time; }
    void AssociateWith(std::shared_ptr<IncrementalSaleDynamicModel> record) override { _data = std::move(record); }

private:
    std::shared_ptr<IncrementalSaleDynamicModel> _data;
};

using SaleFactory = EntityFactory<Sale>;
using IncrementalSaleFactory = EntityFactory<IncrementalSale>;

/// A sale is pending while the static data lacks its store pack.
class SalesWarehouse : public DataWarehouse<ISale> {
public:
    void InjectDependencies(Injector& inject) override;
    using DataWarehouse::ResolveReferences;
    bool ResolveReferences(const std::shared_ptr<ISale>& model) override;

private:
    IGameStaticModel* _staticModel{};
};

class IncrementalSalesWarehouse : public DataWarehouse<IIncrementalSale> {};

/// Any callback may be empty.
class ISalesSystem {
public:
    virtual ~ISalesSystem() = default;
    virtual void Initialize() = 0;
    /// Calls exactly one of the two, unless the store is busy with another purchase.
    virtual void Purchase(const std::string& id, std::function<void(CallPurchaseSale&)> onSuccess,
                          Action onFailure) = 0;
    /// Asks the server for the current sales.
    virtual void Refresh(Action onSuccess, Action onFailure) = 0;
    /// Rebuilds the sales warehouse from the player's state.
    virtual void RefreshWarehouses() = 0;
};

struct FunnelSettings {
    void Fields(FieldList& field) { field("funnelNames", funnelNames); }

    std::vector<std::string> funnelNames;
};

class IFunnelSystem {
public:
    virtual ~IFunnelSystem() = default;
    virtual bool HasFunnel() const = 0;
    /// Empty without a funnel.
    virtual std::string FunnelId() const = 0;
};

class FunnelSystem : public IFunnelSystem, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    bool HasFunnel() const override;
    std::string FunnelId() const override;

private:
    FunnelSettings* _settings{};
    UserModel* _user{};
};

/// An installer stored as an asset; a scene runs it through `AssetInstallers`.
class FunnelSystemInstaller : public Asset, public IInstaller {
public:
    void Fields(FieldList& field) override { field("settings", _settings); }
    void InstallBindings(Container& container) override;

private:
    FunnelSettings _settings;
};

}  // namespace Norvane::Core
