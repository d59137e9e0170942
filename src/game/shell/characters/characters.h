// The controllers of the player and the workers, and the parts that the game adds to a character.
#pragma once

#include "framework/core/employees/employees.h"
#include "framework/world/characters/characters.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Zandor {
class CurrenciesUseCases;
}

namespace Norvane::Kestro {

class IKestroCharacterController;
class KestroGameStaticModel;
struct CharacterGameStaticModel;

struct CharacterConstants {
    static constexpr std::string_view kTypePlayer = "PLAYER";
    static constexpr std::string_view kIdPlayer = "MAIN_CHARACTER";
    static constexpr std::string_view kStatTypeBonus = "BONUS";
    static constexpr std::string_view kStatTypeFarmingTool = "FARMING_TOOL";
};

class ICharacterStaticModel {
public:
    virtual ~ICharacterStaticModel() = default;
    virtual const std::string& Id() const = 0;
    /// Tool ids.
    virtual const std::vector<std::string>& ToolsAccepted() const = 0;
    virtual const std::string& Currency() const = 0;
    virtual int Price() const = 0;
};

class CharacterStaticModel : public ICharacterStaticModel {
public:
    explicit CharacterStaticModel(std::shared_ptr<CharacterGameStaticModel> row) : _row(std::move(row)) {}
    const std::string& Id() const override;
    const std::vector<std::string>& ToolsAccepted() const override;
    const std::string& Currency() const override;
    int Price() const override;

private:
    std::shared_ptr<CharacterGameStaticModel> _row;
};

class ICharactersRepository {
public:
    virtual ~ICharactersRepository() = default;
    /// Null, with an error in the log, when there is no such row.
    virtual std::shared_ptr<ICharacterStaticModel> GetCharacterStaticModel(std::string_view id) = 0;
};

class CharactersRepository : public ICharactersRepository, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    std::shared_ptr<ICharacterStaticModel> GetCharacterStaticModel(std::string_view id) override;

private:
    KestroGameStaticModel* _gameStaticModel{};
};

class IKestroCharacterAnimations : public Zandor::ICharacterAnimations {
public:
    virtual void SetFarmingSpeed(float speed) = 0;
    /// Puts that tool into the hand, where it stays until another is shown.
    virtual void SetActiveTool(std::string_view toolType) = 0;
    virtual void RemoveActiveTool() = 0;
    /// Swaps the tool in the player's hand between its normal and golden model.
    virtual void RefreshGoldenTool(std::string_view toolType) = 0;
};

/// Tools are named by their type here; one that the character lacks gives 0 or false.
class ICharacterStats {
public:
    /// A stat's name and its kind.
    using NameAndKind = std::pair<std::string, std::string>;

    virtual ~ICharacterStats() = default;
    virtual void Initialize(IKestroCharacterController& character) = 0;
    virtual void Dispose() = 0;
    /// Whatever their level.
    virtual std::vector<std::string> GetToolsType() const = 0;
    virtual std::vector<NameAndKind> GetStatsWithType() const = 0;
    virtual bool HasPurchasedTool(std::string_view toolType) const = 0;
    virtual float GetSpeedStat() const = 0;
    virtual int GetDepositCapacity() const = 0;
    virtual float GetMaterialSensorRadius() const = 0;
    virtual float GetToolSpeed(std::string_view toolType) const = 0;
    virtual float GetToolPower(std::string_view toolType) const = 0;
    virtual bool HasGoldenTool(std::string_view toolType) const = 0;
    virtual float GetToolSellMultiplier(std::string_view toolType) const = 0;
    virtual float GetToolExtraProbability(std::string_view toolType) const = 0;
    virtual float GetToolCriticalProbability(std::string_view toolType) const = 0;
    /// Applies the bonuses to the navigator, the carried stack and the pickup sensor.
    virtual void UpdateCharacterStats() = 0;
};

class ICharacterDepositsAllowed {
public:
    virtual ~ICharacterDepositsAllowed() = default;
    virtual void Initialize(Zandor::ICharacterController& character) = 0;
    virtual void Dispose() = 0;
    /// The ids of the deposits that the character may take from.
    virtual std::vector<std::string> LoadingDeposits() const = 0;
    /// The ids of those that it may fill.
    virtual std::vector<std::string> UnloadingDeposits() const = 0;
    virtual void RefreshDeposits() = 0;
};

/// Hears, through the listeners system, that a zone has levelled up.
class ICharacterDepositsEventsListener {
public:
    virtual ~ICharacterDepositsEventsListener() = default;
    virtual void OnDepositsChanged() = 0;
};

struct KestroCharacterControllerConfig : Zandor::CharacterControllerConfig {
    /// Names the row of "kestroCharacters".
    std::string templateId;
    Ref<ICharacterStats> stats;
    Ref<ICharacterDepositsAllowed> depositsAllowed;
};

/// Any part may be absent.
class IKestroCharacterController : public virtual Zandor::ICharacterController {
public:
    using ICharacterController::Initialize;
    virtual void Initialize(std::string_view id, const KestroCharacterControllerConfig& config) = 0;

    virtual std::shared_ptr<ICharacterStaticModel> StaticModel() const = 0;
    virtual Ref<ICharacterStats> Stats() const = 0;
    virtual Ref<IKestroCharacterAnimations> KestroAnimations() const = 0;
    virtual Ref<Zandor::ICharacterFarmingProcessor> FarmingProcessor() const = 0;
    virtual Ref<ICharacterDepositsAllowed> DepositsAllowed() const = 0;
};

/// Throws `std::bad_cast` for a character with one of the framework's own controllers.
inline IKestroCharacterController& AsKestroCharacter(Zandor::ICharacterController& character) {
    return dynamic_cast<IKestroCharacterController&>(character);
}

/// The controller "defaultKestro".
class KestroCharacterController : public Zandor::CharacterControllerDefault, public IKestroCharacterController {
public:
    void InjectDependencies(Injector& inject) override { inject(_charactersRepository); }

    void Initialize(std::string_view id, const KestroCharacterControllerConfig& config) override;
    /// Throws `std::invalid_argument`: such a config names no definition.
    void Initialize(std::string_view id, const Zandor::CharacterControllerConfig& config) override;
    void Dispose() override;

    std::shared_ptr<ICharacterStaticModel> StaticModel() const override { return _staticModel; }
    Ref<ICharacterStats> Stats() const override { return _stats; }
    Ref<IKestroCharacterAnimations> KestroAnimations() const override;
    Ref<Zandor::ICharacterFarmingProcessor> FarmingProcessor() const override { return _config.farmingProcessor; }
    Ref<ICharacterDepositsAllowed> DepositsAllowed() const override { return _depositsAllowed; }

private:
    ICharactersRepository* _charactersRepository{};
    std::shared_ptr<ICharacterStaticModel> _staticModel;
    Ref<ICharacterStats> _stats;
    Ref<ICharacterDepositsAllowed> _depositsAllowed;
};

/// The controller "employeeKestro".
class KestroEmployeeController : public KestroCharacterController, public Zandor::IEmployeeController {
public:
    Vec3 SpawnPoint() const override { return _spawnPoint; }
    void SetSpawnPoint(Vec3 worldPoint) override;
    Zandor::EmployeePersistentData GeneratePersistentData() const override { return {Id(), _spawnPoint}; }
    void LoadPersistentData(const Zandor::EmployeePersistentData& data) override { SetSpawnPoint(data.spawnPoint); }

private:
    Vec3 _spawnPoint{0};
};

class EmployeePurchaseUseCases : public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    bool CanPurchaseEmployee(std::string_view type) const;
    /// Hires once the price is paid. Ignored while the server has yet to answer for the same type.
    void PurchaseEmployee(std::string_view type);

private:
    ICharactersRepository* _charactersRepository{};
    Zandor::IEmployeesSystem* _employeesSystem{};
    Zandor::CurrenciesUseCases* _currenciesUseCases{};
    std::set<std::string> _awaitingPayment;
};

/// Operations for buttons to call by name.
class EmployeeShortcuts : public Component {
public:
    void Fields(FieldList& field) override { field("employeeId", _employeeId); }
    void Methods(MethodList& method) override;
    void InjectDependencies(Injector& inject) override { inject(_employeesSystem, _purchaseUseCases); }

    void HireEmployee() { _employeesSystem->HireEmployee(_employeeId); }
    void PurchaseEmployee() { _purchaseUseCases->PurchaseEmployee(_employeeId); }

private:
    std::string _employeeId;
    Zandor::IEmployeesSystem* _employeesSystem{};
    EmployeePurchaseUseCases* _purchaseUseCases{};
};

using CharactersDomainInstaller = BindsNothing;  // the game's characters live in the framework's system
struct CharactersServicesInstaller {
    static void Install(Container& container);
};
struct CharactersUseCasesInstaller {
    static void Install(Container& container);
};
struct CharactersModuleInstaller {
    static void Install(Container& container);
};

void RegisterCharactersTypes(TypeRegistry& types);

}  // namespace Norvane::Kestro
