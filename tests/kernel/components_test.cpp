/*
 * Covers object pools with the controllers that draw views from them, nested state machines with
 * sub-machines loaded on demand, and the music and sound services. Each group has a fixture that
 * registers its component types, stores templates or clips as content and, for pools and audio,
 * loads a scene from JSON. Tests then drive the components directly, using frames or simulated
 * time where destruction, loading or playback needs it. Expected failures are collected with
 * TakeErrors and compared, so an extra logged error there also fails the test.
 */
#include "kernel/audio/audio_services.h"
#include "kernel/fsm/fsm.h"
#include "kernel/mvc/mvc.h"
#include "platform/io/preferences.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using testing::ElementsAre;

struct Card : IModel {
    std::string Id() const override { return id; }
    void SetId(std::string value) override { id = std::move(value); }
    std::string id;
};

class CardView : public View<Card> {
    void Show(const std::shared_ptr<Card>&) override {}
};
class Hand : public PooledController<Card, CardView> {};
class Preview : public MonoController<Card, CardView> {};

class PoolTest : public EngineTest {
protected:
    // Table carries the pool and the controllers together, so the controllers can draw on the same
    // pool. The card template is stored before the load because the scene refers to it as "@card".
    PoolTest() {
        GetTypes().Add<CardView, Hand, Preview, ObjectPool, GenericPooledController, PooledByTypeController>();
        GetContent().Put("templates/card.jsonc", R"({"components": {"CardView": {}}})");
        scene = &Load(R"([{"name": "Table", "components": {
            "ObjectPool": {"template": "@card", "initialElements": 2, "pooledParent": ".", "pooledPosition": [0, 9, 0],
                           "pooledElements": [{"SceneObject": "Placed"}]},
            "Hand": {}, "Preview": {"ViewTemplate": "@card"}, "GenericPooledController": {},
            "PooledByTypeController": {"Pools": [{"Type": "cards", "Pool": "."}]}}},
            {"name": "Placed", "components": {"CardView": {}}}])");
    }

    Scene* scene;
    const std::shared_ptr<Card> ace = std::make_shared<Card>(), king = std::make_shared<Card>();
};

// The listed object counts towards the two initial elements: Placed plus one copy. The third
// Provide finds nothing free and grows the pool to 3; after second is freed, the next Provide
// returns it and the size stays at 3. An object the pool does not own is refused.
TEST_F(PoolTest, AnObjectPoolGrowsOnlyWhenNothingIsFree) {
    auto& pool = Get<ObjectPool>("Table");
    pool.Initialize();
    EXPECT_FALSE(Object("Placed").IsActiveSelf());
    EXPECT_EQ(&pool.Provide(), &Object("Placed"));
    SceneObject& second = pool.Provide();
    EXPECT_EQ(pool.PooledElements().size(), 2u);
    pool.Provide();
    // Moved away from the parking position first, so the check after Free shows that Free put it
    // back.
    second.GetTransform().SetPosition(Vec3(1));
    EXPECT_TRUE(pool.Free(second));
    EXPECT_EQ(second.GetTransform().Position(), Vec3(0, 9, 0));
    EXPECT_EQ(&pool.Provide(), &second);
    EXPECT_EQ(pool.PooledElements().size(), 3u);
    EXPECT_FALSE(pool.Free(Object("Table")));
}

// The view already placed under the given parent is handed out before any copy. Once the despawned
// view is destroyed, the pool must not hand out the dead entry but supply another, active one.
TEST_F(PoolTest, AnInternalPoolAdoptsWhatIsPlacedAndReplacesWhatIsDestroyed) {
    InternalPool<CardView> pool(GetContent().FindTemplate("card")->GetComponent<CardView>(),
                                Object("Placed").GetTransform(), 2, scene->GetContainer());
    EXPECT_EQ(&pool.Spawn(), &Get<CardView>("Placed"));
    CardView& second = pool.Spawn();
    pool.Despawn(second);
    EXPECT_FALSE(second.GetObject().IsActiveSelf());
    Destroy(second.GetObject());
    // Lets the destruction take effect before the pool is asked again.
    Frames();
    EXPECT_TRUE(pool.Spawn().GetObject().IsActiveSelf());
    EXPECT_EQ(pool.Size(), 3);
}

class CardPool : public Pool<CardView> {};

// Freeing has to undo whatever the borrower did: second is detached and moved, and FreeAll returns
// it to the deck and the parking position. Deck's own CardView is not a pool element, so Free
// refuses it.
TEST_F(PoolTest, APoolOfComponentsParksWhatIsFreedAndSkipsWhatIsDestroyed) {
    GetTypes().Add<CardPool>();
    Load(R"([{"name": "Deck", "components": {"CardView": {},
        "CardPool": {"template": "@card", "initialElements": 2, "pooledParent": ".", "pooledPosition": [0, 9, 0]}}}])");
    auto& pool = Get<CardPool>("Deck");
    const Transform& deck = Object("Deck").GetTransform();
    pool.Initialize();
    CardView &first = pool.Provide(), &second = pool.Provide();
    EXPECT_EQ(deck.Children().size(), 2u);
    second.GetTransform().SetParent(nullptr);
    second.GetTransform().SetPosition(Vec3(1));
    pool.FreeAll();
    EXPECT_FALSE(second.GetObject().IsActiveSelf());
    EXPECT_EQ(second.GetTransform().Parent(), &deck);
    EXPECT_EQ(second.GetTransform().Position(), Vec3(0, 9, 0));
    EXPECT_FALSE(pool.Free(Get<CardView>("Deck")));

    Destroy(first.GetObject());
    Frames();
    // A repeated Initialize must cope with the destroyed element. Afterwards the deck has two
    // children, the surviving second and one replacement, rather than two further copies.
    pool.Initialize();
    EXPECT_EQ(&pool.Provide(), &second);
    EXPECT_TRUE(pool.Provide().GetObject().IsActiveSelf());
    EXPECT_EQ(deck.Children().size(), 2u);
}

// FreeView looks a view up by its model, so it fails for a model that is not shown and for a
// second call on the same one. Freeing also clears the view's model and deactivates it.
TEST_F(PoolTest, ControllersFreeTheViewOfAModel) {
    auto& hand = Get<Hand>("Table");
    CardView* view = hand.Show(ace);
    EXPECT_FALSE(hand.FreeView(king));
    EXPECT_TRUE(hand.FreeView(ace));
    EXPECT_FALSE(view->Model() || view->GetObject().IsActiveSelf());

    auto& byType = Get<PooledByTypeController>("Table");
    EXPECT_FALSE(byType.Show("dice", ace));
    // The same view comes back because both controllers draw on the pool on Table, where the hand
    // has just freed it.
    EXPECT_EQ(byType.Show("cards", king), view);
    EXPECT_TRUE(byType.FreeView(king));
    EXPECT_FALSE(byType.FreeView(king));

    auto& preview = Get<Preview>("Table");
    view = preview.Show(ace);
    EXPECT_TRUE(preview.FreeView(ace));
    // This controller keeps one view and reuses it for the next model, activating it again.
    EXPECT_EQ(preview.Show(king), view);
    EXPECT_TRUE(view->GetObject().IsActiveSelf());
}

class FsmTest : public EngineTest {
protected:
    FsmTest() {
        GetTypes().Add<StateMachine, Fsm, AsyncLoadedFsm>();
        GetContent().Put("templates/machine.jsonc", R"({"components": {"StateMachine": {
            "variables": {"count": 0}, "states": {"Idle": {"on": {"GO": "Busy"}}, "Busy": {}}}}})");
    }
    static std::string StateOf(std::string_view name) { return Get<StateMachine>(name).ActiveStateName(); }
};

// Initializing the root sets up the whole chain. With nothing below it enabled the root reports
// "Main"; once the leaf is enabled, the root's ticks and events go to it, even though Child
// between them is not enabled. Disabling the leaf hands control back, and the root is only then in
// Idle, since GO went to the leaf.
TEST_F(FsmTest, TheEnabledDescendantIsInCharge) {
    Load(R"([{"template": "machine", "name": "Root", "components": {"Fsm": {}}, "children": [
        {"template": "machine", "name": "Child", "components": {"Fsm": {}}, "children": [
            {"template": "machine", "name": "Leaf", "components": {"Fsm": {}}}]}]}])");
    IFsm &root = Get<IFsm>("Root"), &leaf = Get<IFsm>("Leaf");
    root.Initialize();
    EXPECT_EQ(root.FsmEnabled(), "Main");
    EXPECT_EQ(leaf.Parent()->Name(), "Child");
    leaf.Enable();
    root.Tick(0);
    EXPECT_EQ(StateOf("Leaf"), "") << "a disabled root ticks nothing";

    root.Enable();
    root.Tick(0);
    root.SendEvent("GO");
    EXPECT_EQ(StateOf("Leaf"), "Busy");
    leaf.Disable();
    root.Tick(0);
    EXPECT_EQ(StateOf("Root"), "Idle");

    root.SetGlobalInt("count", 4);
    EXPECT_EQ(leaf.GetInt("count"), 4);
    // Setting an unknown variable is ignored without a log, whereas reading count as a string
    // returns an empty one and logs an error, because count holds an integer. The single expected
    // error below depends on that difference.
    root.SetVector3("nowhere", Vec3(1));
    EXPECT_EQ(root.GetString("count"), "");
    EXPECT_THAT(TakeErrors(), ElementsAre("Fsm Root has no variable named count"));
}

// The name "fish" becomes brains/sub_fish from the folder and prefix. The second request finds the
// machine already loaded, and the failed "fly" leaves sub_fish enabled. The references are set
// before loading, so the new machine has to receive them from its parent.
TEST_F(FsmTest, ASubMachineIsLoadedOnce) {
    GetContent().Put(
        "templates/brains/sub_fish.jsonc",
        R"({"template": "machine", "name": "sub_fish", "components": {"AsyncLoadedFsm": {"folderPath": "brains"}}})");
    Load(
        R"([{"template": "machine", "name": "Root", "components": {"AsyncLoadedFsm": {"folderPath": "brains", "prefix": "sub_"}}}])");
    auto& root = Get<AsyncLoadedFsm>("Root");
    root.Initialize();
    root.Enable();
    root.SetReferences(&Object("Root"));
    for (const char* name : {"fish", "fish", "fly"}) root.EnableSubFsm(name);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("brains/sub_fly")));
    EXPECT_EQ(root.GetTransform().Children().size(), 1u);
    EXPECT_EQ(root.FsmEnabled(), "sub_fish");
    EXPECT_EQ(Get<AsyncLoadedFsm>("sub_fish").GetController(), &Object("Root"));
}

// The name is taken by value because the coroutine may outlive the caller's argument. The list and
// loader are references, so they must stay alive until every detached load has finished.
Routine LoadInto(std::vector<AsyncLoadedFsm*>& loaded, SubFSMLoader& loader, std::string name) {
    loaded.push_back(co_await loader.LoadAsync(std::move(name)));
}

// All three loads start before any frame runs, so the second "fish" arrives while the first is
// pending. Both receive the same instance, and the missing "fly" yields null instead of stopping
// its routine.
TEST_F(FsmTest, OverlappingLoadsOfASubMachineShareOneInstance) {
    GetContent().Put("templates/brains/sub_fish.jsonc",
                     R"({"template": "machine", "components": {"AsyncLoadedFsm": {"folderPath": "brains"}}})");
    Scene& scene = Load(R"([{"name": "Root"}])");
    SubFSMLoader loader("brains/", "sub_", Object("Root").GetTransform(), &scene.GetContainer());
    std::vector<AsyncLoadedFsm*> loaded;
    for (const char* name : {"fish", "fish", "fly"}) StartDetached(LoadInto(loaded, loader, name));
    EXPECT_TRUE(loaded.empty());
    Frames(2);
    ASSERT_EQ(Object("Root").GetTransform().Children().size(), 1u);
    auto* fish = Object("Root").GetComponentInChildren<AsyncLoadedFsm>();
    EXPECT_THAT(loaded, ElementsAre(fish, fish, nullptr));
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("brains/sub_fly")));
}

class AudioServicesTest : public EngineTest {
protected:
    // Music plays on its own object's source and effects on a separate one, while heard collects
    // the names of clips started on either.
    AudioServicesTest() {
        GetTypes().Add<AudioSource, AudioInstaller>();
        for (const std::string name : {"one", "two"}) GetContent().Put("sounds/" + name + ".jsonc", R"({"length": 5})");
        container = &Load(R"([{"name": "Effects", "components": {"AudioSource": {}}},
            {"name": "Music", "components": {"AudioSource": {}, "AudioInstaller": {
                "musicSettings": {"player": ".", "songs": ["sounds/one", "sounds/two"]},
                "soundSettings": {"player": "Effects", "clips": ["sounds/one", "sounds/two"]}}}}])")
                         .GetContainer();
        _listening =
            GetModule<AudioMixer>().started.Connect([this](const AudioClip& clip) { heard.push_back(clip.Name()); });
    }

    Container* container;
    std::vector<std::string> heard;

private:
    Connection _listening;
};

// The two songs last 5 seconds each. Ten seconds of pause start nothing; after resuming, two more
// starts need at most about 10 seconds, within the limit of 13. With two songs the third must
// equal the first, whichever that was.
TEST_F(AudioServicesTest, ThePlaylistCirclesUntilItIsStopped) {
    auto& music = container->Resolve<IMusicService>();
    music.PlayMusic();
    music.PauseMusic();
    Run(10);
    EXPECT_EQ(heard.size(), 1u);
    music.ResumeMusic();
    ASSERT_TRUE(RunUntil([&] { return heard.size() == 3; }, 13));
    EXPECT_NE(heard[1], heard[0]);
    EXPECT_EQ(heard[2], heard[0]);

    // Playing again fades the current song first, so half a second later the volume has dropped
    // and no new clip has begun. Stopping then must also cancel the pending start.
    music.PlayMusic();
    Run(0.5);
    EXPECT_LT(music.Volume(), 0.6f);
    music.StopMusic();
    Run(10);
    EXPECT_EQ(heard.size(), 3u) << "stopping also ends a cross-fade";
}

// The parameters fit 20 times the natural logarithm of 0.001 + 0.999 × volume: 0.5 gives 20 ×
// ln(0.5005), about -13.84, and 0 gives 20 × ln(0.001), about -138.155. The small offset keeps
// silence finite.
TEST_F(AudioServicesTest, MutingIsStoredAndHoldsAgainstAnyVolume) {
    auto& music = container->Resolve<IMusicService>();
    music.SetVolume(0.5f);
    EXPECT_NEAR(GetModule<AudioMixer>().Parameter("MusicVolume"), -13.84, 0.01);
    music.SetMuted(true);
    music.PlayMusic();
    EXPECT_NEAR(GetModule<AudioMixer>().Parameter("MusicVolume"), -138.155, 0.01);
    // The fallback of 1 makes the check fail if nothing was stored.
    EXPECT_EQ(GetPreferences().GetFloat("MusicVolume", 1), 0);
    EXPECT_FALSE(container->Resolve<ISoundService>().IsMuted());
}

// The limit is kept per name: the immediate second "one" is dropped without an error while "two"
// plays. After 0.15 seconds "one" may play again.
TEST_F(AudioServicesTest, AnEffectIsNotRepeatedTooSoon) {
    auto& sounds = container->Resolve<ISoundService>();
    for (const char* name : {"one", "one", "two", "three"}) sounds.PlaySound(name);
    Run(0.15);
    sounds.PlaySound("one");
    EXPECT_THAT(heard, ElementsAre("one", "two", "one"));
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("No audio clip with name three")));
}

}  // namespace
}  // namespace Norvane::Testing
