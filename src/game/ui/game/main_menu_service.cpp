/*
 * Supplies the main menu with its models and carries out its camera moves. One service instance is
 * registered under both the game's and the genre's interface, and it makes models through the
 * container so that they receive their own dependencies. The progress and order models keep at
 * most an id and look up their subject at each read, so a widget may go on holding one after the
 * bonus, tool or order is gone. Camera moves pick a named point and pass through one guard, which
 * drops a request while a transition runs.
 */
#include "framework/core/bonuses/bonuses_system.h"
#include "game/progression/economy/bonuses.h"
#include "game/progression/guidance/camera_points.h"
#include "game/progression/orders/orders.h"
#include "game/shell/farming/farming_tools.h"
#include "game/shell/production/formulas.h"
#include "game/ui/game/compass.h"
#include "game/ui/game/main_menu.h"
#include "kernel/utils/time_format.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_rig.h"

namespace Norvane::Kestro {
namespace {

class MainMenuModel : public IMainMenuModel, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_formulas); }
    bool HasFormulas() const override { return !_formulas->GetUnlockedFormulas().empty(); }

private:
    FormulasSearchUseCases* _formulas{};
};

/// Counts down in short time texts. What has ended has no time left.
class TemporalBonusProgressBarModel : public UI::IProgressBarLabelModel, public Injectable {
public:
    std::string NumberToTextMethod(double seconds) const override {
        return Core::FloatExtensions::ToShortReadableTime(static_cast<float>(seconds), 2);
    }
};

/// The time left of a timed bonus, found anew at every read.
class TemporalBonusProgressBarRegularModel : public TemporalBonusProgressBarModel {
public:
    explicit TemporalBonusProgressBarRegularModel(std::string bonusId) : _bonusId(std::move(bonusId)) {}
    void InjectDependencies(Injector& inject) override { inject(_bonusesSystem); }

    // Falls to 0 once the bonus can't be found, so a bar that outlives its bonus shows an empty
    // time.
    double CurrentAmount() const override { return Bonus() ? Bonus()->GetRemainingDuration() : 0; }
    double MaxAmount() const override { return Bonus() ? Bonus()->GetTotalDuration() : 0; }

private:
    // Null when no bonus has the id, and also when the bonus is not a timed one, because the cast
    // then fails. The two amounts above turn either case into 0.
    std::shared_ptr<Zandor::ITimedBonusModel> Bonus() const {
        const auto bonus =
            std::dynamic_pointer_cast<Zandor::ITimedBonusController>(_bonusesSystem->FindBonus(_bonusId));
        return bonus ? bonus->GetTimedBonusModel() : nullptr;
    }

    Zandor::IBonusesSystem* _bonusesSystem{};
    std::string _bonusId;
};

/// The golden time left of a farming tool, found anew at every read.
class TemporalBonusProgressBarToolModel : public TemporalBonusProgressBarModel {
public:
    // Expects the full tool id with its prefix, not the bare tool type.
    explicit TemporalBonusProgressBarToolModel(std::string toolId) : _toolId(std::move(toolId)) {}
    void InjectDependencies(Injector& inject) override { inject(_farmingToolsSystem); }

    // The amount is the golden time still left and the maximum is the length of the latest golden
    // period, so a tool with 30 seconds left of 120 reads as 30 of 120. A tool that can't be found
    // reads as 0 of 0.
    double CurrentAmount() const override { return Tool() ? Tool()->Model().GoldenDuration() : 0; }
    double MaxAmount() const override { return Tool() ? Tool()->Model().LastGoldenTotalDuration() : 0; }

private:
    IFarmingToolsSystem::Tool Tool() const { return _farmingToolsSystem->Find(_toolId); }

    IFarmingToolsSystem* _farmingToolsSystem{};
    std::string _toolId;
};

// Holds what both kinds of bar model share: the id by which a bar is found again, and the
// container through which the progress models are made.
class TemporalBonusBaseWidgetModel : public ITemporalBonusWidgetModel, public Injectable {
public:
    explicit TemporalBonusBaseWidgetModel(std::string id) : _id(std::move(id)) {}
    // An override must call this as well, or the container pointer stays null and ProgressBarModel
    // has nothing to create with.
    void InjectDependencies(Injector& inject) override { inject(_container); }

    std::string Id() const override { return _id; }

protected:
    Container* _container{};

private:
    std::string _id;
};

// Serves timed bonuses. The id is a bonus id, used unchanged for both the settings row and the
// progress model.
class TemporalBonusWidgetRegularModel : public TemporalBonusBaseWidgetModel {
public:
    using TemporalBonusBaseWidgetModel::TemporalBonusBaseWidgetModel;

    std::shared_ptr<Sprite> BonusIcon() const override {
        const BonusSettings* row = Require(BonusesSettings::GetSettings()).GetBonusSettings(Id());
        // The settings as a whole are required, but a bonus without a row in them simply has no
        // icon.
        return row ? row->icon : nullptr;
    }
    std::shared_ptr<UI::IProgressBarLabelModel> ProgressBarModel() const override {
        return _container->Create<TemporalBonusProgressBarRegularModel>(Id());
    }
};

// Serves golden tools. Id() stays the bare tool type, so a search by the type that tool events
// report finds the bar, while the icon and progress lookups add the prefix. A type of "AXE" is
// thus looked up as "PLAYER_AXE".
class TemporalBonusWidgetToolModel : public TemporalBonusBaseWidgetModel {
public:
    static constexpr const char* PLAYER_PREFIX = "PLAYER_";

    using TemporalBonusBaseWidgetModel::TemporalBonusBaseWidgetModel;
    void InjectDependencies(Injector& inject) override {
        TemporalBonusBaseWidgetModel::InjectDependencies(inject);
        inject(_farmingToolsService);
    }

    std::shared_ptr<Sprite> BonusIcon() const override {
        return _farmingToolsService->GetGoldenToolIcon(PLAYER_PREFIX + Id());
    }
    std::shared_ptr<UI::IProgressBarLabelModel> ProgressBarModel() const override {
        return _container->Create<TemporalBonusProgressBarToolModel>(PLAYER_PREFIX + Id());
    }

private:
    IFarmingToolsService* _farmingToolsService{};
};

// Holds no order and no id. Each read asks for the current city's order, so after a change of
// order the same model gives the new one's data. Without an order it gives no products, no time,
// no icon and an amount of 0.
class OrderWidgetModel : public IOrderWidgetModel, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_rotatingOrders, _productsService, _ordersService); }

    ProductProgressModels Products() const override {
        return Order() ? _ordersService->GetOrderProducts(Order()->Model().Id()) : ProductProgressModels();
    }
    float TimeLeft() const override { return Order() ? Order()->Model().TimeLeft() : 0; }
    std::shared_ptr<Sprite> RewardIcon() const override {
        const auto reward = FirstReward();
        return reward ? _productsService->GetProductIcon(reward->first) : nullptr;
    }
    int RewardAmount() const override { return FirstReward() ? FirstReward()->second : 0; }

private:
    OrderPointer Order() const { return _rotatingOrders->CurrentCityOrder(); }
    // Takes the first entry that the rewards yield and leaves the others out, since the card has
    // room for one icon and one amount. Empty when there is no order or when its rewards are
    // empty.
    std::optional<std::pair<std::string, int>> FirstReward() const {
        if (const OrderPointer order = Order()) {
            for (const auto& [id, amount] : order->Model().StaticModel().Rewards) return std::pair(id, amount);
        }
        return std::nullopt;
    }

    IRotatingOrdersService* _rotatingOrders{};
    IProductsService* _productsService{};
    IOrdersService* _ordersService{};
};

class MainMenuService : public Zandor::ZandorMainMenuService, public IMainMenuService {
public:
    static constexpr const char* VAN_CAMERA_POINT = "VAN_CAMERA_POINT";
    static constexpr const char* ORDER_CLIENT_CAMERA_POINT = "ORDER_CUSTOMER_CAMERA";
    static constexpr float kShotSeconds = 1;

    void InjectDependencies(Injector& inject) override {
        ZandorMainMenuService::InjectDependencies(inject);
        // The targets helper is a plain member that the container did not make, so it has to be
        // handed the injector here.
        _targets.InjectDependencies(inject);
        inject(_container, _bonusesSystem, _cameraPoints, _farmingToolsSystem);
    }

    std::shared_ptr<Zandor::IZandorMainMenuModel> CreateModel() override { return _container->Create<MainMenuModel>(); }

    void GoToValidTarget() override {
        // With no main camera, or no rig on it, the blend check is passed over and the flight is
        // still requested.
        const CameraBrain* rig = Camera::Main() ? Camera::Main()->GetComponent<CameraBrain>() : nullptr;
        if (rig && rig->IsBlending()) return;
        // The area that the next-goal pointer leads to as well.
        for (const std::string& point : {_targets.TutorialPoint(), _targets.PriceAreaPoint()}) {
            // The first point with a name wins, the tutorial's before the price area's. If the
            // tutorial gives an empty name and the price area gives "A", the camera flies to "A".
            // Only when both are empty does the van's point below get its turn.
            if (!point.empty()) return FlyTo(point);
        }
        FlyTo(VAN_CAMERA_POINT);
    }
    void GoToOrderClient() override { FlyTo(ORDER_CLIENT_CAMERA_POINT); }

    bool IsTemporalBonus(const std::string& bonusId) const override {
        // An unknown id counts as not temporal, because casting a null pointer gives null. The raw
        // pointer is only tested, so it need not outlive the shared pointer that this expression
        // holds.
        return dynamic_cast<Zandor::ITimedBonusController*>(_bonusesSystem->FindBonus(bonusId).get()) != nullptr;
    }
    std::vector<std::string> GetTemporalBonuses() const override {
        std::vector<std::string> ids;
        for (const auto& bonus : _bonusesSystem->TimedBonuses()) ids.push_back(bonus->Model()->GetID());
        return ids;
    }
    std::vector<std::string> GetTemporalBonusTools() const override {
        std::vector<std::string> types;
        for (const auto& tool : _farmingToolsSystem->Tools()) {
            // A tool whose golden time has run down to 0 is left out. The bare type is returned
            // because the tool model adds the prefix itself; a full id here would get it twice.
            if (tool->Model().GoldenDuration() > 0) types.push_back(tool->Model().StaticModel().ToolType());
        }
        return types;
    }
    std::shared_ptr<ITemporalBonusWidgetModel> GetTemporalBonusToolModel(const std::string& toolType) override {
        return _container->Create<TemporalBonusWidgetToolModel>(toolType);
    }
    std::shared_ptr<ITemporalBonusWidgetModel> GetTemporalBonusRegularModel(const std::string& bonusId) override {
        return _container->Create<TemporalBonusWidgetRegularModel>(bonusId);
    }
    std::shared_ptr<IOrderWidgetModel> GetOrderModel(const std::string&) override {
        return _container->Create<OrderWidgetModel>();
    }

private:
    void FlyTo(const std::string& point) {
        // A request during a transition is dropped and not queued, so a second tap while the
        // camera still flies has no effect later.
        if (!_cameraPoints->IsAnyCameraTransitioning()) _cameraPoints->PlayCameraAnimation(point, kShotSeconds);
    }

    CompassTargets _targets;
    Container* _container{};
    Zandor::IBonusesSystem* _bonusesSystem{};
    CameraPointsUseCases* _cameraPoints{};
    IFarmingToolsSystem* _farmingToolsSystem{};
};

}  // namespace

void MainMenuServiceInstaller::Install(Container& container) {
    container.Single<MainMenuService, IMainMenuService, Zandor::IZandorMainMenuService>();
}

}  // namespace Norvane::Kestro
