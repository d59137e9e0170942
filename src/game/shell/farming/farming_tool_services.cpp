// What ties the tools to the rest of the game: their definitions, their events, and buying them.
#include "framework/core/components/listeners_system.h"
#include "framework/core/currencies/currencies.h"
#include "game/contracts/ui_events.h"
#include "game/progression/economy/vips.h"
#include "game/progression/orders/goals.h"
#include "game/progression/requirements/requirements.h"
#include "game/shell/farming/farming_tools.h"
#include "game/shell/game/static_tables.h"
#include "platform/canvas/sprite.h"
#include "platform/di/layers.h"
#include "services/statistics/statistics.h"

namespace Norvane::Kestro {
namespace {

// Presents one table row as an `IFarmingToolStaticModel`. The getters return references into the
// row, so they stay good only while the row is held. It must not be null, as no getter checks;
// `CreateStaticModel` looks first.
class FarmingToolStaticModel : public IFarmingToolStaticModel {
public:
    explicit FarmingToolStaticModel(std::shared_ptr<FarmingToolGameStaticModel> row) : _row(std::move(row)) {}

    const std::string& Id() const override { return _row->id; }
    int InitialLevel() const override { return _row->initialLevel; }
    const std::string& ToolType() const override { return _row->toolType; }
    const std::vector<double>& CostByLevel() const override { return _row->costByLevel; }
    const std::vector<std::string>& CurrencyCostByLevel() const override { return _row->currencyCostByLevel; }
    int MaxLevel() const override { return _row->maxLevel; }
    const std::vector<float>& SpeedByLevel() const override { return _row->speedByLevel; }
    const std::vector<float>& PowerByLevel() const override { return _row->powerByLevel; }
    const std::vector<float>& SellMultiplierByLevel() const override { return _row->sellMultiplierByLevel; }
    const std::vector<float>& ExtraProbabilityByLevel() const override { return _row->extraProbabilityByLevel; }
    const std::vector<float>& CriticalProbabilityByLevel() const override { return _row->criticalProbabilityByLevel; }
    const std::vector<std::string>& Requirements() const override { return _row->requirements; }
    bool CanBeGolden() const override { return _row->canBeGolden; }

private:
    std::shared_ptr<FarmingToolGameStaticModel> _row;
};

class FarmingToolRepository : public IFarmingToolRepository, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_gameStaticModel); }

    std::shared_ptr<IFarmingToolStaticModel> CreateStaticModel(std::string_view id) override {
        if (const auto row = _gameStaticModel->farmingTools.Get(id))
            return std::make_shared<FarmingToolStaticModel>(row);
        Log::Error("#FARMING TOOLS# Cannot find static model with id {}", id);
        return nullptr;
    }

private:
    KestroGameStaticModel* _gameStaticModel{};
};

// Tells scene listeners before the UI. A `FarmingToolController` changes its own state before it
// calls in here, so whoever looks the tool up while being told finds the new state.
class FarmingToolEventsEmitter : public IFarmingToolEventsEmitter, public Injectable {
public:
    void InjectDependencies(Injector& inject) override {
        inject(_listenersSystem, _uiListener, _requirementsSystem, _goalsSystem, _toolsSystem, _statisticsSystem);
    }

    void OnFarmingToolGoldTemporalFinished(std::string_view toolType) override {
        TellListeners(&IFarmingToolEventsListener::OnFarmingToolGoldTemporalFinished, toolType);
        _uiListener->OnFarmingToolGoldTemporalFinished(std::string(toolType));
    }

    void OnFarmingToolGoldTemporalStarted(std::string_view toolType) override {
        TellListeners(&IFarmingToolEventsListener::OnFarmingToolGoldTemporalStarted, toolType);
        _uiListener->OnFarmingToolGoldTemporalStarted(std::string(toolType));
    }

    void OnFarmingToolGoldUnlocked(std::string_view toolType) override {
        TellListeners(&IFarmingToolEventsListener::OnFarmingToolGoldUnlocked, toolType);
        _uiListener->OnFarmingToolGoldUnlocked(std::string(toolType));
        // Takes the tool's type, such as "AXE", and not its id.
        _goalsSystem->AddGoldenToolPurchased(toolType);
    }

    void OnFarmingToolLevelUp(std::string_view toolId) override {
        _requirementsSystem->Notify(KestroRequirementChannels::kFarmingTools);
        TellListeners(&IFarmingToolEventsListener::OnFarmingToolLevelUp, toolId);
        _uiListener->OnFarmingToolLevelUp(std::string(toolId));
        // Throws when the system does not hold the tool. The level read is the new one, since
        // `LevelUp` counts first and tells afterwards.
        const int level = Require(_toolsSystem->Find(toolId)).Model().Level();
        // Level 1 is reached from 0, which is the purchase itself. A tool whose `InitialLevel` is
        // 1 goes to 2 on its first level up and sends no goal.
        if (level == 1) SendBoughtToolGoal(toolId);
        _statisticsSystem->SetInt(toolId, level);
    }

private:
    // Takes the event as a pointer to a member of the listener interface, so one helper serves all
    // four events; the call still reaches each listener's own override.
    void TellListeners(void (IFarmingToolEventsListener::*event)(std::string_view), std::string_view tool) {
        _listenersSystem->PropagateListener<IFarmingToolEventsListener>(
            [&](IFarmingToolEventsListener& listener) { (listener.*event)(tool); });
    }

    // Only the pickaxe and the sickle have a goal here; for another tool nothing is sent.
    void SendBoughtToolGoal(std::string_view toolId) {
        if (toolId == FarmingToolConstants::kPlayerPickaxe) _goalsSystem->SendGoal("02_HOUSE_01_PICKAXE");
        if (toolId == FarmingToolConstants::kPlayerSickle) _goalsSystem->SendGoal("07_HOUSE_02_SICKLE");
    }

    Zandor::IListenersSystem* _listenersSystem{};
    IKestrolUIEventsListener* _uiListener{};
    Zandor::IRequirementsSystem* _requirementsSystem{};
    IKestroGoalsSystem* _goalsSystem{};
    IFarmingToolsSystem* _toolsSystem{};
    Core::IStatisticsSystem* _statisticsSystem{};
};

}  // namespace

void FarmingToolsPurchaseUseCases::InjectDependencies(Injector& inject) {
    inject(_vipsSystem, _farmingToolsSystem, _currenciesUseCases);
}

void FarmingToolsPurchaseUseCases::UnlockGoldTool(std::string_view toolId) {
    const auto tool = _farmingToolsSystem->Find(toolId);
    if (!tool) return;
    tool->UnlockGold();
    // The cast gives null for other kinds of VIP, which ends the test before the reward is read.
    // The reward is matched against the tool's id: "PLAYER_AXE" fits, "AXE" would not.
    const auto offersThisTool = [&](Zandor::IVipController& vip) {
        const auto* golden = dynamic_cast<const GoldenToolVipController*>(&vip);
        return golden && vip.State() == Zandor::eVipState::ACTIVE && golden->StaticModel().Reward() == toolId;
    };
    for (const auto& vip : _vipsSystem->GetVips(offersThisTool)) vip->Dismiss();
}

// The order of the tests counts. A missing tool stops before it is used, and one at its top level
// before its price is asked: at level 5 of 5, the price for level 6 would be the table's last, so
// being able to afford it proves nothing.
bool FarmingToolsPurchaseUseCases::CanPurchaseLevelUp(std::string_view toolId) const {
    const auto tool = _farmingToolsSystem->Find(toolId);
    return tool && tool->CanLevelUp() &&
           _currenciesUseCases->CanAffordCurrency(tool->Model().GetLevelUpCurrencyCost(),
                                                  tool->Model().GetLevelUpCost());
}

void FarmingToolsPurchaseUseCases::PurchaseLevelUp(std::string_view toolId) {
    // An owned copy, since the callbacks may run after the text behind `toolId` is gone.
    const std::string id(toolId);
    // The mark is set last, so a refused purchase leaves none behind, yet before the spending
    // starts, so either callback finds it to erase. A second call for the same tool gets false
    // from `insert` and stops; other tools are not held up.
    if (!CanPurchaseLevelUp(id) || !_awaitingPayment.insert(id).second) return;
    const auto tool = _farmingToolsSystem->Find(id);
    const std::string currency = tool->Model().GetLevelUpCurrencyCost();
    const double cost = tool->Model().GetLevelUpCost();
    const auto paid = [this, id, tool, currency, cost] {
        // Erased before the level up, whose listeners may ask for this tool's next level at once;
        // with the mark still set they would be ignored.
        _awaitingPayment.erase(id);
        Log::Info("Tool {} is going to be level up. Cost is {} {} and current level is {}", id, cost, currency,
                  tool->Model().Level());
        tool->LevelUp();
    };
    _currenciesUseCases->SpendCurrency(currency, cost, "tool", id, Guarded(this, paid),
                                       Guarded(this, [this, id] { _awaitingPayment.erase(id); }));
}

using Ids = FarmingToolsQueriesUseCases::Ids;

void FarmingToolsQueriesUseCases::InjectDependencies(Injector& inject) {
    inject(_farmingSpotsSystem, _farmingToolsSystem, _statisticsSystem);
}

Ids FarmingToolsQueriesUseCases::GetProductsAllowedByType(std::string_view toolType) const {
    return GetProductsAllowedByType(Ids{std::string(toolType)});
}

// The outer loop runs over the spots, so products come in their order and naming a type twice adds
// nothing: types {"AXE", "AXE"} and two "AXE" spots that both give "WOOD" make {"WOOD", "WOOD"}.
Ids FarmingToolsQueriesUseCases::GetProductsAllowedByType(const Ids& toolsType) const {
    Ids products;
    for (const auto& spot : _farmingSpotsSystem->GetAllStaticModels()) {
        if (std::ranges::count(toolsType, spot->ToolType()) > 0) products.push_back(spot->ProductId());
    }
    return products;
}

Ids FarmingToolsQueriesUseCases::GetProductsAllowed(std::string_view toolId) const {
    return GetProductsAllowed(Ids{std::string(toolId)});
}

// One type for each id, in the same order, repeats kept. An id with a row in the tables but no
// tool created yet throws too.
Ids FarmingToolsQueriesUseCases::GetToolTypes(const Ids& toolIds) const {
    Ids types;
    for (const std::string& id : toolIds)
        types.push_back(Require(_farmingToolsSystem->Find(id)).Model().StaticModel().ToolType());
    return types;
}

// A tool without requirements passes as well, since `all_of` holds for an empty list. For an
// unbought tool with two requirements, statistics of 1 and 1 pass, while 1 and 0 fail.
bool FarmingToolsQueriesUseCases::AllRequirementFulfilled(std::string_view toolId) const {
    const IFarmingToolModel& tool = Require(_farmingToolsSystem->Find(toolId)).Model();
    const auto holds = [this](const std::string& statistic) { return _statisticsSystem->GetInt(statistic) == 1; };
    return tool.Level() > 0 || std::ranges::all_of(tool.StaticModel().Requirements(), holds);
}

void ToolSettings::Fields(FieldList& field) {
    field("id", id);
    field("icon", icon);
    field("goldIcon", goldIcon);
}

// If two entries share an id, the first wins. The pointer leads into `toolsSettings`, so it is
// good only until that list changes; `SetupFirstTime`, for one, clears it.
const ToolSettings* FarmingToolSettings::GetToolSettings(std::string_view toolId) const {
    const auto found = std::ranges::find(toolsSettings, toolId, &ToolSettings::id);
    if (found != toolsSettings.end()) return &*found;
    Log::Error("Could not find setting for tool with id: {}", toolId);
    return nullptr;
}

// `LevelUpTool` goes straight to the tool and charges nothing, while `PurchaseLevelUpTool` checks
// and takes the price. When `_toolId` has no tool yet, the first two throw and the purchase does
// nothing.
void FarmingToolsShortcuts::Methods(MethodList& method) {
    method("UnlockGoldTool", [this] { UnlockGoldTool(); });
    method("LevelUpTool", [this] { LevelUpTool(); });
    method("PurchaseLevelUpTool", [this] { PurchaseLevelUpTool(); });
}

void FarmingToolsShortcuts::InjectDependencies(Injector& inject) {
    inject(_farmingToolsSystem, _purchaseUseCases, _gameStaticModel);
}

// Read from the tables, so it also names tools that `Find` does not know yet.
std::vector<std::string> FarmingToolsShortcuts::GetAllTools() const {
    return _gameStaticModel->farmingTools.Keys();
}

// One object stands behind both interfaces, so the tools that are saved are the same ones the game
// plays with.
void FarmingToolsDomainInstaller::Install(Container& container) {
    container.Single<FarmingToolsSystem, IFarmingToolsSystem, IFarmingToolPersistenceService>();
}

void FarmingToolsServicesInstaller::Install(Container& container) {
    container.Single<FarmingToolRepository, IFarmingToolRepository>();
    container.Single<FarmingToolEventsEmitter, IFarmingToolEventsEmitter>();
}

void FarmingToolsUseCasesInstaller::Install(Container& container) {
    // Has to be a single object: the marks for payments under way live in it, and a second one
    // would not see them.
    container.Single<FarmingToolsPurchaseUseCases>();
    container.Single<FarmingToolsQueriesUseCases>();
}

void FarmingToolsModuleInstaller::Install(Container& container) {
    InstallLayers<FarmingToolsDomainInstaller, FarmingToolsServicesInstaller, FarmingToolsUseCasesInstaller>(container);
}

void RegisterFarmingToolsTypes(TypeRegistry& types) {
    types.Add<FarmingToolSettings, FarmingToolsShortcuts>();
    types.AddTagged<FarmingToolsSystemPersistentData>();
}

}  // namespace Norvane::Kestro
