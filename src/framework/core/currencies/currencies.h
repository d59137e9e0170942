// The player's currencies by type name. Soft ones are held on the device and saved; premium ones are the server's.
#pragma once

#include "framework/core/save/persistence.h"
#include "platform/engine.h"
#include "services/currency/currency.h"

namespace Norvane::Zandor {

class ISaveSystem;

class ICurrencyController {
public:
    virtual ~ICurrencyController() = default;
    virtual const std::string& CurrencyType() const = 0;
    virtual double GetAmount() const = 0;
    virtual bool CanAfford(double amount) const = 0;
    /// The item type and id say where it came from, for analytics; the tag goes to the listener.
    virtual void AddCurrencyAmount(double amount, std::string_view itemType, std::string_view itemId,
                                   std::string_view tag) = 0;
    /// False, with nothing changed, when it cannot be afforded.
    virtual bool SpendCurrencyAmount(double amount, std::string_view itemType, std::string_view itemId,
                                     std::string_view tag) = 0;
};

/// The amount changes only when a reply of the server says so. Any callback may be empty.
class IPremiumCurrencyController {
public:
    virtual ~IPremiumCurrencyController() = default;
    virtual const std::string& CurrencyType() const = 0;
    virtual void AddPremiumCurrencyAmount(int amount, Action onSuccess, Action onError) = 0;
    virtual bool CanAffordPremiumPrice(int amount) const = 0;
    virtual int GetPremiumAmount() const = 0;
    /// The server decides whether it can be afforded.
    virtual void SpendPremiumCurrencyAmount(int amount, Action onSuccess, Action onFailure) = 0;
};

class CurrencyController : public ICurrencyController {
public:
    using Account = Core::CurrencyController<Core::CurrencyModel, Core::CurrencySaveModel>;

    explicit CurrencyController(std::shared_ptr<Account> account) : _currencyController(std::move(account)) {}

    const std::string& CurrencyType() const override { return _currencyController->CurrencyType(); }
    double GetAmount() const override { return _currencyController->GetAmount(); }
    bool CanAfford(double amount) const override { return _currencyController->CanAffordCurrencyPrice(amount); }
    void AddCurrencyAmount(double amount, std::string_view itemType, std::string_view itemId,
                           std::string_view tag) override;
    bool SpendCurrencyAmount(double amount, std::string_view itemType, std::string_view itemId,
                             std::string_view tag) override;

    void SetAmount(double amount, std::string_view tag) { _currencyController->SetAmount(amount, tag); }
    Core::CurrencySaveModel GeneratePersistentData() const { return _currencyController->GeneratePersistentData(); }
    /// Tells no listener.
    void LoadPersistentData(const Core::CurrencySaveModel& saved) { _currencyController->LoadPersistentData(saved); }

private:
    std::shared_ptr<Account> _currencyController;
};

class PremiumCurrencyController;

/// What is on its way to the wallet, by currency type.
using CurrencyAmountsOnTheirWay = OrderedMap<std::string, double>;

/// A share of a currency that the player has earned but that has not landed in the wallet yet, as the coins of a
/// pickup lying or flying to them: the wallet's save holds it as if it had landed, until it lands or is lost.
class CurrencyOnItsWay {
public:
    CurrencyOnItsWay(std::weak_ptr<CurrencyAmountsOnTheirWay> onTheirWay, std::string currency, double amount);
    CurrencyOnItsWay(const CurrencyOnItsWay&) = delete;
    CurrencyOnItsWay& operator=(const CurrencyOnItsWay&) = delete;
    ~CurrencyOnItsWay() { End(); }

    /// No longer on its way: in the wallet, or gone with what carried it.
    void End();

private:
    std::weak_ptr<CurrencyAmountsOnTheirWay> _onTheirWay;
    std::string _currency;
    double _amount;
};

struct CurrencyCreationData {
    std::string CurrencyType;
    double InitialAmount = 0;
};
struct PremiumCurrencyCreationData {
    std::string CurrencyType;
};
// These are plain data, so the records serve as their own interfaces.
using ICurrencyCreationData = CurrencyCreationData;
using IPremiumCurrencyCreationData = PremiumCurrencyCreationData;

/// Says which currencies exist. Of two rows with one type, the first counts.
class ICurrencyRepository {
public:
    virtual ~ICurrencyRepository() = default;
    virtual std::vector<CurrencyCreationData> GetCurrencyCreationDatas() = 0;
    virtual std::vector<PremiumCurrencyCreationData> GetPremiumCurrencyCreationData() = 0;
};

/// From `Initialize` to `Dispose`, each controller is also bound in the container, with its type as the id.
class ICurrenciesSystem {
public:
    virtual ~ICurrenciesSystem() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    // Null for a type that is not of that kind.
    virtual std::shared_ptr<ICurrencyController> GetCurrencyController(std::string_view currencyType) const = 0;
    virtual std::shared_ptr<IPremiumCurrencyController> GetPremiumCurrencyController(
        std::string_view currencyType) const = 0;
    /// Counted by the saves until it ends.
    virtual std::shared_ptr<CurrencyOnItsWay> SendOnItsWay(std::string_view currencyType, double amount) = 0;
};

struct CurrenciesSystemPersistentData : SystemPersistentData {
    void Fields(FieldList& field) override;

    /// An entry is absent only in a damaged save.
    std::vector<std::optional<Core::CurrencySaveModel>> models;
    /// Of each premium currency, what the player had earned and the server did not hold yet; older saves lack it.
    OrderedMap<std::string, int> premiumOwed;
};

class ICurrenciesPersistenceService : public ISystemPersistenceService {};

class CurrenciesSystem : public ICurrenciesSystem, public ICurrenciesPersistenceService, public Injectable {
public:
    static constexpr std::string_view kPersistentDataId = "currencies";

    void InjectDependencies(Injector& inject) override;

    void Initialize() override;
    void Dispose() override;
    std::shared_ptr<ICurrencyController> GetCurrencyController(std::string_view currencyType) const override;
    std::shared_ptr<IPremiumCurrencyController> GetPremiumCurrencyController(
        std::string_view currencyType) const override;
    std::shared_ptr<CurrencyOnItsWay> SendOnItsWay(std::string_view currencyType, double amount) override;

    std::string PersistenceID() const override { return std::string(kPersistentDataId); }
    std::shared_ptr<SystemPersistentData> GenerateDefaultPersistentData() override;
    /// Holds a soft currency with what is on its way to it, and what the server owes of a premium one.
    std::shared_ptr<SystemPersistentData> GeneratePersistentData() override;
    /// A saved currency that no longer exists is dropped. What the server was owed, it is asked to add once.
    void LoadPersistentData(std::shared_ptr<SystemPersistentData> data, PersistenceCallback onLoadFinished) override;
    bool IsLoadable(const SystemPersistentData& data) const override;

private:
    void CreateCurrencyController(const CurrencyCreationData& data);
    void CreatePremiumCurrencyController(const std::string& type);
    void AskForWhatIsOwed(const OrderedMap<std::string, int>& owed);

    ICurrencyRepository* _repository{};
    Container* _container{};
    std::shared_ptr<CurrencyAmountsOnTheirWay> _onTheirWay = std::make_shared<CurrencyAmountsOnTheirWay>();
    /// Asked of the server by a load and not answered yet.
    OrderedMap<std::string, int> _premiumAsked;
    /// Told when the server holds what a save owed, so that the next save owes it no more.
    ISaveSystem* _saveSystem{};
    OrderedMap<std::string, std::shared_ptr<CurrencyController>> _currencies;
    OrderedMap<std::string, std::shared_ptr<PremiumCurrencyController>> _premiumCurrencies;
};

/// Works on a currency of either kind; a premium amount is truncated. A soft currency answers before the call returns,
/// a premium one when the server has. Any callback may be empty.
class CurrenciesUseCases : public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    void AddCurrency(std::string_view currency, double amount, std::string_view itemType, std::string_view itemId,
                     Action onSuccess = nullptr, Action onError = nullptr);
    void SpendCurrency(std::string_view currency, double amount, std::string_view itemType, std::string_view itemId,
                       Action onSuccess = nullptr, Action onError = nullptr);
    bool CanAffordCurrency(std::string_view currency, double amount) const;
    double GetCurrencyAmount(std::string_view currency) const;

private:
    ICurrenciesSystem* _currenciesSystem{};
    /// Told of what is bought with a soft currency, which is progress that a kill must not lose.
    ISaveSystem* _saveSystem{};
};

/// Binds the system and its server calls, for a game with services of its own.
struct CurrenciesDomainInstaller {
    static void Install(Container& container);
};
/// The conversor, persistence service, statistic and premium listener: what a game keeps when it binds its own
/// `ICurrencyRepository` and `ICurrencyEventListener`.
struct CurrenciesCommonServicesInstaller {
    static void Install(Container& container);
};
/// The framework's listener and repository over the settings, with the common services.
struct CurrenciesServicesInstaller {
    static void Install(Container& container);
};
struct CurrenciesUseCasesInstaller {
    static void Install(Container& container);
};
struct CurrenciesModuleInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Zandor
