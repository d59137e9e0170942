// Let go of the stick, the player stops within the same short distance of where the figure was drawn at that moment,
// whether the window draws 8 frames a second or 60: the braking of the figure runs in fixed steps, and no frame of
// walking on may follow the release.
#include "framework/world/characters/navigators.h"
#include "platform/input/input_actions.h"
#include "platform/physics/shape.h"
#include "support/guided_city_test.h"

namespace Norvane::Testing {
namespace {

class StopAfterReleaseTest : public GuidedCityTest {
protected:
    /// The player walks at the pace of a new game.
    void PrepareContent() override {
        GuidedCityTest::PrepareContent();
        std::string data = GetContent().Read("data/guided_city.jsonc");
        const std::string fast = R"("type": "PLAYER_SPEED", "values": [4, 5, 6])";
        data.replace(data.find(fast), fast.size(), R"("type": "PLAYER_SPEED", "values": [1, 1.3, 1.6])");
        GetContent().Put("data/guided_city.jsonc", data);
    }
    static Vec3 PlayerAt() { return Require(GetScenes().FindObjectWithTag("Player")).GetTransform().Position(); }

    /// Walks with the stick held for a second in frames of `frame`, lets go, and says how far the figure went on from
    /// where it was drawn at the frame the stick was let go after, how far it had walked, and how fast it went.
    struct Walk {
        float glide = 0, walked = 0, speed = 0;
    };
    Walk GlideAfterRelease(double frame, Vec2 stick) {
        StandAt(Vec3(20, 0, -4));
        Frames(3);
        const Vec3 start = PlayerAt();
        for (double held = 0; held < 1; held += frame) {
            GetModule<InputActions>().SetStick(stick);
            runtime->Frame(frame);
        }
        const Vec3 released = PlayerAt();
        const float speed = Player().Navigator()->CurrentSpeed();
        GetModule<InputActions>().SetStick(Vec2(0));
        for (double still = 0; still < 1; still += frame) runtime->Frame(frame);
        return {glm::length(OnGround(PlayerAt() - released)), glm::length(OnGround(released - start)), speed};
    }
    /// How hard the figure brakes, as its navigator was given.
    static float Brake() {
        auto& navigator =
            Require(GetScenes().FindObjectWithTag("Player")).RequireComponent<Zandor::PlayerCharacterNavigator>();
        return Require(FieldList::Of(navigator).Find<float>("Brake"));
    }
};

TEST_F(StopAfterReleaseTest, TheFigureStopsAsShortlyAfterTheStickIsLetGoAtEveryFrameLength) {
    Play();
    struct Case {
        double frame;
        std::string_view name;
    };
    for (const Vec2& stick : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1)}) {
        float shortest = 1e9f, longest = 0;
        for (const Case& window : {Case{1.0 / 8, "8 fps"}, Case{1.0 / 10, "10 fps"}, Case{1.0 / 15, "15 fps"},
                                   Case{1.0 / 20, "20 fps"}, Case{1.0 / 30, "30 fps"}, Case{1.0 / 60, "60 fps"}}) {
            const Walk walk = GlideAfterRelease(window.frame, stick);
            const std::string what = fmt::format("at {}, towards {}, {}", window.name, stick.x, stick.y);
            ASSERT_GT(walk.walked, 2.5f) << what << ": something stood in the way";
            // Braking from full speed, and at most one fixed step more, for a release that falls between two.
            const float braking = walk.speed * walk.speed / (2 * Brake()) + walk.speed * Clock::kFixedStep;
            EXPECT_LE(walk.glide, braking + 0.02f) << what << ", at " << walk.speed << " m/s";
            shortest = std::min(shortest, walk.glide), longest = std::max(longest, walk.glide);
        }
        EXPECT_LT(longest - shortest, 0.1f)
            << "towards " << stick.x << ", " << stick.y << ": from " << shortest << " to " << longest;
    }
}

}  // namespace
}  // namespace Norvane::Testing
