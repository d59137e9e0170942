#include <numbers>

#include "platform/physics/physics.h"

#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

class Lookout : public Component {
public:
    void WhenTriggerEntered(Collider& other) override {
        seen += "+" + other.ObjectName();
        EXPECT_TRUE(inside.insert(&other).second || !checksBalance);
    }
    void WhenTriggerExited(Collider& other) override {
        seen += "-" + other.ObjectName();
        EXPECT_EQ(inside.erase(&other), 1u);
    }

    std::string seen;
    std::set<Collider*> inside;
    bool checksBalance = false;
};

class PhysicsTest : public EngineTest {
protected:
    PhysicsTest() { GetTypes().Add<Lookout>(); }

    void Drive(Vec3 velocity, int steps) {
        RigidBody& body = Get<RigidBody>("Hero");
        for (int i = 0; i < steps; ++i) {
            body.MovePosition(body.Position() + velocity * Clock::kFixedStep);
            Frames();
        }
    }

    /// On an object of its own, with a lookout that checks that its enters and exits alternate.
    static Collider& Watched(std::string name, bool box, bool trigger, Vec3 at, Vec3 scale) {
        SceneObject& object = SceneObject::Create(std::move(name));
        object.AddComponent<Lookout>().checksBalance = true;
        object.GetTransform().SetPosition(at);
        object.GetTransform().SetLocalScale(scale);
        Collider& collider =
            box ? static_cast<Collider&>(object.AddComponent<BoxCollider>()) : object.AddComponent<SphereCollider>();
        collider.SetTrigger(trigger);
        return collider;
    }

    /// Whether each collider's lookout holds just those that a test of every pair finds it in, or meeting it, where
    /// one of the two is a trigger.
    static testing::AssertionResult NoticesAsEveryPair(const std::vector<Collider*>& colliders) {
        for (Collider* a : colliders) {
            std::set<Collider*> expected;
            for (Collider* b : colliders) {
                if (a != b && (a->IsTrigger() || b->IsTrigger()) && a->WorldShape().Overlaps(b->WorldShape()))
                    expected.insert(b);
            }
            const std::set<Collider*>& inside = a->GetComponent<Lookout>()->inside;
            if (inside != expected)
                return testing::AssertionFailure()
                       << a->ObjectName() << " has " << inside.size()
                       << " inside it or met, where testing every pair finds " << expected.size();
        }
        return testing::AssertionSuccess();
    }
};

TEST(ShapeTest, OverlapsRespectTurnAndHeight) {
    const Vec2 diagonal = glm::normalize(Vec2(1, 1));
    const Shape plank{{0, 0, 0}, {3, 1, 0.1f}, diagonal, true};
    const std::pair<Shape, bool> cases[] = {{{{2, 0, 2}, Vec3(0.2f)}, true},
                                            {{{2, 0, -2}, Vec3(1)}, false},
                                            {{{0, 1.6f, 0}, Vec3(0.5f)}, false},
                                            {{{1.5f, 0, 1}, Vec3(0.5f), {1, 0}, true}, true},
                                            {{{1.5f, 0, 0}, Vec3(0.5f), {1, 0}, true}, false},
                                            {{{0, 2, 0}, Vec3(0.5f), {1, 0}, true}, false}};
    for (int i = 0; const auto& [shape, overlaps] : cases) {
        EXPECT_EQ(plank.Overlaps(shape), overlaps) << i;
        EXPECT_EQ(shape.Overlaps(plank), overlaps) << i++;
    }
}

TEST_F(PhysicsTest, LeavingCausesAnExitButVanishingDoesNot) {
    Load(R"([{"name": "Mat", "components": {"SphereCollider": {"trigger": true, "radius": 1}, "Lookout": {}}},
             {"name": "Cat", "at": [3, 0, 0], "components": {"BoxCollider": {}, "Lookout": {}}}])");
    const auto news = [&] {
        Frames(2);
        return std::exchange(Get<Lookout>("Mat").seen, {});
    };
    EXPECT_EQ(news(), "");
    Get<SphereCollider>("Mat").SetRadius(2.6f);
    EXPECT_EQ(news(), "+Cat");
    Object("Mat").GetTransform().SetPosition({-40, 0, 0});
    EXPECT_EQ(news(), "-Cat");
    Object("Cat").GetTransform().SetPosition({-40, 0, 1});
    EXPECT_EQ(news(), "+Cat");
    EXPECT_EQ(Get<Lookout>("Cat").seen, "+Mat-Mat+Mat");
    for (const char* name : {"Cat", "Mat"}) {
        Object(name).SetActive(false);
        EXPECT_EQ(news(), "");
        Object(name).SetActive(true);
        EXPECT_EQ(news(), "+Cat");
    }
    Destroy(Object("Cat"));
    EXPECT_EQ(news(), "");
}

TEST_F(PhysicsTest, NoticesAgreeWithTestingEveryPair) {
    Random random(7);
    std::vector<Collider*> colliders;
    for (int i = 0; i < 40; ++i) {
        const Vec3 scale(i == 0 ? 300 : random.Range(1.0f, 7.0f));
        colliders.push_back(&Watched("Thing", i % 2 != 0, i % 3 != 1, Vec3(0), scale));
    }
    for (int frame = 0; frame < 30; ++frame) {
        for (Collider* collider : colliders) {
            if (random.Value() < 0.7f) continue;
            // Some go to where the grid wraps round onto the same cells.
            const float far = random.Value() < 0.2f ? 256 : 0;
            collider->GetTransform().SetPosition({far + random.Range(-12.0f, 12.0f), 0, random.Range(-12.0f, 12.0f)});
            collider->GetTransform().SetRotation(AngleAxis(random.Range(0.0f, 360.0f), kUp));
            // A change of size or of centre must reach the shape that the step keeps.
            if (random.Value() < 0.2f) collider->GetTransform().SetLocalScale(Vec3(random.Range(1.0f, 7.0f)));
            if (random.Value() < 0.2f) collider->SetCenter(random.Value() < 0.5f ? Vec3(0) : Vec3(0.3f, 0, 0));
        }
        Frames();
        ASSERT_TRUE(NoticesAsEveryPair(colliders)) << frame;
    }
}

// A sphere that only turns round its center keeps its shape, and is not read as changed; a box that turns is, and
// what moves or turns beside either is met as it happens.
TEST_F(PhysicsTest, NoticesAgreeWithTestingEveryPairAsThingsTurnInPlace) {
    Random random(11);
    std::vector<Collider*> colliders;
    for (int i = 0; i < 30; ++i) {
        const float x = random.Range(-8.0f, 8.0f), z = random.Range(-8.0f, 8.0f);
        const float width = random.Range(1.0f, 5.0f), depth = random.Range(0.5f, 4.0f);
        colliders.push_back(&Watched("Thing", i % 2 != 0, i % 3 != 1, {x, 0, z}, {width, 1, depth}));
    }
    for (int frame = 0; frame < 40; ++frame) {
        for (Collider* collider : colliders) {
            Transform& transform = collider->GetTransform();
            transform.SetRotation(AngleAxis(random.Range(0.0f, 360.0f), kUp));
            if (random.Value() < 0.15f)
                transform.SetPosition(transform.Position() + Vec3(random.Range(-1.0f, 1.0f), 0, 0));
        }
        Frames();
        ASSERT_TRUE(NoticesAsEveryPair(colliders)) << frame;
    }
}

// A solid that drifts a little in each step is mostly not probed again; a trigger that stands still, drifts or
// changes its size near it must still be met, and left, in the step that it happens.
TEST_F(PhysicsTest, NoticesAgreeWithTestingEveryPairAsThingsDrift) {
    Random random(11);
    std::vector<Collider*> colliders;
    std::vector<Vec3> drifts;
    for (int i = 0; i < 80; ++i) {
        const bool trigger = i < 16;
        const float x = random.Range(-10.0f, 10.0f), z = random.Range(-10.0f, 10.0f);
        const Vec3 scale(trigger ? random.Range(1.0f, 4.0f) : random.Range(0.3f, 1.0f));
        colliders.push_back(&Watched(trigger ? "Trigger" : "Solid", i % 3 == 0, trigger, {x, 0, z}, scale));
        // A third of the triggers stand still.
        const float speed = trigger && i % 3 == 1 ? 0 : random.Range(0.01f, 0.2f);
        drifts.push_back(AngleAxis(random.Range(0.0f, 360.0f), kUp) * kForward * speed);
    }
    for (int frame = 0; frame < 240; ++frame) {
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            Transform& transform = colliders[i]->GetTransform();
            const Vec3 at = transform.Position() + drifts[i];
            if (std::abs(at.x) > 10) drifts[i].x = -drifts[i].x;
            if (std::abs(at.z) > 10) drifts[i].z = -drifts[i].z;
            transform.SetPosition(at);
            // Now and then a trigger grows or shrinks where it stands.
            if (i < 16 && random.Value() < 0.03f) transform.SetLocalScale(Vec3(random.Range(1.0f, 4.0f)));
        }
        Frames();
        ASSERT_TRUE(NoticesAsEveryPair(colliders)) << frame;
    }
}

// Many triggers moving at once, more than a step tells apart one by one, still meet and leave what stands among them.
TEST_F(PhysicsTest, NoticesAgreeWithTestingEveryPairAsManyTriggersMoveAtOnce) {
    Random random(5);
    std::vector<Collider*> colliders;
    for (int i = 0; i < 140; ++i) {
        const bool trigger = i < 100;
        const float x = random.Range(-16.0f, 16.0f), z = random.Range(-16.0f, 16.0f);
        colliders.push_back(&Watched(trigger ? "Trigger" : "Solid", i % 4 == 0, trigger, {x, 0, z}, Vec3(1)));
    }
    for (int frame = 0; frame < 20; ++frame) {
        for (int i = 0; i < 100; ++i) {
            Transform& transform = colliders[i]->GetTransform();
            transform.SetPosition(transform.Position() + Vec3(random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f)));
        }
        Frames();
        ASSERT_TRUE(NoticesAsEveryPair(colliders)) << frame;
    }
}

// A standing board hears of the triggers on it in the order that it meets them where they are now, row by row of the
// ground from its near left corner, each where it was first placed there: so when two leave it together, the one that
// moved along it and was placed again comes last.
TEST_F(PhysicsTest, TriggersThatLeaveAStandingSolidTogetherAreToldInTheOrderThatItMeetsThemNow) {
    Load(R"([{"name": "Board", "at": [4, 0, 2], "components": {"BoxCollider": {"size": [7, 1, 1]}, "Lookout": {}}},
             {"name": "A", "at": [2, 0, 2], "components": {"SphereCollider": {"trigger": true}}},
             {"name": "B", "at": [6.5, 0, 2], "components": {"SphereCollider": {"trigger": true}}}])");
    Frames();
    Object("A").GetTransform().SetPosition({5, 0, 2});
    Frames();
    for (const char* name : {"A", "B"}) Object(name).GetTransform().SetPosition({0, 0, 40});
    Frames();
    EXPECT_EQ(Get<Lookout>("Board").seen, "+A+B-B-A");
}

TEST_F(PhysicsTest, ABodySlidesAlongWallsAndIgnoresFloorsAndTriggers) {
    Load(R"([{"name": "Hero", "components": {"RigidBody": {}, "SphereCollider": {"center": [0, 0.5, 0]}}},
             {"name": "Floor", "at": [0, -0.45, 0], "components": {"BoxCollider": {"size": [50, 1, 50]}}},
             {"name": "Mat", "at": [1, 0, 1], "components": {"BoxCollider": {"trigger": true}}},
             {"name": "Wall", "at": [2, 0, 0], "rotation": 90, "components": {"BoxCollider": {"size": [50, 4, 0.1]}}},
             {"name": "Rock", "at": [-9, 0, 0], "components": {"SphereCollider": {"radius": 2}}}])");
    RigidBody& body = Get<RigidBody>("Hero");
    // At 3 m/s each way it meets the wall after 1.45 / 3 s, and slides along it at its own speed for the rest.
    Drive({3, 0, 3}, 60);
    EXPECT_LT(
        glm::distance(body.Position(), Vec3(1.45f, 0, 1.45f + (1 - 1.45f / 3) * 3 * std::numbers::sqrt2_v<float>)),
        1e-2);
    Drive({600, 0, 0}, 1);
    EXPECT_NEAR(body.Position().x, 1.45f, 1e-3);

    body.GetTransform().SetPosition({-8, 0, 0});
    Frames();
    EXPECT_LT(glm::distance(body.Position(), Vec3(-6.5f, 0, 0)), 1e-3);
}

// A body slides with the solid collider that its object has at each step: one that it gains after it has moved, or
// one that stays when another goes.
// Pushed into a long wall, a body slides along it at the share of its speed that `SlideShare` gives for how far off
// head-on the push is: at its own speed from 8° off, slower nearer head-on, and within 2° only by what the wall leaves
// of the push.
TEST_F(PhysicsTest, ABodyPushedAtASlantSlidesAlongAWallAtItsOwnSpeed) {
    const struct {
        float degrees, share;
    } cases[] = {{0, 0}, {1, 0.0175f}, {5, 0.497f}, {10, 1}, {20, 1}, {40, 1}, {60, 1}};
    for (const auto& [degrees, share] : cases) {
        SCOPED_TRACE(fmt::format("{}° off head-on", degrees));
        Load(
            R"([{"name": "Hero", "at": [1.55, 0, 0], "components": {"RigidBody": {}, "SphereCollider": {"radius": 0.4}}},
                 {"name": "Wall", "at": [2, 0, 0], "rotation": 90, "components": {"BoxCollider": {"size": [80, 4, 0.1]}}}])");
        const float angle = glm::radians(degrees);
        Drive(Vec3(std::cos(angle), 0, std::sin(angle)) * 5.4f, 60);
        const Vec3 at = Get<RigidBody>("Hero").Position();
        EXPECT_NEAR(at.x, 1.55f, 1e-3f) << "it stays against the wall";
        EXPECT_NEAR(at.z, 5.4f * share, 0.05f);
    }
}

TEST_F(PhysicsTest, ABodySlidesWithTheColliderItHasNow) {
    Load(R"([{"name": "Hero", "components": {"RigidBody": {}, "BoxCollider": {"trigger": true}}},
             {"name": "Wall", "at": [2, 0, 0], "rotation": 90, "components": {"BoxCollider": {"size": [50, 4, 0.1]}}}])");
    RigidBody& body = Get<RigidBody>("Hero");
    SceneObject& hero = Object("Hero");
    Drive({1, 0, 0}, 60);
    EXPECT_NEAR(body.Position().x, 1, 1e-3) << "a trigger alone leaves it free";

    hero.AddComponent<SphereCollider>([](SphereCollider& sphere) { sphere.SetRadius(0.5f); });
    Drive({2, 0, 0}, 60);
    EXPECT_NEAR(body.Position().x, 1.45f, 1e-3) << "the sphere gained stops it at the wall";

    Drive({-2, 0, 0}, 60);
    DestroyComponent(hero.GetComponent<SphereCollider>());
    Frames();
    Drive({3, 0, 0}, 60);
    EXPECT_GT(body.Position().x, 2) << "with the sphere gone, it goes through";
}

TEST_F(PhysicsTest, ABodySlipsPastARoundSolidAtItsOwnSpeedWhereverItMeetsIt) {
    // From straight at its middle to a glancing touch; free, the body would end at x = 9.
    for (const float offset : {0.0f, 0.05f, 0.3f, -0.6f, 0.9f}) {
        Load(fmt::format(
            R"([{{"name": "Hero", "components": {{"RigidBody": {{}}, "SphereCollider": {{"radius": 0.4, "center": [0, 0.5, 0]}}}}}},
                 {{"name": "Tree", "at": [3, 0, {}], "components": {{"SphereCollider": {{"radius": 0.55, "center": [0, 0.5, 0]}}}}}}])",
            offset));
        Drive({4.5f, 0, 0}, 120);
        const Vec3 at = Get<RigidBody>("Hero").Position();
        EXPECT_GT(at.x, 7.5f) << "caught on a tree " << offset << " off its middle";
        EXPECT_LT(std::abs(at.z), 1.2f) << offset;
        EXPECT_GE(glm::distance(OnGround(at), Vec2(3, offset)), 0.95f - 1e-3f);
    }
}

TEST_F(PhysicsTest, ABodySteeredThroughAGapWiderThanItselfPassesWhicheverTreeWasPlacedFirst) {
    // Two trees across X = 3; the body, 0.8 wide, is steered from the left through the middle of the gap to (9, 0), and
    // meets their rims when it comes at an angle.
    const struct {
        float spare, startZ;
    } cases[] = {{0.002f, 0}, {0.002f, 1.2f}, {0.02f, -0.4f}, {0.05f, -2}, {0.2f, 2.5f}, {0.6f, -3}};
    for (const auto& [spare, startZ] : cases) {
        const float half = 0.55f + 0.4f + spare / 2;
        Vec3 ends[2];
        for (const float first : {-1.0f, 1.0f}) {
            SCOPED_TRACE(
                fmt::format("{} to spare, from z = {}, the tree at z = {} first", spare, startZ, first * half));
            Load(fmt::format(
                R"([{{"name": "Hero", "at": [-2, 0, {}], "components": {{"RigidBody": {{}}, "SphereCollider": {{"radius": 0.4, "center": [0, 0.5, 0]}}}}}},
                     {{"name": "One", "at": [3, 0, {}], "components": {{"SphereCollider": {{"radius": 0.55, "center": [0, 0.5, 0]}}}}}},
                     {{"name": "Other", "at": [3, 0, {}], "components": {{"SphereCollider": {{"radius": 0.55, "center": [0, 0.5, 0]}}}}}}])",
                startZ, first * half, -first * half));
            RigidBody& body = Get<RigidBody>("Hero");
            float acrossAtTrees = std::numeric_limits<float>::infinity();
            for (int step = 0; step < 180 && body.Position().x < 8.9f; ++step) {
                const Vec3 at = body.Position();
                const Vec3 toward = at.x < 2.9f ? Vec3(3, 0, 0) : Vec3(9, 0, 0);
                body.MovePosition(at + Normalized(toward - at) * 4.5f * Clock::kFixedStep);
                Frames();
                if (std::abs(body.Position().x - 3) < 0.1f) acrossAtTrees = std::abs(body.Position().z);
            }
            ends[first > 0] = body.Position();
            EXPECT_GT(body.Position().x, 8.5f) << "stopped at " << body.Position().x;
            EXPECT_LE(acrossAtTrees, spare / 2 + 1e-3f) << "through the gap, not round a tree";
        }
        EXPECT_LT(glm::distance(ends[0], ends[1]), 1e-4f) << spare << " " << startZ;
    }
}

TEST_F(PhysicsTest, WhereABodyEndsDoesNotDependOnTheOrderInWhichTheSolidsWerePlaced) {
    // Two solids that meet and a third beside them; in each case, some orders once left the body caught where others
    // let it slip round to its goal.
    const auto tree = [](float x, float z, float radius) {
        return fmt::format(R"({{"at": [{}, 0, {}], "components": {{"SphereCollider": {{"radius": {}}}}}}})", x, z,
                           radius);
    };
    const auto wall = [](float x, float z, float rotation) {
        return fmt::format(
            R"({{"at": [{}, 0, {}], "rotation": {}, "components": {{"BoxCollider": {{"size": [6, 2, 0.2]}}}}}})", x, z,
            rotation);
    };
    const struct {
        const char* name;
        std::array<std::string, 3> solids;
        Vec2 start, goal;
        /// Pressed into this corner for a second before it is steered to its goal.
        std::optional<Vec2> corner;
    } cases[] = {
        {"past a pair of trees",
         {tree(4.79704f, -1.33017f, 0.64226f), tree(1.44142f, -0.00414f, 0.52032f), tree(2.113f, -0.66423f, 0.67514f)},
         {-2, -0.5908f},
         {9, 0.7516f}},
        {"past three trees",
         {tree(2.07468f, 0.52356f, 0.31789f), tree(4.044f, 0.18964f, 0.47866f), tree(1.73932f, -0.92609f, 0.44514f)},
         {-2, 0.172f},
         {9, 0.9735f}},
        {"out of the corner of a pair",
         {tree(2.68516f, -0.19053f, 0.56294f), tree(3.31484f, 0.19053f, 0.56294f), tree(3.22953f, -0.57083f, 0.75582f)},
         {1.4468f, 2.5666f},
         {7.1093f, -2.8484f},
         Vec2(3, 0)},
        {"round a tree by a wall",
         {wall(3, 0, 61.072f), tree(3.65195f, 0.36031f, 0.57455f), tree(4.3637f, -0.12402f, 0.59321f)},
         {4.6865f, 2.3686f},
         {3.7659f, -3.7025f}},
    };
    for (const auto& [name, solids, start, goal, corner] : cases) {
        std::array order{0, 1, 2};
        std::optional<Vec3> first;
        do {
            SCOPED_TRACE(fmt::format("{}, placed in the order {} {} {}", name, order[0], order[1], order[2]));
            std::string objects = fmt::format(
                R"([{{"name": "Hero", "at": [{}, 0, {}], "components": {{"RigidBody": {{}}, "SphereCollider": {{"radius": 0.4}}}}}})",
                start.x, start.y);
            for (const int i : order) objects += ", " + solids[i];
            Load(objects + "]");
            RigidBody& body = Get<RigidBody>("Hero");
            for (int step = 0; step < 240; ++step) {
                const Vec3 at = body.Position();
                const Vec2 aim = corner && step < 60 ? *corner : goal;
                const Vec3 toward(aim.x, 0, aim.y);
                body.MovePosition(at + Normalized(toward - at) *
                                           std::min(4.5f * Clock::kFixedStep, glm::distance(at, toward)));
                Frames();
            }
            if (!first) first = body.Position();
            EXPECT_LT(glm::distance(body.Position(), *first), 1e-4f)
                << "ended at " << body.Position().x << ", " << body.Position().z;
        } while (std::ranges::next_permutation(order).found);
    }
}

TEST_F(PhysicsTest, ABodySteeredMostlyIntoASideSlipsRoundAStepButStaysInACorner) {
    // A wall along Z = 0.1 and, west of it, a box whose side lies a little nearer the body, or much nearer: the step
    // that its edge makes is slipped round, and the side of a box that stands out further is a corner.
    const struct {
        const char* name;
        float standsOut;
        bool passes;
    } cases[] = {{"a step of 5 cm", 0.05f, true},
                 {"a step of 20 cm", 0.2f, true},
                 {"a step of 25 cm", 0.25f, true},
                 {"a box that stands out 60 cm", 0.6f, false}};
    for (const auto& [name, standsOut, passes] : cases) {
        SCOPED_TRACE(name);
        Load(fmt::format(
            R"([{{"name": "Hero", "at": [1, 0, -0.35], "components": {{"RigidBody": {{}}, "SphereCollider": {{"radius": 0.4}}}}}},
                {{"at": [3, 0, 2], "components": {{"BoxCollider": {{"size": [6, 2, 3.8]}}}}}},
                {{"at": [-1.5, 0, {}], "components": {{"BoxCollider": {{"size": [2.8, 2, 4]}}}}}}])",
            2.1f - standsOut));
        RigidBody& body = Get<RigidBody>("Hero");
        // 20° off straight at the wall, toward the box.
        const Vec3 way(-std::sin(glm::radians(20.0f)), 0, std::cos(glm::radians(20.0f)));
        for (int step = 0; step < 90; ++step) {
            body.MovePosition(body.Position() + way * 5.4f * Clock::kFixedStep);
            Frames();
        }
        if (passes) {
            EXPECT_LT(body.Position().x, -1) << "held at " << body.Position().x << ", " << body.Position().z;
        } else {
            EXPECT_GT(body.Position().x, -0.5f) << "went to " << body.Position().x << ", " << body.Position().z;
        }
    }
}

TEST_F(PhysicsTest, ABodyMeetsAWallWhereTheWallIsNowHoweverItGotThere) {
    // Driven 3 m along X, the body is stopped by a wall across X = 2, or goes on to X = 3 where none is in its way.
    // What is done to the wall is done once the body has set off.
    const struct {
        const char* name;
        Vec3 at;
        float length = 10;
        bool active = true, trigger = false;
        std::function<void()> then;
        bool stopped = true;
    } cases[] = {
        {.name = "stood there from the start", .at = {2, 0, 0}},
        {.name = "moved into the way",
         .at = {2, 0, 40},
         .then = [] { Object("Wall").GetTransform().SetPosition({2, 0, 0}); }},
        {.name = "moved out of the way",
         .at = {2, 0, 0},
         .then = [] { Object("Wall").GetTransform().SetPosition({2, 0, 40}); },
         .stopped = false},
        {.name = "switched on in the way",
         .at = {2, 0, 0},
         .active = false,
         .then = [] { Object("Wall").SetActive(true); }},
        {.name = "turned from a trigger into a solid",
         .at = {2, 0, 0},
         .trigger = true,
         .then = [] { Get<BoxCollider>("Wall").SetTrigger(false); }},
        {.name = "grown from far off into the way",
         .at = {2, 0, 30},
         .then = [] { Get<BoxCollider>("Wall").SetSize({70, 4, 0.1f}); }},
        {.name = "longer than the ground by which solids are filed, from far off", .at = {2, 0, 300}, .length = 620},
        {.name = "where that filing wraps round onto the same ground", .at = {258, 0, 0}, .stopped = false},
    };
    // Far off, enough posts that the body looks for solids only where they are filed, not through them all.
    std::string posts;
    for (int i = 0; i < 20; ++i)
        posts += fmt::format(R"(, {{"at": [{}, 0, -60], "components": {{"SphereCollider": {{}}}}}})", 3 * i);
    for (const auto& [name, at, length, active, trigger, then, stopped] : cases) {
        SCOPED_TRACE(name);
        Load(fmt::format(
            R"([{{"name": "Hero", "components": {{"RigidBody": {{}}, "SphereCollider": {{"center": [0, 0.5, 0]}}}}}},
                {{"name": "Wall", "at": [{}, {}, {}], "rotation": 90, "active": {},
                  "components": {{"BoxCollider": {{"size": [{}, 4, 0.1], "trigger": {}}}}}}}{}])",
            at.x, at.y, at.z, active, length, trigger, posts));
        Drive({3, 0, 0}, 10);
        if (then) then();
        Drive({3, 0, 0}, 50);
        const Vec3 end = Get<RigidBody>("Hero").Position();
        EXPECT_NEAR(end.x, stopped ? 1.45f : 3, 1e-3) << "at " << end.x << ", " << end.z;
        EXPECT_NEAR(end.z, 0, 1e-3);
    }
}

TEST_F(PhysicsTest, ASolidThatLeftItsCellsIsMetWhileItMovesAndOnceItHasStoodStill) {
    // The wall walks into the body's way from far off, through many cells; the body then sets off, at once or once the
    // wall has stood still a long while, and so does a trigger that comes over the wall.
    for (const int still : {0, 1, 59, 60, 61, 200}) {
        SCOPED_TRACE(still);
        Load(R"([{"name": "Hero", "components": {"RigidBody": {}, "SphereCollider": {"center": [0, 0.5, 0]}}},
                 {"name": "Wall", "at": [2, 0, 60], "rotation": 90, "components": {"BoxCollider": {"size": [10, 4, 0.1]}}},
                 {"name": "Mat", "at": [-30, 0, -30],
                  "components": {"SphereCollider": {"trigger": true}, "Lookout": {}}}])");
        Frames();
        for (int i = 11; i >= 0; --i) {
            Object("Wall").GetTransform().SetPosition({2, 0, 5.0f * static_cast<float>(i)});
            Frames();
        }
        Frames(still);
        Object("Mat").GetTransform().SetPosition({2, 0, 3});
        Frames();
        EXPECT_EQ(Get<Lookout>("Mat").seen, "+Wall");
        Drive({3, 0, 0}, 40);
        EXPECT_NEAR(Get<RigidBody>("Hero").Position().x, 1.45f, 1e-3);
        // Moved off again, it is out of the way.
        Object("Wall").GetTransform().SetPosition({2, 0, -60});
        Drive({3, 0, 0}, 40);
        EXPECT_GT(Get<RigidBody>("Hero").Position().x, 3);
        EXPECT_EQ(Get<Lookout>("Mat").seen, "+Wall-Wall");
    }
}

TEST_F(PhysicsTest, ASolidThatAnotherBodyCarriesPushesABodyOutInTheStepThatBringsIt) {
    // The cart moves first, bringing its board over the standing body's near side.
    Load(R"([{"name": "Cart", "at": [0.3, 0, 40], "components": {"RigidBody": {}},
              "children": [{"name": "Board", "rotation": 90, "components": {"BoxCollider": {"size": [2, 4, 0.1]}}}]},
             {"name": "Hero", "components": {"RigidBody": {}, "SphereCollider": {"center": [0, 0.5, 0]}}}])");
    Frames();
    Get<RigidBody>("Cart").MovePosition({0.3f, 0, 0});
    Frames();
    EXPECT_NEAR(Get<RigidBody>("Cart").Position().z, 0, 1e-3);
    EXPECT_NEAR(Get<RigidBody>("Hero").Position().x, -0.25f, 1e-3);
}

TEST_F(PhysicsTest, ABodyIsShownBetweenItsLastTwoSteps) {
    Load(R"([{"name": "Hero", "components": {"RigidBody": {}}}])");
    Drive({60, 0, 0}, 2);
    runtime->Frame(Clock::kFixedStep / 2);
    EXPECT_NEAR(Get<RigidBody>("Hero").Position().x, 2, 1e-3);
    EXPECT_NEAR(Object("Hero").GetTransform().Position().x, 1.5, 1e-3);
}

}  // namespace
}  // namespace Norvane::Testing
