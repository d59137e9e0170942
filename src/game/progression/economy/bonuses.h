#pragma once

// The game's bonuses: their prices, who hears of a change, and the three that belong to each conversion machine.

#include "framework/core/bonuses/bonus_services.h"
#include "framework/core/bonuses/bonuses_system.h"
#include "kernel/settings/project_wide_settings.h"
#include "platform/canvas/sprite.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Zandor {
class CurrenciesUseCases;
class IListenersSystem;
class IRequirementsSystem;
class IZonesSystem;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

class IKestrolUIEventsListener;
class IKestroZoneStaticModel;
class KestroGameStaticModel;
struct BonusGameStaticModel;

struct BonusConstants {
    /// While the bonus of this id is active, the player wears the exoskeleton.
    static constexpr std::string_view kExoskeleton = "MANAGER_PLAYER_SPEED";
};

class IKestroBonusStaticModel : public Zandor::IBonusStaticModel {
public:
    /// By the level being reached.
    virtual const std::vector<float>& LevelUpPrices() const = 0;
    virtual const std::vector<std::string>& LevelUpResources() const = 0;
};

class KestroBonusStaticModel : public IKestroBonusStaticModel {
public:
    explicit KestroBonusStaticModel(std::shared_ptr<const BonusGameStaticModel> record) : _record(std::move(record)) {}

    std::string ID() const override;
    std::string Type() const override;
    const std::vector<float>& Values() const override;
    const std::vector<float>& LevelUpPrices() const override;
    const std::vector<std::string>& LevelUpResources() const override;

private:
    std::shared_ptr<const BonusGameStaticModel> _record;
};

class IKestroBonusModel : public virtual Zandor::IBonusModel {
public:
    /// Null when the definition is of another kind.
    std::shared_ptr<IKestroBonusStaticModel> KestroStaticModel() const;
    float GetLevelUpPrice() const;
    std::string GetLevelUpResource() const;

private:
    /// The level whose row of prices applies.
    virtual int PricedLevel() const = 0;
};

class KestroBonusModel : public Zandor::BonusModel, public IKestroBonusModel {
public:
    using BonusModel::BonusModel;

private:
    int PricedLevel() const override { return GetLevel() + 1; }
};

class KestroTimedBonusModel : public Zandor::TimedBonusModel, public IKestroBonusModel {
public:
    using TimedBonusModel::TimedBonusModel;

private:
    int PricedLevel() const override { return GetLevel(); }
};

class BonusStaticModelsService : public Zandor::IBonusStaticModelsService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    std::shared_ptr<Zandor::IBonusStaticModel> GetStaticModel(std::string_view id) override;

private:
    KestroGameStaticModel* _staticModel{};
};

class KestroBonusModelsFactory : public Zandor::IBonusModelsFactory, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_container); }
    std::shared_ptr<Zandor::IBonusModel> CreateBonusModel(std::string id,
                                                          std::shared_ptr<Zandor::IBonusStaticModel> staticModel,
                                                          int levelAtCreation, float totalDuration) override;

private:
    Container* _container{};
};

/// Tells the subscribers of every bonus of the same type, the menus, the "BONUSES" channel and the scene's listeners.
class KestroBonusEventsEmitter : public Zandor::IBonusEventsEmitter, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    void OnBonusActivated(Zandor::IBonusController& bonus) override;
    void OnBonusDeactivated(Zandor::IBonusController& bonus) override;
    void OnBonusLevelUpdated(Zandor::IBonusController& bonus) override;
    void OnBonusDurationUpdated(Zandor::IBonusController& bonus) override;

private:
    using Event = void (Zandor::IBonusEventsEmitter::*)(Zandor::IBonusController&);

    template <class UIEvent>
    void FanOut(Zandor::IBonusController& bonus, Event event, UIEvent uiEvent);

    Zandor::IBonusesSystem* _bonusesSystem{};
    IKestrolUIEventsListener* _uiEventsListener{};
    Zandor::IRequirementsSystem* _requirementsSystem{};
    Zandor::IListenersSystem* _listenersSystem{};
};

class KesttroBonusesUseCases : public Injectable {
public:
    static constexpr std::string_view kBonusesItemType = "Bonuses";

    void InjectDependencies(Injector& inject) override;

    bool CanPurchaseLevelUp(std::string_view bonusId) const;
    /// The level comes once the price is spent: at once for money, with the server's answer for gems. Until then,
    /// buying the same bonus again does nothing.
    void PurchaseLevelUp(std::string_view bonusId);

private:
    Zandor::IBonusesSystem* _bonusesSystem{};
    Zandor::CurrenciesUseCases* _currenciesUseCases{};
    std::set<std::string> _awaitingSpend;
};

NAMED_ENUM(eConversorBonus, ENTRY_CAPACITY = 0, EXIT_CAPACITY = 1, PROGRESS_SPEED = 2);

struct ConversorBonusUtils {
    /// In any letter case; `ENTRY_CAPACITY` for a text that names none.
    static eConversorBonus ToConversorBonusType(std::string_view name);
    static std::string ToStaticId(eConversorBonus bonusType) { return EnumName(bonusType); }
};

class IConversorStatsEventsListener {
public:
    virtual ~IConversorStatsEventsListener() = default;
    virtual void OnBonusesUpdated() = 0;
};

class IConversorStats {
public:
    virtual ~IConversorStats() = default;
    virtual int EntryCapacityBonus() const = 0;
    virtual int ExitCapacityBonus() const = 0;
    virtual float ProgressSpeedBonus() const = 0;
    virtual void Initialize(IConversorStatsEventsListener& listener) = 0;
};

/// The bonuses of a machine or a storage, by the id of its zone.
class ConversorBonusesUseCases : public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    /// Empty when the zone has none of that kind.
    std::string GetZoneBonusId(std::string_view zoneId, eConversorBonus bonusType) const;
    float GetConversorBonusValue(std::string_view zoneId, eConversorBonus bonusType) const;
    /// Over every bonus whose type is the zone's bonus id: a capacity is their whole sum, and the speed is one less
    /// their product.
    float GetConversorTotalBonusValue(std::string_view zoneId, eConversorBonus bonusType) const;
    void LevelUpBonus(std::string_view zoneId, eConversorBonus bonusType);
    /// Makes sure that the zone's bonuses exist, and subscribes the emitter to them.
    void CreateInitialBonuses(std::string_view zoneId, Zandor::IBonusEventsEmitter& emitter);
    /// Throws `NullReferenceError` for an unknown zone.
    std::shared_ptr<IKestroZoneStaticModel> GetZoneStaticModel(std::string_view zoneId) const;
    /// Creates it at level 1 if need be; null for an empty id.
    std::shared_ptr<Zandor::IBonusController> InitializeBonus(std::string_view bonusStaticId);

private:
    Zandor::IZonesSystem* _zonesSystem{};
    Zandor::IBonusesSystem* _bonusesSystem{};
    Zandor::BonusesUseCases* _bonusesUseCases{};
    KesttroBonusesUseCases* _purchaseUseCases{};
};

struct BonusSettings {
    void Fields(FieldList& field);

    std::string id;
    std::shared_ptr<Sprite> icon;
};

class BonusesSettings : public Core::ProjectWideSettings<BonusesSettings> {
public:
    void Fields(FieldList& field) override { field("bonusSettings", bonusSettings); }

    /// Null, with a line in the log, when there is none.
    const BonusSettings* GetBonusSettings(std::string_view bonusId) const;

    std::vector<BonusSettings> bonusSettings;
};

class KestroBonusesShortcuts : public Zandor::BonusesShortcuts {
public:
    void Methods(MethodList& method) override;
    void InjectDependencies(Injector& inject) override;

    void PurchaseBonusLevelUp();

private:
    KesttroBonusesUseCases* _useCases{};
};

using BonusesDomainInstaller = BindsNothing;  // the framework's
/// In place of the framework's services.
struct BonusesServicesInstaller {
    static void Install(Container& container);
};
struct BonusesUseCasesInstaller {
    static void Install(Container& container);
};
/// The framework's bonuses domain and use cases, then the game's layers.
struct BonusesModuleInstaller {
    static void Install(Container& container);
};

void RegisterBonusesTypes(TypeRegistry& types);

}  // namespace Norvane::Kestro
