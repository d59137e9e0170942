// What flies from a pad as it is paid, the experience it gives, never passes over the count of the pad stood on: the
// burst starts beside that count, and flies up to the header clear of it.
#include "framework/core/price_areas/price_areas.h"
#include "framework/world/deposits/deposits.h"
#include "framework/world/particle_animations/particle_animations.h"
#include "game/contracts/ui_system.h"
#include "game/contracts/world_signs.h"
#include "game/progression/guidance/next_goal.h"
#include "game/progression/guidance/particle_animations.h"
#include "platform/particles/particle_system.h"
#include "support/guided_city_test.h"
#include "support/rects.h"

namespace Norvane::Testing {
namespace {

using Kestro::StartClearOfTheCounts;

TEST(StartClearOfTheCountsTest, StartsWhereItIsUnlessTheBurstOrItsFlightMeetsACount) {
    const Rect count{Vec2(200, 400), Vec2(340, 460)};
    const Vec2 header(60, 900);
    constexpr float kReach = 100;
    struct Case {
        std::string name;
        Vec2 origin;
        std::vector<Rect> counts;
        /// Where it should start; none where only its being clear is asked.
        std::optional<Vec2> start;
    };
    const std::vector<Case> cases = {
        {"no count", Vec2(270, 430), {}, Vec2(270, 430)},
        {"far from the count, flying away from it", Vec2(270, 700), {count}, Vec2(270, 700)},
        {"on the count: just above its reach", Vec2(270, 430), {count}, Vec2(270, 561)},
        {"just under the count, its flight up across it", Vec2(270, 380), {count}, std::nullopt},
        {"between two counts", Vec2(270, 430), {count, Rect{Vec2(200, 560), Vec2(340, 620)}}, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Vec2 start = StartClearOfTheCounts(test.origin, header, test.counts, kReach);
        if (test.start) EXPECT_EQ(start, *test.start);
        // Every piece of the burst, up to the reach from where it starts, flies in a straight line to the header.
        for (const Rect& one : test.counts) {
            EXPECT_FALSE(one.Grown(kReach).Contains(start)) << "it starts at " << start.x << "," << start.y;
            for (float along = 0; along <= 1; along += 0.05f) {
                const Vec2 at = start + (header - start) * along;
                EXPECT_FALSE(one.Grown(kReach).Contains(at)) << "its flight meets the count at " << along;
            }
        }
    }
}

class BurstOffTheCountTest : public GuidedCityTest {
protected:
    static constexpr std::string_view kPad = "PA_HOUSE_1_FLOOR_LVL1";

    /// Where each piece of every burst in flight is drawn, on the screen's canvas.
    static std::vector<Rect> PiecesInFlight() {
        std::vector<Rect> pieces;
        for (const auto* animation : GetScenes().FindComponents<Zandor::ParticleAnimation>()) {
            const Transform* burst = animation->GetTransform().Find("Burst");
            const auto* particles = burst ? burst->GetObject().GetComponent<ParticleSystem>() : nullptr;
            if (!particles || !animation->GetObject().IsActiveInHierarchy()) continue;
            for (const ParticleSystem::Look& look : particles->Looks())
                pieces.push_back({Vec2(look.position) - look.size / 2, Vec2(look.position) + look.size / 2});
        }
        return pieces;
    }
};

/// The player stands on the first pad with a part of what it asks; the pad gives experience, as a pad that is paid
/// does, from where the pad stands. Over the next two seconds, every piece of it flies clear of the pad's count.
TEST_F(BurstOffTheCountTest, TheExperienceFromAPadFliesClearOfTheCountOfThePadStoodOn) {
    Play();
    Resolve<Zandor::IDepositsSystem>().Find("character_deposit_MAIN_CHARACTER")->AddAmount("LOG", 2);
    StandAt(PositionOf(kPad));
    Run(2.5);
    const Kestro::IPadSign* stoodOn = nullptr;
    for (const Kestro::IPadSign* sign : Resolve<Kestro::IScreenLayout>().Signs()) {
        if (sign->IsStoodOn()) stoodOn = sign;
    }
    ASSERT_NE(stoodOn, nullptr) << "the player stands on no pad that still asks";
    Resolve<Kestro::IExperienceParticlesUseCases>().AddExperienceProgress(std::string(kPad), 30);
    int seen = 0;
    std::vector<std::string> wrong;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        const Rect count = stoodOn->Area(false);
        for (const Rect& piece : PiecesInFlight()) {
            ++seen;
            if (Kestro::Overlap(piece, count) && wrong.size() < 10)
                wrong.push_back(fmt::format("at frame {} a piece {} flies over the count {}", frame, Describe(piece),
                                            Describe(count)));
        }
    }
    EXPECT_GT(seen, 100) << "nothing flew";
    for (const std::string& what : wrong) ADD_FAILURE() << what;
}

/// The first pad is paid in full while the player stands on it: the experience it gives flies clear of where its count
/// stood, where the pad that opens next in its place would show its own.
TEST_F(BurstOffTheCountTest, TheExperienceFromAPadPaidInFullFliesClearOfWhereItsCountStood) {
    Play();
    const auto* sign = Object(kPad).GetComponentInChildren<Kestro::IPadSign>(Inactive::Include);
    ASSERT_NE(sign, nullptr);
    StandAt(PositionOf(kPad));
    Run(2.5);
    ASSERT_TRUE(sign->IsStoodOn()) << "the player does not stand on the pad";
    std::optional<Rect> count = sign->Area(false);
    // Paid as the player pays it, all that it asks at once.
    auto& pad = *Resolve<Zandor::IPriceAreaSystem>().Find(kPad);
    for (const auto& [product, amount] : Kestro::NeedsOf(*pad.Model())) pad.Add(product, amount);
    int seen = 0;
    std::vector<std::string> wrong;
    for (int frame = 0; frame < 600; ++frame) {
        Frames(1);
        if (sign->SignObject().IsActiveInHierarchy()) count = sign->Area(false);
        for (const Rect& piece : count ? PiecesInFlight() : std::vector<Rect>()) {
            ++seen;
            if (Kestro::Overlap(piece, *count) && wrong.size() < 10)
                wrong.push_back(fmt::format("at frame {} a piece {} flies over where the count stood {}", frame,
                                            Describe(piece), Describe(*count)));
        }
    }
    EXPECT_EQ(Resolve<Zandor::IPriceAreaSystem>().Find(kPad)->Model()->CurrentStatus(),
              Zandor::EPriceAreaStatus::COMPLETED);
    EXPECT_GT(seen, 100) << "nothing flew";
    for (const std::string& what : wrong) ADD_FAILURE() << what;
}

}  // namespace
}  // namespace Norvane::Testing
