// What a machine makes is counted on its exit's label as it is drawn there: it lands where it then lies, and the label
// reads how many lie on the pallet at every frame.
#include "framework/world/flying_products/flying_products.h"
#include "game/shell/production/deposits.h"
#include "game/ui/game/world_widgets.h"
#include "platform/canvas/label.h"
#include "support/guided_city_test.h"

namespace Norvane::Testing {
namespace {

class PalletCountTest : public GuidedCityTest {
protected:
    static Kestro::IKestroDepositController& Deposit(std::string_view id) {
        return Require(Kestro::FindKestroDeposit(Resolve<Zandor::IDepositsSystem>(), id));
    }
    /// The saw works a log in a second.
    void PrepareContent() override {
        GuidedCityTest::PrepareContent();
        std::string data = GetContent().Read("data/guided_city.jsonc");
        const std::string slow = R"("exit_amounts": [1], "process_time": 20)";
        data.replace(data.find(slow), slow.size(), R"("exit_amounts": [1], "process_time": 1)");
        GetContent().Put("data/guided_city.jsonc", data);
    }
};

/// The saw makes a dozen planks, the player away. Each flies from the saw to the exit: where it is drawn as it lands is
/// where it then lies, and at every frame the label counts the planks lying on the pallet.
TEST_F(PalletCountTest, WhatTheMachineMakesLandsWhereItLiesAndIsCountedThere) {
    Play();
    Run(1);
    StandAt(Vec3(20, 0, -4));
    Kestro::IKestroDepositController& exit = Deposit("Sawmill_OUT_PLANK");
    exit.SetMaxAmount(100);
    Deposit("Sawmill_IN_LOG").SetMaxAmount(100);
    Deposit("Sawmill_IN_LOG").ForceAddAmount("LOG", 12);
    const auto& widget =
        Require(Object("Sawmill").GetComponentInChildren<Kestro::DepositOutputWidget>(Inactive::Include));
    const Label& count =
        Require(Require(widget.GetTransform().Find("Capacity/Current")).GetObject().GetComponent<Label>());
    const Transform& pallet = exit.StackTransform();
    int landed = 0;
    std::vector<std::string> wrong;
    for (int frame = 0; frame < 60 * 20 && landed < 10; ++frame) {
        const std::size_t before = exit.DepositedProducts().size();
        // The flight drawn nearest the pallet, as it is drawn this frame.
        std::optional<Vec3> flying;
        for (const auto* flight : GetScenes().FindComponents<Zandor::FlyingProduct>()) {
            const Vec3 at = flight->GetTransform().Position();
            if (!flying || glm::distance(at, pallet.Position()) < glm::distance(*flying, pallet.Position()))
                flying = at;
        }
        Frames(1);
        const auto& units = exit.DepositedProducts();
        if (units.size() == before + 1 && flying) {
            ++landed;
            const Vec3 lies = Require(units.back().transform).Position();
            if (glm::distance(*flying, lies) > 0.1f)
                wrong.push_back(fmt::format("plank {} was drawn landing {:.2f} from where it then lies", landed,
                                            glm::distance(*flying, lies)));
        }
        if (count.Text() != std::to_string(units.size()))
            wrong.push_back(fmt::format("the label reads {} with {} planks on the pallet", count.Text(), units.size()));
        if (wrong.size() > 10) break;
    }
    EXPECT_GE(landed, 10) << "the saw made too few planks";
    for (const std::string& what : wrong) ADD_FAILURE() << what;
}

}  // namespace
}  // namespace Norvane::Testing
