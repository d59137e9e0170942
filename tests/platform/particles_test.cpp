/*
 * Runs small particle scenes for a set time and checks counts, places and notices instead of
 * pictures. Particles are followed from a burst to the attractor that takes them in, round a
 * corner if it has a way, and systems are followed until they and those below them have run out.
 */
#include "platform/particles/particle_system.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

using ParticlesTest = EngineTest;

TEST_F(ParticlesTest, EachParticleArrivesOnceHoweverShortItsLifeOrLongTheFrames) {
    // Both frame lengths are longer than the life of 0.01 seconds, so a particle could die before
    // it is ever pulled.
    for (const double frame : {1.0 / 60, 0.1}) {
        Load(R"([{"name": "Coins", "components": {"ParticleSystem": {"lifetime": 0.01}}},
                 {"name": "Purse", "at": [100, 0, 0], "components": {"ParticleAttractor": {"particleSystem": "Coins"}}}])");
        auto& coins = Get<ParticleSystem>("Coins");
        int arrivals = 0;
        Get<ParticleAttractor>("Purse").attracted.Add([&] { ++arrivals; });
        coins.SetBurstCount(17);
        coins.Play();
        float furthest = 0;
        for (double time = 0; time < 3; time += frame) {
            runtime->Frame(frame);
            // After each frame a particle is either alive or has arrived, so none is lost and none
            // counted twice.
            EXPECT_EQ(arrivals + coins.ParticleCount(), 17);
            for (const auto& look : coins.Looks()) furthest = std::max(furthest, look.position.x);
        }
        EXPECT_EQ(arrivals, 17);
        // Some particle must be seen well along its 100 units, not just counted as arrived at the
        // start.
        EXPECT_GT(furthest, 60);
    }
}

// Pulled round a corner, a particle keeps to the two legs of its way, and arrives as soon as it would have straight.
TEST_F(ParticlesTest, APulledParticleGoesRoundByItsWay) {
    Load(R"([{"name": "Coins", "components": {"ParticleSystem": {"speed": [0, 0], "lifetime": 5}}},
             {"name": "Purse", "at": [100, 100, 0],
              "components": {"ParticleAttractor": {"particleSystem": "Coins", "delay": [0, 0], "duration": 1}}}])");
    auto& coins = Get<ParticleSystem>("Coins");
    auto& purse = Get<ParticleAttractor>("Purse");
    // Two legs of 100 each make a way of 200. A quarter of it is 50 along the first leg, and three
    // quarters is 150, so 50 up the second.
    purse.SetWay({Vec3(100, 0, 0)});
    EXPECT_EQ(purse.Along(Vec3(0), 0), Vec3(0));
    EXPECT_EQ(purse.Along(Vec3(0), 0.25f), Vec3(50, 0, 0));
    EXPECT_EQ(purse.Along(Vec3(0), 0.75f), Vec3(100, 50, 0));
    EXPECT_EQ(purse.Along(Vec3(0), 1), Vec3(100, 100, 0));
    int arrivals = 0;
    purse.attracted.Add([&] { ++arrivals; });
    coins.SetBurstCount(1);
    coins.Play();
    // At most 66 frames of 1/60 second, or 1.1 seconds, for a pull that lasts 1.
    for (int frame = 0; frame < 66 && arrivals == 0; ++frame) {
        runtime->Frame(1.0 / 60);
        for (const auto& look : coins.Looks()) {
            EXPECT_TRUE(look.position.y < 0.01f || look.position.x > 99.99f)
                << "off its way, at " << look.position.x << "," << look.position.y;
        }
    }
    EXPECT_EQ(arrivals, 1) << "it took longer on the way round";
}

TEST_F(ParticlesTest, TheStoppedNoticeWaitsForTheSystemsBelow) {
    Load(R"([{"name": "Hit", "components": {"ParticleSystem": {"lifetime": 0.2, "stopAction": "Disable"}},
              "children": [{"name": "Dust", "components": {"ParticleSystem": {"lifetime": 1, "burst": 3}}}]}])");
    auto& hit = Get<ParticleSystem>("Hit");
    int notices = 0;
    hit.stopped.Add([&] { ++notices; });
    hit.Play();
    // By now Hit's own life of 0.2 seconds is over, but Dust lives for 1. The notice and the
    // disabling have to wait until 1.5 seconds have run.
    Run(0.5);
    EXPECT_EQ(Get<ParticleSystem>("Dust").ParticleCount(), 3);
    EXPECT_EQ(notices, 0);
    Run(1);
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(Object("Hit").IsActiveSelf());
}

TEST_F(ParticlesTest, ALoopEmitsAtItsRateUntilStopped) {
    Load(R"([{"name": "Smoke", "components": {"ParticleSystem":
              {"playOnEnable": true, "loop": true, "burst": 0, "rate": 10, "lifetime": 1}}}])");
    auto& smoke = Get<ParticleSystem>("Smoke");
    Run(3);
    // Ten a second, each living for one second, keep about 10 alive at a time.
    EXPECT_NEAR(smoke.ParticleCount(), 10, 1);
    smoke.Stop();
    // Stopping ends the emission only. The youngest particles still live after 0.5 seconds, and
    // after 1.1 the last is gone.
    Run(0.5);
    EXPECT_TRUE(smoke.IsPlaying());
    Run(0.6);
    EXPECT_FALSE(smoke.IsPlaying());
}

}  // namespace
}  // namespace Norvane::Testing
