/*
 * Exercises the tween engine by moving one float and writing down the order in which callbacks
 * fire. Tests build tweens from two small helpers, let engine time pass with Run or Frames, then
 * compare the float with the expected value and the collected letters with the expected order.
 * Steps are linear unless a test eases them, so a value follows from the elapsed share of the
 * duration. Later tests apply the same engine to scene objects and to routines that wait for a
 * tween.
 */
#include "platform/tween/tween.h"

#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

class TweenTest : public EngineTest {
protected:
    Tween ToX(float to, float seconds) {
        return Tween::Value(nullptr, [this] { return x; }, [this](float v) { x = v; }, to, seconds).Eased(Ease::Linear);
    }
    // The action keeps the pointer and not a copy of the text, so pass string literals.
    Action Note(const char* text) {
        return [this, text] { notes += text; };
    }

    float x = 0;
    std::string notes;
};

TEST(EaseTest, FollowsTheUsualCurves) {
    const std::tuple<Ease, float, float> cases[] = {
        {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},     {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::OutSine, 0.5f, 0.7071f},    {Ease::OutCubic, 0.5f, 0.875f},   {Ease::OutCirc, 0.5f, 0.866f},
        {Ease::InBack, 0.5f, -0.0877f},    {Ease::OutBack, 0.5f, 1.0877f},   {Ease::OutBounce, 0.5f, 0.7656f},
        {Ease::ThereAndBack, 0.75f, 0.5f}, {Ease::ThereAndBack, 1.0f, 0.0f}, {Ease::Step, 0.9f, 0.0f}};
    for (const auto& [ease, t, expected] : cases) EXPECT_NEAR(Evaluate(ease, t), expected, 1e-3) << EnumName(ease);
    // An overshoot of 10 gives 1 + 11 * (-0.5)^3 + 10 * (-0.5)^2 = 1 - 1.375 + 2.5 = 2.125.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutBack, 0.5f, 10), 2.125f);
}

TEST_F(TweenTest, StartsAtTheNextUpdateFromTheValueThenAndIsInertAfterwards) {
    const Tween tween = ToX(20, 1).OnStart(Note("s")).OnComplete(Note("c")).OnKill(Note("k"));
    // Changed after the tween was built: the start is read at the first update, so halfway from 10
    // to 20 is 15. Read at creation, it would give 10.
    x = 10;
    EXPECT_EQ(notes, "");
    Run(0.5);
    EXPECT_NEAR(x, 15, 1e-3);
    tween.Pause();
    Run(1);
    EXPECT_TRUE(tween.IsActive() && !tween.IsPlaying());
    tween.Resume();
    Run(0.5);
    EXPECT_EQ(x, 20);
    EXPECT_FALSE(tween.IsActive());
    // The tween has already ended, so neither call may add a second "c" or "k".
    tween.Complete();
    tween.Kill();
    EXPECT_EQ(notes, "sck");
}

TEST_F(TweenTest, ASequenceKeepsItsOrderWhetherPlayedOrCompleted) {
    for (const bool atOnce : {false, true}) {
        notes.clear();
        x = 0;
        const Tween inner = Tween::Sequence().AppendCallback(Note("c")).Append(ToX(4, 1)).OnComplete(Note("e"));
        const Tween outer =
            Tween::Sequence().AppendCallback(Note("b")).Append(inner).Join(Tween::After(0.5f, Note("d")));
        // Prepending shifts what is already there by a second: a at 0, b and c at 1, d at 1.5, e
        // at 2, x going from 4 to 8 between 3 and 4, then f. At 3.5 x is therefore 6.
        outer.AppendInterval(1).Append(ToX(8, 1)).AppendCallback(Note("f")).PrependInterval(1).PrependCallback(
            Note("a"));
        outer.OnComplete(Note("!"));
        EXPECT_FLOAT_EQ(outer.Duration(), 4);
        if (atOnce) {
            outer.Complete();
        } else {
            Run(3.5);
            EXPECT_NEAR(x, 6, 1e-3);
            Run(0.5);
        }
        EXPECT_EQ(x, 8);
        // Played, d at 1.5 s comes before the inner end at 2 s. Completed at once, the inner
        // sequence finishes whole, with its e, before the joined d gets its turn.
        EXPECT_EQ(notes, atOnce ? "abcedf!" : "abcdef!");
    }
}

TEST_F(TweenTest, CompletingCanSkipTheStepsAndKillingLeavesTheValue) {
    // Skip leaves out the step's callback, yet the value still reaches its end and OnKill still
    // runs.
    Tween::Sequence().Append(ToX(1, 1)).AppendCallback(Note("step")).OnKill(Note("k")).Complete(TweenCallbacks::Skip);
    EXPECT_EQ(x, 1);
    ToX(3, 1).WithId("UI").OnComplete(Note("c")).OnKill(Note("k"));
    Run(0.5);
    Tween::KillAllWithId("UI");
    Run(1);
    EXPECT_NEAR(x, 2, 1e-3);
    EXPECT_EQ(notes, "kk");
}

TEST_F(TweenTest, CallbacksMayKillCompleteThrowAndCreate) {
    const Tween killed = Tween::Sequence(), completed = Tween::Sequence(), empty = Tween::Sequence();
    killed.AppendCallback([=] { killed.Kill(); }).AppendCallback(Note("never")).OnComplete(Note("never"));
    // The exception is logged and the sequence goes on to its next callback, which completes it
    // from within and so jumps the five seconds.
    completed.AppendCallback([] { throw std::runtime_error("oops"); }).AppendCallback([=] { completed.Complete(); });
    completed.AppendInterval(5).AppendCallback(Note("a")).OnComplete(Note("b"));
    empty.OnKill(Note("c")).OnComplete([&] {
        empty.Kill();
        // A tween made during an update first runs in the next one, so d is missing after the
        // first Frames.
        Tween::Sequence().OnComplete(Note("d"));
    });
    Frames();
    EXPECT_EQ(notes, "abc");
    Frames();
    EXPECT_EQ(notes, "abcd");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("oops")));
}

TEST_F(TweenTest, LoopsRestartFromTheFirstStartValueOrSwingBack) {
    const Tween endless = Tween::Sequence().Append(ToX(1, 1)).AppendCallback(Note("o")).Append(ToX(3, 1));
    // Complete leaves an endless tween running. A loop takes 2 s, so 4.5 s is 0.5 s into the
    // third, counted from 0 again and not from 3.
    endless.Loops(Tween::kForever).Complete();
    Run(4.5);
    EXPECT_NEAR(x, 0.5, 1e-3);
    Run(1);
    EXPECT_NEAR(x, 2, 1e-3);
    EXPECT_EQ(notes, "ooo");
    endless.Kill();

    x = 0;
    Tween::Sequence().Append(ToX(1, 1)).Append(ToX(3, 1)).Loops(2, LoopMode::Yoyo).Delayed(1);
    // After 1 s of delay and 2 s forward, 0.5 s of the way back has passed: halfway from 3 to 1.
    Run(3.5);
    EXPECT_NEAR(x, 2, 1e-3);
    Run(1.5);
    EXPECT_EQ(x, 0);
}

TEST_F(TweenTest, AnEaseOnASequenceBendsItsTimeline) {
    Tween::Sequence().Append(ToX(1, 1)).Append(ToX(2, 1)).Eased(Ease::OutQuad);
    // Half the time eases to 0.75, which is 1.5 s of the 2 s timeline: the first step is done and
    // the second is half done.
    Run(1);
    EXPECT_NEAR(x, 1.5, 1e-3);
}

TEST_F(TweenTest, TargetsSelectTweensAndEndThem) {
    Transform &doomed = SceneObject::Create("Doomed").GetTransform(),
              &kept = SceneObject::Create("Kept").GetTransform();
    Tween::Move(doomed, {1, 0, 0}, 1).OnComplete(Note("never"));
    Tween::Sequence().Append(Tween::Scale(doomed, 2, 1)).OnComplete(Note("done"));
    Tween::Move(kept, {0, 0, 5}, 1);
    Tween::CompleteAll(kept);
    EXPECT_EQ(kept.Position(), Vec3(0, 0, 5));
    Tween::Scale(kept, 3, 1);
    Tween::KillAll(kept);
    EXPECT_TRUE(Tween::AnyOn(doomed));
    // Destroying the target ends its tweens without OnComplete, but the sequence holding one of
    // them still finishes and notes "done".
    Destroy(doomed.GetObject());
    Run(1);
    EXPECT_EQ(notes, "done");
    EXPECT_EQ(kept.LocalScale(), Vec3(1));
}

TEST_F(TweenTest, CanBeAwaitedAndAShakeEndsWhereItBegan) {
    Transform& box = SceneObject::Create("Box").GetTransform();
    box.SetPosition({1, 2, 3});
    box.SetRotation(FromEuler({0, 350, 0}));
    const RoutineHandle routine = StartDetached(RoutineFrom([&]() -> Routine {
        // From 350° to 10° the short way passes 0° at half time, where forward is +z; the long way
        // would face backwards there.
        co_await Tween::Rotate(box, {0, 10, 0}, 1).Eased(Ease::Linear);
        co_await Tween::Shake(box, 1, {.strength = Vec3(3), .harmonic = true});
    }));
    Run(0.5);
    EXPECT_NEAR(box.Forward().z, 1, 1e-4);
    Run(0.6);
    EXPECT_GT(glm::distance(box.Position(), Vec3(1, 2, 3)), 1);
    ASSERT_TRUE(RunUntil([&] { return !routine.IsRunning(); }, 1));
    EXPECT_EQ(box.Position(), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace Norvane::Testing
