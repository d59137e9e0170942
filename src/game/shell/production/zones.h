// The game's zones, which may own a conversion machine and name its bonuses.
#pragma once

#include "framework/core/zones/zone_behaviours.h"
#include "framework/core/zones/zone_services.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Zandor {
class IListenersSystem;
}

namespace Norvane::Kestro {

class IKestroZoneController;
class KestroGameStaticModel;

/// A conversion machine, as its zone knows it.
class IZoneConversor {
public:
    virtual ~IZoneConversor() = default;
    /// Its deposits must exist already.
    virtual void Initialize(IKestroZoneController& zone) = 0;
    virtual std::vector<std::string> GetEntryDeposits() const = 0;
    virtual std::vector<std::string> GetExitDeposits() const = 0;
    /// In order of priority.
    virtual const std::vector<std::string>& GetFormulas() const = 0;
    virtual std::vector<std::string> GetEntryDepositsForExitDeposit(std::string_view exitDepositId) const = 0;
    /// A conversion that begins within the time completes in full.
    virtual void SimulateOffline(int seconds) = 0;
    /// Unlocks its formulas, if the zone is built.
    virtual void SetFormulaStatistics() = 0;
};

/// A bonus id is empty when the zone has no such bonus.
class IKestroZoneStaticModel : public Zandor::IZoneStaticModel {
public:
    virtual const std::string& EntryCapacityBonus() const = 0;
    virtual const std::string& ExitCapacityBonus() const = 0;
    virtual const std::string& ProgressSpeedBonus() const = 0;
};

class IKestroZoneController : public virtual Zandor::IZoneController {
public:
    /// Null for a zone without a machine.
    virtual IZoneConversor* Conversor() const = 0;
};

/// The machine of any zone; null when it has none.
IZoneConversor* ConversorOf(const Zandor::IZoneController& zone);

struct KestroZoneControllerConfig : Zandor::ZoneControllerConfig {
    /// Null for a zone without a machine.
    Ref<IZoneConversor> conversor;
};

class KestroZoneController : public Zandor::ZoneController, public IKestroZoneController {
public:
    explicit KestroZoneController(const KestroZoneControllerConfig& config) : _conversor(config.conversor) {}

    /// Binds the machine, which is before the zone's saved state is applied.
    void Initialize(const Zandor::ZoneControllerConfig& config) override;
    IZoneConversor* Conversor() const override { return _conversor.Get(); }

private:
    Ref<IZoneConversor> _conversor;
};

/// Registers its object as a zone, with the machine of the same object.
class KestroZoneBehaviour : public Zandor::ZoneBehaviour {
    std::shared_ptr<Zandor::IZoneController> CreateZone(const Zandor::ZoneControllerConfig& zone) override;
};

class ZonesStaticModelsService : public Zandor::IZonesStaticModelsService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    /// An `IKestroZoneStaticModel`; null, with an error in the log, when there is no such row.
    std::shared_ptr<Zandor::IZoneStaticModel> GetZoneStaticModel(std::string_view id) override;

private:
    KestroGameStaticModel* _gameStaticModel{};
};

/// A level-up also unlocks the machine's formulas, and has the characters look at their deposits again.
class KestroZonesEventsEmitter : public Zandor::ZonesEventsEmitter {
public:
    void InjectDependencies(Injector& inject) override;
    void OnZoneLevelUp(Zandor::IZoneController& zone) override;

private:
    Zandor::IListenersSystem* _listenersSystem{};
};

using ZonesDomainInstaller = BindsNothing;  // the framework's; the game's zones are made by their behaviours
struct ZonesServicesInstaller {
    static void Install(Container& container);
};
using ZonesUseCasesInstaller = BindsNothing;
/// The framework's zones domain and use cases, then the game's layers.
struct ZonesModuleInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Kestro
