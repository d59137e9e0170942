// The player who walks into what stands in his way slides along it, in every city, as it first is and once it is
// built; he never walks into the water, nor through a lamp post, a barrel or another small thing drawn in his way. A
// corner that two solids make may hold him where the stick points into it, but not the notch or slot between two solids
// that do not meet, narrower than his body, and nor does a narrow solid or the near end of a side, which he slips
// round. He is held wherever he goes slower than a player calls moving, not only where he stands still.
#include <deque>
#include <numbers>

#include "framework/core/currencies/currencies.h"
#include "framework/core/price_areas/price_areas.h"
#include "framework/world/characters/characters.h"
#include "framework/world/farming_spots/farming_spots.h"
#include "game/contracts/ui_system.h"
#include "game/progression/orders/order_customer.h"
#include "game/progression/orders/orders.h"
#include "game/shell/cities/cities.h"
#include "game/shell/cities/travel.h"
#include "game/shell/game/game_system.h"
#include "game/shell/production/deposits.h"
#include "kernel/input/filtered_input_module.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/input/input_actions.h"
#include "platform/physics/physics.h"
#include "platform/physics/slide.h"
#include "platform/render/model_renderer.h"
#include "services/statistics/statistics.h"
#include "support/game_test.h"
#include "ui_framework/joystick/joystick.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;

constexpr float kRadius = 0.4f;
/// Held for longer than this while the stick points off the straight line, the player is wedged.
constexpr double kLongestHold = 0.3;
/// Nearer than this to where he stood, he has got nowhere: a body that shakes on the spot is held as well.
constexpr float kHeadway = 0.05f;
/// Over this long, a player going slower than this share of the speed that he walks at takes himself for held.
constexpr double kHeldOver = 0.25;
constexpr float kHeldBelow = 0.3f;

/// What is drawn as water, seen from above.
struct Water {
    /// A brook: a line and half its width.
    std::vector<Vec2> line;
    float halfWidth = 0;
    /// A lake: inside this outline.
    std::vector<Vec2> outline;
    /// Dry land: outside the water anyway (islands, decks).
    std::vector<std::vector<Vec2>> dry;
};

bool Inside(const std::vector<Vec2>& outline, Vec2 point) {
    bool inside = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Vec2& a = outline[i];
        const Vec2& b = outline[j];
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

float DistanceToLine(const std::vector<Vec2>& line, Vec2 point) {
    float nearest = std::numeric_limits<float>::infinity();
    for (std::size_t i = 1; i < line.size(); ++i) {
        const Vec2& a = line[i - 1];
        const Vec2 ab = line[i] - a;
        const float t = std::clamp(glm::dot(point - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        nearest = std::min(nearest, glm::length(point - (a + ab * t)));
    }
    return nearest;
}

std::vector<Vec2> Rectangle(Vec2 low, Vec2 high) {
    return {low, {high.x, low.y}, high, {low.x, high.y}};
}

std::vector<Vec2> Ellipse(Vec2 center, Vec2 radii) {
    std::vector<Vec2> outline;
    for (int i = 0; i < 24; ++i) {
        const float angle = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / 24;
        outline.push_back(center + radii * Vec2(std::cos(angle), std::sin(angle)));
    }
    return outline;
}

std::vector<Vec2> Shifted(std::vector<Vec2> outline, Vec2 by) {
    for (Vec2& point : outline) point += by;
    return outline;
}

/// Whether feet there stand in the water; a margin for the rounded banks.
bool InWater(const Water& water, Vec2 feet) {
    constexpr float kMargin = 0.15f;
    for (const auto& dry : water.dry) {
        if (Inside(dry, feet)) return false;
    }
    if (!water.line.empty() && DistanceToLine(water.line, feet) < water.halfWidth - kMargin) return true;
    if (water.outline.empty() || !Inside(water.outline, feet)) return false;
    // Well inside: not within the margin of the outline.
    return DistanceToLine(
               [&] {
                   auto closed = water.outline;
                   closed.push_back(closed.front());
                   return closed;
               }(),
               feet) > kMargin;
}

/// The water of each city as its ground draws it (models/<city>/land, coast/shore).
Water WaterOf(int city) {
    switch (city) {
        case 0:  // the brook, and the bridge's deck over it
            return {.line = {{-30, -6},
                             {-20, -9.6f},
                             {-12, -8},
                             {-6, -9},
                             {-2, -8.6f},
                             {2, -8.6f},
                             {7, -9.1f},
                             {12, -8.2f},
                             {20, -9.8f},
                             {30, -7}},
                    .halfWidth = 1.25f,
                    .dry = {Rectangle({-1.3f, -10.3f}, {1.3f, -6.9f})}};
        case 2: {  // the sea and the channel, round the mainland and the sandbank, and the jetty's deck
            const std::vector<Vec2> mainland{{-45, 9},      {-24, 8.4f},    {-18, 6.6f},    {-13, 7},     {-9.6f, 6.4f},
                                             {-9.8f, 11},   {-8.8f, 15.4f}, {-3, 16.4f},    {2, 15.6f},   {6.4f, 15.8f},
                                             {7, 10},       {7.4f, 4.4f},   {3.9f, 2.6f},   {4, -2.4f},   {4.2f, -6},
                                             {5.2f, -10},   {4.6f, -13},    {5.4f, -18.4f}, {-1, -19.6f}, {-7, -19},
                                             {-13, -19.8f}, {-22, -19},     {-45, -22}};
            const std::vector<Vec2> sandbank{{12, 6.6f},  {16, 6.6f},    {19.8f, 6.2f}, {19.4f, 0}, {19.6f, -6.2f},
                                             {14, -7.2f}, {8.8f, -6.4f}, {8.7f, -1},    {8.6f, 2},  {8.9f, 6.2f}};
            // Water is all round; the outline spans the city.
            return {.outline = Rectangle({-30, -30}, {30, 30}),
                    .dry = {mainland, sandbank, Rectangle({3.4f, -1.7f}, {9.3f, 0.5f})}};
        }
        case 3:  // the tarn at the valley's foot, its island, and the bridge's deck
            return {.outline = Shifted({{-23, 6},
                                        {-13, 7.5f},
                                        {-7, 7.6f},
                                        {-3, 8.3f},
                                        {3, 8.3f},
                                        {8, 7.2f},
                                        {14, 7.6f},
                                        {25, 5.8f},
                                        {25, -8},
                                        {-23, -8}},
                                       {0, -22.6f}),
                    .dry = {Ellipse({0, -20.7f}, {4.6f, 3.3f}), Rectangle({-1, -18}, {1, -13.4f})}};
        default: return {};
    }
}

struct Obstacle {
    std::string name;
    Shape shape;
};

/// A small thing that stands about, as the land or a building draws it: its foot, seen from above, is solid.
struct Drawn {
    std::string name;
    Vec2 at;
    /// Of the round foot, or of the post that carries it.
    float radius;
    /// Drawn only once what carries it is built.
    bool built = false;
};

/// What stands about in each city as it is drawn (models/<city>/land, and the pieces of the house).
std::vector<Drawn> DrawnIn(int city) {
    constexpr float kLamp = 0.2f, kBarrel = 0.39f, kPost = 0.08f;
    switch (city) {
        case 0:
            return {{"lamp post by the bridge", {-1.7f, -7}, kLamp},
                    {"signpost by the bridge", {2.1f, -7}, kPost},
                    {"barrel by the cart", {8.2f, -11.3f}, kBarrel},
                    {"barrel by the van", {7, 14.8f}, kBarrel},
                    {"small barrel by the van", {7.8f, 15.1f}, kBarrel * 0.85f},
                    {"bridge's south-west post", {-1.35f, -10.2f}, 0.13f, true},
                    {"bridge's south-east post", {1.35f, -10.2f}, 0.13f, true},
                    {"bridge's north-west post", {-1.35f, -7}, 0.13f, true},
                    {"bridge's north-east post", {1.35f, -7}, 0.13f, true},
                    {"cottage's mailbox", {-2.6f, 8}, kPost, true},
                    {"cottage's left lamp", {-2.15f, 8.65f}, kLamp, true},
                    {"cottage's right lamp", {-0.05f, 8.65f}, kLamp, true}};
        case 1:
            return {{"lamp post by the sawmill", {-1.9f, 0.1f}, kLamp},
                    {"lamp post by the kiln", {1.9f, -9.9f}, kLamp},
                    {"signpost", {1.9f, 3.6f}, kPost},
                    {"mailbox", {-5.1f, 8.9f}, kPost},
                    {"barrel by the stand", {-6.6f, -5}, kBarrel},
                    {"small barrel by the stand", {-7.1f, -5.6f}, kBarrel * 0.85f}};
        case 2:
            return {{"barrel by the furnace", {9.5f, 4.4f}, kBarrel},
                    {"barrel on the sandbank", {18.4f, 3.2f}, kBarrel * 0.9f},
                    {"barrel by the stand", {-10.7f, 4.6f}, kBarrel * 0.9f},
                    {"pot by the pottery", {3.3f, -8}, 0.35f},
                    {"second pot by the pottery", {4, -8.5f}, 0.35f * 0.75f},
                    {"third pot by the pottery", {3.3f, -8.7f}, 0.35f * 0.65f},
                    {"pot by the villa", {-4, 4.8f}, 0.35f * 0.8f},
                    {"veranda's left lamp", {-1.7f, 8.75f}, kLamp * 0.62f, true},
                    {"veranda's right lamp", {0, 8.75f}, kLamp * 0.62f, true}};
        case 3:
            return {{"lamp post by the ropewalk", {-1.6f, -3.4f}, kLamp * 0.9f},
                    {"lamp post by the bridge", {1.7f, -8.6f}, kLamp * 0.9f},
                    {"lamp post by the campfire", {2, 3.6f}, kLamp * 0.9f},
                    {"lamp post by the lane", {12.2f, 2.6f}, kLamp * 0.9f},
                    {"signpost", {-2.3f, 3.9f}, kPost * 0.85f},
                    {"snowman", {-4.3f, -11.6f}, 0.5f * 1.1f},
                    {"small snowman", {-5.3f, -12}, 0.5f * 0.7f},
                    {"snowman by the campfire", {3.7f, 3.3f}, 0.5f * 0.9f},
                    {"barrel by the workshop", {11.7f, 13.6f}, kBarrel},
                    {"barrel by the lodge", {7, 13.2f}, kBarrel * 0.9f},
                    {"bridge's north-west post", {-1.05f, -13.7f}, 0.14f, true},
                    {"bridge's north-east post", {1.05f, -13.7f}, 0.14f, true},
                    {"bridge's south-west post", {-1.05f, -17.9f}, 0.14f, true},
                    {"bridge's south-east post", {1.05f, -17.9f}, 0.14f, true},
                    {"lodge's left lamp", {-1.16f, 9.24f}, kLamp * 0.8f * 0.86f, true},
                    {"lodge's right lamp", {1.16f, 9.24f}, kLamp * 0.8f * 0.86f, true}};
        default: return {};
    }
}

/// A place where a player in a real window took himself for wedged: there, a corner holds him only while the stick
/// points at one of its sides.
struct Place {
    int city;
    std::string_view name;
    Vec2 at;
    /// As he found it: with the city built, or as it comes.
    bool built = false;
    /// From how many sides it is walked at.
    int sides = 16;
};

constexpr Place kPlaces[] = {
    {0, "the lamp post and the bridge's north-west post, on the bank", {-1.6f, -7.0f}, true},
    {0, "the fence and the barrel behind the van", {6.6f, 15.6f}},
    {0, "the two barrels and the fence behind the van", {7.4f, 15.5f}},
    {0, "the fence against the cottage's corner", {4.1f, 15.6f}},
    {1, "the stand's back where the filler by its barrels stands out", {-5.75f, -4.85f}, true},
    // A bench's back, pushed straight on from behind; the bridge's deck at its north end, by the lamp post on the bank;
    // the cottage's stone base by its right lamp; the kiln's side; the bank beside the bridge's south end.
    {0, "behind the tool bench", {4.4f, -3.2f}, true, 8},
    {0, "behind the player's bench", {7.8f, -3.2f}, true, 8},
    {0, "the bridge's deck at its north end, by the lamp post", {-0.95f, -7.3f}, true, 8},
    // The deck's corner where its rail ends in the north-west post, pushed toward the lamp post beyond it.
    {0, "the bridge's deck by its north-west post", {-0.84f, -7.2f}, true, 16},
    {0, "the cottage's stone base by its right lamp", {-0.45f, 8.95f}, true, 8},
    {0, "the kiln's west side", {2.4f, -11.7f}, true, 8},
    {0, "the bank beside the bridge's south end", {-1.75f, -10.45f}, true, 8},
    {1, "behind the tool bench", {3.4f, -5}, true, 8},
    {1, "behind the player's bench", {6.4f, -5}, true, 8},
};

/// How far the shape reaches from its middle along a direction on the ground.
float ReachAlong(const Shape& shape, Vec2 direction) {
    if (!shape.isBox) return shape.half.x;
    const Vec2 across{-shape.axis.y, shape.axis.x};
    return std::abs(glm::dot(direction, shape.axis)) * shape.half.x +
           std::abs(glm::dot(direction, across)) * shape.half.z;
}

Vec2 Turned(Vec2 direction, float degrees) {
    const float angle = glm::radians(degrees), c = std::cos(angle), s = std::sin(angle);
    return {direction.x * c - direction.y * s, direction.x * s + direction.y * c};
}

/// The walks of one city, as it comes or with everything built, are shared among this many cases, so that each runs in
/// a few minutes under the sanitizers on a busy machine: the solids and places walked at are dealt round them in turn.
constexpr int kParts = 4;

/// A city, whether all of it is built, and which of its parts of the walks.
struct Walks {
    int city;
    bool built;
    int part;
};

/// One city a test, as it comes and with everything built, and each of those in `kParts`, for each takes a while.
class WedgeTest : public GameTest, public testing::WithParamInterface<Walks> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Boot();
    }

    static Kestro::IKestroUISystem& Ui() { return Resolve<Kestro::IKestroUISystem>(); }
    static Zandor::ICharacterController& Player() {
        return *Resolve<Zandor::ICharactersSystem>().GetCharactersByType("PLAYER").at(0);
    }
    static Vec2 Feet() { return OnGround(Require(GetScenes().FindObjectWithTag("Player")).GetTransform().Position()); }

    void ArriveIn(int level) {
        ASSERT_NO_FATAL_FAILURE(AwaitCity(level));
        FreeTheStick();
    }

    /// In that city from the first, as it comes or with everything built.
    void ComeTo(int city, bool built) {
        ASSERT_NO_FATAL_FAILURE(ArriveIn(0));
        if (city > 0) {
            StartDetached(Resolve<CitiesUseCases>().GoToCity(city));
            ASSERT_NO_FATAL_FAILURE(ArriveIn(city));
        }
        if (built) BuildEverything();
    }

    /// No menu, shot or tutorial between the thumb and the player.
    void FreeTheStick() {
        StartDetached(Ui().HideAllInstantly());
        Run(0.3);
        Ui().ShowMainMenu();
        Run(0.5);
    }

    /// Pays every price area of the city, over and over until none is left, so that all of it stands.
    void BuildEverything() {
        auto& areas = Resolve<Zandor::IPriceAreaSystem>();
        for (int pass = 0; pass < 40; ++pass) {
            const auto open = areas.Find([](Zandor::IPriceAreaController& area) {
                return area.Model()->CurrentStatus() == Zandor::EPriceAreaStatus::UNCOMPLETED;
            });
            if (open.empty() && pass > 0) break;
            for (const auto& area : open) {
                for (const std::string& product : area->Model()->GetProductsToFulfill()) area->Add(product, 1e7);
            }
            Run(4);
        }
        EXPECT_TRUE(areas
                        .Find([](Zandor::IPriceAreaController& area) {
                            return area.Model()->CurrentStatus() == Zandor::EPriceAreaStatus::UNCOMPLETED;
                        })
                        .empty());
        Run(10);
        FreeTheStick();
    }

    static std::vector<Obstacle> Obstacles() {
        std::vector<Obstacle> found;
        for (Collider* collider : GetScenes().FindComponents<Collider>()) {
            if (collider->IsTrigger() || collider->GetObject().GetComponentInParents<RigidBody>()) continue;
            const Shape shape = collider->WorldShape();
            // What the player steps over.
            if (shape.Top() <= 0.1f + kStepHeight) continue;
            found.push_back({collider->GetObject().Path(), shape});
        }
        return found;
    }

    static bool IsFree(const std::vector<Obstacle>& obstacles, Vec2 feet, float margin) {
        return std::ranges::none_of(obstacles, [&](const Obstacle& obstacle) {
            return obstacle.shape.PushOut(feet, kRadius + margin) != Vec2(0);
        });
    }

    /// The stick that moves the player that way on the ground, through the camera as the game's input turns it.
    static Vec2 StickFor(Vec2 way) {
        const Quat turn = Camera::Main()->GetTransform().Rotation();
        const Vec2 right = OnGround(turn * Vec3(1, 0, 0)), up = OnGround(turn * Vec3(0, 1, 0));
        const float determinant = right.x * up.y - right.y * up.x;
        const Vec2 stick{(way.x * up.y - way.y * up.x) / determinant,
                         (right.x * way.y - right.y * way.x) / determinant};
        return Normalized(stick);
    }

    /// Whether `back` lies within `straight` (a cosine) of the normal of the side of the box that feet there stand
    /// before, or at a corner the one that faces `back` the most, and that side reaches farther each way than the
    /// slip round its ends does, or runs on into another solid where it ends, beyond the post that it may end in.
    static bool IsStraightAtAWideSide(const std::vector<Obstacle>& obstacles, const Shape& box, Vec2 feet, Vec2 back,
                                      float straight) {
        const Vec2 across{-box.axis.y, box.axis.x};
        const Vec2 beside = glm::abs(Vec2(glm::dot(feet - OnGround(box.center), box.axis),
                                          glm::dot(feet - OnGround(box.center), across))) -
                            OnGround(box.half);
        const bool facesAcross =
            beside.x <= 0 || (beside.y > 0 && std::abs(glm::dot(back, across)) >= std::abs(glm::dot(back, box.axis)));
        const Vec2 along = facesAcross ? box.axis : across, out = facesAcross ? across : box.axis;
        const float half = facesAcross ? box.half.x : box.half.z, depth = facesAcross ? box.half.z : box.half.x;
        const Vec2 apart = feet - OnGround(box.center);
        const float standsAt = glm::dot(apart, along), outward = glm::dot(apart, out) < 0 ? -1.0f : 1.0f;
        if (glm::dot(back, out) * outward <= straight) return false;
        const float first = FirstSlipWay(-glm::dot(back, along), standsAt, 1);
        std::vector<Shape> solids;
        for (const Obstacle& other : obstacles) solids.push_back(other.shape);
        for (const float way : {-1.0f, 1.0f}) {
            if (half - way * standsAt > SlipReach(2 * half, kRadius, way == first)) continue;
            // Beyond the post that a rail's end stands in, as well.
            const float post = PostOnTheEnd(box, along, way, solids);
            const Vec2 beyond =
                OnGround(box.center) + along * (way * (half + post + kRadius)) + out * (outward * depth);
            const bool runsOn = std::ranges::any_of(obstacles, [&](const Obstacle& other) {
                return &other.shape != &box && other.shape.PushOut(beyond, kRadius - 0.02f) != Vec2(0);
            });
            if (!runsOn) return false;
        }
        return true;
    }

    /// Whether two solids that it touches there make a corner that the stick points into. Where the edge of one box
    /// stands out a little beyond the side of another, that is a step to slide past, not a corner. Nor is the notch
    /// between two solids that do not meet, narrower than the body since it touches both: a player sliding along them
    /// is drawn into it, and stays there. Nor is a pocket, where solids hem him in on either side as well as ahead: he
    /// slid into it along one of them. Where `strict`, only a side that the stick points at, within 30°, holds him.
    bool IsACorner(const std::vector<Obstacle>& obstacles, Vec2 feet, Vec2 way, bool strict = false) const {
        struct Contact {
            Vec2 normal;
            /// A flat side of a box, or one of its upright edges.
            bool side, edge;
            const Shape* shape;
        };
        std::vector<Contact> contacts;
        for (const Obstacle& obstacle : obstacles) {
            const Shape& shape = obstacle.shape;
            const Vec2 push = shape.PushOut(feet, kRadius + 0.05f);
            if (push == Vec2(0)) continue;
            bool side = false, edge = false;
            if (shape.isBox) {
                const Vec2 apart = feet - OnGround(shape.center), across{-shape.axis.y, shape.axis.x};
                const Vec2 local{glm::dot(apart, shape.axis), glm::dot(apart, across)};
                edge = std::abs(local.x) > shape.half.x && std::abs(local.y) > shape.half.z;
                side = !edge;
            }
            contacts.push_back({Normalized(push), side, edge, &shape});
        }
        // Whether the two solids meet, seen from above.
        const auto meet = [](const Contact& one, const Contact& other) {
            const auto flat = [](Shape shape) {
                shape.center.y = 0;
                shape.half += Vec3(0.03f);
                if (shape.isBox) shape.half.y = 10;
                return shape;
            };
            return flat(*one.shape).Overlaps(flat(*other.shape));
        };
        // Directly, or through a third solid that he touches as well.
        const auto joined = [&](const Contact& one, const Contact& other) {
            return meet(one, other) || std::ranges::any_of(contacts, [&](const Contact& third) {
                       return meet(one, third) && meet(third, other);
                   });
        };
        const auto cross = [](Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; };
        const Vec2 back = -way;
        // Hemmed in from either side, more than 120° apart, by two solids that do not meet: a slot narrower than him.
        for (std::size_t i = 0; i < contacts.size(); ++i) {
            for (std::size_t j = i + 1; j < contacts.size(); ++j) {
                if (glm::dot(contacts[i].normal, contacts[j].normal) < -0.5f && !joined(contacts[i], contacts[j]))
                    return false;
            }
        }
        // Straight at a wide side or the end of one, whichever way the solid's middle lies: a thumb that means it, a
        // little off, so little that sliding along the side is slower than going on is. Near an open end, or at a
        // narrow solid, he slips round it.
        const float kStraight = strict ? std::cos(glm::radians(30.0f)) : std::sqrt(1 - kHeldBelow * kHeldBelow);
        if (std::ranges::any_of(contacts, [&](const Contact& contact) {
                return contact.shape->isBox && IsStraightAtAWideSide(obstacles, *contact.shape, feet, back, kStraight);
            }))
            return true;
        if (strict) return false;
        for (std::size_t i = 0; i < contacts.size(); ++i) {
            for (std::size_t j = 0; j < contacts.size(); ++j) {
                const Vec2 one = contacts[i].normal, other = contacts[j].normal;
                const bool step = (contacts[i].side && contacts[j].edge) || (contacts[j].side && contacts[i].edge);
                // Less than a right angle apart: the edge stands out less than the body's girth.
                if (step && glm::dot(one, other) > 0.25f) continue;
                if (!joined(contacts[i], contacts[j])) continue;
                // Back against the stick, within the angle that the two make.
                if (cross(one, other) > 1e-4f && cross(one, back) >= 0 && cross(back, other) >= 0) return true;
                if (glm::dot(one, other) < -0.99f) return true;
            }
        }
        return false;
    }

    /// The stick shows and moves the player: no menu over the city, no shot and no tutorial's hand.
    static bool IsStickOn() {
        const auto* stick = GetScenes().FindComponent<UI::JoystickPositionBehaviour>(Inactive::Include);
        return Ui().IsMainMenuVisible() && stick && stick->IsJoystickEnabled() &&
               !Resolve<Core::FilteredInputModule>().IsFilterEnabled();
    }

    /// Holds the stick that way for that long. Empty when all went well, or what went wrong: held, where he went
    /// slower than `kHeldBelow` of the speed that the stick asks over `kHeldOver`, for longer than `kLongestHold`.
    std::string Hold(const std::vector<Obstacle>& obstacles, const Water& water, Vec2 way, double seconds,
                     bool straight, bool strict = false) {
        double held = 0, longest = 0;
        Vec2 heldAt{0};
        const double start = GetClock().Time();
        // Where he stood at each frame, and how far he would have walked by then on open ground.
        struct Then {
            double time;
            Vec2 at;
            float walked;
        };
        std::deque<Then> path{{start, Feet(), 0}};
        while (GetClock().Time() - start < seconds) {
            GetModule<InputActions>().SetStick(StickFor(way) * _deflection);
            const double before = GetClock().Time();
            Frames();
            const Vec2 now = Feet();
            // The navigator's speed is what the stick asks, whatever the solids leave of it.
            path.push_back({GetClock().Time(), now,
                            path.back().walked +
                                Player().Navigator()->CurrentSpeed() * static_cast<float>(GetClock().Time() - before)});
            while (path.size() > 2 && path[1].time <= GetClock().Time() - kHeldOver) path.pop_front();
            if (InWater(water, now)) return fmt::format("stands in the water at {:.2f}, {:.2f}", now.x, now.y);
            for (const Drawn& drawn : _drawn) {
                if (glm::length(now - drawn.at) < drawn.radius + kRadius - 0.1f)
                    return fmt::format("walks into the {} at {:.2f}, {:.2f}", drawn.name, now.x, now.y);
            }
            // Under way by then, from a stop or turned about.
            const float covered = glm::length(now - path.front().at),
                        slowest = std::max(kHeadway, kHeldBelow * (path.back().walked - path.front().walked));
            const bool still = covered < slowest && GetClock().Time() - start > kHeldOver;
            if (!still || straight || !IsStickOn() || IsACorner(obstacles, now, way, strict)) {
                held = 0;
                continue;
            }
            held += GetClock().Time() - before;
            if (held > longest) longest = held, heldAt = now;
        }
        if (longest <= kLongestHold) return {};
        std::string against;
        for (const Obstacle& obstacle : obstacles) {
            if (obstacle.shape.PushOut(heldAt, kRadius + 0.05f) != Vec2(0)) against += " " + obstacle.name;
        }
        return fmt::format("held still {:.2f} s at {:.2f}, {:.2f}, against{}", longest, heldAt.x, heldAt.y,
                           against.empty() ? " nothing" : against);
    }

    /// Walks from `from` with the stick held that way for a while, and then back. Empty when all went well.
    std::string WalkAt(const std::vector<Obstacle>& obstacles, const Water& water, Vec2 from, Vec2 way, bool straight,
                       bool strict = false) {
        Player().Navigator()->CancelMove();
        Player().Navigator()->PlaceAt(Vec3(from.x, 0, from.y), Quat(1, 0, 0, 0));
        Frames(2);
        std::string fault = Hold(obstacles, water, way, 1.2, straight, strict);
        if (fault.empty()) {
            fault = Hold(obstacles, water, -way, 0.6, false);
            if (!fault.empty()) fault = "walking back, " + fault;
        }
        GetModule<InputActions>().SetStick(Vec2(0));
        Frames(8);
        return fault;
    }

    /// Walks at each solid, and at each small thing drawn that is not, from eight sides, the stick straight at it and
    /// 10°, 20°, 35° and 60° off either way: of these, those dealt to `part`. The first part tells of the things drawn
    /// that are not solid.
    void WalkAtEverything(int city, std::string_view state, int part, std::vector<std::string>& faults) {
        const Water water = WaterOf(city);
        const std::vector<Obstacle> obstacles = Obstacles();
        ASSERT_FALSE(obstacles.empty());
        std::vector<Obstacle> targets = obstacles;
        for (const Drawn& drawn : _drawn) {
            const bool solid = std::ranges::any_of(obstacles, [&](const Obstacle& obstacle) {
                return obstacle.shape.PushOut(drawn.at, 0.02f) != Vec2(0);
            });
            if (solid) continue;
            if (part == 0)
                faults.push_back(fmt::format("city {} {}: the {} drawn at {:.2f}, {:.2f} is not solid", city, state,
                                             drawn.name, drawn.at.x, drawn.at.y));
            targets.push_back({drawn.name, {.center = Vec3(drawn.at.x, 0.5f, drawn.at.y), .half = Vec3(drawn.radius)}});
        }
        Resolve<Zandor::CurrenciesUseCases>().AddCurrency(
            "money", -Resolve<Zandor::CurrenciesUseCases>().GetCurrencyAmount("money"), "test", "test");
        int walks = 0;
        _dealt = 0;
        for (const Obstacle& obstacle : targets) {
            if (_dealt++ % kParts != part) continue;
            for (int side = 0; side < 8; ++side) {
                const Vec2 toward = Turned({1, 0}, 45.0f * side);
                const Vec2 from =
                    OnGround(obstacle.shape.center) - toward * (ReachAlong(obstacle.shape, toward) + 1.2f);
                const bool onDrawn = std::ranges::any_of(
                    _drawn, [&](const Drawn& drawn) { return glm::length(from - drawn.at) < drawn.radius + kRadius; });
                if (!IsFree(obstacles, from, 0.05f) || onDrawn || InWater(water, from) || !IsReachable(from)) continue;
                for (const float off : {0.0f, 10.0f, -10.0f, 20.0f, -20.0f, 35.0f, -35.0f, 60.0f, -60.0f}) {
                    if (!Ui().IsMainMenuVisible()) FreeTheStick();
                    const std::string fault = WalkAt(obstacles, water, from, Turned(toward, off), off == 0);
                    ++walks;
                    if (!fault.empty())
                        faults.push_back(fmt::format("city {} {}: {} from {:.0f}° with the stick {:.0f}° off: {}", city,
                                                     state, obstacle.name, 45.0f * side, off, fault));
                }
            }
        }
        EXPECT_GT(walks, 40 / kParts) << "city " << city << " " << state << ", the player at " << Feet().x << ", "
                                      << Feet().y;
    }

    /// Walks at each place where a player was held, from its sides, and at each lamp post and barrel drawn, from 8,
    /// with the stick as a thumb holds it: a little or well off straight, pushed all the way or half. Of these, those
    /// dealt to `part`, dealing on from the solids.
    void WalkAtPlaces(int city, std::string_view state, bool built, int part, std::vector<std::string>& faults) {
        struct Walk {
            std::string name;
            Vec2 at;
            int sides;
            bool strict;
        };
        std::vector<Walk> walks;
        for (const Place& place : kPlaces) {
            if (place.city == city && place.built == built)
                walks.push_back({std::string(place.name), place.at, place.sides, true});
        }
        for (const Drawn& drawn : _drawn) {
            if (drawn.radius > 0.15f) walks.push_back({"the " + drawn.name, drawn.at, 8, false});
        }
        const Water water = WaterOf(city);
        const std::vector<Obstacle> obstacles = Obstacles();
        for (const Walk& walk : walks) {
            if (_dealt++ % kParts != part) continue;
            int walked = 0;
            for (int side = 0; side < walk.sides; ++side) {
                const float heading = 360.0f * static_cast<float>(side) / static_cast<float>(walk.sides);
                const Vec2 toward = Turned({1, 0}, heading), from = walk.at - toward * 1.6f;
                const bool onDrawn = std::ranges::any_of(
                    _drawn, [&](const Drawn& drawn) { return glm::length(from - drawn.at) < drawn.radius + kRadius; });
                if (!IsFree(obstacles, from, 0.05f) || onDrawn || InWater(water, from) || !IsReachable(from)) continue;
                for (const float deflection : {1.0f, 0.5f}) {
                    _deflection = deflection;
                    for (const float off : {5.0f, -5.0f, 10.0f, -10.0f, 20.0f, -20.0f, 35.0f, -35.0f}) {
                        if (!Ui().IsMainMenuVisible()) FreeTheStick();
                        const std::string fault =
                            WalkAt(obstacles, water, from, Turned(toward, off), false, walk.strict);
                        ++walked;
                        if (!fault.empty())
                            faults.push_back(
                                fmt::format("city {} {}: at {}, from {:.1f}° with the stick {:.0f}° off "
                                            "and pushed {:.0f}%: {}",
                                            city, state, walk.name, heading, off, deflection * 100, fault));
                    }
                }
            }
            _deflection = 1;
            // What cannot be got to yet is walked at once built.
            if (walk.strict) EXPECT_GT(walked, walk.sides) << "city " << city << " " << state << ", at " << walk.name;
        }
    }

    static Kestro::OrderCustomerBehaviour* Customer() {
        return GetScenes().FindComponent<Kestro::OrderCustomerBehaviour>();
    }

    /// An order's customer waiting on her ring, as the game sends her there once its orders are open; null in a city
    /// without orders.
    Kestro::OrderCustomerBehaviour* AwaitCustomer() {
        const auto settings = Resolve<IOrdersRepository>().GetRotatingOrderSettingsStaticModel();
        if (!settings) return nullptr;
        for (const std::string& requirement : settings->Requirements)
            Resolve<Core::IStatisticsSystem>().SetInt(requirement, 1);
        const auto waits = [] {
            const OrderPointer order = Resolve<IRotatingOrdersService>().CurrentCityOrder();
            return order && order->Model().HasStarted() && !order->Model().IsCompleted() &&
                   order->Model().TimeLeft() > 10 && Customer() && Customer()->Order() == order;
        };
        for (int wait = 0; wait < 20 && !waits(); ++wait) {
            Resolve<IRotatingOrdersService>().Tick(30);
            RunUntil(waits, 8);
        }
        return waits() ? Customer() : nullptr;
    }

    /// Walks at each of `posts`, with the stick at every 15° of the screen as a thumb turns it, straight at it and a
    /// little or well to either side of it, so that he meets it along what stands beside it as well as head on. Where
    /// `customer`, an order's customer waits on her ring at each walk, as the game has the next one stand where the
    /// last one did.
    void WalkRound(const std::vector<Drawn>& posts, int city, std::string_view state, bool customer,
                   std::vector<std::string>& faults) {
        const Water water = WaterOf(city);
        const std::vector<Obstacle> obstacles = Obstacles();
        const Quat turn = Camera::Main()->GetTransform().Rotation();
        for (const Drawn& post : posts) {
            int walked = 0;
            for (int step = 0; step < 24; ++step) {
                const float angle = glm::radians(15.0f * static_cast<float>(step));
                const Vec2 stick{std::cos(angle), std::sin(angle)};
                const Vec2 way = Normalized(OnGround(turn * Vec3(stick, 0))), across{-way.y, way.x};
                for (const float aside : {0.0f, 0.4f, -0.4f, 0.8f, -0.8f, 1.2f, -1.2f}) {
                    const Vec2 from = post.at - way * 2.4f + across * aside;
                    const bool onDrawn = std::ranges::any_of(_drawn, [&](const Drawn& drawn) {
                        return glm::length(from - drawn.at) < drawn.radius + kRadius;
                    });
                    if (!IsFree(obstacles, from, 0.05f) || onDrawn || InWater(water, from) || !IsReachable(from))
                        continue;
                    if (customer && !AwaitCustomer()) {
                        ADD_FAILURE() << "city " << city << " " << state << ": no order's customer comes";
                        return;
                    }
                    if (!Ui().IsMainMenuVisible()) FreeTheStick();
                    const std::string fault = WalkAt(obstacles, water, from, way, false);
                    ++walked;
                    if (!fault.empty())
                        faults.push_back(
                            fmt::format("city {} {}: at {}, the stick at {:.0f}° on the screen from "
                                        "{:.1f} aside: {}",
                                        city, state, "the " + post.name, 15.0f * step, aside, fault));
                }
            }
            EXPECT_GT(walked, 24) << "city " << city << " " << state << ", at the " << post.name;
        }
    }

    /// Within the city's bounds, where the player can be: joined to where he stands now by free ground.
    void FindReachable(const std::vector<Obstacle>& obstacles) {
        _reachable.assign(kAcross * kAcross, false);
        const auto index = [](Vec2 point) {
            const glm::ivec2 cell = glm::ivec2(glm::floor(point / kCell)) + kAcross / 2;
            return glm::all(glm::greaterThanEqual(cell, glm::ivec2(0))) &&
                           glm::all(glm::lessThan(cell, glm::ivec2(kAcross)))
                       ? cell.y * kAcross + cell.x
                       : -1;
        };
        _index = index;
        std::vector<int> open{index(Feet())};
        _reachable[open.front()] = true;
        while (!open.empty()) {
            const int cell = open.back();
            open.pop_back();
            for (const glm::ivec2& step : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
                const glm::ivec2 next = glm::ivec2(cell % kAcross, cell / kAcross) + step;
                if (glm::any(glm::lessThan(next, glm::ivec2(0))) ||
                    glm::any(glm::greaterThanEqual(next, glm::ivec2(kAcross))))
                    continue;
                const int at = next.y * kAcross + next.x;
                const Vec2 middle = (Vec2(next - kAcross / 2) + 0.5f) * kCell;
                if (_reachable[at] || !IsFree(obstacles, middle, 0)) continue;
                _reachable[at] = true;
                open.push_back(at);
            }
        }
    }
    bool IsReachable(Vec2 point) const {
        const int at = _index(point);
        return at >= 0 && _reachable[at];
    }

    /// Where the player can get to that is drawn as water, each stretch of it once.
    void FindWaterWithinReach(int city, std::string_view state, std::vector<std::string>& faults) const {
        const Water water = WaterOf(city);
        std::vector<Vec2> found;
        for (int at = 0; at < std::ssize(_reachable); ++at) {
            if (!_reachable[at]) continue;
            const Vec2 middle = (Vec2(at % kAcross - kAcross / 2, at / kAcross - kAcross / 2) + 0.5f) * kCell;
            if (!InWater(water, middle)) continue;
            if (std::ranges::none_of(found, [&](Vec2 other) { return glm::length(other - middle) < 3; }))
                found.push_back(middle);
        }
        for (const Vec2& point : found)
            faults.push_back(fmt::format("city {} {}: the water at {:.2f}, {:.2f} can be walked into", city, state,
                                         point.x, point.y));
    }

    /// The water within reach is looked for in the first part.
    void Survey(int city, std::string_view state, bool built, int part, std::vector<std::string>& faults) {
        _drawn.clear();
        std::ranges::copy_if(DrawnIn(city), std::back_inserter(_drawn),
                             [&](const Drawn& drawn) { return built || !drawn.built; });
        FindReachable(Obstacles());
        if (part == 0) FindWaterWithinReach(city, state, faults);
        WalkAtEverything(city, state, part, faults);
        WalkAtPlaces(city, state, built, part, faults);
    }

    static constexpr float kCell = 0.25f;
    static constexpr int kAcross = 240;
    /// How far the thumb pushes the stick.
    float _deflection = 1;
    std::vector<Drawn> _drawn;
    std::vector<bool> _reachable;
    std::function<int(Vec2)> _index;
    /// How many solids and places have been dealt to the parts so far.
    int _dealt = 0;
};

TEST_P(WedgeTest, ThePlayerSlidesAlongWhatStandsInHisWayAndStaysOutOfTheWater) {
    std::vector<std::string> faults;
    const auto [city, built, part] = GetParam();
    ASSERT_NO_FATAL_FAILURE(ComeTo(city, built));
    ASSERT_NO_FATAL_FAILURE(Survey(city, built ? "built" : "as it comes", built, part, faults));
    std::string told;
    for (const std::string& fault : faults) told += fault + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " walks went wrong:\n" << told;
}

/// The lamp posts and signposts, and an order's customer on her ring, walked round with the stick as the thumb turns
/// it on the screen, the city as it comes and built.
class WedgeRoundTest : public WedgeTest {};

TEST_P(WedgeRoundTest, ThePlayerSlidesRoundThePostsAndTheOrdersCustomer) {
    std::vector<std::string> faults;
    const auto [city, built, part] = GetParam();
    ASSERT_NO_FATAL_FAILURE(ComeTo(city, built));
    const std::string_view state = built ? "built" : "as it comes";
    _drawn.clear();
    std::ranges::copy_if(DrawnIn(city), std::back_inserter(_drawn),
                         [&](const Drawn& drawn) { return built || !drawn.built; });
    std::vector<Drawn> posts;
    std::ranges::copy_if(_drawn, std::back_inserter(posts), [](const Drawn& drawn) {
        return drawn.name.find("lamp") != std::string::npos || drawn.name.find("signpost") != std::string::npos;
    });
    std::vector<Drawn> customer;
    if (const auto* waiting = AwaitCustomer()) {
        customer.push_back({"order's customer", OnGround(waiting->GetTransform().Position()), 0});
        customer.push_back(
            {"order's customer's ring", OnGround(Require(waiting->GetTransform().Find("Ring")).Position()), 0});
    }
    // Every city with orders has her come; the coast has no post but on the villa's veranda.
    EXPECT_TRUE(city == 2 || !customer.empty()) << "city " << city << ": no order's customer comes";
    EXPECT_TRUE(!built || !posts.empty()) << "city " << city << ": no lamp post nor signpost is drawn";
    if (!Ui().IsMainMenuVisible()) FreeTheStick();
    FindReachable(Obstacles());
    ASSERT_NO_FATAL_FAILURE(WalkRound(posts, city, state, false, faults));
    ASSERT_NO_FATAL_FAILURE(WalkRound(customer, city, state, true, faults));
    std::string told;
    for (const std::string& fault : faults) told += fault + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " walks went wrong:\n" << told;
}

/// Where players in a real window were held against a wall that they pushed at a slant: the stick as they held it, on
/// the ground, from where they stood, in a city with everything built.
struct Slant {
    int city;
    std::string_view name;
    Vec2 from;
    /// From +X toward +Z, as the stick points on the screen.
    float degrees;
};

constexpr Slant kSlants[] = {
    {1, "the sawmill's west wall, pushed east-north-east", {-7.3f, 2.0f}, 22.5f},
    {1, "the sawmill's east wall, pushed west-north-west", {-2.3f, 2.0f}, 157.5f},
    {1, "the sawmill's south wall, pushed north-north-east", {-5.5f, 0.55f}, 67.5f},
    {1, "the sawmill's north wall, pushed south-south-west", {-4.0f, 4.4f}, 247.5f},
    {1, "the stall's front by its east corner, pushed north-north-west", {-3.6f, -7.4f}, 112.5f},
    {0, "the tool bench's back, pushed south-south-east", {4.0f, -2.85f}, 292.5f},
    {0, "the stall's front, pushed north-north-east", {5.6f, 0.55f}, 67.5f},
    // Pushed as a thumb pushes along a wall, a little off head-on: right at the east fence, a little down; down at the
    // bank east of the signpost, which runs a few degrees off the screen's level; down-left at the bank west of the
    // bridge.
    {0, "the east fence by the player's bench, pushed east a little south", {10.6f, -2.0f}, -14.0f},
    {0, "the bank east of the signpost, pushed south", {3.6f, -6.3f}, -90.0f},
    {0, "the bank west of the bridge, pushed south-south-west", {-5.0f, -6.6f}, -110.0f},
};

class WedgeSlantTest : public WedgeTest {};

// A walker pushed 22.5° off a wall slides along it at well over half his speed, and on round its end: crept along at a
// third of it, he takes himself for held.
TEST_P(WedgeSlantTest, ThePlayerPushedAtASlantIntoAWallSlidesAlongIt) {
    const int city = GetParam().city;
    ASSERT_NO_FATAL_FAILURE(ComeTo(city, true));
    const std::vector<Obstacle> obstacles = Obstacles();
    int walked = 0;
    for (const Slant& slant : kSlants) {
        if (slant.city != city) continue;
        SCOPED_TRACE(slant.name);
        ASSERT_TRUE(IsFree(obstacles, slant.from, 0.02f)) << "the walk starts inside a solid";
        const Vec2 way = Turned({1, 0}, slant.degrees);
        if (!Ui().IsMainMenuVisible()) FreeTheStick();
        Player().Navigator()->CancelMove();
        Player().Navigator()->PlaceAt(Vec3(slant.from.x, 0, slant.from.y), Quat(1, 0, 0, 0));
        Frames(2);
        // Under way, against the wall from the first moment, and how far he goes in the half second after that.
        std::optional<Vec2> under;
        const double start = GetClock().Time();
        while (GetClock().Time() - start < 0.9) {
            GetModule<InputActions>().SetStick(StickFor(way));
            Frames();
            if (!under && GetClock().Time() - start > 0.4) under = Feet();
        }
        const float share = glm::length(Feet() - *under) / (Player().Navigator()->CurrentSpeed() * 0.5f);
        GetModule<InputActions>().SetStick(Vec2(0));
        Frames(8);
        ++walked;
        std::string against;
        for (const Obstacle& obstacle : obstacles) {
            if (obstacle.shape.PushOut(*under, kRadius + 0.05f) != Vec2(0)) against += " " + obstacle.name;
        }
        EXPECT_FALSE(against.empty()) << "met nothing on the way";
        EXPECT_GT(share, 0.55f) << fmt::format("crept along{} from {:.2f}, {:.2f} at {:.2f} of his speed", against,
                                               under->x, under->y, share);
    }
    EXPECT_GT(walked, 0);
}

/// Through the meadow's tree patch, from where the figure stood at work on a tree: the stick as a player holds it to
/// walk on past the trees, between them and brushing them.
struct Through {
    std::string_view name;
    Vec2 from, way;
};

constexpr Through kThroughTheTrees[] = {
    {"east-south-east past the first trees", {-8.5f, 2.2f}, {1, -0.5f}},
    {"west-north-west between the trees", {-1.5f, -2.5f}, {-1, 0.6f}},
    {"south past the middle tree", {-6.2f, 2.5f}, {0.3f, -1}},
    {"north-west from among the trees", {-4.4f, -0.2f}, {-1, 1}},
    {"north-east from among the trees", {-4.4f, -0.2f}, {1, 1}},
};

class WedgeTreeTest : public WedgeTest {};

// A figure at work on a tree that walks on is not stopped by the work, whatever its stack holds: it slips past the
// trees at its own speed. The stick lets go and the thumb comes down again before each walk, as between two pushes.
TEST_P(WedgeTreeTest, ThePlayerAtWorkOnATreeWalksOnPastTheTrees) {
    ASSERT_NO_FATAL_FAILURE(ComeTo(0, true));
    _drawn = DrawnIn(0);
    const std::vector<Obstacle> obstacles = Obstacles();
    const Water water = WaterOf(0);
    auto& stack = *Kestro::FindKestroDeposit(Resolve<Zandor::IDepositsSystem>(), "character_deposit_MAIN_CHARACTER");
    const Animator& figure =
        Require(Require(GetScenes().FindObjectWithTag("Player")).GetComponentInChildren<Animator>());
    for (const std::string_view product : {"", "LOG", "BRICK"}) {
        int atWork = 0;
        for (const auto& [held, amount] : std::vector(stack.Amounts().begin(), stack.Amounts().end()))
            stack.SubstractAmount(held, amount);
        for (int left = 200; !product.empty() && left > 0 && !stack.IsFull(); --left) stack.AddAmount(product, 1);
        for (const Through& through : kThroughTheTrees) {
            SCOPED_TRACE(fmt::format("{}, the stack {}", through.name,
                                     product.empty() ? "empty" : "full of " + std::string(product)));
            if (!Ui().IsMainMenuVisible()) FreeTheStick();
            Player().Navigator()->CancelMove();
            Player().Navigator()->PlaceAt(Vec3(through.from.x, 0, through.from.y), Quat(1, 0, 0, 0));
            GetModule<InputActions>().SetStick(Vec2(0));
            Run(1.5);
            // A tree worked bare stands idle for a while.
            atWork += figure.GetBool("Farming_AXE") ? 1 : 0;
            const Vec2 from = Feet(), way = Normalized(through.way);
            EXPECT_EQ(Hold(obstacles, water, way, 1.0, false), "");
            const float went = glm::dot(Feet() - from, way), speed = Player().Navigator()->CurrentSpeed();
            GetModule<InputActions>().SetStick(Vec2(0));
            EXPECT_GT(went, 0.75f * speed * 1.0f) << "went " << went << " m at " << speed << " m/s";
        }
        EXPECT_GT(atWork, 0) << "the stack " << (product.empty() ? "empty" : product)
                             << ": hardly at work before a walk";
    }
}

/// A stretch of ground where a player in a real window took himself for held, and how he held the stick there.
struct HeldStretch {
    int city;
    std::string_view name;
    /// Where his feet may have stood, from the figure drawn in his screenshots.
    Vec2 low, high;
    /// The stick's angles on the screen, counterclockwise from the right.
    std::array<float, 3> screen;
};

constexpr HeldStretch kHeldStretches[] = {
    {0,
     "the grove, pushed up or up-left toward the sawmill and the stone pad",
     {-10, -3.5f},
     {-1, 0.5f},
     {90, 112.5f, 135}},
    {1, "behind the sawmill, pushed down or down-right", {-7.5f, 3.7f}, {-2, 6}, {270, 292.5f, 315}},
    {1, "below the coop's pad at the sawmill's corner, pushed up-left", {-4.5f, 0.5f}, {-1, 7}, {135, 112.5f, 100}},
    {1, "between the two benches, pushed down-right", {2.5f, -8}, {7.5f, -3.5f}, {315, 300, 330}},
    {1, "by the lamp post east of the sawmill, pushed down", {-3, -0.5f}, {-0.5f, 2.5f}, {270, 260, 280}},
    {1, "by the lamp post north of the kiln, pushed down", {0.5f, -10}, {3.5f, -7.5f}, {270, 260, 280}},
    {1,
     "between the sawmill's pallet and the stall's back, pushed down-right",
     {-7, -4.5f},
     {-1.5f, 1.2f},
     {315, 300, 330}},
};

/// What those players had built of each city when they were held there, and the boots they walked in.
struct HeldCity {
    std::vector<std::string_view> built;
    float speed;
};

HeldCity HeldIn(int city) {
    if (city == 0)
        return {{"PA_HOUSE_1_FLOOR_LVL1", "PA_STAND_0", "PA_TOOL_BENCH_0", "PA_HOUSE_0_FRAME", "PA_PLAYER_BENCH_0",
                 "PA_SAWMILL_0", "PA_HOUSE_0_BOARDS", "PA_HOUSE_0_WALLS", "PA_GROVE_0", "PA_HOUSE_0_FURNITURE",
                 "PA_QUARRY_0", "PA_HOUSE_0_STEPS", "PA_KILN_0", "PA_HOUSE_0_FRONT", "PA_HOUSE_0_RAFTERS",
                 "PA_HOUSE_0_WINDOWS"},
                1.07f};
    return {{"PA_BARN_1_FLOOR", "PA_SAWMILL_1", "PA_BARN_1_FRAME", "PA_LOG_STORE_1", "PA_WOODCUTTER_1",
             "PA_BARN_1_WALLS", "PA_LOG_CARRIER_1", "PA_KILN_1"},
            1.2f};
}

class WedgeHeldTest : public WedgeTest {
protected:
    /// Pays the price areas of the city that are named, over and over as each opens.
    void Build(const std::vector<std::string_view>& named) {
        auto& areas = Resolve<Zandor::IPriceAreaSystem>();
        for (int pass = 0; pass < 20; ++pass) {
            const auto open = areas.Find([&](Zandor::IPriceAreaController& area) {
                return area.Model()->CurrentStatus() == Zandor::EPriceAreaStatus::UNCOMPLETED &&
                       std::ranges::find(named, area.Model()->Id()) != named.end();
            });
            if (open.empty()) break;
            for (const auto& area : open) {
                for (const std::string& product : area->Model()->GetProductsToFulfill()) area->Add(product, 1e7);
            }
            Run(4);
        }
        Run(10);
        FreeTheStick();
    }

    /// The least share of his speed at which he goes over half a second, with the stick held that way from there, and
    /// where he went at it.
    std::pair<float, Vec2> Slowest(Vec2 from, Vec2 way) {
        constexpr double kOver = 0.5, kWalk = 1.1, kUnderWay = 0.6;
        Player().Navigator()->CancelMove();
        Player().Navigator()->PlaceAt(Vec3(from.x, 0, from.y), Quat(1, 0, 0, 0));
        Frames(2);
        std::deque<std::pair<double, float>> trail;
        Vec2 last = Feet(), slowAt = last;
        float path = 0, slowest = std::numeric_limits<float>::infinity();
        const double start = GetClock().Time();
        while (GetClock().Time() - start < kWalk) {
            GetModule<InputActions>().SetStick(StickFor(way));
            Frames();
            path += glm::length(Feet() - last);
            last = Feet();
            trail.emplace_back(GetClock().Time(), path);
            while (trail.size() > 2 && trail[1].first <= GetClock().Time() - kOver) trail.pop_front();
            const float share =
                (trail.back().second - trail.front().second) /
                (Player().Navigator()->CurrentSpeed() * static_cast<float>(trail.back().first - trail.front().first));
            if (GetClock().Time() - start > kUnderWay && IsStickOn() && share < slowest) slowest = share, slowAt = last;
        }
        GetModule<InputActions>().SetStick(Vec2(0));
        Frames(8);
        return {slowest, slowAt};
    }
};

// From anywhere on those stretches, with the stick as those players held it, at their speed and at the plain one, the
// player goes at well over half his speed, unless a corner holds him. Where he slips round the end of a side, he goes
// at the share that the slip has.
TEST_P(WedgeHeldTest, ThePlayerIsNotHeldWherePlayersWere) {
    constexpr float kStartsApart = 0.45f;
    const int city = GetParam().city;
    const HeldCity held = HeldIn(city);
    ASSERT_NO_FATAL_FAILURE(ComeTo(city, false));
    ASSERT_NO_FATAL_FAILURE(Build(held.built));
    _drawn.clear();
    std::ranges::copy_if(DrawnIn(city), std::back_inserter(_drawn), [](const Drawn& drawn) { return !drawn.built; });
    const std::vector<Obstacle> obstacles = Obstacles();
    FindReachable(obstacles);
    const Quat turn = Camera::Main()->GetTransform().Rotation();
    std::vector<std::string> faults;
    int walked = 0;
    for (const HeldStretch& stretch : kHeldStretches) {
        if (stretch.city != city) continue;
        // Starts closer together than the player's girth, so that he meets each solid from many sides.
        for (float x = stretch.low.x; x <= stretch.high.x; x += kStartsApart) {
            for (float z = stretch.low.y; z <= stretch.high.y; z += kStartsApart) {
                const Vec2 from{x, z};
                if (!IsFree(obstacles, from, 0.05f) || !IsReachable(from)) continue;
                for (const float speed : {1.0f, held.speed}) {
                    Player().Navigator()->SetSpeedMultiplier(speed);
                    for (const float degrees : stretch.screen) {
                        const float angle = glm::radians(degrees);
                        const Vec2 way = Normalized(OnGround(turn * Vec3(std::cos(angle), std::sin(angle), 0)));
                        if (!Ui().IsMainMenuVisible()) FreeTheStick();
                        const auto [share, at] = Slowest(from, way);
                        ++walked;
                        if (share >= kSlipSpeed - 0.01f || IsACorner(obstacles, at, way)) continue;
                        std::string against;
                        for (const Obstacle& obstacle : obstacles) {
                            if (obstacle.shape.PushOut(at, kRadius + 0.05f) != Vec2(0)) against += " " + obstacle.name;
                        }
                        faults.push_back(
                            fmt::format("{}: from {:.2f}, {:.2f}, the stick at {:.1f}° and {:.2f} of the "
                                        "speed, went at {:.2f} of it by {:.2f}, {:.2f}, against{}",
                                        stretch.name, x, z, degrees, speed, share, at.x, at.y,
                                        against.empty() ? " nothing" : against));
                    }
                }
            }
        }
    }
    Player().Navigator()->ResetSpeedMultiplier();
    EXPECT_GT(walked, 40);
    std::string told;
    for (const std::string& fault : faults) told += fault + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " walks went wrong:\n" << told;
}

class WedgeChopTest : public WedgeHeldTest {
protected:
    /// The trees that the player's axe works, as they stand now.
    static std::vector<Vec2> Trees() {
        std::vector<Vec2> trees;
        for (const auto& spot : Resolve<Zandor::IFarmingSpotsSystem>().Spots()) {
            if (spot->Visual() && spot->State() == Zandor::eFarmingSpotState::ACTIVE &&
                spot->Model().StaticModel().ToolType() == "AXE")
                trees.push_back(OnGround(spot->Visual()->GetTransform().Position()));
        }
        return trees;
    }

    /// How far a leg of the figure swings forward, in degrees.
    static float LegSwing() {
        const auto* look = Require(GetScenes().FindObjectWithTag("Player")).GetTransform().Find("Look");
        const Transform& leg = Require(look->GetObject().RequireComponent<ModelRenderer>().Piece("LegR"));
        return glm::degrees(glm::eulerAngles(leg.LocalRotation()).x);
    }

    /// What a walk on from a chop showed: how far the feet went, along what they met or not, and between which angles a
    /// leg swung, over `seconds` from the drag.
    struct WalkOn {
        bool choppedAtThePress = false, choppedOn = false;
        float went = 0, legLeast = 0, legMost = 0;
        Vec2 at{0};
    };

    /// Stands still there until the chop is under way, then presses the screen, holds the thumb still there for
    /// `still` frames of `step`, as a thumb that comes down before it drags does, and drags that way.
    WalkOn DragOnFromAChop(Vec2 from, Vec2 way, int still, double step, double seconds) {
        const Animator& figure =
            Require(Require(GetScenes().FindObjectWithTag("Player")).GetComponentInChildren<Animator>());
        const Vec2 screen = Runtime::Current().ScreenSize(), press{screen.x * 0.5f, screen.y * 0.2f};
        Player().Navigator()->CancelMove();
        Player().Navigator()->PlaceAt(Vec3(from.x, 0, from.y), Quat(1, 0, 0, 0));
        GetModule<InputActions>().SetStick(Vec2(0));
        Run(1.2);
        WalkOn seen;
        GetModule<Input>().FeedTouch(1, TouchPhase::Began, press);
        for (int frame = 0; frame < still; ++frame) Runtime::Current().Frame(step);
        seen.choppedAtThePress = figure.GetBool("Farming_AXE");
        const Vec2 to = press + StickFor(way) * 50.0f, start = Feet();
        GetModule<Input>().FeedTouch(1, TouchPhase::Moved, to);
        seen.legLeast = seen.legMost = LegSwing();
        for (double walked = 0; walked < seconds; walked += step) {
            Runtime::Current().Frame(step);
            seen.choppedOn |= figure.CurrentState().IsName("Farming_AXE");
            seen.legLeast = std::min(seen.legLeast, LegSwing());
            seen.legMost = std::max(seen.legMost, LegSwing());
        }
        seen.went = glm::length(Feet() - start);
        seen.at = Feet();
        GetModule<Input>().FeedTouch(1, TouchPhase::Ended, to);
        Runtime::Current().Frame(step);
        GetModule<InputActions>().SetStick(Vec2(0));
        return seen;
    }
};

// A player who presses the screen beside a tree and then drags, as a thumb does, starts a chop while the stick still
// reads nothing, and walks on at once, at his speed and seen to walk: the legs stride while the axe swings on, as away
// from the trees, from every side of every tree of the city and whichever way the thumb drags, at the game's frames
// and at slower ones. Frozen in the stance of the chop as the figure glides, he reads as held by the tree.
TEST_P(WedgeChopTest, ThePlayerWhoDragsOnFromAChopWalksOnAtOnce) {
    constexpr double kSeconds = 0.6;
    const int city = GetParam().city;
    ASSERT_NO_FATAL_FAILURE(ComeTo(city, false));
    ASSERT_NO_FATAL_FAILURE(Build(HeldIn(city).built));
    const std::vector<Obstacle> obstacles = Obstacles();
    FindReachable(obstacles);
    std::vector<std::string> faults;
    int walked = 0, chopped = 0;
    for (const Vec2& tree : Trees()) {
        for (int side = 0; side < 4; ++side) {
            const Vec2 from = tree + Turned({1, 0}, 45.0f + 90.0f * side) * 1.1f;
            if (!IsFree(obstacles, from, 0.05f) || !IsReachable(from)) continue;
            for (const float degrees : {22.5f, 112.5f, 202.5f, 292.5f}) {
                for (const auto& [still, step] : {std::pair{1, 1.0 / 60}, std::pair{3, 1.0 / 30}}) {
                    if (!Ui().IsMainMenuVisible()) FreeTheStick();
                    const Vec2 way = Turned({1, 0}, degrees);
                    const WalkOn seen = DragOnFromAChop(from, way, still, step, kSeconds);
                    ++walked;
                    if (!seen.choppedAtThePress) continue;
                    ++chopped;
                    const float speed = Player().Navigator()->CurrentSpeed();
                    if (seen.went < 0.5f * speed * static_cast<float>(kSeconds) || seen.legMost - seen.legLeast < 40 ||
                        !seen.choppedOn) {
                        std::string against;
                        for (const Obstacle& obstacle : obstacles) {
                            if (obstacle.shape.PushOut(seen.at, kRadius + 0.05f) != Vec2(0))
                                against += " " + obstacle.name;
                        }
                        faults.push_back(fmt::format(
                            "by the tree at {:.1f}, {:.1f}, from {:.2f}, {:.2f} the thumb dragging {:.1f}° at frames "
                            "of "
                            "{:.3f} s: went {:.2f} m at {:.2f} m/s to {:.2f}, {:.2f}, against{}; the leg swung between "
                            "{:.0f}° and {:.0f}°{}",
                            tree.x, tree.y, from.x, from.y, degrees, step, seen.went, speed, seen.at.x, seen.at.y,
                            against.empty() ? " nothing" : against, seen.legLeast, seen.legMost,
                            seen.choppedOn ? "" : ", and the chop stopped"));
                    }
                }
            }
        }
    }
    EXPECT_GT(walked, 40);
    EXPECT_GT(chopped, walked / 3) << "hardly a chop began at the press";
    std::string told;
    for (const std::string& fault : faults) told += fault + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << chopped << " walks went wrong:\n" << told;
}

INSTANTIATE_TEST_SUITE_P(Cities, WedgeHeldTest, testing::Values(Walks{0, false, 0}, Walks{1, false, 0}),
                         [](const testing::TestParamInfo<Walks>& info) {
                             return fmt::format("city{}", info.param.city);
                         });
INSTANTIATE_TEST_SUITE_P(Cities, WedgeChopTest, testing::Values(Walks{0, false, 0}, Walks{1, false, 0}),
                         [](const testing::TestParamInfo<Walks>& info) {
                             return fmt::format("city{}", info.param.city);
                         });
INSTANTIATE_TEST_SUITE_P(Cities, WedgeTreeTest, testing::Values(Walks{0, true, 0}),
                         [](const testing::TestParamInfo<Walks>&) { return std::string("meadow"); });

INSTANTIATE_TEST_SUITE_P(Cities, WedgeSlantTest, testing::Values(Walks{0, true, 0}, Walks{1, true, 0}),
                         [](const testing::TestParamInfo<Walks>& info) {
                             return fmt::format("city{}", info.param.city);
                         });

INSTANTIATE_TEST_SUITE_P(Cities, WedgeRoundTest,
                         testing::Values(Walks{0, false, 0}, Walks{0, true, 0}, Walks{1, false, 0}, Walks{1, true, 0},
                                         Walks{2, false, 0}, Walks{2, true, 0}, Walks{3, false, 0}, Walks{3, true, 0}),
                         [](const testing::TestParamInfo<Walks>& info) {
                             return fmt::format("city{}_{}", info.param.city, info.param.built ? "built" : "asItComes");
                         });

std::vector<Walks> EveryWalk() {
    std::vector<Walks> walks;
    for (int city = 0; city < 4; ++city) {
        for (const bool built : {false, true}) {
            for (int part = 0; part < kParts; ++part) walks.push_back({city, built, part});
        }
    }
    return walks;
}

INSTANTIATE_TEST_SUITE_P(Cities, WedgeTest, testing::ValuesIn(EveryWalk()),
                         [](const testing::TestParamInfo<Walks>& info) {
                             return fmt::format("city{}_{}_part{}", info.param.city,
                                                info.param.built ? "built" : "asItComes", info.param.part);
                         });

}  // namespace
}  // namespace Norvane::Testing
