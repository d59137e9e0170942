/*
 * Tests single widgets on their own: state faces and their animated transitions, an alert badge, a
 * paginator, a progress bar, an info popup and the rect helpers. A test loads a small scene,
 * changes a model or a service, and then refreshes or ticks the widget, because a changed model
 * does not show by itself. Where an animation is involved, the clock is run to a chosen moment and
 * the values there are compared.
 */
#include "platform/animation/animator.h"
#include "ui_framework/ui_test.h"
#include "ui_framework/utils/rect_utils.h"
#include "ui_framework/widgets/alert_indicator.h"
#include "ui_framework/widgets/info_popup.h"
#include "ui_framework/widgets/paginator.h"
#include "ui_framework/widgets/preview_models.h"

namespace Norvane::Testing {
namespace {

using namespace UI;
using testing::ElementsAre;

using WidgetsTest = UITest;

// One template serves for all states. Its instances have no name that scene text could use, so the
// tests register them with `AddAs`.
template <eVideoWidgetBaseStates kState>
class Face : public StateWidget<eVideoWidgetBaseStates, IVideoWidgetModel> {
public:
    eVideoWidgetBaseStates State() const override { return kState; }
};

class VideoSign
    : public WidgetWithStatesAnimated<eVideoWidgetBaseStates, StateWidget<eVideoWidgetBaseStates, IVideoWidgetModel>,
                                      IVideoWidgetModel> {
    eVideoWidgetBaseStates GetCurrentState() override {
        using enum eVideoWidgetBaseStates;
        // The order decides: a model without ads gives `NO_ADS` even when a video is available.
        return _model->HasNoAds() ? NO_ADS : _model->IsVideoAvailable() ? ADS : LOADING;
    }
};

TEST_F(WidgetsTest, AWidgetShowsTheFaceOfItsModelsState) {
    GetTypes().Add<VideoSign>();
    GetTypes().AddAs<Face<eVideoWidgetBaseStates::ADS>>("Ads");
    GetTypes().AddAs<Face<eVideoWidgetBaseStates::LOADING>>("Loading");
    LoadUI(R"([{"each": ["Ads", "Loading"], "name": "$item", "components": {"${item}": {}}}])", R"("VideoSign": {})");
    auto& sign = Get<VideoSign>("UI");
    const auto model = std::make_shared<TestVideoWidgetModel>();
    sign.Initialize();
    sign.SetData(model);
    for (const bool available : {false, true}) {
        model->isVideoAvailable = available;
        sign.Refresh();
        EXPECT_EQ(Object("Ads").IsActiveSelf(), available);
        EXPECT_EQ(Object("Loading").IsActiveSelf(), !available);
    }
    // The scene has no face for `NO_ADS`, so the widget reports the missing state by name.
    model->hasNoAds = true;
    sign.Refresh();
    EXPECT_THAT(TakeErrors(), ElementsAre("State with name NO_ADS could not be found"));
    // Underscores only separate words: the double one and the last one add nothing, and each word
    // keeps one capital.
    EXPECT_EQ(ToPascalCase("NO__ADS_"), "NoAds");
}

TEST_F(WidgetsTest, AChangeOfStatePlaysItsTransitionOrJumpsWithoutOne) {
    GetTypes().Add<VideoSign>();
    GetTypes().AddAs<StateAnimationData<eVideoWidgetBaseStates>>("Table");
    GetTypes().AddAs<Face<eVideoWidgetBaseStates::ADS>>("Ads");
    GetTypes().AddAs<Face<eVideoWidgetBaseStates::LOADING>>("Loading");
    // The table knows the way from LOADING to ADS but not the way back. The known one fires the
    // trigger `ToAdsFromLoading`, which leads to Flip, a state that belongs to no face, so the
    // animator's state tells a played transition from a jump.
    LoadUI(R"([{"each": ["Ads", "Loading"], "name": "$item", "components": {"${item}": {}}}])",
           R"("VideoSign": {"_stateAnimationData": "."},
              "Table": {"statesData": [{"state": "ADS"}, {"state": "LOADING"}],
                        "transitionsData": [{"prevState": "LOADING", "newState": "ADS"}]},
              "Animator": {"graph": {"parameters": {"ToAdsFromLoading": "trigger"},
                  "any": [{"to": "Flip", "when": "ToAdsFromLoading"}], "states": {"Ads": {}, "Loading": {}, "Flip": {}}}})");
    auto& sign = Get<VideoSign>("UI");
    const auto model = std::make_shared<TestVideoWidgetModel>();
    sign.Initialize();
    sign.SetData(model);
    // The first refresh has no earlier state and goes to Loading without an error. The second
    // plays the transition and rests in Flip, which has no way out. The third finds no transition,
    // logs that and jumps to Loading.
    for (const auto& [available, state] : {std::pair(false, "Loading"), {true, "Flip"}, {false, "Loading"}}) {
        model->isVideoAvailable = available;
        sign.Refresh();
        Run(0.5);
        EXPECT_EQ(Get<Animator>("UI").CurrentState().name, state);
    }
    EXPECT_THAT(TakeErrors(), ElementsAre("State Transition from: ADS to: LOADING could not be found"));
}

struct SomethingIsInFlight : IAlertIndicatorCondition, Injectable {
    void InjectDependencies(Injector& inject) override { inject(cache); }
    bool ShouldIndicatorBeVisible() override { return GetAlertAmount() > 0; }
    int GetAlertAmount() override { return static_cast<int>(cache->GetValue("money")); }
    // Null until the injector has filled it, so the amount must not be asked for before that.
    IValueCacheSystem* cache{};
};

TEST_F(WidgetsTest, ABadgeFollowsItsInjectedCondition) {
    runtime->AppContainer().Single<ValueCacheSystem, IValueCacheSystem>();
    GetTypes().AddAs<AlertIndicatorWidget<SomethingIsInFlight>>("Badge");
    LoadUI(R"([{"name": "Dot", "components": {"Badge": {}}}])");
    auto& badge = Get<IAlertIndicatorWidget>("Dot");
    auto& cache = runtime->AppContainer().Resolve<IValueCacheSystem>();
    badge.Initialize();
    // Releasing 50 when nothing is held leaves 0, not -50. The sum at the end proves it: 0 + 10 -
    // 4 = 6.
    cache.ReleaseValue("money", 50);
    badge.Refresh();
    EXPECT_FALSE(Object("Dot").IsActiveSelf());
    cache.AddValue("money", 10);
    cache.ReleaseValue("money", 4);
    badge.Refresh();
    EXPECT_TRUE(Object("Dot").IsActiveSelf());
    EXPECT_EQ(cache.GetValue("money"), 6);
}

struct Reader : IPageIndicatorEventsListener {
    void OnPageChanged(int page, std::optional<int> previous) override {
        // Pages count from 0, so -1 can stand for "no previous page".
        turns.emplace_back(page, previous.value_or(-1));
    }
    std::vector<std::pair<int, int>> turns;
};

TEST_F(WidgetsTest, APaginatorReusesItsDotsAndWraps) {
    LoadUI(R"([{"name": "Dot", "active": false, "rect": {}, "components": {
                   "PageIndicatorScaleAnimation": {"_selected": "On", "_unselected": "Off"},
                   "PageIndicatorWidget": {"_selectionAnimation": "."}},
                "children": [{"name": "On", "rect": {"size": 20}}, {"name": "Off", "rect": {"size": 10}}]},
               {"name": "Dots", "rect": {}, "components": {"PageIndicatorWidgetPool": {"_template": "Dot"},
                   "PaginatorWidget": {"_pageIndicatorWidgetsPool": ".", "_enableCyclicSelection": true}}}])");
    auto& paginator = Get<PaginatorWidget>("Dots");
    const std::vector<Transform*>& dots = paginator.GetTransform().Children();
    Reader reader;
    paginator.SetListener(&reader);
    // The second round shows that a disposed paginator starts again from nothing, with the
    // listener that was set once before the loop.
    for (int round = 0; round < 2; ++round) {
        paginator.Initialize();
        paginator.ShowPageIndicators(5);
        // Going from five pages to four keeps the fifth dot as a spare, so the container still has
        // five children below.
        paginator.ShowPageIndicators(4);
        // With four pages the last index is 3, so this is ignored and reports no turn. The first
        // report is page 0 with no previous page, and stepping back from 0 wraps to 3.
        paginator.Select(4);
        paginator.Select(0);
        paginator.SelectPrevPage();
        Run(0.3);
        EXPECT_THAT(std::exchange(reader.turns, {}), ElementsAre(std::pair(0, -1), std::pair(3, 0)));
        ASSERT_EQ(dots.size(), 5);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(dots[i]->Find("On")->GetObject().IsActiveSelf(), i == 3);
        paginator.Dispose();
        EXPECT_TRUE(dots.empty());
    }
}

TEST_F(WidgetsTest, ABarGoesSteadilyToAnEdgeThatItCrosses) {
    LoadUI(R"([{"name": "Bar", "rect": {}, "components": {"Slider": {}, "Label": {},
                "ProgressBarLabelWidget": {"_progressSlider": ".", "_currentProgressLabel": "."}}}])");
    auto& bar = Get<ProgressBarLabelWidget>("Bar");
    const auto model = std::make_shared<TestProgressBarLabelWidgetModel>();
    // The bar starts above its maximum, 120 of 100, so the way down to 40 crosses the full edge.
    model->maxAmount = 100;
    model->currentAmount = 120;
    bar.SetData(model);
    bar.Refresh();
    model->currentAmount = 40;
    bar.RefreshAnimated(1);
    Run(0.2);
    // After 0.2 of the one second the amount is 120 - 0.2 * 80 = 104. That is still above 100, so
    // the progress stays at 1.
    EXPECT_EQ(Get<Label>("Bar").Text(), "104");
    EXPECT_EQ(bar.SynchronizedProgress(), 1);
    // Changed while the bar is moving: it comes to rest at the model's present 30, not at the 40
    // it set out for.
    model->currentAmount = 30;
    Run(1);
    EXPECT_EQ(Get<Label>("Bar").Text(), "30");
    EXPECT_FLOAT_EQ(bar.SynchronizedProgress(), 0.3f);
}

class Tip : public InfoPopupWidget<int> {};

TEST_F(WidgetsTest, APopupFollowsItsPointAndComesBackFromAHide) {
    GetTypes().Add<Tip>();
    LoadUI(R"([{"name": "Point", "rect": {}}, {"name": "Tip", "active": false, "rect": {},
                "components": {"CanvasGroup": {}, "Tip": {"_shouldFollow": true, "_screenOffsetPos": [0, 40]}}}])");
    Tip& tip = Get<Tip>("Tip");
    tip.Initialize();
    tip.Show(Object("Point").GetTransform());
    Run(0.2);
    RectOf(Object("Point")).SetAnchoredPosition({50, 0});
    // No time passes in this tick, so the popup follows its point at once: x 50 from the point and
    // y 40 from the screen offset.
    tip.Tick(0);
    EXPECT_EQ(RectOf(tip).AnchoredPosition(), Vec2(50, 40));
    tip.Hide();
    Frames(3);
    EXPECT_LT(Get<CanvasGroup>("Tip").Alpha(), 1);
    // Comes in the middle of the fade-out and must win over it. Otherwise the unfinished hide
    // could still switch the object off or leave it partly faded or scaled.
    tip.Show();
    Run(0.3);
    EXPECT_TRUE(tip.IsVisible() && !tip.IsTransitioning() && Object("Tip").IsActiveSelf());
    EXPECT_EQ(tip.GetTransform().LocalScale(), Vec3(1));
}

TEST_F(WidgetsTest, ARectIsPushedInsideAndKeepsItsPlaceUnderANewPivot) {
    LoadUI(
        R"([{"name": "View", "rect": {"size": 1000}, "children": [{"name": "E", "rect": {"position": [460, 0]}}]}])");
    RectTransform &view = RectOf(Object("View")), &element = RectOf(Object("E"));
    // The view reaches 500 to either side of its middle, and the padding of 20 leaves 480. The
    // element is 100 wide and centred on 460, so its right edge at 510 has to move by -30.
    EXPECT_EQ(UIRectUtils::EnsureInsideViewportPositionHorizontally(element, view, nullptr, 20), -30);
    const auto corners = element.WorldCorners();
    // A new pivot or anchor alone would shift the rect, so both helpers must correct the position
    // to keep the world corners where they were.
    UIRectUtils::SetPivot(element, 0, 1);
    UIRectUtils::SetAnchorsToLeftCenter(element);
    EXPECT_EQ(element.WorldCorners(), corners);
}

}  // namespace
}  // namespace Norvane::Testing
