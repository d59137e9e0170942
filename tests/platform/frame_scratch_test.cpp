/*
 * Checks values that are kept per key type and renewed at their first use in a frame, within one
 * frame, across frames and across a restart of the runtime.
 */
#include "platform/scene/frame_scratch.h"

#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

struct Placed : FrameScratch<std::vector<int>> {};
struct AlsoPlaced : FrameScratch<std::vector<int>> {};
struct Counted : FrameScratch<int> {};

// A slot is named by a key of its own: what it holds cannot name one, nor can the key's base.
static_assert(FrameScratchKey<Placed>);
static_assert(!FrameScratchKey<std::vector<int>>);
static_assert(!FrameScratchKey<FrameScratch<std::vector<int>>>);

using FrameScratchTest = EngineTest;

TEST_F(FrameScratchTest, KeysOfOneValueTypeHoldValuesOfTheirOwn) {
    // Both keys hold a vector of int, so a slot found by its value type would mix the three
    // numbers.
    ThisFrame<Placed>().push_back(1);
    ThisFrame<AlsoPlaced>().push_back(2);
    ThisFrame<Placed>().push_back(3);
    EXPECT_THAT(ThisFrame<Placed>(), testing::ElementsAre(1, 3));
    EXPECT_THAT(ThisFrame<AlsoPlaced>(), testing::ElementsAre(2));
}

TEST_F(FrameScratchTest, IsRenewedOnceAFrameFromWhatTheFrameBeforeLeft) {
    int renewed = 0;
    const auto renew = [&](int& value) {
        ++renewed;
        value += 10;
    };
    // The first use in a frame renews 0 to 10 and the second leaves it alone. The next frame
    // renews the 10 that was left, giving 20.
    EXPECT_EQ(ThisFrame<Counted>(renew), 10);
    EXPECT_EQ(ThisFrame<Counted>(renew), 10);
    EXPECT_EQ(renewed, 1);
    Frames();
    EXPECT_EQ(ThisFrame<Counted>(renew), 20);
    EXPECT_EQ(renewed, 2);

    ThisFrame<Placed>().push_back(1);
    Frames();
    EXPECT_TRUE(ThisFrame<Placed>().empty()) << "the plain form starts each frame empty";
}

TEST_F(FrameScratchTest, EndsWithTheRuntime) {
    ThisFrame<Placed>().push_back(1);
    Restart();
    EXPECT_TRUE(ThisFrame<Placed>().empty());
    // Counting starts from 0 again, whatever was held before the restart.
    EXPECT_EQ(ThisFrame<Counted>([](int& value) { ++value; }), 1);
}

}  // namespace
}  // namespace Norvane::Testing
