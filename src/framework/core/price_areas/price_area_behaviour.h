// Paying into a price area in the scene.
#pragma once

#include "framework/core/consequences/consequences.h"
#include "framework/core/price_areas/price_areas.h"
#include "framework/world/sensors/sensors.h"
#include "platform/engine.h"
#include "services/statistics/statistics.h"

namespace Norvane::Zandor {

class ICurrenciesSystem;
class IFlyingProductsSystem;
class IProductsSystem;

struct ProductAccelerationConfig {
    void Fields(FieldList& field);

    int TransferInitialAmount = 1;
    bool ShouldAccelerate = false;
    /// Added to the step at every transfer from the `TransferTimesToIncrease`th on.
    int TransferIncrease = 1;
    int TransferTimesToIncrease = 1;
};

struct OverrideProductAccelerationConfig {
    void Fields(FieldList& field);

    std::string Id;
    ProductAccelerationConfig Config;
};

/// How much of one product the next transfer of a stay pays.
class ProductAccelerationModel {
public:
    explicit ProductAccelerationModel(const ProductAccelerationConfig& config) : _config(config) { Reset(); }

    int GetProductTransferAmount() const { return _productTransferAmount; }
    void AddProductTransferTime();
    void Reset();

private:
    ProductAccelerationConfig _config;
    int _productTransferAmount = 0;
    int _productTransferTimes = 0;
};

/// Registers its object as a price area, shows it once its requirements are met, takes payments from whoever stands in
/// it, and on completion runs the consequences of its own object.
class PriceAreaBehaviour : public Component, public IComponentInitializable, public IPriceAreaEventsEmitter {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void InitializeComponent() override;

    /// Null until initialised.
    const std::shared_ptr<IPriceAreaController>& PriceArea() const { return _priceArea; }
    void RefreshVisibility();
    /// Starts the acceleration over.
    void OnCharacterEnter(ICharacterController& character);
    /// At most one transfer: of the first product owed that the character can pay.
    void OnCharacterInside(ICharacterController& character);
    void OnPriceAreaComplete() override;
    virtual void EnablePriceArea();
    void DisablePriceArea() { GetObject().SetActive(false); }

private:
    Routine RefreshVisibilityNextFrame();
    void TryToFulfillInOrder(ICharacterController& character);
    bool TryTransferCurrency(ICharacterController& character, const std::string& product, std::string_view currency);
    bool TryTransferProduct(ICharacterController& character, const std::string& product);
    void Pay(const std::string& product, double amount, Vec3 from);
    int GetProductAmountToTransfer(std::string_view product) const;

    ProductAccelerationConfig _defaultAccelerationConfig;
    std::vector<OverrideProductAccelerationConfig> _overrideProductAccelerationConfigs;
    Ref<SceneObject> _visualObject;
    Ref<RequirementsBehaviour> _requirementsBehaviour;  // its own object's, if any, when none is named

    IPriceAreaSystem* _priceAreaSystem{};
    ICurrenciesSystem* _currenciesSystem{};
    IFlyingProductsSystem* _flyingProductsSystem{};
    std::shared_ptr<IConsequenceRunner> _consequenceRunner;
    IProductsSystem* _productsSystem{};
    Core::IStatisticsSystem* _statisticsSystem{};
    Container* _container{};

    std::shared_ptr<IPriceAreaController> _priceArea;
    OrderedMap<std::string, ProductAccelerationModel> _productAccelerationModels;
};

/// Any character that the sensor accepts spends the player's money, so restrict the sensor to the player.
class SensorToZonePriceAreaAdapter : public Component, public ISensorEventsEmitter {
public:
    void Fields(FieldList& field) override;
    void WhenLoaded() override;
    void OnTagEntered(ISensorDetectable& detectable) override;
    void OnTagStayInside(ISensorDetectable& detectable) override;

private:
    Ref<PriceAreaBehaviour> _priceAreaBehaviour;  // the nearest above when none is named
    bool _mustCharacterBeIdle = false;
};

/// Shows the area when the last requirement of its object's group is met.
class RequirementsToPriceAreaBehaviour : public Component, public IAllRequirementsSatisfied {
public:
    void Fields(FieldList& field) override { field("_priceAreaBehaviour", _priceAreaBehaviour); }
    void WhenLoaded() override;
    void OnAllRequirementsSatisfied() override { _priceAreaBehaviour->RefreshVisibility(); }

private:
    Ref<PriceAreaBehaviour> _priceAreaBehaviour;  // the nearest above when none is named
};

}  // namespace Norvane::Zandor
