/*
 * Checks who hears the back key, which is fed in as Escape. Holders form a stack: the latest has
 * the press to itself, and the app's own WasBackPressed hears it only when no one held the key as
 * it went down. A fed key shows after the next frame, and it must be lifted before it can count as
 * a new press.
 */
#include "platform/input/input.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

class BackKeyTest : public EngineTest {
protected:
    void PressBack() {
        GetModule<Input>().FeedKey(Key::Escape, true);
        Frames();
    }
    void LiftBack() {
        GetModule<Input>().FeedKey(Key::Escape, false);
        Frames();
    }
};

TEST_F(BackKeyTest, TheLatestHolderAloneHasEachPress) {
    Input& input = GetModule<Input>();
    // Only the addresses matter, as they tell the holders apart; the values are never read.
    const int below = 0, above = 0;
    input.HoldBack(&below);
    input.HoldBack(&above);
    PressBack();
    EXPECT_TRUE(input.WasBackPressedFor(&above));
    EXPECT_FALSE(input.WasBackPressedFor(&below));
    EXPECT_FALSE(input.WasBackPressed());

    // Letting go within the frame of the press uses that press up, or closing one layer would
    // close the one beneath it too.
    input.ReleaseBack(&above);
    EXPECT_FALSE(input.WasBackPressedFor(&above));
    EXPECT_FALSE(input.WasBackPressedFor(&below)) << "the press that let go reaches nothing else";
    EXPECT_FALSE(input.WasBackPressed());
    LiftBack();

    input.HoldBack(&above);
    input.HoldBack(&below);
    PressBack();
    EXPECT_TRUE(input.WasBackPressedFor(&below)) << "holding again puts it on top";
    LiftBack();

    input.ReleaseBack(&below);
    input.ReleaseBack(&above);
    PressBack();
    EXPECT_FALSE(input.WasBackPressedFor(&above));
    EXPECT_TRUE(input.WasBackPressed());
}

// One taken in the frame of the press, after the app may have read it, waits for the next press.
TEST_F(BackKeyTest, AHoldBegunInTheFrameOfThePressTakesTheNextOne) {
    Input& input = GetModule<Input>();
    const int holder = 0;
    PressBack();
    input.HoldBack(&holder);
    EXPECT_TRUE(input.WasBackPressed());
    EXPECT_FALSE(input.WasBackPressedFor(&holder));
    LiftBack();
    PressBack();
    EXPECT_TRUE(input.WasBackPressedFor(&holder));
    EXPECT_FALSE(input.WasBackPressed());
}

}  // namespace
}  // namespace Norvane::Testing
