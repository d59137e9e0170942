// A deposit in a city: its trade with the characters who stay at it, its layout, its capacity and its popups.
#pragma once

#include "framework/core/bonuses/bonus.h"
#include "framework/world/characters/character_behaviours.h"
#include "game/shell/production/deposits.h"
#include "game/shell/production/stack_words.h"
#include "platform/engine.h"

namespace Norvane::Engine {
class Camera;
class CanvasGroup;
class Label;
class RectTransform;
}  // namespace Norvane::Engine
namespace Norvane::Core {
class ISoundService;
}
namespace Norvane::Zandor {
class CharacterTransactionsUseCases;
class ICharactersSystem;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

class ConversorBonusesUseCases;
class IScreenLayout;
class IDepositInputWidget;
class IDepositProductsWidget;
class KestroZoneBehaviour;

class IDepositStatsEventsListener {
public:
    virtual ~IDepositStatsEventsListener() = default;
    virtual void OnBonusesUpdated() = 0;
};

class IDepositStats {
public:
    virtual ~IDepositStats() = default;
    virtual int CapacityBonus() const = 0;
    virtual void Initialize(IDepositStatsEventsListener& listener) = 0;
};

/// Both trades go through the allowed products from the last, and stop at the first that is lacking.
class KestroDepositBehaviour : public Component,
                               public Zandor::IComponentInitializable,
                               public IDepositStatsEventsListener {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    /// The initial amounts count only for a deposit that has never been saved.
    void InitializeComponent() override;
    void Dispose() { Require(_deposit).Dispose(); }

    /// Null until initialised.
    const DepositPointer& Deposit() const { return _deposit; }
    void RefreshCapacity();
    void RefreshDepositProductsWidget();
    void OnBonusesUpdated() override { RefreshCapacity(); }

    /// Flies the amount in as one product, if at least one unit fits. What no longer fits on arrival is lost.
    void AddProduct(std::string_view product, int amount, Vec3 from);
    void AddOneProduct(std::string_view product, Vec3 from) { AddProduct(product, 1, from); }
    /// As `AddProduct`, for what has been paid for: all of it lands, even past the capacity.
    void AddProceeds(std::string_view product, int amount, Vec3 from);
    void ProductArrived(std::string_view product, int amount);

    void OnCharacterAddToDeposit(Zandor::ICharacterController& character);
    void OnCharacterSubstractsFromDeposit(Zandor::ICharacterController& character);

private:
    void FlyIn(std::string_view product, int amount, Vec3 from, Action onArrived);
    bool IsCurrency(std::string_view product) const;

    std::string _depositType{KestroDepositController::kMode};
    std::vector<std::string> _allowedProducts;  // empty for all
    std::vector<Zandor::TransactionProduct> _initialAmounts;
    bool _hasMaxAmount = false;
    int _maxAmount = 0;
    std::vector<std::string> _tagsAcceptedForAdd, _tagsAcceptedForSubstract;

    Zandor::IDepositsSystem* _depositsSystem{};
    Zandor::IFlyingProductsSystem* _flyingProductsSystem{};
    Zandor::IProductsSystem* _productsSystem{};
    Zandor::CharacterTransactionsUseCases* _characterTransactions{};
    DepositPointer _deposit;
    Ref<IDepositProductsWidget> _productsWidget;
    Ref<IDepositStats> _stats;
};

/// Refreshes the products widget below it, if there is one, at every change of its deposit.
class KestroDepositEventsEmitter : public Component, public Zandor::IDepositEventsEmitter {
public:
    void OnAdd(Zandor::IDepositController&, std::string_view, int) override { RefreshWidget(); }
    void OnSubstract(Zandor::IDepositController&, std::string_view, int) override { RefreshWidget(); }
    void OnMaxAmountUpdated(Zandor::IDepositController&, int) override { RefreshWidget(); }

protected:
    void RefreshWidget();

private:
    Ref<KestroDepositBehaviour> _behaviour;
};

/// Base of the components that follow the levels of a zone's three bonuses. The zone must be initialised first.
class ZoneBonusesObserver : public Component, public Zandor::IBonusEventsEmitter {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    void OnBonusActivated(Zandor::IBonusController&) override {}
    void OnBonusDeactivated(Zandor::IBonusController&) override {}
    void OnBonusDurationUpdated(Zandor::IBonusController&) override {}

protected:
    /// Creates the bonuses that do not exist yet.
    void ObserveBonuses();
    const std::string& ZoneId() const;

    ConversorBonusesUseCases* _bonusesUseCases{};

private:
    Ref<KestroZoneBehaviour> _zoneBehaviour;
};

/// Gives a storage its zone's entry capacity.
class DepositStats : public ZoneBonusesObserver, public IDepositStats {
public:
    int CapacityBonus() const override;
    void Initialize(IDepositStatsEventsListener& listener) override;
    void OnBonusLevelUpdated(Zandor::IBonusController&) override;

private:
    Ref<IDepositStatsEventsListener> _listener;
};

struct DataGrid {
    void Fields(FieldList& field);

    /// Units in a row, and rows in a layer.
    Vec2 gridSize{1};
    Vec3 space{0};
    Vec3 offset{0};
};

/// Lays a stack out on the first of its grids whose limit is above the capacity, or else on the next.
class DynamicDepositVisualDataGridStack : public Component, public IDynamicDepositsVisualDataProvider {
public:
    void Fields(FieldList& field) override;
    void Methods(MethodList& method) override;
    void WhenLoaded() override;

    void SetCapacity(int capacity) override { _capacity = capacity; }
    bool IsActive() const override { return GetObject().IsActiveInHierarchy(); }
    Transform& GetDepositTransform() const override { return GetTransform(); }
    Vec3 GetSlotLocalPosition(int slot) const override;
    Quat GetSlotLocalRotation(int) const override { return GetTransform().LocalRotation(); }
    /// Outlines the first two layers, for this frame.
    void DrawGizmos() const;

private:
    DataGrid CurrentGrid() const;

    std::vector<DataGrid> _dataGrids;
    std::vector<int> _limits;
    int _capacity = 0;
};

/// A character whose tag is accepted for both directions only adds.
class SensorListenerToKestroGenericDeposit : public Component, public Zandor::ISensorEventsEmitter {
public:
    void Fields(FieldList& field) override;
    void OnTagStayInside(Zandor::ISensorDetectable& detectable) override;

private:
    Ref<KestroDepositBehaviour> _genericDepositBehaviour;
    bool _mustCharacterBeIdle = true;
};

/// Unfolds the widgets' product lists while someone is inside.
class SensorToDepositProductsVisibilityAdapter : public Component, public Zandor::ISensorEventsEmitter {
public:
    void Fields(FieldList& field) override;
    void OnTagEntered(Zandor::ISensorDetectable& detectable) override;
    void OnTagExited(Zandor::ISensorDetectable& detectable) override;

private:
    std::vector<Ref<IDepositInputWidget>> _depositInputWidgets;
};

class CopyTransform : public Component {
public:
    void Fields(FieldList& field) override { field("_transformToCopy", _transformToCopy); }

private:
    void Update() override;

    Ref<Transform> _transformToCopy;
};

/// Shows "+N" and "max" over a carried stack. Adds that follow each other quickly are summed.
class KestroCharacterDepositEventsListener : public Zandor::CharacterDepositEventsListener,
                                             public Zandor::IComponentInitializable {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void InitializeComponent() override;

private:
    void OnAddInternal(Zandor::IDepositController& deposit, std::string_view productId, int amount) override;
    void OnSubstractInternal(Zandor::IDepositController& deposit, std::string_view productId, int amount) override;
    void OnMaxAmountUpdatedInternal(Zandor::IDepositController& deposit, int capacity) override;
    Vec3 NextSlot(const Zandor::IDepositController& deposit) const;
    void ShowMax(Vec3 position);
    void HideMax();
    void ShowAmount(Vec3 position, int amount);
    void Update() override;

    Ref<Animator> _maxAnimator, _amountAnimator;
    Ref<Label> _amountLabel;
    float _timeAmountAccumulated = 0.4f;
    bool _playHaptics = false;

    Core::ISoundService* _soundService{};
    Ref<Zandor::IDepositsVisualDataProvider> _visualDataProvider;
    int _accumulatedAmount = 0;
    std::optional<float> _accumulationTimer;
    bool _wasMax = false;
};

}  // namespace Norvane::Kestro
