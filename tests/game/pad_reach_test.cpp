// What the player sees as standing on a pad is what the pad's sensor takes as standing on it.
#include "framework/core/vips/vips.h"
#include "game/contracts/menu_constants.h"
#include "game/shell/production/deposits.h"
#include "platform/camera/camera.h"
#include "platform/input/input_actions.h"
#include "platform/render/model_renderer.h"
#include "support/guided_city_test.h"

namespace Norvane::Testing {
namespace {

/// What is drawn of a pad on the ground, in the pad's own space: a rectangle with round corners, or a circle.
struct Outline {
    Vec2 half;
    float corner;
    float height = 0.06f;

    bool Holds(Vec2 point) const {
        const Vec2 inner = half - Vec2(corner);
        const Vec2 beyond = glm::max(glm::abs(point) - inner, 0.0f);
        return glm::length(beyond) <= corner;
    }
};

struct Pad {
    std::string_view name, object;
    Outline outline;
};

// The dashed mark of a price area and the blue fill under it (props/mark, props/mark_fill), the boards of a pallet
// (props/pallet), and the golden ring of a VIP (props/ring at 1.25).
const Pad kPriceArea{"price area", "PA_HOUSE_1_FLOOR_LVL1", {{1.175f, 1.175f}, 0.3f}};
const Pad kPallet{"pallet", "Sawmill/Built/LOG", {{0.85f, 0.65f}, 0.02f, 0.16f}};
const Pad kVipRing{"VIP ring", "MoneyVipArea", {{1.325f, 1.325f}, 1.325f}};

class PadReachTest : public GuidedCityTest {
protected:
    static const Transform& PadAt(const Pad& pad) {
        const auto slash = pad.object.find('/');
        const Transform& top = Object(pad.object.substr(0, slash)).GetTransform();
        return slash == pad.object.npos ? top : Require(top.Find(pad.object.substr(slash + 1)));
    }
    static Transform& Leg(std::string_view side) {
        auto* look = Require(GetScenes().FindObjectWithTag("Player")).GetTransform().Find("Look");
        return Require(look->GetObject().RequireComponent<ModelRenderer>().Piece(side));
    }

    /// The corners of both shoes (characters/body), where the camera sees them on the plane of the pad's outline,
    /// in the pad's own space.
    static std::vector<Vec2> FeetOnScreen(const Transform& pad, const Outline& outline) {
        const Vec3 eye = Camera::Main()->GetTransform().Position();
        const float level = pad.Position().y + outline.height;
        std::vector<Vec2> seen;
        for (const std::string_view side : {"LegR", "LegL"}) {
            const Transform& leg = Leg(side);
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3 local(corner & 1 ? 0.125f : -0.125f, corner & 2 ? -0.29f : -0.46f,
                                 corner & 4 ? 0.235f : -0.135f);
                const Vec3 world = leg.TransformPoint(local);
                const Vec3 onPlane = eye + (world - eye) * ((level - eye.y) / (world.y - eye.y));
                const Vec3 inPad = pad.InverseTransformPoint(onPlane);
                seen.push_back({inPad.x, inPad.z});
            }
        }
        return seen;
    }
    static bool FeetTouch(const Transform& pad, const Outline& outline) {
        return std::ranges::any_of(FeetOnScreen(pad, outline), [&](Vec2 point) { return outline.Holds(point); });
    }

    /// Walks the player with the stick from `from` (in the pad's space) straight at the pad's middle, and lets go at
    /// the first frame at which its feet touch the outline on screen. False when they never do.
    bool WalkOnto(const Pad& pad, Vec2 from) {
        const Transform& place = PadAt(pad);
        PlaceFacing(place, from);
        const Vec2 way = -Normalized(from);
        const bool touched = RunUntil(
            [&] {
                GetModule<InputActions>().SetStick(way);
                return FeetTouch(place, pad.outline);
            },
            5);
        GetModule<InputActions>().SetStick(Vec2(0));
        return touched;
    }

    void SetUp() override {
        Play();
        Give("money", 1000);
    }
    /// The player walks at the pace of a new game, and the first price area and the sawmill's pallet take far more than
    /// the tests give, so that every walk onto them pays or unloads a little.
    void PrepareContent() override {
        GuidedCityTest::PrepareContent();
        std::string data = GetContent().Read("data/guided_city.jsonc");
        const auto change = [&](const std::string& from, const std::string& to) {
            data.replace(data.find(from), from.size(), to);
        };
        change(R"("amount_price": [5, 2.5])", R"("amount_price": [100000, 2.5])");
        change(R"("MILL_IN", "values": [5.6, 8])", R"("MILL_IN", "values": [500, 800])");
        change(R"("type": "PLAYER_SPEED", "values": [4, 5, 6])", R"("type": "PLAYER_SPEED", "values": [1, 1.3, 1.6])");
        GetContent().Put("data/guided_city.jsonc", data);
    }
    void PlaceFacing(const Transform& pad, Vec2 at) {
        const Vec2 way = -Normalized(at);
        Player().Navigator()->PlaceAt(pad.TransformPoint(Vec3(at.x, 0, at.y)), LookRotation(Vec3(way.x, 0, way.y)));
        Frames(3);
    }
    static Kestro::IKestroDepositController& Deposit(std::string_view id) {
        return Require(Kestro::FindKestroDeposit(Resolve<Zandor::IDepositsSystem>(), id));
    }

    /// Whether what the pad does has begun within two seconds.
    bool Answers(const Pad& pad) {
        if (&pad == &kPriceArea) {
            const double money = Amount("money");
            return RunUntil([&] { return Amount("money") < money; }, 2);
        }
        if (&pad == &kPallet) {
            Kestro::IKestroDepositController& stack = Deposit("character_deposit_MAIN_CHARACTER");
            const int before = stack.GetAmount("LOG");
            return RunUntil([&] { return stack.GetAmount("LOG") < before; }, 2);
        }
        return RunUntil([] { return TopMenu() == Kestro::MenuConstants::VIP && !IsInputLocked(); }, 3);
    }
    /// Puts the player far away, with logs to unload and a visitor waiting.
    void Prepare(const Pad& pad) {
        CloseMenus();
        StandAt(Vec3(20, 0, -4));
        Deposit("character_deposit_MAIN_CHARACTER").ForceAddAmount("LOG", 10);
        Resolve<Zandor::IVipsSystem>().Tick(201);
        Run(1.5);
    }
    static Vec3 PlayerAt() { return Require(GetScenes().FindObjectWithTag("Player")).GetTransform().Position(); }
};

/// The ways in, in the pad's space: from the camera's side, the far side, the left, the right and a corner.
std::vector<Vec2> WaysIn(const Pad& pad) {
    if (&pad == &kPallet) return {{0, -4}, {-4, 0}, {-3, -3}};  // its machine stands behind it
    return {{0, -4}, {0, 4}, {-4, 0}, {4, 0}, {-3, -3}, {3, 3}};
}

TEST_F(PadReachTest, StoppingAsTheFeetTouchAPadFromAnySideStartsWhatItDoes) {
    for (const Pad* pad : {&kPriceArea, &kPallet, &kVipRing}) {
        for (const Vec2& from : WaysIn(*pad)) {
            Prepare(*pad);
            ASSERT_TRUE(WalkOnto(*pad, from)) << pad->name << " from " << from.x << ", " << from.y;
            const Vec3 released = PadAt(*pad).InverseTransformPoint(PlayerAt());
            EXPECT_TRUE(Answers(*pad)) << pad->name << " from " << from.x << ", " << from.y << ": let go at "
                                       << released.x << ", " << released.z;
        }
    }
}

TEST_F(PadReachTest, FeetThatStopShortOfAPadStartNothing) {
    for (const Pad* pad : {&kPriceArea, &kPallet, &kVipRing}) {
        const Transform& place = PadAt(*pad);
        for (const Vec2& from : WaysIn(*pad)) {
            Prepare(*pad);
            // Stood still, facing the pad, a hand's breadth short of where its feet would touch it.
            const Vec2 way = Normalized(from);
            float out = 4;
            for (; out > 0.5f; out -= 0.02f) {
                PlaceFacing(place, way * out);
                if (FeetTouch(place, pad->outline)) break;
            }
            PlaceFacing(place, way * (out + 0.15f));
            const Vec3 stood = place.InverseTransformPoint(PlayerAt());
            EXPECT_FALSE(Answers(*pad)) << pad->name << " from " << from.x << ", " << from.y << ": stood at " << stood.x
                                        << ", " << stood.z;
        }
    }
}

}  // namespace
}  // namespace Norvane::Testing
