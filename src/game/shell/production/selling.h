// A selling stand takes carried units one by one, and piles their price up as money for the player to collect.
#pragma once

#include "game/shell/production/deposit_behaviours.h"
#include "platform/engine.h"

namespace Norvane::Engine {
class ParticleSystem;
}
namespace Norvane::Zandor {
class ICurrenciesSystem;
class IListenersSystem;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

inline constexpr std::string_view kMoneyProduct = "MONEY";

/// Hears of every sale, through the listeners system.
class IRecyclingEventsListener {
public:
    virtual ~IRecyclingEventsListener() = default;
    virtual void OnAmountAdded(std::string_view productId, int amount) = 0;
};

/// Hands over the topmost unit whose price still fits. It serves the last character that entered, so its sensor should
/// accept the player alone.
class RecyclingSensorEventsEmitter : public Component,
                                     public Zandor::ISensorEventsEmitter,
                                     public Zandor::IComponentInitializable {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void InitializeComponent() override;

    void OnTagEntered(Zandor::ISensorDetectable& detectable) override;
    void OnTagStayInside(Zandor::ISensorDetectable& detectable) override;

private:
    Ref<SceneObject> _entryDeposit, _exitDeposit;
    bool _mustCharacterBeIdle = true;
    Zandor::IProductsSystem* _productsSystem{};
    Zandor::IDepositsSystem* _depositsSystem{};
    DepositPointer _sellingDeposit, _moneyDeposit, _carriedStack;
};

/// Turns each unit that lands into whole money; fractions are not carried over.
class RecyclingDepositEventsEmitter : public Component, public Zandor::IDepositEventsEmitter {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    void OnAdd(Zandor::IDepositController& deposit, std::string_view productId, int amount) override;
    void OnSubstract(Zandor::IDepositController&, std::string_view, int) override {}
    void OnMaxAmountUpdated(Zandor::IDepositController&, int) override {}

private:
    Ref<KestroDepositBehaviour> _exitDeposit;
    Ref<Transform> _moneyOriginPoint;
    Zandor::IProductsSystem* _productsSystem{};
    Zandor::IListenersSystem* _listenersSystem{};
    Core::ISoundService* _soundService{};
};

/// Collects the whole pile at once.
class SensorListenerToKestroMoneyDeposit : public Component, public Zandor::ISensorEventsEmitter {
public:
    /// The effect for an amount in this range, both ends included. It must destroy itself.
    struct RangedParticle {
        void Fields(FieldList& field);

        int MinRange = 0, MaxRange = 0;
        Ref<ParticleSystem> Particle;
    };

    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void WhenLoaded() override;
    void OnTagStayInside(Zandor::ISensorDetectable& detectable) override;

private:
    const ParticleSystem& ParticleFor(int amount) const;

    Ref<KestroDepositBehaviour> _genericDepositBehaviour;
    std::vector<RangedParticle> _particles;
    Zandor::ICurrenciesSystem* _currenciesSystem{};
};

void RegisterSellingTypes(TypeRegistry& types);

}  // namespace Norvane::Kestro
