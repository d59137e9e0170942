// A player whose shoes are drawn on the front edge of a machine's exit, with its products waiting there, is handed them
// one after another until the stack is full or the exit empty.
#include "game/shell/production/deposits.h"
#include "platform/camera/camera.h"
#include "platform/render/model_renderer.h"
#include "support/guided_city_test.h"

namespace Norvane::Testing {
namespace {

class MachineExitTest : public GuidedCityTest {
protected:
    static const Transform& Exit() { return Require(Object("Sawmill").GetTransform().Find("Built/PLANK")); }
    static Kestro::IKestroDepositController& Deposit(std::string_view id) {
        return Require(Kestro::FindKestroDeposit(Resolve<Zandor::IDepositsSystem>(), id));
    }
    static Kestro::IKestroDepositController& Carried() { return Deposit("character_deposit_MAIN_CHARACTER"); }
    static Kestro::IKestroDepositController& Waiting() { return Deposit("Sawmill_OUT_PLANK"); }
    static Vec3 PlayerAt() { return Require(GetScenes().FindObjectWithTag("Player")).GetTransform().Position(); }

    /// Whether a corner of a shoe (characters/body) is drawn over the boards of the pallet (props/pallet), seen from
    /// where the camera settles behind the player.
    bool ShoesOnTheBoards() const {
        const Transform& boards = Exit();
        const Vec3 eye = PlayerAt() + _eyeFromPlayer;
        auto* look = Require(GetScenes().FindObjectWithTag("Player")).GetTransform().Find("Look");
        auto& figure = look->GetObject().RequireComponent<ModelRenderer>();
        for (const std::string_view side : {"LegR", "LegL"}) {
            const Transform& leg = Require(figure.Piece(side));
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3 shoe = leg.TransformPoint(
                    Vec3(corner & 1 ? 0.125f : -0.125f, corner & 2 ? -0.29f : -0.46f, corner & 4 ? 0.235f : -0.135f));
                const float level = boards.Position().y + 0.16f;
                const Vec3 seen =
                    boards.InverseTransformPoint(eye + (shoe - eye) * ((level - eye.y) / (shoe.y - eye.y)));
                if (std::abs(seen.x) <= 0.85f && std::abs(seen.z) <= 0.65f) return true;
            }
        }
        return false;
    }
    /// Stands the player still, facing the exit from `way` (in its space), as far out as a shoe is still drawn over it.
    void StandOnTheFrontEdge(Vec2 way) {
        const Transform& boards = Exit();
        const Vec2 facing = -Normalized(way);
        const auto place = [&](float out) {
            Player().Navigator()->PlaceAt(boards.TransformPoint(Vec3(way.x, 0, way.y) * out),
                                          LookRotation(Vec3(facing.x, 0, facing.y)));
            Frames(3);
        };
        float out = 2.5f;
        for (; out > 0; out -= 0.01f) {
            place(out);
            if (ShoesOnTheBoards()) break;
        }
        // Away while the exit fills, and back.
        StandAt(Vec3(20, 0, -4));
        Run(1);
        Waiting().SetMaxAmount(100);
        Waiting().ForceAddAmount("PLANK", 12 - Waiting().GetAmount("PLANK"));
        place(out);
    }

    /// The saw works a log in a second.
    void PrepareContent() override {
        GuidedCityTest::PrepareContent();
        std::string data = GetContent().Read("data/guided_city.jsonc");
        const std::string slow = R"("exit_amounts": [1], "process_time": 20)";
        data.replace(data.find(slow), slow.size(), R"("exit_amounts": [1], "process_time": 1)");
        GetContent().Put("data/guided_city.jsonc", data);
    }
    void SetUp() override {
        Play();
        Run(1);
        _eyeFromPlayer = Camera::Main()->GetTransform().Position() - PlayerAt();
    }

    Vec3 _eyeFromPlayer{0};
};

TEST_F(MachineExitTest, ShoesOnItsFrontEdgeAreHandedEveryProductThatWaits) {
    struct Case {
        std::string_view name;
        Vec2 way;
        int room;
    };
    for (const Case& stand : {Case{"the front", {0, -1}, 100}, Case{"the front left corner", {-0.8f, -0.6f}, 100},
                              Case{"the front right corner", {0.8f, -0.6f}, 100}, Case{"the left side", {-1, 0}, 100},
                              Case{"the right side", {1, 0}, 100}, Case{"the front, with room for 5", {0, -1}, 5}}) {
        Carried().SubstractAmount("PLANK", Carried().GetAmount("PLANK"));
        Player().Deposit()->SetMaxCapacity(stand.room);
        StandOnTheFrontEdge(stand.way);
        const int expected = std::min(12, stand.room);
        EXPECT_TRUE(RunUntil([&] { return Carried().GetAmount("PLANK") >= expected; }, 12))
            << "on " << stand.name << ": handed " << Carried().GetAmount("PLANK") << " of " << expected << ", "
            << Waiting().GetAmount("PLANK") << " still waiting";
        EXPECT_EQ(Carried().GetAmount("PLANK"), expected) << "on " << stand.name;
    }
}

// The machine goes on working while the player stands at its exit, and each plank that it makes is handed over.
TEST_F(MachineExitTest, ShoesOnItsFrontEdgeAreHandedWhatTheMachineGoesOnMaking) {
    Carried().SubstractAmount("PLANK", Carried().GetAmount("PLANK"));
    Player().Deposit()->SetMaxCapacity(100);
    StandOnTheFrontEdge({0, -1});
    Waiting().SubstractAmount("PLANK", Waiting().GetAmount("PLANK"));
    Deposit("Sawmill_IN_LOG").SetMaxAmount(100);
    Deposit("Sawmill_IN_LOG").ForceAddAmount("LOG", 12);
    EXPECT_TRUE(RunUntil([&] { return Carried().GetAmount("PLANK") >= 8; }, 16))
        << "handed " << Carried().GetAmount("PLANK") << ", " << Waiting().GetAmount("PLANK") << " waiting, "
        << Deposit("Sawmill_IN_LOG").GetAmount("LOG") << " logs left";
}

}  // namespace
}  // namespace Norvane::Testing
