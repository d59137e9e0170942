// In every city, every product that a pad or an order asks for has a way to it from wherever the player stands with
// empty hands, reckoned from the city as the game pictures it while the pads are paid one after another.
#include "drive/player.h"
#include "framework/core/price_areas/price_areas.h"
#include "framework/world/characters/characters.h"
#include "game/contracts/menu_constants.h"
#include "game/contracts/ui_system.h"
#include "game/progression/guidance/camera_points.h"
#include "game/progression/guidance/city_picture.h"
#include "game/progression/guidance/tutorials.h"
#include "game/progression/orders/orders.h"
#include "game/shell/cities/cities.h"
#include "game/shell/cities/travel.h"
#include "support/played_city_test.h"

namespace Norvane::Testing {
namespace {

using namespace Drive;
using Kind = Kestro::RouteStep::Kind;

/// The names by which the cities call their tool bench, as the pointer is given them.
const std::vector<std::string> kBenches = {"TOOL_BENCH_0", "ToolBench"};

class RoutesTest : public PlayedCityTest {
protected:
    static Zandor::PriceAreaList OpenPads() {
        return Resolve<Zandor::IPriceAreaSystem>().Find([](Zandor::IPriceAreaController& area) {
            return area.Model()->CurrentStatus() == Zandor::EPriceAreaStatus::UNCOMPLETED && area.Visual() &&
                   area.Visual()->GetSceneObject().IsActiveInHierarchy();
        });
    }
    /// The city as the pointer pictures it now.
    static Kestro::RouteCity Picture() {
        Kestro::CityPicture picture;
        Injector inject(GetScenes().Active().GetContainer(), TypeOf<Kestro::CityPicture>());
        picture.InjectDependencies(inject);
        picture.Take(kBenches);
        return picture.City();
    }
    /// What each pad open now and each order that could come now asks for, by who asks.
    static std::vector<std::pair<std::string, std::string>> Asked() {
        std::vector<std::pair<std::string, std::string>> asked;
        for (const auto& area : OpenPads()) {
            for (const std::string& product : area->Model()->GetProductsToFulfill())
                asked.emplace_back(area->ID(), product);
        }
        const auto& orders = Resolve<Kestro::IOrdersRepository>();
        for (const std::string& id : orders.GetPossibleOrdersForCurrentCity()) {
            const std::optional<Kestro::OrderStaticModel> order = orders.FindOrderStaticModel(id);
            if (!order) continue;
            for (const auto& [product, amount] : order->OrderProducts) asked.emplace_back(id, product);
        }
        return asked;
    }
};

TEST_F(RoutesTest, EveryProductThatAPadOrAnOrderAsksForInEveryCityHasAWayToIt) {
    std::set<std::string> lost, products;
    int benches = 0;
    for (int city = 0; city < 4; ++city) {
        if (city > 0) {
            StartDetached(Resolve<Kestro::CitiesUseCases>().GoToCity(city));
            ASSERT_TRUE(
                player->WaitUntil([&] { return Resolve<Kestro::ICitiesSystem>().CurrentCityLevel() == city; }, 60));
            ASSERT_TRUE(player->GetReady(60));
        }
        WithoutTutorials();
        for (int round = 0; round < 60 && !OpenPads().empty(); ++round) {
            const Kestro::RouteCity seen = Picture();
            for (const auto& [who, product] : Asked()) {
                products.insert(fmt::format("{}:{}", city, product));
                // With empty hands and no coins; and with coins enough for any tool.
                Kestro::RouteCity poor = seen;
                poor.player.stack.clear();
                poor.player.isStackFull = false;
                poor.player.coins = 0;
                for (auto& tool : poor.tools) tool.canPay = false;
                Kestro::RouteCity rich = poor;
                rich.player.coins = 1000000;
                for (auto& tool : rich.tools) tool.canPay = tool.isOnSale;
                const Kestro::RouteGoal goal{{{product, 1}}};
                const auto poorWay = Kestro::RouteTo(goal, poor), richWay = Kestro::RouteTo(goal, rich);
                // Coins in hand pay a pad of coins at once.
                if (!poorWay || (!richWay && product != "MONEY"))
                    lost.insert(fmt::format("city {}: {} asks for {}, and nothing leads to it {}", city, who, product,
                                            poorWay ? "with coins in hand" : "with empty hands"));
                benches += richWay && richWay->kind == Kind::Bench;
            }
            for (const auto& area : OpenPads()) {
                for (const std::string& product : area->Model()->GetProductsToFulfill()) area->Add(product, 1e6);
            }
            Settle();
        }
        EXPECT_TRUE(OpenPads().empty()) << "city " << city << " has pads left";
    }
    EXPECT_GT(products.size(), 20u);
    // Some of them need a tool that the player lacks, and then the way leads to the bench.
    EXPECT_GT(benches, 0);
    for (const std::string& what : lost) ADD_FAILURE() << what;
}

}  // namespace
}  // namespace Norvane::Testing
