#include "game/shell/cities/cities.h"
#include "game/shell/game/static_tables.h"
#include "support/test_city.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;
using testing::ElementsAre;

/// The server publishes a new bundle while the game runs; the game meets it at its next login.
class NewBundleTest : public TestCityTest {
protected:
    /// The first city under a new id, and the second one gone.
    void PublishRenamedCities() {
        server->EditData([](Core::Server::ServerData& data) {
            Json gameData = data.bundle.GameData();
            Json yard = gameData["cities"]["yard"];
            yard.Set("id", "meadow");
            gameData.Set("cities", Json::Object{{"meadow", yard}});
            data.bundle = Core::Server::Bundle(gameData);
        });
        server->ShipBundle();
    }

    static std::vector<std::string> CityIds() {
        std::vector<std::string> ids;
        for (const auto& [id, row] : Resolve<KestroGameStaticModel>().cities) ids.push_back(id);
        return ids;
    }
};

TEST_F(NewBundleTest, ARestartTakesTheNewTablesInPlaceOfTheOldOnes) {
    Boot();
    AwaitPlay();
    ASSERT_THAT(CityIds(), ElementsAre("yard", "field"));
    GiveMoney(9);
    const double money = Money();

    PublishRenamedCities();
    RestartAfterAMinuteAway();
    EXPECT_THAT(CityIds(), ElementsAre("meadow"));
    auto& cities = Resolve<ICitiesSystem>();
    EXPECT_EQ(cities.Cities().size(), 1u);
    EXPECT_EQ(cities.CurrentCityLevel(), 0);
    EXPECT_FALSE(cities.HasNewCity());
    EXPECT_EQ(Money(), money);
}

}  // namespace
}  // namespace Norvane::Testing
