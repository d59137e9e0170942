#pragma once

// Milestones that are reported to the server once each, with what the player did since the one before.

#include "app/analytics/analytics_providers.h"
#include "framework/core/save/persistence.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Core {
class IJsonSystem;
class IProgressGoalsSystem;
}  // namespace Norvane::Core

namespace Norvane::Kestro {

struct KestroGoalsExtraDataModel {
    void Fields(FieldList& field);

    float playtime = 0;
    int sessions = 0;
    double MONEY_NOW = 0, MONEY_SPENT = 0, MONEY_EARNED = 0;
    /// 1 for each tool type that was bought.
    OrderedMap<std::string, int> GOLDEN_TOOLS{{"AXE", 0}, {"PICKAXE", 0}, {"SHOVEL", 0}};
};

struct GoalsSystemPersistentData : Zandor::SystemPersistentData {
    static constexpr const char* kId = "goals";

    GoalsSystemPersistentData() { id = kId; }
    void Fields(FieldList& field) override;

    float playTime = 0;
    int sessions = 0;
    double moneyNow = 0, moneySpent = 0, moneyEarned = 0;
    OrderedMap<std::string, int> goldenToolsPurchased;
    std::vector<std::string> sentGoals;
};

class IKestroGoalsSystem {
public:
    virtual ~IKestroGoalsSystem() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual void Tick(float deltaTime) = 0;
    virtual void AddMoneySpent(double amount) = 0;
    virtual void AddMoneyEarned(double amount) = 0;
    /// Takes the tool's type.
    virtual void AddGoldenToolPurchased(std::string_view goldenTool) = 0;
    /// Takes the total.
    virtual void AddMoneyNow(double money) = 0;
    /// Does nothing for a goal that the server has acknowledged. One that fails is not tried again by itself.
    virtual void SendGoal(std::string_view goalId) = 0;
};

class IGoalsSystemPersistenceService : public Zandor::ISystemPersistenceService {};

class KestroGoalsSystem : public IKestroGoalsSystem,
                          public IGoalsSystemPersistenceService,
                          public Core::IAttributionProgressCollector,
                          public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    void Initialize() override;
    void Dispose() override { _sentGoals.clear(); }
    void Tick(float deltaTime) override { _extraData.playtime += deltaTime; }
    void AddMoneySpent(double amount) override { _extraData.MONEY_SPENT += amount; }
    void AddMoneyEarned(double amount) override { _extraData.MONEY_EARNED += amount; }
    void AddGoldenToolPurchased(std::string_view goldenTool) override;
    void AddMoneyNow(double money) override { _extraData.MONEY_NOW = money; }
    void SendGoal(std::string_view goalId) override;

    /// The milestone that follows as many as have been acknowledged.
    std::string GetCurrentGoal() override;

    std::string PersistenceID() const override { return GoalsSystemPersistentData::kId; }
    std::shared_ptr<Zandor::SystemPersistentData> GenerateDefaultPersistentData() override;
    std::shared_ptr<Zandor::SystemPersistentData> GeneratePersistentData() override;
    void LoadPersistentData(std::shared_ptr<Zandor::SystemPersistentData> data,
                            Zandor::PersistenceCallback onLoadFinished) override;
    /// No play time, session count, money held or count of golden tools below zero. The sums of money earned and spent
    /// are not checked: an amount added may be negative.
    bool IsLoadable(const Zandor::SystemPersistentData& data) const override;

private:
    bool WasSent(std::string_view goalId) const { return std::ranges::count(_sentGoals, goalId) > 0; }

    Core::IProgressGoalsSystem* _goalsSystem{};
    Core::IJsonSystem* _jsonSystem{};
    Core::AttributionAnalyticsProvider* _attribution{};
    KestroGoalsExtraDataModel _extraData;
    std::vector<std::string> _sentGoals;
};

struct GoalsDomainInstaller {
    static void Install(Container& container);
};
using GoalsServicesInstaller = BindsNothing;
using GoalsUseCasesInstaller = BindsNothing;
struct GoalsModuleInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Kestro
