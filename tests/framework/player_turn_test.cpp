// A player sped up by a bonus turns back as quickly as a plain one, by the stick or by the keys, and runs no faster
// than the plain limit times the bonus.
#include "framework/world/characters/navigators.h"
#include "platform/input/input_actions.h"
#include "support/world_test.h"

namespace Norvane::Testing {
namespace {

using TurnTest = WorldTest;

/// Degrees between the way the figure faces and `way`, on the ground.
float DegreesOff(Vec3 facing, Vec2 way) {
    const float turned = std::atan2(facing.z, facing.x) - std::atan2(way.y, way.x);
    return std::abs(glm::degrees(std::remainder(turned, 2 * glm::pi<float>())));
}

/// Holds the keys that point along `way`, each axis -1, 0 or 1, and lets go of the others.
void HoldKeys(Vec2 way) {
    auto& input = GetModule<Input>();
    input.FeedKey(Key::D, way.x > 0.5f), input.FeedKey(Key::A, way.x < -0.5f);
    input.FeedKey(Key::W, way.y > 0.5f), input.FeedKey(Key::S, way.y < -0.5f);
}

TEST_F(TurnTest, AFasterPlayerTurnsAsQuicklyAsAPlainOneAndRunsAtTheRaisedLimit) {
    PlayObjects();
    const auto player = Spawn("PLAYER");
    // As fast and as quick to turn as the game's player.
    auto& navigator = dynamic_cast<Zandor::PlayerCharacterNavigator&>(*player->Navigator());
    const Json shipped = Json::ParseWithComments(GetContent().Read("templates/characters/player.jsonc"));
    for (const char* name : {"Acceleration", "Speed", "MaxSpeed", "Brake"}) {
        Require(FieldList::Of(navigator).Find<float>(name)) =
            static_cast<float>(shipped["components"]["PlayerCharacterNavigator"][name].AsNumber());
    }
    const float limit = Require(FieldList::Of(navigator).Find<float>("MaxSpeed"));
    struct Steering {
        std::string_view name;
        std::function<void(Vec2)> hold;
    };
    const Steering steerings[] = {{"the stick", [](Vec2 way) { GetModule<InputActions>().SetStick(way); }},
                                  {"the keys", HoldKeys}};
    struct Turn {
        std::string_view name;
        Vec2 way;
    };
    // How near the way held the figure faces, in degrees, to follow it; and how long each turn took at ×1.
    constexpr float kFollows = 5;
    std::map<std::string, float> plain;
    const Turn turns[] = {{"straight back", {-1, 0}}, {"at 90°", {0, 1}}, {"at 135°", Normalized(Vec2(-1, 1))}};
    for (const float multiplier : {1.0f, 1.2f, 1.3f, 1.6f, 2.0f, 2.1f}) {
        for (const Steering& steering : steerings) {
            for (const Turn& turn : turns) {
                const std::string what = fmt::format("at ×{}, by {}, {}", multiplier, steering.name, turn.name);
                player->Navigator()->CancelMove();
                player->Navigator()->PlaceAt(Vec3(0), FromEuler(Vec3(0)));
                player->Navigator()->SetSpeedMultiplier(multiplier);
                steering.hold({1, 0});
                Run(0.6);
                steering.hold(turn.way);
                float fastest = 0, followedAfter = -1;
                for (int step = 1; step <= 60; ++step) {
                    Frames(1);
                    fastest = std::max(fastest, player->Navigator()->CurrentSpeed());
                    const bool follows = DegreesOff(Object("Body").GetTransform().Forward(), turn.way) < kFollows;
                    if (!follows)
                        followedAfter = -1;
                    else if (followedAfter < 0)
                        followedAfter = static_cast<float>(step) * Clock::kFixedStep;
                }
                EXPECT_GE(followedAfter, 0)
                    << what << ": the figure faces " << DegreesOff(Object("Body").GetTransform().Forward(), turn.way)
                    << "° off the way held, a second after it was turned, at " << player->Navigator()->CurrentSpeed()
                    << " m/s";
                EXPECT_LE(followedAfter, 0.3f + Clock::kFixedStep / 2)
                    << what << ": the figure followed the way held only so late";
                const std::string turning = fmt::format("{} {}", steering.name, turn.name);
                if (multiplier == 1) plain[turning] = followedAfter;
                EXPECT_LE(followedAfter, plain[turning] + Clock::kFixedStep * 1.5f)
                    << what << ": slower to turn than at ×1, in " << plain[turning] << " s";
                EXPECT_NEAR(player->Navigator()->CurrentSpeed(), limit * multiplier, 0.01f) << what;
                EXPECT_LE(fastest, limit * multiplier + 0.01f) << what;
                steering.hold({0, 0});
            }
        }
    }
}

}  // namespace
}  // namespace Norvane::Testing
