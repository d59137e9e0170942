/*
 * Loads small scenes written as JSON and checks how their objects live, are copied, refer to one
 * another and are destroyed. A probe component writes each notice it gets into a journal that the
 * runtime keeps as a module, and the tests take the lines out and compare their order. Other tests
 * put templates and scene files into the content first and then load them by name, with their
 * mistakes as well. The last ones move transforms and check that the positions and versions below
 * them follow. Most changes show at once, but destruction and updates need a frame to run.
 */
#include <numeric>

#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Kept as a module of the runtime, so that all probes write into one list and their order among
// each other can be seen.
struct Journal {
    std::vector<std::string> lines;
};

// Has no tie to Component, so a Ref to it shows that a reference through a bare interface still
// follows the life of the object behind it.
class IRinging {
public:
    virtual ~IRinging() = default;
};

class Probe : public Component, public IRinging {
public:
    // These names are the keys that the scenes below write under "Probe"; any other key is refused
    // when the scene loads.
    void Fields(FieldList& field) override {
        field("number", number);
        field("text", text);
        field("color", color);
        field("other", other);
        field("bells", bells);
        field("spawn", spawn);
        field("onRing", onRing);
    }
    // An authored event finds the operation by this name and hands it the number written under
    // "with".
    void Methods(MethodList& method) override {
        method.With<int>("Set", [this](int value) { number = value; });
    }
    void WhenInjected() override { Note("injected"); }
    void WhenCreated() override { Note("created"); }
    void WhenEnabled() override { Note("enabled"); }
    void WhenStarted() override { Note("started"); }
    void WhenDisabled() override { Note("disabled"); }
    void WhenDestroyed() override { Note("destroyed"); }
    void Update() override {
        // Counted before the throw, so a failing update is counted too.
        ++updates;
        if (text == "throw") throw std::runtime_error("broken");
    }

    int number = 0, updates = 0;
    std::string text;
    Color color;
    Ref<Transform> other;
    std::vector<Ref<IRinging>> bells;
    Ref<SceneObject> spawn;
    AuthoredEvent onRing;

private:
    // Gives lines such as "A created", the object's name first.
    void Note(std::string_view what) { GetModule<Journal>().lines.push_back(fmt::format("{} {}", ObjectName(), what)); }
};

class SceneTest : public EngineTest {
protected:
    // Must come before any Load, since a scene names the component as "Probe" and an unknown name
    // is an error.
    SceneTest() { GetTypes().Add<Probe>(); }
    // Empties the journal as it reads it, so each check sees only what came since the one before.
    static std::vector<std::string> TakeJournal() { return std::exchange(GetModule<Journal>().lines, {}); }
};

TEST_F(SceneTest, ComponentsLiveThroughTheirNoticesInOrder) {
    Load(R"([{"name": "A", "components": {"Probe": {}}, "children": [
              {"name": "B", "components": {"Probe": {}}},
              {"name": "Off", "active": false, "components": {"Probe": {}}}]}])");
    Frames();
    // Each stage passes over all the objects, parents before children, before the next begins. The
    // inactive one is injected with the rest but goes no further.
    EXPECT_THAT(TakeJournal(), ElementsAre("A injected", "B injected", "Off injected", "A created", "B created",
                                           "A enabled", "B enabled", "A started", "B started"));
    Object("A").SetActive(false);
    EXPECT_THAT(TakeJournal(), ElementsAre("A disabled", "B disabled"));
    // B was disabled because its parent went off; its own flag stays on, which is why it comes
    // back with A.
    EXPECT_TRUE(Object("B").IsActiveSelf());
    Frames(3);
    Object("A").SetActive(true);
    Frames();
    // No second "started": a component starts once, however often it is enabled again.
    EXPECT_THAT(TakeJournal(), ElementsAre("A enabled", "B enabled"));
    // One update in the frame after loading and one in the frame after coming back; the three
    // frames between add none.
    EXPECT_EQ(Get<Probe>("B").updates, 2);

    const Ref<IRinging> bell = Get<Probe>("B");
    Destroy(Object("A"));
    // B is already going with its parent. Asking again must not end it twice, and the journal has
    // "B destroyed" once.
    Destroy(Object("B"));
    // Destroying waits for the frame, so the reference still holds here and turns empty only after
    // Frames.
    EXPECT_TRUE(bell);
    Frames();
    EXPECT_THAT(TakeJournal(), ElementsAre("A disabled", "B disabled", "A destroyed", "B destroyed"));
    EXPECT_FALSE(bell);
    EXPECT_THROW(*bell, NullReferenceError);
}

TEST_F(SceneTest, AThrowingCallbackDoesNotStopTheFrame) {
    Load(R"([{"name": "A", "components": {"Probe": {"text": "throw"}}}, {"name": "B", "components": {"Probe": {}}}])");
    Frames();
    EXPECT_EQ(Get<Probe>("B").updates, 1);
    // The error is caught and recorded with its object, component, type and message. B comes after
    // A in the scene and has still had its update.
    EXPECT_THAT(TakeErrors(), ElementsAre("A: Probe: runtime_error: broken"));
}

TEST_F(SceneTest, ACopyRefersToItsOwnPartsAndKeepsOutsideReferences) {
    // "Arm" and "." lie within A, while "Outside" does not. Copying must turn the first two to the
    // copy's own parts and leave the third as it is.
    Load(R"([{"name": "Outside", "components": {"Probe": {}}},
             {"name": "A", "at": [1, 2, 3], "children": [{"name": "Arm", "components": {"Probe": {}}}], "components": {
                "Probe": {"other": "Arm", "bells": ["Outside", "."],
                          "onRing": [{"target": "Arm", "call": "Set", "with": 7}]}}}])");
    Probe& copy = Instantiate(Get<Probe>("A"));
    EXPECT_EQ(copy.ObjectName(), "A(Clone)");
    EXPECT_EQ(copy.GetTransform().Position(), Vec3(1, 2, 3));
    EXPECT_EQ(copy.other, copy.GetTransform().Find("Arm"));
    EXPECT_THAT(copy.bells, ElementsAre(&Get<Probe>("Outside"), &copy));
    copy.onRing();
    EXPECT_EQ(copy.other->GetComponent<Probe>()->number, 7);
    // Two objects are called "Arm" now, and the lookup gives the one of the original. Its number
    // would be 7 if the copied event had kept its old target.
    EXPECT_EQ(Get<Probe>("Arm").number, 0);
}

TEST_F(SceneTest, TemplatesTakeParametersRepeatsAndEdits) {
    // A lone "$count" keeps its type, so it can fill a number, while "${count}" is written into a
    // text. A parameter marked "$required" has no default. "each" makes one child for each item
    // and "if" leaves its child out when false. Comments and trailing commas are allowed.
    GetContent().Put("templates/sign.jsonc", R"({
        "params": {"count": "$required", "lamps": [], "lit": false, "tint": null},  // a comment
        "components": {"Probe": {"number": "$count", "text": "${name}_${count}", "color": "$tint"}},
        "children": [{"each": "$lamps", "name": "Lamp${index}", "at": "$item.at", "components": {"Probe": {}}},
                     {"if": "$lit", "name": "Glow"},],
    })");
    // What stands beside "template" is added to what the template gives, and "edit" reaches a
    // child inside it by name. The template in "spawn" takes parameters of its own.
    Load(R"([{"template": "sign", "name": "S", "with": {"count": 2, "lamps": [{"at": [1, 0, 0]}, {"at": [2, 0, 0]}]},
              "components": {"Probe": {"other": "Lamp1", "spawn": {"template": "sign", "with": {"count": 5}}}},
              "edit": {"Lamp0": {"components": {"Probe": {"color": "ink/0.5"}}}}}])");
    const Probe& sign = Get<Probe>("S");
    EXPECT_EQ(sign.text, "S_2");
    // The tint was null, which leaves the field at its default.
    EXPECT_EQ(sign.color, Color());
    EXPECT_EQ(sign.other->Position(), Vec3(2, 0, 0));
    // The two lamps alone: "Glow" fell away with "lit" false, and the object in "spawn" is not a
    // child.
    EXPECT_EQ(sign.GetTransform().Children().size(), 2);
    // The half after the slash is the alpha: 0.5 of 255 is 127.5, rounded to 128, which is the 80
    // at the end.
    EXPECT_EQ(Get<Probe>("Lamp0").color.Hex(), "2E2A4A80");
    // The object to spawn is kept inactive as a pattern, and copies are made from it with its
    // count of 5.
    EXPECT_FALSE(sign.spawn->IsActiveInHierarchy());
    EXPECT_EQ(Instantiate(*sign.spawn).GetComponent<Probe>()->number, 5);
}

TEST_F(SceneTest, AMistakeNamesItsPlaceAndLeavesTheLoadedSceneAlone) {
    GetContent().Put("templates/loop.jsonc", R"({"children": [{"template": "loop"}, {"template": "loop"}]})");
    GetContent().Put("templates/bad.jsonc", R"({"params": {"n": "$required"}, "components": {"Probe": {"nr": 1}}})");
    Load(R"([{"name": "Kept"}])");
    // Each first text goes among the members of an object "A", and the second is a part of the
    // message it must raise. The last one leaves its bracket open, so it fails as JSON before
    // anything is built.
    const std::pair<const char*, const char*> cases[] = {
        {R"("components": {"Prob": {}})", R"(.jsonc: A: there is no component "Prob")"},
        {R"("components": {"Probe": {"nmber": 1}})", R"(A: Probe has no field "nmber")"},
        {R"("components": {"Probe": {"number": "x"}})", R"(A: field "number": expected an integer)"},
        {R"("components": {"Probe": {"other": "Nobody"}})", R"(A: field "other": there is no object "Nobody")"},
        {R"("components": {"Probe": {"spawn": "@none"}})", R"(field "spawn": there is no template "none")"},
        {R"("components": {"Probe": {"onRing": [{"target": ".", "call": "X"}]}})", R"(an operation "X")"},
        {R"("template": "../palette")", R"(A: there is no template "../palette")"},
        {R"("template": "loop")", "contains itself"},
        {R"("template": "bad")", R"(A: templates/bad.jsonc: the parameter "n" must be given)"},
        {R"("template": "bad", "with": {"n": 1})", R"(no field "nr" (see templates/bad.jsonc))"},
        {R"("children": 3)", "expected a list"},
        {R"("at": [1, 2)", "parse error at line 1"},
    };
    for (const auto& [members, message] : cases) {
        EXPECT_THAT([&] { Load(fmt::format(R"([{{"name": "A", {}}}])", members)); },
                    testing::ThrowsMessage<ContentError>(HasSubstr(message)));
        // Runs a frame after each failure, so that anything left half built would show itself.
        Frames();
    }
    EXPECT_TRUE(Object("Kept").IsActiveInHierarchy());
}

TEST_F(SceneTest, LoadsReplaceScenesButNotTheAppsObjects) {
    // The names given to Load and to "app" are turned into file names: "MyApp" finds my_app and
    // "One - Two" finds one_two.
    GetContent().Put("scenes/my_app.jsonc", R"({"container": "app", "objects": [{"name": "Forever"}]})");
    GetContent().Put("scenes/one_two.jsonc", R"({"app": "MyApp", "objects": [{"name": "First"}]})");
    GetContent().Put("scenes/city.jsonc", R"({"container": "shared", "objects": [{"name": "House"}]})");
    Scene& first = GetScenes().Load("One - Two");
    const SceneOperation city = GetScenes().LoadAsync("City", LoadMode::Additive);
    ASSERT_TRUE(RunUntil([&] { return city.IsDone(); }));
    // "shared" gives the added scene the container of the scene already there instead of one of
    // its own, and the active scene stays the first.
    EXPECT_EQ(&city.LoadedScene()->GetContainer(), &first.GetContainer());
    EXPECT_EQ(&GetScenes().Active(), &first);

    const Ref<SceneObject> house = Object("House"), forever = Object("Forever");
    // An ordinary load ends every scene that was open, the added city too, but not the app's
    // objects.
    GetScenes().Load("One - Two");
    EXPECT_FALSE(house);
    EXPECT_TRUE(forever);
    // One transform for "Forever" and one for the new "First"; a third would be something left
    // over.
    EXPECT_EQ(GetScenes().FindComponents<Transform>().size(), 2);
}

// Each number makes a type of its own, and the module starts with that number, so two kinds mixed
// up show as a wrong entry in the list.
template <int N>
struct Numbered {
    int number = N;
};

/// The numbers of the modules of the kinds 0 to 99, after adding `added` to each.
template <int... N>
std::vector<int> NumberedModules(std::integer_sequence<int, N...> /*kinds*/, int added) {
    ((GetModule<Numbered<N>>().number += added), ...);
    return {GetModule<Numbered<N>>().number...};
}

TEST_F(SceneTest, EachKindOfModuleIsFoundAgainAmongManyAndEndsWithItsRuntime) {
    constexpr auto kKinds = std::make_integer_sequence<int, 100>();
    std::vector<int> expected(100);
    std::iota(expected.begin(), expected.end(), 0);
    // The first pass makes the hundred modules. The next adds 1000 to each, and the one after that
    // adds 0 and must find the same modules with the sums still in them.
    EXPECT_EQ(NumberedModules(kKinds, 0), expected);
    for (int& number : expected) number += 1000;
    EXPECT_EQ(NumberedModules(kKinds, 1000), expected);
    EXPECT_EQ(NumberedModules(kKinds, 0), expected);

    Restart();
    std::iota(expected.begin(), expected.end(), 0);
    // The new runtime makes its modules afresh, so the thousands are gone.
    EXPECT_EQ(NumberedModules(kKinds, 0), expected);
}

TEST_F(SceneTest, TransformsComposeAndKeepTheirPoseWhenMoved) {
    Load(
        R"([{"name": "A", "at": [1, 0, 0], "rotation": 90, "scale": 2, "children": [{"name": "B", "at": [0, 0, 1]}]}])");
    Transform& child = Object("B").GetTransform();
    // The turn by 90 degrees takes the child's +Z to +X and the scale doubles its distance: 1 + 2
    // = 3 along X.
    EXPECT_LT(glm::distance(child.Position(), Vec3(3, 0, 0)), 1e-5);
    Object("A").GetTransform().SetLocalPosition({0, 1, 0});
    // Leaving the parent keeps the pose in the world: (2, 1, 0) and the turn of 90 degrees, though
    // the local values have to change for that.
    child.SetParent(nullptr);
    EXPECT_LT(glm::distance(child.Position(), Vec3(2, 1, 0)), 1e-5);
    EXPECT_LT(glm::distance(ToEuler(child.Rotation()), Vec3(0, 90, 0)), 1e-3);
    EXPECT_LT(glm::distance(ToEuler(FromEuler({20, 250, 340})), Vec3(20, 250, 340)), 1e-3);
    // Straight down is parallel to the up axis, so the two alone settle no sideways direction; the
    // rotation must still point down.
    EXPECT_LT(glm::distance(LookRotation({0, -1, 0}) * kForward, -kUp), 1e-5);
}

// Moving a transform moves everything below it, however wide or deep the tree: each one below shows where it is
// now, and its version changes, so that a cache of it looks again.
TEST_F(SceneTest, AMoveReachesEveryTransformBelow) {
    // A hundred children of the root, each with a chain of twenty below it.
    std::string tree = R"([{"name": "Root", "children": [)";
    for (int i = 0; i < 100; ++i) {
        std::string chain = fmt::format(R"({{"name": "Leaf{}", "at": [0, 1, 0]}})", i);
        // Wraps the leaf in twenty parents, each 1 higher than the one above it, so the leaf
        // stands at 20 + 1 = 21.
        for (int depth = 0; depth < 20; ++depth) chain = fmt::format(R"({{"at": [0, 1, 0], "children": [{}]}})", chain);
        tree += (i ? ", " : "") + chain;
    }
    Load(tree + "]}]");
    std::vector<Transform*> leaves;
    std::vector<std::uint32_t> versions;
    for (int i = 0; i < 100; ++i) {
        leaves.push_back(&Object(fmt::format("Leaf{}", i)).GetTransform());
        // Reads each position before the move, so that a value kept from this time would be caught
        // afterwards.
        EXPECT_EQ(leaves.back()->Position(), Vec3(0, 21, 0));
        versions.push_back(leaves.back()->Version());
    }
    Object("Root").GetTransform().SetLocalPosition({5, 0, 0});
    for (int i = 0; i < 100; ++i) {
        EXPECT_NE(leaves[i]->Version(), versions[i]) << i;
        EXPECT_EQ(leaves[i]->Position(), Vec3(5, 21, 0)) << i;
    }
}

// Bones posed one after another, each while those below it stand stale, still end where their parents put them; and
// a version once asked for changes with every later move above it, though nothing read where it stands in between.
TEST_F(SceneTest, MovesAboveAStaleTransformAllReachIt) {
    Load(R"([{"name": "Root", "children": [{"name": "Hips", "at": [0, 1, 0], "children": [
        {"name": "Spine", "at": [0, 1, 0], "children": [{"name": "Hand", "at": [1, 0, 0]}]}]}]}])");
    Transform &root = Object("Root").GetTransform(), &hips = Object("Hips").GetTransform();
    Transform &spine = Object("Spine").GetTransform(), &hand = Object("Hand").GetTransform();
    EXPECT_EQ(hand.Position(), Vec3(1, 2, 0));
    // Posed from the top down and from the bottom up: either way, the hand stands stale after the first.
    spine.SetLocalPosition({0, 2, 0});
    hips.SetLocalPosition({0, 3, 0});
    root.SetLocalPosition({1, 0, 0});
    // Root, hips, spine and hand add up: 1 + 1 along X, and 3 + 2 along Y.
    EXPECT_EQ(hand.Position(), Vec3(2, 5, 0));
    hips.SetLocalPosition({0, 1, 0});
    spine.SetLocalPosition({0, 1, 0});
    EXPECT_EQ(hand.Position(), Vec3(2, 2, 0));
    std::uint32_t seen = hand.Version();
    // Only the version is read between the moves, never the position, and the root comes twice: a
    // second move of the same transform must be seen as well.
    for (Transform* moved : {&spine, &root, &hips, &root}) {
        moved->SetLocalPosition(moved->LocalPosition() + Vec3(0, 0, 1));
        EXPECT_NE(hand.Version(), seen) << moved->ObjectName();
        seen = hand.Version();
    }
    // Four moves of 1 along Z, the root's two among them, make the 4.
    EXPECT_EQ(hand.Position(), Vec3(2, 2, 4));
}

}  // namespace
}  // namespace Norvane::Testing
