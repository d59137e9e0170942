/*
 * Runs small animation graphs, written as JSON, through the engine frame by frame and checks what
 * they do to a scene. Stage puts a graph on an object called Doll that has a child Arm and a
 * Puppet component. The graph's tracks then write to transforms and to Puppet's fields, its events
 * call Puppet's methods, and the state script Narrator adds to the same string as Say does, so
 * that one string records what happened and in what order. Play and the parameter setters are
 * followed by at least one frame before the result is read.
 */
#include "platform/animation/animator.h"

#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

class Puppet : public Component {
public:
    void Fields(FieldList& field) override {
        field("tint", tint);
        // Goes through a getter and a setter, where tint is bound directly, so a track on
        // "Puppet.size.x" must change x and hand back a whole Vec2 with y kept.
        field.Property<Vec2>("size", [this] { return size; }, [this](Vec2 value) { size = value; });
    }
    void Methods(MethodList& method) override {
        method.With<std::string>("Say", [this](std::string word) { said += word; });
        method("Vanish", [this] { GetObject().SetActive(false); });
    }

    Color tint;
    Vec2 size{1, 2};
    // Not listed in Fields: only Say and Narrator write to it.
    std::string said;
};

class Narrator : public AnimatorStateScript {
public:
    // Needs a Puppet on the animator's own object, since the pointer is used unchecked. The count
    // is raised before it is written, so a first visit to Leap adds "+Leap1".
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override {
        animator.GetComponent<Puppet>()->said += fmt::format("+{}{}", state.name, ++_visits);
    }
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override {
        animator.GetComponent<Puppet>()->said += "-" + state.name;
    }

private:
    // Belongs to one script instance, which is how the copying test can tell a shared script from
    // a separate one.
    int _visits = 0;
};

class AnimatorTest : public EngineTest {
protected:
    // The scenes name both types in their JSON, so they have to be registered before Stage loads
    // one.
    AnimatorTest() { GetTypes().Add<Puppet, Narrator>(); }

    // The graph is pasted in as raw JSON, so it may be an object or a quoted content path. One
    // frame runs before the animator is returned, and a graph starts in the first state that it
    // lists.
    Animator& Stage(const std::string& graph) {
        Load(R"([{"name": "Doll", "children": [{"name": "Arm", "at": [1, 1, 0]}],
                  "components": {"Puppet": {}, "Animator": {"graph": )" +
             graph + "}}}]");
        Frames();
        return Get<Animator>("Doll");
    }
    static Puppet& Doll() { return Get<Puppet>("Doll"); }
    static Transform& Arm() { return Object("Arm").GetTransform(); }
};

TEST_F(AnimatorTest, TracksDriveTransformsAndFieldsAndReturnToRest) {
    Animator& animator = Stage(R"({"states": {"Rest": {}, "Wave": {"tracks": {
        "Arm:offset.y": [[0, 0], [1, 4, "InQuad"]], "Arm:rotation": [[0, 0], [1, 180]], "stretch": [1, 3, 1],
        "Arm:active": [[0, true], [0.75, false]], "Hat?:scale": 2,
        "Puppet.tint": [[0, "#000000"], [1, "#FF0000"]], "Puppet.size.x": ["OutQuad", [0, 0], [1, 8]]}}}})");
    animator.Play("Wave");
    Frames();
    // Moves x while the state plays. The track drives y alone, so the 7 must survive the frames
    // that follow.
    Arm().SetLocalPosition({7, 1, 0});
    Run(0.5);
    // Halfway, InQuad gives 0.5 * 0.5 = 0.25 of the offset of 4, which is 1 on top of the resting
    // y of 1.
    EXPECT_LT(glm::distance(Arm().LocalPosition(), Vec3(7, 2, 0)), 1e-3);
    EXPECT_NEAR(Arm().Forward().x, 1, 1e-3);
    EXPECT_EQ(animator.GetTransform().LocalScale(), Vec3(1, 3, 1));
    EXPECT_NEAR(Doll().tint.r, 0.5, 1e-3);
    // OutQuad at the half is 1 - 0.25 = 0.75, and 0.75 * 8 = 6; y has no track and stays 2.
    EXPECT_LT(glm::distance(Doll().size, Vec2(6, 2)), 1e-3);
    EXPECT_TRUE(Object("Arm").IsActiveSelf());
    Run(1);
    EXPECT_EQ(Arm().LocalPosition().y, 5);
    EXPECT_FALSE(Object("Arm").IsActiveSelf());
    // The time runs on past the end of a state that doesn't loop, while its tracks hold their last
    // values: 1.5 s over a length of 1 s.
    EXPECT_NEAR(animator.CurrentState().normalizedTime, 1.5, 1e-3);

    animator.Play("Rest");
    Frames();
    EXPECT_EQ(Arm().LocalPosition().y, 1);
    EXPECT_EQ(Doll().tint, Color());
    EXPECT_TRUE(Object("Arm").IsActiveSelf());
}

TEST_F(AnimatorTest, EventsFireOncePerLapAtAnySpeed) {
    Animator& animator = Stage(R"({"parameters": {"Rate": 1}, "states": {"Chop": {"loop": true, "speedBy": "Rate",
        "events": [{"at": 0, "call": "Say", "with": "a"}, {"at": 0.5, "call": "Say", "with": "b"},
                   {"at": 1, "call": "Say", "with": "c"}]}}})");
    Run(1.25);
    // The lap's end and the next lap's start both fall at 1 s, and both fire: a at 0, b at 0.5, c
    // and a at 1.
    EXPECT_EQ(Doll().said, "abca");
    animator.SetFloat("Rate", 0);
    Run(2);
    animator.SetFloat("Rate", 120);
    // Naming the state that already plays doesn't restart it. At a rate of 120 one frame of 1/60 s
    // covers two laps, from about 1.25 to 3.25, which adds "bcabca"; a restart from 0 would have
    // added a seventh letter, an "a" in front.
    animator.Play("Chop");
    Frames();
    EXPECT_EQ(Doll().said, "abcabcabca");
    animator.SetFloat("Rate", 1);
    // With a start time given, the state does jump there. The event at exactly 0.5 fires, and the
    // second frame doesn't fire it again.
    animator.Play("Chop", 0.5f);
    Frames(2);
    EXPECT_EQ(Doll().said, "abcabcabcab");
}

/// A state's own speed, its parameter and the animator's speed multiply, and run its tracks and its events.
TEST_F(AnimatorTest, AStatesOwnSpeedRunsItsTracksAndEvents) {
    Animator& animator = Stage(R"({"parameters": {"Rate": 1}, "states": {"Rest": {},
        "Fast": {"speed": 2, "tracks": {"Arm:offset.y": [[0, 0], [4, 4]]}, "events": [{"at": 0.8, "call": "Say",
            "with": "f"}]},
        "Slow": {"speed": 0.5, "speedBy": "Rate", "tracks": {"Arm:offset.y": [[0, 0], [4, 4]]}}}})");
    struct Case {
        const char* state;
        float rate;
        /// How far into its clip the state has run after half a second.
        float into;
    };
    // The track rises 1 per second of clip, so the arm's offset reads as clip time. Half a second
    // gives 0.5 * 2 = 1 for Fast, 0.5 * 0.5 * 1 = 0.25 for Slow, and 0.5 * 0.5 * 4 = 1 for Slow at
    // a rate of 4.
    for (const Case& test : {Case{"Fast", 1, 1}, Case{"Slow", 1, 0.25f}, Case{"Slow", 4, 1}}) {
        SCOPED_TRACE(fmt::format("{} at a rate of {}", test.state, test.rate));
        // Slow comes twice in a row, and playing it again while it runs would not start it over;
        // the visit to Rest makes the next Play a fresh start.
        animator.Play("Rest");
        Frames();
        animator.SetFloat("Rate", test.rate);
        animator.Play(test.state);
        Frames();
        // One frame has already run since Play, so this makes up the rest of the half second.
        Run(0.5 - 1.0 / 60);
        EXPECT_NEAR(Arm().LocalPosition().y, 1 + test.into, 0.05);
    }
    EXPECT_EQ(Doll().said, "f") << "the event at 0.8 s into the clip, 0.4 s into the state";
}

TEST_F(AnimatorTest, TransitionsWaitForConditionsUseTriggersUpAndFade) {
    Animator& animator = Stage(R"({"parameters": {"Speed": 0, "Tired": true, "Jump": "trigger"}, "states": {
        "Idle": {"transitions": [{"to": "Walk", "when": "Speed > 0.1 && !Tired", "fade": 0.5}]},
        "Walk": {"tracks": {"Arm:position.y": 3}},
        "Leap": {"length": 0.5, "next": "Idle", "scripts": [{"$type": "Narrator"}]}},
        "any": [{"to": "Leap", "when": "Jump"}]})");
    animator.SetFloat("Speed", 1);
    Frames();
    EXPECT_EQ(animator.CurrentState().name, "Idle");
    animator.SetBool("Tired", false);
    // The first frame takes the transition and the other 15 are 0.25 s, half of the fade: y is
    // midway between the resting 1 and Walk's 3.
    Frames(16);
    EXPECT_NEAR(Arm().LocalPosition().y, 2, 1e-3);

    animator.SetTrigger("Jump");
    Run(0.5);
    // Taking the transition has put the trigger back to false, so one SetTrigger gives one leap.
    EXPECT_FALSE(animator.GetBool("Jump"));
    EXPECT_EQ(Doll().said, "+Leap1");
    // After 0.5 s Leap has only just reached its length; it is left for Idle in the frame after.
    Frames();
    EXPECT_EQ(Doll().said, "+Leap1-Leap");
}

// One animator that follows another takes that one's parameters of its own names at each update, and plays on them
// its own states over its own part of the figure; the rest of its parameters stay its own.
TEST_F(AnimatorTest, AFollowerPlaysItsOwnGraphOnTheParametersOfTheOneThatItFollows) {
    Load(R"([{"name": "Doll", "components": {"Animator": {"graph": {"parameters": {"Speed": 0, "Busy": false},
                 "states": {"Idle": {}}}}},
              "children": [{"name": "Legs", "components": {"Animator": {"follows": "..", "graph": {
                  "parameters": {"Speed": 0, "Own": 2},
                  "states": {"Stand": {"transitions": [{"to": "Walk", "when": "Speed > 0.2"}]},
                             "Walk": {"loop": true, "length": 1, "tracks": {"position.y": 3},
                                      "transitions": [{"to": "Stand", "when": "Speed <= 0.2"}]}}}}}}]}])");
    Frames();
    Animator& leader = Get<Animator>("Doll");
    Animator& legs = Get<Animator>("Legs");
    legs.SetFloat("Own", 5);
    leader.SetFloat("Speed", 4);
    // Leaves frames for the leader's value to pass down and for the transition that it allows.
    Frames(3);
    EXPECT_EQ(legs.CurrentState().name, "Walk");
    EXPECT_FLOAT_EQ(legs.GetFloat("Speed"), 4);
    // "Own" is no parameter of the leader's, so following must not touch it.
    EXPECT_FLOAT_EQ(legs.GetFloat("Own"), 5);
    EXPECT_NEAR(Object("Legs").GetTransform().LocalPosition().y, 3, 1e-4);
    // Told to the follower alone, a parameter of the leader's is taken back from it at the next update.
    legs.SetFloat("Speed", 0);
    Frames(2);
    EXPECT_EQ(legs.CurrentState().name, "Walk");
    leader.SetFloat("Speed", 0);
    Frames(3);
    EXPECT_EQ(legs.CurrentState().name, "Stand");
    EXPECT_EQ(leader.CurrentState().name, "Idle");
}

// A transition is taken in the frame in which it comes due: whether its condition came to hold before its exit time or
// after it, and not while a condition that held has ceased to.
TEST_F(AnimatorTest, ATransitionIsTakenInTheFrameItComesDue) {
    struct Case {
        const char* name;
        /// In seconds: "Go" holds from `go` to `stop`, and again from `again`.
        float go, stop, again;
        /// The frame at which it walks; -1 for none in 4 s.
        int walks;
    };
    // The exit time falls at 2 s, which is frame 120, and 99 stands for a time that the 240 frames
    // never reach. A condition that starts to hold later decides the frame itself: 2.5 s is frame
    // 150.
    const Case cases[] = {
        {"holds before the exit time", 0.5f, 99, 99, 120},
        {"holds from the start", 0, 99, 99, 120},
        {"comes to hold after the exit time", 3, 99, 99, 180},
        {"held, then ceased before the exit time", 0.5f, 1.5f, 99, -1},
        {"ceased, and holds again before the exit time", 0.5f, 1, 1.5f, 120},
        {"ceased, and holds again after the exit time", 0.5f, 1, 2.5f, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Animator& animator = Stage(R"({"parameters": {"Go": false}, "states": {
            "Idle": {"length": 1, "transitions": [{"to": "Walk", "when": "Go", "after": 2}]},
            "Walk": {"length": 1}}})");
        int walked = -1;
        for (int frame = 1; frame <= 240 && walked < 0; ++frame) {
            const float now = static_cast<float>(frame - 1) / 60;
            animator.SetBool("Go", (now >= c.go && now < c.stop) || now >= c.again);
            Frames();
            if (animator.CurrentState().name == "Walk") walked = frame;
        }
        // A frame of slack either way, but none where it must not walk, as -1 has to match
        // exactly.
        EXPECT_NEAR(walked, c.walks, c.walks < 0 ? 0 : 1);
    }
}

TEST_F(AnimatorTest, DisablingResetsItEvenFromItsOwnEvent) {
    // Both events are due at the same moment. The first switches the object off, which must keep
    // the second from being called, so "late" is never said.
    Animator& animator = Stage(R"({"parameters": {"On": false}, "states": {"Idle": {},
        "Hide": {"next": "Idle", "events": [{"at": 0.1, "call": "Vanish"}, {"at": 0.1, "call": "Say", "with": "late"}]}}})");
    animator.SetBool("On", true);
    animator.Play("Hide");
    Run(1);
    ASSERT_FALSE(Object("Doll").IsActiveSelf());
    Object("Doll").SetActive(true);
    Frames();
    // Switched on again, it is back in its first state with its parameters at their starting
    // values, not in Hide with "On" still set.
    EXPECT_EQ(animator.CurrentState().name, "Idle");
    EXPECT_FALSE(animator.GetBool("On"));
    EXPECT_EQ(Doll().said, "");
}

TEST_F(AnimatorTest, CopiesShareTheGraphButNotTheScripts) {
    GetContent().Put("animations/grow.jsonc", R"({"tracks": {"scale": [[0, 1], [0.5, 2]]}})");
    GetContent().Put("animations/doll.jsonc",
                     R"({"states": {"A": {"clip": "animations/grow", "scripts": [{"$type": "Narrator"}]}}})");
    // One graph comes from a content file and one is written inline, where A takes its clip from Z
    // through "like".
    for (const char* graph : {R"("animations/doll")", R"({"states": {"Z": {"clip": "animations/grow", "next": "A"},
                                  "A": {"like": "Z", "scripts": [{"$type": "Narrator"}]}}})"}) {
        SceneObject& copy = Instantiate(Stage(graph).GetObject());
        Run(1.5);
        EXPECT_EQ(Doll().said, "+A1");
        // With a script shared between the two animators, one of them would have counted a second
        // visit and said "+A2".
        EXPECT_EQ(copy.RequireComponent<Puppet>().said, "+A1");
        EXPECT_EQ(copy.GetTransform().LocalScale(), Vec3(2));
        EXPECT_EQ(copy.RequireComponent<Animator>().ClipLength("A"), 0.5f);
    }
}

TEST_F(AnimatorTest, MistakesAreNamed) {
    // Each pair is a piece of state A and a word that the error must contain. These mistakes throw
    // on loading.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"next": "Nowhere"})", "Nowhere"},
        {R"({"transitions": [{"to": "A", "when": "Sped > 1"}]})", "Sped"},
        {R"({"transitions": [{"to": "A", "when": "Sped > fast"}]})", "number"},
        {R"({"like": "A"})", "earlier"},
        {R"({"tracks": {"Arm:postion": 1}})", "postion"},
        {R"({"tracks": {"scale": [[1, 1], [0, 2]]}})", "order"},
        {R"({"length": 1, "events": [{"at": 2, "call": "Say"}]})", "outside"}};
    for (const auto& mistake : cases) {
        EXPECT_THAT([&] { Stage(fmt::format(R"({{"states": {{"A": {}}}}})", mistake.first)); },
                    testing::ThrowsMessage<ContentError>(testing::HasSubstr(mistake.second)));
    }
    // A missing object or field is only logged, in the order of the tracks, and the track for the
    // arm still works.
    Stage(R"({"states": {"A": {"tracks": {"Leg:scale": 2, "Puppet.hue": 1, "Arm:scale": 3}}}})");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Leg"), testing::HasSubstr("hue")));
    EXPECT_EQ(Arm().LocalScale(), Vec3(3));
}

}  // namespace
}  // namespace Norvane::Testing
