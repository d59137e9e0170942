// When the compass's badge lights: for a tutorial's camera point, or for any open pad that shows and asks for coins
// first, whichever pad the way leads to.
#include "framework/core/price_areas/price_area_behaviour.h"
#include "game/progression/guidance/next_goal.h"
#include "game/ui/game/compass.h"
#include "support/framework_core_test.h"

namespace Norvane::Testing {
namespace {

using namespace Zandor;

/// A pad as the case sets it out: what it asks for first, and how it stands.
struct Pad {
    std::string name;
    std::string first;
    EPriceAreaStatus status = EPriceAreaStatus::UNCOMPLETED;
    bool isShown = true;
};

struct Case {
    std::string name;
    std::string tutorialPoint;
    std::vector<Pad> pads;
    bool lights;
};

class CompassBadgeTest : public FrameworkCoreTest {
protected:
    /// A pad with a sign that shows it, asking for `first` and then for coins, or for stone after coins.
    static std::string Area(const Pad& pad) {
        const std::string_view then = pad.first == "MONEY" ? "STONE" : "MONEY";
        return fmt::format(
            R"({{"template": "core_area", "name": "{0}", "components": {{"PriceAreaBehaviour": {{"_visualObject": "Sign"}}}},
            "children": [{{"name": "Sign", "children": [{{"name": "Price", "rect": {{}}, "components": {{"Label": {{}}}}}}],
                "components": {{"PriceAreaVisualToAnimator": {{"_priceLabel": "Price"}}, "Animator": {{"graph": {{
                    "parameters": {{"show": "trigger", "hide": "trigger"}}, "states": {{"Idle": {{}}}}}}}}}}}}],
            "with": {{"price": [{{"ProductID": "{1}", "TotalRequiredAmount": 20}},
                {{"ProductID": "{2}", "TotalRequiredAmount": 10}}]}}}},)",
            pad.name, pad.first, then);
    }

    void Set(const Pad& pad) {
        auto& model = dynamic_cast<PriceAreaModel&>(*The<IPriceAreaSystem>().Find(pad.name)->Model());
        model.SetCurrentStatus(pad.status);
        if (!pad.isShown) Require(Object(pad.name).GetTransform().Find("Sign")).GetObject().SetActive(false);
    }
};

TEST_F(CompassBadgeTest, LightsForATutorialsCameraPointOrAnyOpenPadThatAsksForCoinsFirst) {
    constexpr auto kCompleted = EPriceAreaStatus::COMPLETED;
    constexpr auto kHidden = EPriceAreaStatus::HIDDEN;
    const std::vector<Case> cases = {
        {"a tutorial's camera point, every pad complete",
         "TUTORIAL_POINT",
         {{"walls", "WOOD", kCompleted}, {"grove", "MONEY", kCompleted}},
         true},
        {"a pad of coins first beside the goal, which asks for wood first",
         "",
         {{"walls", "WOOD"}, {"grove", "MONEY"}},
         true},
        {"the only open pad asks for wood first", "", {{"walls", "WOOD"}, {"grove", "MONEY", kCompleted}}, false},
        {"a pad of coins first that does not show", "", {{"walls", "WOOD"}, {"grove", "MONEY", {}, false}}, false},
        {"a pad of coins first still to be opened", "", {{"walls", "WOOD"}, {"grove", "MONEY", kHidden}}, false},
        {"no pad at all", "", {}, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& test = cases[i];
        // Named afresh for each case, so that nothing of one is loaded into the next.
        std::vector<Pad> pads = test.pads;
        std::string objects;
        for (Pad& pad : pads) {
            pad.name += std::to_string(i);
            objects += Area(pad);
        }
        ASSERT_TRUE(Start(objects)) << test.name;
        for (const Pad& pad : pads) Set(pad);
        EXPECT_EQ(Kestro::CompassBadgeLights(test.tutorialPoint, The<IPriceAreaSystem>()), test.lights) << test.name;
        RestartAndLogIn();
    }
}

/// The case that the badge once missed: the way leads to the pad for which wood is carried, and the badge lights for
/// the pad of coins beside it.
TEST_F(CompassBadgeTest, APadOfCoinsFirstLightsItWhereTheWayLeadsElsewhere) {
    ASSERT_TRUE(Start(Area({"walls", "WOOD"}) + Area({"grove", "MONEY"})));
    const auto goal = Kestro::NextGoalArea(The<IPriceAreaSystem>(), {.stack = {{"WOOD", 4}}});
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->ID(), "walls");
    EXPECT_TRUE(Kestro::CompassBadgeLights("", The<IPriceAreaSystem>()));
}

}  // namespace
}  // namespace Norvane::Testing
