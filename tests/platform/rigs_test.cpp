// The rigs of content/templates/visuals, driven by the names that the game uses.
#include "platform/animation/animator.h"
#include "platform/particles/particle_system.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

// Both names add to the one count, so a test learns how many events came, not which of the two
// they were.
class EventCounter : public Component {
public:
    void Methods(MethodList& method) override {
        method("Hit", [this] { ++count; });
        method("AnimationFinished", [this] { ++count; });
    }

    int count = 0;
};

class RigsTest : public EngineTest {
protected:
    // Builds a scene of a single rig, `with` going into it as raw JSON. The counter joins after
    // loading, on the object "Rig", and the frame after that lets the rig start before a test
    // drives it. `animated` names the object that bears the Animator where that is not the root,
    // as "Visual" in a spot.
    Animator& Place(std::string_view rig, std::string_view with, std::string_view animated = "Rig") {
        Load(fmt::format(R"([{{"template": "visuals/{}", "name": "Rig", "with": {}}}])", rig, with));
        Object("Rig").AddComponent<EventCounter>();
        Frames();
        return Get<Animator>(animated);
    }
    // Looks the counter up afresh, so after another Place it reads the count of the new rig, which
    // starts from 0.
    static int Events() { return Get<EventCounter>("Rig").count; }
    static float Height(std::string_view name) { return Object(name).GetTransform().LocalScale().y; }
};

TEST_F(RigsTest, TheGalleryPlaysWithoutErrors) {
    GetScenes().Load("gallery");
    Run(2);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(RigsTest, EveryToolHitsOncePerSwingUntilItIsPutDown) {
    for (const std::string tool : {"AXE", "PICKAXE", "SICKLE", "SHOVEL", "BUCKET", "KNIFE"}) {
        SCOPED_TRACE(tool);
        Animator& animator = Place("character", fmt::format(R"({{"tools": ["{}"]}})", tool));
        // Object throws where the name is not found, so this asks that the golden form, such as
        // "AXE_GOLDEN", is in the rig too.
        EXPECT_NO_THROW(Object(tool + "_GOLDEN"));
        animator.SetFloat("FarmingSpeed", 2);
        animator.SetBool("Farming_" + tool, true);
        Run(2);
        EXPECT_EQ(Events(), 5);
        animator.SetBool("Farming_" + tool, false);
        animator.SetFloat("Speed", 4);
        Run(1);
        // A second of walking adds nothing to the five hits, so the swing that was broken off does
        // not bring its hit late.
        EXPECT_EQ(Events(), 5);
        EXPECT_EQ(animator.CurrentState().name, "Walk");
    }
}

// The legs stride whenever the figure moves, braced while it works standing, and walking on at work; when the work ends
// on the way, they start the stride afresh as the arms start the walk's swing, each arm with the other leg.
TEST_F(RigsTest, TheLegsStrideWithTheSpeedWhateverTheArmsDo) {
    Animator& body = Place("character", R"({"tools": ["AXE"]})");
    // The legs have an animator of their own, on another object. The test sets parameters on the
    // body alone, so what the legs play has to follow from those.
    const Animator& legs = Get<Animator>("Figure");
    body.SetBool("Farming_AXE", true);
    Run(0.5);
    EXPECT_EQ(legs.CurrentState().name, "Braced_AXE");
    body.SetFloat("Speed", 5);
    Run(0.5);
    EXPECT_EQ(body.CurrentState().name, "Farming_AXE");
    EXPECT_EQ(legs.CurrentState().name, "WalkAtWork");
    body.SetBool("Farming_AXE", false);
    // Long enough for both to change state, yet short enough that the walk has barely begun when
    // the two times are compared.
    Frames(3);
    ASSERT_EQ(body.CurrentState().name, "Walk");
    ASSERT_EQ(legs.CurrentState().name, "Walk");
    EXPECT_NEAR(legs.CurrentState().normalizedTime, body.CurrentState().normalizedTime, 0.05f);
    body.SetFloat("Speed", 0);
    Run(0.5);
    EXPECT_EQ(legs.CurrentState().name, "Stand");
}

TEST_F(RigsTest, ASpotGrowsBackToItsFullSizeAfterVanishingInMidShake) {
    Animator& animator = Place("spot", "{}", "Visual");
    Run(1);
    animator.SetTrigger("ToNextPiece");
    Run(0.1);
    EXPECT_LT(Height("Visual"), 0.95f);
    // Goes off while the shake holds the height under 0.95. If that height were taken for the full
    // one on coming back, the last line would find less than 1.
    Object("Visual").SetActive(false);
    Object("Visual").SetActive(true);
    animator.SetTrigger("Hit");
    Frames();
    EXPECT_LT(Height("Visual"), 0.3f);
    Run(0.7);
    EXPECT_EQ(animator.CurrentState().name, "Idle");
    EXPECT_FLOAT_EQ(Height("Visual"), 1);
}

TEST_F(RigsTest, AMachineSmokesOnlyWhileItWorks) {
    for (const char* kind : {"sawmill", "kiln", "baler", "furnace", "pottery", "ropewalk", "workshop"}) {
        SCOPED_TRACE(kind);
        Animator& animator = Place("machine", fmt::format(R"({{"kind": "{}", "formulas": ["A", "B"]}})", kind));
        // The state bears the name of the second formula given, so a rig with states for its first
        // formula alone would not pass.
        animator.Play("FARMING_B");
        Run(1);
        EXPECT_GT(Get<ParticleSystem>("Chimney").ParticleCount(), 0);
        EXPECT_GT(Object("Chimney").GetTransform().Position().y, 2);
        animator.Play("Idle");
        // The wait is for the smoke already in the air: the count must come down to 0, not merely
        // stop growing.
        Run(2);
        EXPECT_EQ(Get<ParticleSystem>("Chimney").ParticleCount(), 0);
    }
}

TEST_F(RigsTest, APadLeavesItsHidingState) {
    Animator& animator = Place("pad", "{}");
    animator.SetTrigger("Show");
    Run(1);
    EXPECT_EQ(animator.CurrentState().name, "Idle");
    animator.SetTrigger("Hide");
    // A second is enough to get through the hiding and come to rest in "Hidden".
    Run(1);
    EXPECT_EQ(animator.CurrentState().name, "Hidden");
}

TEST_F(RigsTest, AZoneReportsTheEndOfEachChange) {
    Animator& animator = Place("zone", R"({"levels": [1, 2]})");
    int changes = 0;
    // A level's trigger and the state it settles in differ in name, "lvl_1" leading to
    // "lvl_1_idle", while "unbuilt" and "hidden" serve as both.
    for (const auto& [trigger, state] :
         {std::pair{"unbuilt", "unbuilt"}, {"lvl_1", "lvl_1_idle"}, {"lvl_2", "lvl_2_idle"}, {"hidden", "hidden"}}) {
        animator.SetTrigger(trigger);
        Run(1.2);
        EXPECT_EQ(animator.CurrentState().name, state);
        // The expected count goes 1, 2, 3, 4, so an event that is missing or comes twice fails at
        // its own change.
        EXPECT_EQ(Events(), ++changes);
    }
}

}  // namespace
}  // namespace Norvane::Testing
