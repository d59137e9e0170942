// What the player sees as standing on a pad, or against a tree, is what the sensors take as standing there. On a pad
// or a pallet that is the shoes drawn over it, or, from the camera's side, the figure drawn over it up to its neck; on
// a VIP's ring, the shoes alone.
#include <numbers>

#include "framework/core/vips/vips.h"
#include "framework/world/farming_spots/farming_spots.h"
#include "game/contracts/menu_constants.h"
#include "game/shell/production/deposits.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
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

/// What is drawn of a tree of spots/tree: its radius at each height, taken from the stump, the trunk and the three
/// tiers of its crown. Seen from the camera, the crown stands over the ground far beyond the trunk.
float TreeRadiusAt(float height) {
    struct Cone {
        float bottom, top, from, to;
    };
    constexpr Cone kParts[] = {{0, 0.28f, 0.4f, 0.255f},    {0.26f, 1.26f, 0.265f, 0.19f}, {1.1f, 1.26f, 0.76f, 0.86f},
                               {1.26f, 2.36f, 0.86f, 0},    {1.72f, 1.856f, 0.59f, 0.67f}, {1.856f, 2.79f, 0.67f, 0},
                               {2.3f, 2.42f, 0.4f, 0.456f}, {2.42f, 3.245f, 0.456f, 0}};
    float radius = 0;
    for (const Cone& part : kParts) {
        if (height < part.bottom || height > part.top) continue;
        radius = std::max(radius, Lerp(part.from, part.to, (height - part.bottom) / (part.top - part.bottom)));
    }
    return radius;
}

class PadReachTest : public GuidedCityTest {
protected:
    static const Transform& PadAt(const Pad& pad) {
        const auto slash = pad.object.find('/');
        const Transform& top = Object(pad.object.substr(0, slash)).GetTransform();
        return slash == pad.object.npos ? top : Require(top.Find(pad.object.substr(slash + 1)));
    }
    static Transform& PieceOfTheFigure(std::string_view name) {
        auto* look = Require(GetScenes().FindObjectWithTag("Player")).GetTransform().Find("Look");
        return Require(look->GetObject().RequireComponent<ModelRenderer>().Piece(name));
    }
    /// Where the camera sees a point on the plane of the pad's outline, in the pad's own space.
    static Vec2 OnPad(const Transform& pad, const Outline& outline, Vec3 eye, Vec3 world) {
        const float level = pad.Position().y + outline.height;
        const Vec3 inPad = pad.InverseTransformPoint(eye + (world - eye) * ((level - eye.y) / (world.y - eye.y)));
        return {inPad.x, inPad.z};
    }

    /// The corners of both shoes (characters/body), where the camera sees them on the plane of the pad's outline,
    /// in the pad's own space.
    static std::vector<Vec2> FeetOnScreen(const Transform& pad, const Outline& outline, Vec3 eye) {
        std::vector<Vec2> seen;
        for (const std::string_view side : {"LegR", "LegL"}) {
            const Transform& leg = PieceOfTheFigure(side);
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3 local(corner & 1 ? 0.125f : -0.125f, corner & 2 ? -0.29f : -0.46f,
                                 corner & 4 ? 0.235f : -0.135f);
                seen.push_back(OnPad(pad, outline, eye, leg.TransformPoint(local)));
            }
        }
        return seen;
    }
    /// Whether the figure (characters/body) is drawn over the outline up to its neck or a shoulder. Seen from the
    /// camera's side, a player whose figure stands over the pad's near half has its shoes still short of it.
    static bool UpperBodyOver(const Transform& pad, const Outline& outline, Vec3 eye) {
        return std::ranges::any_of(std::array{"Head", "ArmR", "ArmL"}, [&](std::string_view piece) {
            return outline.Holds(OnPad(pad, outline, eye, PieceOfTheFigure(piece).Position()));
        });
    }
    /// Whether what a player reads as standing on the pad is drawn: the shoes over it, or, but on a VIP's ring, the
    /// figure up to its neck.
    static bool DrawnOn(const Pad& pad, Vec3 eye) {
        const Transform& place = PadAt(pad);
        return FeetTouch(place, pad.outline, eye) || (&pad != &kVipRing && UpperBodyOver(place, pad.outline, eye));
    }
    static bool FeetTouch(const Transform& pad, const Outline& outline) {
        return FeetTouch(pad, outline, Camera::Main()->GetTransform().Position());
    }
    static bool FeetTouch(const Transform& pad, const Outline& outline, Vec3 eye) {
        return std::ranges::any_of(FeetOnScreen(pad, outline, eye), [&](Vec2 point) { return outline.Holds(point); });
    }
    /// Where the camera looks from once it has caught up with the player.
    Vec3 SettledEye() const { return PlayerAt() + _eyeFromPlayer; }
    /// Whether a corner of a shoe is drawn over the tree, in front of it or behind it.
    bool FeetTouchTree(const Transform& tree) const {
        const Vec3 eye = SettledEye();
        for (const std::string_view side : {"LegR", "LegL"}) {
            const Transform& leg = PieceOfTheFigure(side);
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3 shoe = leg.TransformPoint(
                    Vec3(corner & 1 ? 0.125f : -0.125f, corner & 2 ? -0.29f : -0.46f, corner & 4 ? 0.235f : -0.135f));
                for (float height = 0; height < 3.3f; height += 0.02f) {
                    const Vec3 onRay = eye + (shoe - eye) * ((eye.y - height) / (eye.y - shoe.y));
                    const Vec3 apart = onRay - tree.Position();
                    if (glm::length(Vec2(apart.x, apart.z)) <= TreeRadiusAt(height)) return true;
                }
            }
        }
        return false;
    }

    /// Walks the player with the stick from `from` (in the pad's space) straight at the pad's middle, and lets go at
    /// the first frame at which its figure stands on the outline on screen. False when it never does.
    bool WalkOnto(const Pad& pad, Vec2 from) {
        const Transform& place = PadAt(pad);
        PlaceFacing(place, from);
        const Vec2 way = -Normalized(from);
        const bool touched = RunUntil(
            [&] {
                GetModule<InputActions>().SetStick(way);
                return DrawnOn(pad, Camera::Main()->GetTransform().Position());
            },
            5);
        GetModule<InputActions>().SetStick(Vec2(0));
        return touched;
    }

    void SetUp() override {
        Play();
        Run(1);
        _eyeFromPlayer = Camera::Main()->GetTransform().Position() - PlayerAt();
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
        // Room all round the tree that the player walks up to.
        const std::string kScene = "scenes/cities/guided.jsonc";
        std::string scene = GetContent().Read(kScene);
        const std::string nearTree = R"("name": "NearTree", "at": [-9, 0, 6])";
        scene.replace(scene.find(nearTree), nearTree.size(), R"("name": "NearTree", "at": [-11, 0, 14])");
        GetContent().Put(kScene, scene);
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
            return Within([&] { return Amount("money") < money; }, 2);
        }
        if (&pad == &kPallet) {
            Kestro::IKestroDepositController& stack = Deposit("character_deposit_MAIN_CHARACTER");
            const int before = stack.GetAmount("LOG");
            return Within([&] { return stack.GetAmount("LOG") < before; }, 2);
        }
        return Within([] { return TopMenu() == Kestro::MenuConstants::VIP && !IsInputLocked(); }, 3);
    }
    /// Runs frames until the condition holds, false when `seconds` pass first; frames of `_frameLength`, as a window
    /// draws them, when that is set.
    bool Within(const std::function<bool()>& condition, double seconds) {
        if (_frameLength <= 0) return RunUntil(condition, seconds);
        for (double left = seconds; !condition(); left -= _frameLength) {
            if (left <= 0) return false;
            runtime->Frame(_frameLength);
        }
        return true;
    }
    /// Walks the player onto the pad from `from` (in the pad's space) with the mouse, as the window passes it on: the
    /// button pressed in the lower middle of the screen, the pointer dragged towards the pad in small steps and kept
    /// there, and the button let go at the first frame at which the figure stands on the outline. False when it never
    /// does.
    bool MouseOnto(const Pad& pad, Vec2 from) {
        const Transform& place = PadAt(pad);
        PlaceFacing(place, from);
        Input& mouse = GetModule<Input>();
        const Camera& camera = *Camera::Main();
        const Vec2 press(270, 150);
        const auto towardsThePad = [&] {
            return Normalized(Vec2(camera.WorldToScreenPoint(place.Position())) -
                              Vec2(camera.WorldToScreenPoint(PlayerAt())));
        };
        mouse.FeedMouseMove(press);
        mouse.FeedMouseButton(MouseButton::Left, true);
        runtime->Frame(_frameLength);
        float reach = 0;
        const bool on = Within(
            [&] {
                reach = std::min(reach + 20, 80.0f);
                mouse.FeedMouseMove(press + towardsThePad() * reach);
                return DrawnOn(pad, camera.GetTransform().Position());
            },
            5);
        mouse.FeedMouseButton(MouseButton::Left, false);
        runtime->Frame(_frameLength);
        return on;
    }
    /// Puts the player far away, with money to pay, logs to unload and a visitor waiting.
    void Prepare(const Pad& pad) {
        RunUntil([] { return !IsInputLocked(); }, 3);  // a visitor's menu that opened meanwhile has come up
        CloseMenus();
        StandAt(Vec3(20, 0, -4));
        constexpr double kMoney = 1000;
        if (Amount("money") < kMoney) Give("money", kMoney - Amount("money"));
        Deposit("character_deposit_MAIN_CHARACTER").ForceAddAmount("LOG", 10);
        Resolve<Zandor::IVipsSystem>().Tick(201);
        Run(1.5);
    }
    static Vec3 PlayerAt() { return Require(GetScenes().FindObjectWithTag("Player")).GetTransform().Position(); }

    /// Stands the player still, facing the pad, as far out towards `way` as its feet still touch the outline there,
    /// and then prepares it afresh: on the way in, it may have paid.
    void StandOnTheEdge(const Pad& pad, Vec2 way) {
        const Transform& place = PadAt(pad);
        Vec2 edge(0);
        while (pad.outline.Holds(edge + way * 0.01f)) edge += way * 0.01f;
        float out = 1;
        for (; out > 0; out -= 0.01f) {
            PlaceFacing(place, edge + way * out);
            if (FeetTouch(place, pad.outline, SettledEye())) break;
        }
        Prepare(pad);
        PlaceFacing(place, edge + way * out);
    }
    static Zandor::IFarmingSpotController& Tree() {
        return Require(Resolve<Zandor::IFarmingSpotsSystem>().Find("FARMING_SPOT_TREE_5"));
    }
    /// Walks the player with the stick from `from` (in the tree's space) straight at its trunk, and lets go at the
    /// first frame at which its feet are drawn over the tree, or at which the trunk stops it.
    void WalkAgainstTheTree(Vec2 from) {
        const Transform& tree = Object("FARMING_SPOT_TREE_5").GetTransform();
        PlaceFacing(tree, from);
        const Vec2 way = -Normalized(from);
        const float start = glm::distance(PlayerAt(), tree.Position());
        float left = start;
        RunUntil(
            [&] {
                GetModule<InputActions>().SetStick(way);
                const float now = glm::distance(PlayerAt(), tree.Position());
                const bool stopped = now < start - 0.5f && now > left - 1e-4f;
                left = now;
                return stopped || FeetTouchTree(tree);
            },
            10);
        GetModule<InputActions>().SetStick(Vec2(0));
    }
    /// Whether a chop has landed on the tree within three seconds.
    bool Chops() {
        const auto hits = [] { return Tree().Model().BreakPoints() * 100 + Tree().Model().Health(); };
        const float before = hits();
        return RunUntil([&] { return hits() != before; }, 3);
    }
    void PrepareTree() {
        CloseMenus();
        StandAt(Vec3(20, 0, -4));
        if (Tree().State() != Zandor::eFarmingSpotState::ACTIVE) Tree().Activate();
        Run(1);
    }

    Vec3 _eyeFromPlayer{0};
    double _frameLength = 0;
};

/// The middles of the sides and the corners of a square, in the pad's space, and of its part that the player can reach.
std::vector<Vec2> AroundTheEdge(const Pad& pad) {
    std::vector<Vec2> ways;
    for (int i = 0; i < 8; ++i) {
        const Vec2 way(std::cos(static_cast<float>(i) * std::numbers::pi_v<float> / 4),
                       std::sin(static_cast<float>(i) * std::numbers::pi_v<float> / 4));
        if (&pad != &kPallet || way.y < 0.1f) ways.push_back(way);  // a pallet's machine stands behind it
    }
    return ways;
}

/// The ways in, in the pad's space: from the camera's side, the far side, the left, the right and a corner.
std::vector<Vec2> WaysIn(const Pad& pad) {
    if (&pad == &kPallet) return {{0, -4}, {-4, 0}, {-3, -3}};  // its machine stands behind it
    return {{0, -4}, {0, 4}, {-4, 0}, {4, 0}, {-3, -3}, {3, 3}};
}

TEST_F(PadReachTest, StoppingAsTheFigureReachesAPadFromAnySideStartsWhatItDoes) {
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

/// The window passes the mouse on as a finger on the joystick. Let go, the stick is at rest at once and the player
/// stands still where the pad takes him, at the frame lengths of a small window and of a large one drawn in software.
TEST_F(PadReachTest, LettingGoOfTheMouseOverAPadStopsThePlayerOnItAndItWorks) {
    for (const double frame : {1.0 / 40, 1.0 / 10}) {
        _frameLength = frame;
        for (const Pad* pad : {&kPriceArea, &kPallet}) {
            for (const Vec2& from : WaysIn(*pad)) {
                Prepare(*pad);
                const std::string what =
                    fmt::format("{} from {}, {} in frames of {:.3f} s", pad->name, from.x, from.y, frame);
                ASSERT_TRUE(MouseOnto(*pad, from)) << what;
                EXPECT_EQ(GetModule<InputActions>().Move(), Vec2(0)) << what;
                EXPECT_FALSE(Player().Navigator()->IsMoving()) << what;
                const Vec3 released = PadAt(*pad).InverseTransformPoint(PlayerAt());
                EXPECT_TRUE(Answers(*pad)) << what << ": let go at " << released.x << ", " << released.z;
            }
        }
    }
}

TEST_F(PadReachTest, FeetAnywhereOnAPadAPalletOrARingAndAgainstATreeOnAnySideWorkIt) {
    for (const Pad* pad : {&kPriceArea, &kPallet, &kVipRing}) {
        for (const Vec2& way : AroundTheEdge(*pad)) {
            Prepare(*pad);
            StandOnTheEdge(*pad, way);
            const Vec3 stood = PadAt(*pad).InverseTransformPoint(PlayerAt());
            EXPECT_TRUE(Answers(*pad)) << pad->name << " towards " << way.x << ", " << way.y << ": stood at " << stood.x
                                       << ", " << stood.z;
        }
    }
    for (const Vec2& way : AroundTheEdge(kPriceArea)) {
        PrepareTree();
        WalkAgainstTheTree(way * 3.5f);
        const Vec3 stood = Object("FARMING_SPOT_TREE_5").GetTransform().InverseTransformPoint(PlayerAt());
        EXPECT_TRUE(Chops()) << "tree from " << way.x << ", " << way.y << ": stood at " << stood.x << ", " << stood.z;
    }
}

/// Stood still with the figure over the near half of a pad or a pallet, as a player who walks up from the camera's side
/// stops, the shoes are short of it, and it still works.
TEST_F(PadReachTest, AFigureDrawnOverTheNearHalfWithItsShoesShortWorksIt) {
    for (const Pad* pad : {&kPriceArea, &kPallet}) {
        const Transform& place = PadAt(*pad);
        Prepare(*pad);
        float out = 4;
        for (; out > 0.5f; out -= 0.02f) {
            PlaceFacing(place, {0, -out});
            if (UpperBodyOver(place, pad->outline, SettledEye())) break;
        }
        PlaceFacing(place, {0, -(out - 0.1f)});
        ASSERT_FALSE(FeetTouch(place, pad->outline, SettledEye())) << pad->name << " at " << out - 0.1f;
        EXPECT_TRUE(Answers(*pad)) << pad->name << ": shoes " << out - 0.1f << " from the middle";
    }
}

TEST_F(PadReachTest, AFigureThatStopsShortOfAPadStartsNothing) {
    for (const Pad* pad : {&kPriceArea, &kPallet, &kVipRing}) {
        const Transform& place = PadAt(*pad);
        for (const Vec2& from : WaysIn(*pad)) {
            Prepare(*pad);
            // Stood still, facing the pad, a hand's breadth short of where its figure would stand on it.
            const Vec2 way = Normalized(from);
            float out = 4;
            for (; out > 0.5f; out -= 0.02f) {
                PlaceFacing(place, way * out);
                if (DrawnOn(*pad, Camera::Main()->GetTransform().Position())) break;
            }
            PlaceFacing(place, way * (out + 0.15f));
            const Vec3 stood = place.InverseTransformPoint(PlayerAt());
            EXPECT_FALSE(Answers(*pad)) << pad->name << " from " << from.x << ", " << from.y << ": stood at " << stood.x
                                        << ", " << stood.z;
        }
    }
    // Beyond the crown, the player is drawn clear of the tree.
    const Transform& tree = Object("FARMING_SPOT_TREE_5").GetTransform();
    PrepareTree();
    WalkAgainstTheTree({0, 3.5f});
    const float touching = tree.InverseTransformPoint(PlayerAt()).z;
    PrepareTree();
    PlaceFacing(tree, {0, touching + 0.4f});
    EXPECT_FALSE(Chops()) << "behind the tree, touching at " << touching;
}

}  // namespace
}  // namespace Norvane::Testing
