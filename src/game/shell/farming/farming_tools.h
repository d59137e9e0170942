// Tools are kept by id ("PLAYER_AXE") and work the spots of their type ("AXE"). They are created when a character
// first asks for them, and outlast the cities.
#pragma once

#include "framework/core/save/persistence.h"
#include "framework/core/shared/shared.h"
#include "kernel/settings/project_wide_settings.h"
#include "platform/engine.h"

namespace Norvane::Engine {
class Sprite;
}
namespace Norvane::Core {
class IStatisticsSystem;
}
namespace Norvane::Zandor {
class CurrenciesUseCases;
class IFarmingSpotsSystem;
class IVipsSystem;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

class KestroGameStaticModel;
struct FarmingToolGameStaticModel;

struct FarmingToolConstants {
    static constexpr std::string_view kPlayerAxe = "PLAYER_AXE";
    static constexpr std::string_view kPlayerSickle = "PLAYER_SICKLE";
    static constexpr std::string_view kPlayerPickaxe = "PLAYER_PICKAXE";
    static constexpr std::string_view kPlayerShovel = "PLAYER_SHOVEL";
    static constexpr std::string_view kPlayerBucket = "PLAYER_BUCKET";
    static constexpr std::string_view kPlayerKnife = "PLAYER_KNIFE";
};

class IFarmingToolStaticModel {
public:
    virtual ~IFarmingToolStaticModel() = default;
    virtual const std::string& Id() const = 0;
    virtual int InitialLevel() const = 0;
    virtual const std::string& ToolType() const = 0;
    virtual const std::vector<double>& CostByLevel() const = 0;
    virtual const std::vector<std::string>& CurrencyCostByLevel() const = 0;
    virtual int MaxLevel() const = 0;
    virtual const std::vector<float>& SpeedByLevel() const = 0;
    virtual const std::vector<float>& PowerByLevel() const = 0;
    virtual const std::vector<float>& SellMultiplierByLevel() const = 0;
    virtual const std::vector<float>& ExtraProbabilityByLevel() const = 0;
    virtual const std::vector<float>& CriticalProbabilityByLevel() const = 0;
    /// Statistics that must all be 1 before the tool can be bought.
    virtual const std::vector<std::string>& Requirements() const = 0;
    virtual bool CanBeGolden() const = 0;
};

/// Every value is 0 at level 0, and the table's last beyond its end.
class IFarmingToolModel {
public:
    virtual ~IFarmingToolModel() = default;
    virtual const IFarmingToolStaticModel& StaticModel() const = 0;
    /// 0 until it is bought.
    virtual int Level() const = 0;
    /// For good.
    virtual bool IsGolden() const = 0;
    /// The seconds of temporary gold that are left; it runs while above 0.
    virtual float GoldenDuration() const = 0;
    virtual float LastGoldenTotalDuration() const = 0;

    const std::string& Id() const { return StaticModel().Id(); }
    float GetSpeed(int level) const;
    float GetPower(int level) const;
    float GetSellMultiplier(int level) const;
    float GetExtraProbability(int level) const;
    float GetCriticalProbability(int level) const;
    float GetCurrentSpeed() const { return GetSpeed(Level()); }
    float GetCurrentPower() const { return GetPower(Level()); }
    /// Only shown: sales do not apply it.
    float GetCurrentSellMultiplier() const { return GetSellMultiplier(Level()); }
    float GetCurrentExtraProbability() const { return GetExtraProbability(Level()); }
    float GetCurrentCriticalProbability() const { return GetCriticalProbability(Level()); }
    double GetLevelUpCost() const;
    std::string GetLevelUpCurrencyCost() const;
};

struct FarmingToolModel : IFarmingToolModel {
    const IFarmingToolStaticModel& StaticModel() const override { return Require(staticModel); }
    int Level() const override { return level; }
    bool IsGolden() const override { return isGolden; }
    float GoldenDuration() const override { return goldenDuration; }
    float LastGoldenTotalDuration() const override { return lastGoldenTotalDuration; }

    std::shared_ptr<IFarmingToolStaticModel> staticModel;
    int level = 0;
    bool isGolden = false;
    float goldenDuration = 0;
    float lastGoldenTotalDuration = 0;
};

struct FarmingToolPersistentData {
    void Fields(FieldList& field);

    std::string id;
    int level = 0;
    bool hasGolden = false;
    float goldenDuration = 0;
    /// Never filled, and never read.
    float lastGoldenDuration = 0;
};

struct FarmingToolsSystemPersistentData : Zandor::SystemPersistentData {
    void Fields(FieldList& field) override;

    OrderedMap<std::string, FarmingToolPersistentData> entities;
};

/// For scene components, through the listeners system. The golden events carry the type, the level event the id.
class IFarmingToolEventsListener {
public:
    virtual ~IFarmingToolEventsListener() = default;
    virtual void OnFarmingToolGoldTemporalFinished(std::string_view toolType) = 0;
    virtual void OnFarmingToolGoldTemporalStarted(std::string_view toolType) = 0;
    virtual void OnFarmingToolGoldUnlocked(std::string_view toolType) = 0;
    virtual void OnFarmingToolLevelUp(std::string_view toolId) = 0;
};

/// The one receiver that a tool itself tells.
class IFarmingToolEventsEmitter : public IFarmingToolEventsListener {};

struct FarmingToolControllerConfig : Zandor::ControllerConfig {};

class IFarmingToolController {
public:
    virtual ~IFarmingToolController() = default;
    virtual const IFarmingToolModel& Model() const = 0;
    /// For good, or for now.
    virtual bool IsGolden() const = 0;
    virtual void Initialize(const FarmingToolControllerConfig& config) {}
    virtual void Dispose() {}
    virtual void Tick(float deltaTime) = 0;
    virtual void LevelUp() = 0;
    virtual bool CanLevelUp() const = 0;
    /// Replaces a running time. This and `UnlockGold` do nothing to a tool that cannot be golden.
    virtual void SetGoldenTemporary(int seconds) = 0;
    virtual void UnlockGold() = 0;
    virtual FarmingToolPersistentData GeneratePersistentData() const = 0;
};

class FarmingToolController : public IFarmingToolController, public Injectable {
public:
    explicit FarmingToolController(std::shared_ptr<IFarmingToolStaticModel> staticModel);
    void InjectDependencies(Injector& inject) override { inject(_eventsEmitter); }

    const IFarmingToolModel& Model() const override { return _model; }
    bool IsGolden() const override { return _model.isGolden || _model.goldenDuration > 0; }
    void Tick(float deltaTime) override;
    void LevelUp() override;
    bool CanLevelUp() const override { return _model.level < _model.StaticModel().MaxLevel(); }
    void SetGoldenTemporary(int seconds) override;
    void UnlockGold() override;
    FarmingToolPersistentData GeneratePersistentData() const override;
    void Load(const FarmingToolPersistentData& data);

private:
    IFarmingToolEventsEmitter* _eventsEmitter{};
    FarmingToolModel _model;
};

class IFarmingToolRepository {
public:
    virtual ~IFarmingToolRepository() = default;
    /// Null, with an error in the log, when there is no such row.
    virtual std::shared_ptr<IFarmingToolStaticModel> CreateStaticModel(std::string_view id) = 0;
};

class IFarmingToolsSystem {
public:
    using Tool = std::shared_ptr<IFarmingToolController>;

    virtual ~IFarmingToolsSystem() = default;
    virtual std::vector<Tool> Tools() const = 0;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual void Tick(float deltaTime) = 0;
    virtual Tool Find(std::string_view id) const = 0;
    /// In its saved state. Null, with an error in the log, when it exists already or has no definition.
    virtual Tool Create(std::string_view templateId, const FarmingToolControllerConfig& config) = 0;
    virtual void SimulateOffline(int timeAway) = 0;
};

class IFarmingToolPersistenceService : public Zandor::ISystemPersistenceService {};

class FarmingToolsSystem : public IFarmingToolsSystem, public IFarmingToolPersistenceService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_repository, _container); }

    std::vector<Tool> Tools() const override { return _tools.Values(); }
    void Initialize() override {}
    void Dispose() override {}
    void Tick(float deltaTime) override;
    Tool Find(std::string_view id) const override { return _tools.Get(id); }
    Tool Create(std::string_view templateId, const FarmingToolControllerConfig& config) override;
    void SimulateOffline(int timeAway) override { Tick(static_cast<float>(std::max(timeAway, 0))); }

    std::string PersistenceID() const override { return "FarmingTools"; }
    std::shared_ptr<Zandor::SystemPersistentData> GenerateDefaultPersistentData() override;
    /// Also keeps the loaded entries of tools that no character has asked for yet.
    std::shared_ptr<Zandor::SystemPersistentData> GeneratePersistentData() override;
    void LoadPersistentData(std::shared_ptr<Zandor::SystemPersistentData> data,
                            Zandor::PersistenceCallback onLoadFinished) override;
    /// No tool level below zero. The golden time is not checked: it runs below zero as it ends.
    bool IsLoadable(const Zandor::SystemPersistentData& data) const override;

private:
    IFarmingToolRepository* _repository{};
    Container* _container{};
    OrderedMap<std::string, Tool> _tools;
    std::shared_ptr<FarmingToolsSystemPersistentData> _lastLoadedData;
};

class FarmingToolsPurchaseUseCases : public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    /// Also sends away a VIP that is offering this tool's temporary gold.
    void UnlockGoldTool(std::string_view toolId);
    bool CanPurchaseLevelUp(std::string_view toolId) const;
    /// Levels up once the price is paid. Ignored while the server has yet to answer for the same tool.
    void PurchaseLevelUp(std::string_view toolId);

private:
    Zandor::IVipsSystem* _vipsSystem{};
    IFarmingToolsSystem* _farmingToolsSystem{};
    Zandor::CurrenciesUseCases* _currenciesUseCases{};
    std::set<std::string> _awaitingPayment;
};

/// A tool id that does not exist throws `NullReferenceError`.
class FarmingToolsQueriesUseCases : public Injectable {
public:
    using Ids = std::vector<std::string>;

    void InjectDependencies(Injector& inject) override;

    /// The product of every kind of spot that these tools work, duplicates included.
    Ids GetProductsAllowedByType(std::string_view toolType) const;
    Ids GetProductsAllowedByType(const Ids& toolsType) const;
    Ids GetProductsAllowed(std::string_view toolId) const;
    Ids GetProductsAllowed(const Ids& toolIds) const { return GetProductsAllowedByType(GetToolTypes(toolIds)); }
    Ids GetToolTypes(const Ids& toolIds) const;
    /// Always true of a tool that has been bought.
    bool AllRequirementFulfilled(std::string_view toolId) const;

private:
    Zandor::IFarmingSpotsSystem* _farmingSpotsSystem{};
    IFarmingToolsSystem* _farmingToolsSystem{};
    Core::IStatisticsSystem* _statisticsSystem{};
};

struct ToolSettings {
    void Fields(FieldList& field);

    std::string id;
    std::shared_ptr<Sprite> icon, goldIcon;
};

class FarmingToolSettings : public Core::ProjectWideSettings<FarmingToolSettings> {
public:
    void Fields(FieldList& field) override { field("toolsSettings", toolsSettings); }
    void SetupFirstTime() override { toolsSettings.clear(); }

    /// Null, with an error in the log, when there is none.
    const ToolSettings* GetToolSettings(std::string_view toolId) const;

    std::vector<ToolSettings> toolsSettings;
};

/// Operations for buttons to call by name.
class FarmingToolsShortcuts : public Component {
public:
    void Fields(FieldList& field) override { field("_toolId", _toolId); }
    void Methods(MethodList& method) override;
    void InjectDependencies(Injector& inject) override;

    void UnlockGoldTool() { Require(_farmingToolsSystem->Find(_toolId)).UnlockGold(); }
    void LevelUpTool() { Require(_farmingToolsSystem->Find(_toolId)).LevelUp(); }
    void PurchaseLevelUpTool() { _purchaseUseCases->PurchaseLevelUp(_toolId); }
    std::vector<std::string> GetAllTools() const;

private:
    std::string _toolId;
    IFarmingToolsSystem* _farmingToolsSystem{};
    FarmingToolsPurchaseUseCases* _purchaseUseCases{};
    KestroGameStaticModel* _gameStaticModel{};
};

struct FarmingToolsDomainInstaller {
    static void Install(Container& container);
};
struct FarmingToolsServicesInstaller {
    static void Install(Container& container);
};
struct FarmingToolsUseCasesInstaller {
    static void Install(Container& container);
};
struct FarmingToolsModuleInstaller {
    static void Install(Container& container);
};

void RegisterFarmingToolsTypes(TypeRegistry& types);

}  // namespace Norvane::Kestro
