// A conversion machine turns what lies in its entry deposits into exit products, one formula at a time.
#pragma once

#include "framework/core/timed_jobs/timed_jobs.h"
#include "game/progression/economy/bonuses.h"
#include "game/shell/production/deposit_behaviours.h"
#include "game/shell/production/formulas.h"
#include "game/shell/production/zones.h"
#include "platform/engine.h"

namespace Norvane::Zandor {
class IAlertView;
}

namespace Norvane::Kestro {

class IConversorEventsEmitter {
public:
    virtual ~IConversorEventsEmitter() = default;
    virtual void OnInputsChanged() {}
    virtual void OnOutputsChanged() {}
    virtual void OnInputsFullStateChange(bool areInputsFull) {}
    virtual void OnOutputsFullStateChange(bool areOutputsFull) {}
};

/// Stands on its zone's object, after the zone. It starts only with an exit capacity above 0. A conversion under way
/// is not saved.
class ConversorBehaviour : public Component,
                           public Zandor::IComponentInitializable,
                           public Zandor::ITimedJobEventsListener,
                           public IZoneConversor,
                           public IConversorStatsEventsListener {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void InitializeComponent() override;
    void WhenDestroyed() override;

    void Initialize(IKestroZoneController& zone) override;
    std::vector<std::string> GetEntryDeposits() const override;
    std::vector<std::string> GetExitDeposits() const override;
    const std::vector<std::string>& GetFormulas() const override { return _formulas; }
    std::vector<std::string> GetEntryDepositsForExitDeposit(std::string_view exitDepositId) const override;
    void SimulateOffline(int seconds) override;
    void SetFormulaStatistics() override;

    void OnProductsAddedToDeposit(Zandor::IDepositController& deposit, int amount);
    void OnProductsSubstractedFromDeposit(Zandor::IDepositController& deposit, int amount);
    void OnJobStarted(Zandor::TimedJobController& job) override;
    void OnJobProgress(Zandor::TimedJobController&) override {}
    void OnJobFinished(Zandor::TimedJobController& job) override;
    /// A capacity that grows lets a machine that stopped full go on.
    void OnBonusesUpdated() override;

private:
    DepositList AdoptDeposits(const std::vector<Ref<SceneObject>>& objects) const;
    std::vector<std::string> FindFeedersOf(const IKestroDepositController& exit) const;
    /// From the zone's bonuses. Then tells again whether the deposits are full: one that was full at the old capacity
    /// may not be at the new.
    void RefreshCapacities();

    DepositPointer EntryDepositFor(std::string_view product) const;
    DepositPointer ExitDepositFor(const IFormulaStaticModel& formula) const;
    bool CanStartFormula(const IFormulaStaticModel& formula) const;
    FormulaPointer GetFormulaToProcess();
    /// Chooses a formula and its exit deposit, and consumes the entry products; false when none can start.
    bool BeginFormula();
    float ProcessDuration() const;
    void TryStartConversor();
    void StartConversion();
    void FinishConversion();
    void ReportInputs();
    void ReportOutputs();

    Ref<Animator> _animator;
    std::vector<Ref<SceneObject>> _entryDeposit, _exitDeposits;
    Ref<Transform> _timedJobPosition, _entryFinishPosition, _exitStartPosition;
    std::vector<std::string> _formulas;

    Zandor::ITimedJobsSystem* _timedJobsSystem{};
    IFormulasSystem* _formulasSystem{};
    Zandor::IDepositsSystem* _depositsSystem{};
    Zandor::IFlyingProductsSystem* _flyingProductsSystem{};
    Core::IStatisticsSystem* _statisticsSystem{};

    Ref<IKestroZoneController> _zone;
    Ref<IConversorEventsEmitter> _eventsEmitter;
    Ref<IConversorStats> _stats;
    DepositList _entries, _exits;
    OrderedMap<std::string, std::vector<std::string>> _entriesByExit;
    FormulaList _formulaModels;
    FormulaPointer _processingFormula;
    DepositPointer _selectedExit;
    std::shared_ptr<Zandor::TimedJobController> _timedJob;
    std::optional<bool> _inputsWereFull, _outputsWereFull;
    bool _initialized = false;
};

class ConversorStats : public ZoneBonusesObserver, public IConversorStats {
public:
    int EntryCapacityBonus() const override;
    int ExitCapacityBonus() const override;
    float ProgressSpeedBonus() const override;
    void Initialize(IConversorStatsEventsListener& listener) override;
    void OnBonusLevelUpdated(Zandor::IBonusController&) override;

private:
    Ref<IConversorStatsEventsListener> _listener;
};

/// The listener of each of a machine's deposits.
class ConversorDepositEventsEmitter : public KestroDepositEventsEmitter {
public:
    void Fields(FieldList& field) override { field("_conversor", _conversor); }
    void OnAdd(Zandor::IDepositController& deposit, std::string_view productId, int amount) override;
    void OnSubstract(Zandor::IDepositController& deposit, std::string_view productId, int amount) override;

private:
    Ref<ConversorBehaviour> _conversor;
};

/// Shows an alert while every exit deposit is full.
class ConversorEventsEmitter : public Component, public IConversorEventsEmitter {
public:
    void Fields(FieldList& field) override;
    void OnOutputsFullStateChange(bool areOutputsFull) override;

private:
    Ref<Zandor::IAlertView> _depositFullAlertView;
};

/// Operations for debug controls to call by name.
class ConversorsShortcuts : public Component {
public:
    void Fields(FieldList& field) override;
    void Methods(MethodList& method) override;
    void InjectDependencies(Injector& inject) override;

    void PurchaseBonusLevelUp();
    /// Of the zones that have an entry-capacity bonus.
    std::vector<std::string> GetZonesIds() const;

    std::string zoneId;
    eConversorBonus bonus{};

private:
    Zandor::IZonesSystem* _zonesSystem{};
    ConversorBonusesUseCases* _bonusesUseCases{};
};

void RegisterConversorsTypes(TypeRegistry& types);

}  // namespace Norvane::Kestro
