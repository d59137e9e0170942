/*
 * Checks how pools adopt, create, hand out and take back their elements, and in which order a
 * widget pool calls its widgets. The widgets here write their calls into one shared list, and a
 * test compares that list with the expected order. `TakeCalls` empties the list as it reads it, so
 * a check covers just what happened since the one before. The first test uses a bare component,
 * the second a widget that implements the interface by itself, and the third one derived from
 * `BaseWidget`.
 */
#include "ui_framework/ui_test.h"
#include "ui_framework/widgets/widget_pool.h"

namespace Norvane::Testing {
namespace {

using namespace UI;
using testing::ElementsAre;
using testing::IsEmpty;

using PoolTest = UITest;

std::vector<std::string> calls;

std::vector<std::string> TakeCalls() {
    return std::exchange(calls, {});
}

/// A pool element that is no widget.
class Chip : public Component, public IPoolElement {
public:
    // Answers the pool's interface with the component's own object. The qualified name matters,
    // since a plain `GetObject()` would call this override again without end.
    SceneObject& GetObject() const override { return Component::GetObject(); }
};

TEST_F(PoolTest, APoolAdoptsWhatItsContainerHoldsAndHandsOutTheFirstFreeElement) {
    GetTypes().Add<Chip>();
    LoadUI(R"([{"name": "Template", "active": false, "rect": {}, "components": {"Chip": {}}},
               {"name": "Tray", "rect": {}, "children": [
                   {"name": "A", "rect": {}, "components": {"Chip": {}}},
                   {"name": "Box", "rect": {}, "children": [{"name": "B", "rect": {}, "components": {"Chip": {}}}]}]}])");
    // The tray already holds two chips, A and the nested B, so a size of 4 takes two more from the
    // template.
    Pool<Chip> pool(Object("Template"), Object("Tray").GetTransform(), 4, runtime->AppContainer());
    ASSERT_EQ(pool.Size(), 4);
    EXPECT_FALSE(Object("A").IsActiveSelf());
    EXPECT_FALSE(Object("B").IsActiveSelf());
    // Counts A, Box and the two new elements. B still sits inside Box and is no direct child.
    EXPECT_EQ(Object("Tray").GetTransform().Children().size(), 4);

    Chip& first = pool.Spawn();
    Chip& second = pool.Spawn();
    // Adopted elements come before new ones, in the order in which they stand in the container.
    EXPECT_EQ(&first, &Get<Chip>("A"));
    EXPECT_EQ(&second, &Get<Chip>("B"));
    EXPECT_TRUE(second.GetObject().IsActiveSelf());
    pool.Despawn(second);
    EXPECT_FALSE(second.GetObject().IsActiveSelf());
    // A despawned element goes directly under the container, so B has now left Box.
    EXPECT_EQ(second.GetTransform().Parent(), &Object("Tray").GetTransform());
    // A is in use, which makes B the first free element again, ahead of the two that were never
    // handed out.
    EXPECT_EQ(&pool.Spawn(), &second);

    pool.Dispose();
    EXPECT_EQ(pool.Size(), 0);
    ASSERT_EQ(Object("Tray").GetTransform().Children().size(), 1);
    // Adopted elements go with the pool as well. Box was a mere parent and no element, so it
    // stays.
    EXPECT_EQ(Object("Tray").GetTransform().Children()[0], &Object("Box").GetTransform());
}

/// A pooled widget built on no widget base: a widget pool needs its operations alone.
class Counter : public Component, public IPooledWidget<int> {
public:
    SceneObject& GetObject() const override { return Component::GetObject(); }
    const int& Model() const override { return _model; }
    void Initialize() override { calls.push_back("Initialize"); }
    void Dispose() override { calls.push_back("Dispose"); }
    void SubscribeToEvents() override { calls.push_back("Subscribe"); }
    // The expected logs hold no "Unsubscribe": when it despawns or disposes, the pool calls
    // `Dispose` alone.
    void UnSubscribeToEvents() override { calls.push_back("Unsubscribe"); }
    void Tick(float deltaTime) override { calls.push_back(fmt::format("Tick {}", deltaTime)); }
    // Stores the model within the log call, so that a later `Refresh` logs the same number.
    void SetData(int model) override { calls.push_back(fmt::format("SetData {}", _model = model)); }
    void Refresh() override { calls.push_back(fmt::format("Refresh {}", _model)); }

private:
    // No test passes -1, so a refresh that came before any data would stand out in the log.
    int _model = -1;
};
// The scene text names its components, so the pool needs a plain class name to be registered
// under.
class CounterPool : public WidgetPool<Counter> {};

TEST_F(PoolTest, AWidgetPoolDrivesAnyPooledWidgetThroughItsOperations) {
    GetTypes().Add<Counter, CounterPool>();
    LoadUI(R"([{"name": "Template", "active": false, "rect": {}, "components": {"Counter": {}}},
               {"name": "List", "rect": {}, "components": {"CounterPool": {"_template": "Template",
                   "_initialSize": 1}}}])");
    auto& pool = Get<CounterPool>("List");
    // A reference to the live child list, so the size checks below see what the pool adds and
    // removes.
    const std::vector<Transform*>& entries = pool.GetTransform().Children();
    pool.Initialize();
    ASSERT_EQ(entries.size(), 1);
    // The models are the indices 0 and 1. The first widget takes the entry made by `_initialSize`,
    // which had not been initialized until now, and the second makes the pool grow to two.
    pool.SpawnWidgets(2);
    pool.Tick(0.5f);
    pool.RefreshWidgets();
    EXPECT_THAT(TakeCalls(), ElementsAre("Initialize", "Subscribe", "SetData 0", "Initialize", "Subscribe", "SetData 1",
                                         "Tick 0.5", "Tick 0.5", "Refresh 0", "Refresh 1"));
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(entries[1]->GetObject().IsActiveSelf());

    Counter& second = *pool.Widgets()[1];
    pool.DespawnWidget(second);
    EXPECT_THAT(TakeCalls(), ElementsAre("Dispose"));
    EXPECT_FALSE(second.GetObject().IsActiveSelf());
    EXPECT_EQ(pool.Widgets().size(), 1);
    // The freed widget is used again and goes through the full start, since its `Dispose` ended
    // the earlier use.
    EXPECT_EQ(&pool.SpawnWidget(7), &second);
    EXPECT_THAT(TakeCalls(), ElementsAre("Initialize", "Subscribe", "SetData 7"));

    pool.Dispose();
    EXPECT_THAT(TakeCalls(), ElementsAre("Dispose", "Dispose"));
    EXPECT_THAT(entries, IsEmpty());
}

class IShelfListener {
public:
    virtual ~IShelfListener() = default;
};

/// Numbers its shelves from 1 in its own `SetData`.
class Shelf : public BaseWidget<int, IShelfListener> {
public:
    void SetData(int index) override {
        calls.push_back("own SetData");
        // Hands the shifted index to the base, which stores it and runs `SetDataInternal`: index 0
        // is logged as "own SetData" and then "SetData 1".
        BaseWidget::SetData(index + 1);
    }

protected:
    void InitializeInternal() override { calls.push_back("Initialize"); }
    void SubscribeToEventsInternal() override { calls.push_back("Subscribe"); }
    void UnSubscribeToEventsInternal() override { calls.push_back("Unsubscribe"); }
    void SetDataInternal(const int& model) override { calls.push_back(fmt::format("SetData {}", model)); }
    void RefreshInternal() override { calls.push_back("Refresh"); }
    void SetListenerInternal(const Ref<IShelfListener>& listener) override {
        calls.push_back(listener ? "SetListener" : "SetListener none");
    }
};
class ShelfPool : public WidgetPool<Shelf, int, IShelfListener> {};

TEST_F(PoolTest, ASpawnedWidgetRunsItsOwnSetDataAndTheHooksInOrder) {
    GetTypes().Add<Shelf, ShelfPool>();
    LoadUI(R"([{"name": "Template", "active": false, "rect": {}, "components": {"Shelf": {}}},
               {"name": "Shelves", "rect": {}, "components": {"ShelfPool": {"_template": "Template"}}}])");
    auto& pool = Get<ShelfPool>("Shelves");
    IShelfListener listener;
    pool.Initialize();
    // The pool keeps the listener and gives it to a widget at spawn, after the data, which is why
    // "SetListener" ends the log.
    pool.SetListener(&listener);
    Shelf& shelf = pool.SpawnWidget(0);
    // `BaseWidget` subscribes while it initializes. The pool's own subscribe call then drops that
    // subscription before making a new one, so handlers are not attached twice.
    EXPECT_THAT(TakeCalls(), ElementsAre("Initialize", "Subscribe", "Unsubscribe", "Subscribe", "own SetData",
                                         "SetData 1", "SetListener"));
    EXPECT_EQ(shelf.Model(), 1);

    // Calls through the interface must reach the same override, so 4 is stored as 5.
    IPooledWidget<int, IShelfListener>& pooled = shelf;
    pooled.SetData(4);
    pooled.SetListener(nullptr);
    pooled.Refresh();
    EXPECT_THAT(TakeCalls(), ElementsAre("own SetData", "SetData 5", "SetListener none", "Refresh"));
    EXPECT_EQ(pooled.Model(), 5);
    EXPECT_EQ(&pooled.GetObject(), &shelf.Component::GetObject());
    pool.Dispose();
}

}  // namespace
}  // namespace Norvane::Testing
