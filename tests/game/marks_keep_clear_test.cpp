// The marks drawn over the world that stand over something of their own, the stand's coin, a timer's dial, the
// customer's "!", the offer of a video, a machine's upgrade button and its "FULL", keep off the player's figure and the
// HUD wherever the player stands, moving a little or hiding for the moment; and they give way to an arrow.
#include "framework/core/timed_jobs/timed_jobs.h"
#include "framework/core/vips/vip_area_behaviours.h"
#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "game/progression/alerts/alert_views.h"
#include "game/progression/alerts/alerts.h"
#include "game/progression/guidance/next_goal_pointer.h"
#include "game/shell/farming/farming_spots.h"
#include "game/shell/game/timed_job_view.h"
#include "game/shell/production/deposits.h"
#include "game/ui/game/on_screen_sign.h"
#include "game/ui/game/world_widgets.h"
#include "platform/canvas/rect_transform.h"

#include <functional>
#include "support/free_arrow.h"
#include "support/guided_city_test.h"
#include "support/rects.h"

namespace Norvane::Testing {
namespace {

/// The first object below `root`, or `root` itself, of that name.
const Transform* FindBelow(const Transform& root, std::string_view name) {
    if (root.GetObject().Name() == name) return &root;
    for (const Transform* child : root.Children()) {
        if (const Transform* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

/// The object of the alert that carries its mark, over its view; null for none.
const Transform* MarkOf(Zandor::IAlertController* alert) {
    return alert ? alert->View().GetSceneObject().GetTransform().Parent() : nullptr;
}

/// What keeps the mark off the rest: on it, or on an object above it; null for none.
const Kestro::KeepsOffThePlayer* KeeperOf(const Transform& mark) {
    for (const Transform* at = &mark; at; at = at->Parent()) {
        if (const auto* keeper = at->GetObject().GetComponent<Kestro::KeepsOffThePlayer>()) return keeper;
    }
    return nullptr;
}

/// Does nothing as its job runs.
class QuietListener : public Zandor::ITimedJobEventsListener {
public:
    void OnJobStarted(Zandor::TimedJobController&) override {}
    void OnJobProgress(Zandor::TimedJobController&) override {}
    void OnJobFinished(Zandor::TimedJobController&) override {}
};

/// A mark, and where the player walks about it.
struct Case {
    std::string what;
    /// Makes it show, and gives where it stands on the ground and the object that carries its `WorldMark`.
    std::function<std::pair<Vec3, const Transform*>()> show;
};

class MarksKeepClearTest : public GuidedCityTest, public testing::WithParamInterface<Vec2> {
protected:
    void SetUp() override {
        Restart([](RuntimeOptions& options) { options.screenSize = GetParam(); });
        Play();
    }

    /// The player's figure, head to shoes, without what it carries.
    static std::optional<Rect> Figure() {
        const Transform& at = Player().GetTransform(Zandor::ICharacterPositions::CENTER);
        const Transform* look = at.Find("Look");
        if (!look && at.Parent()) look = at.Parent()->Find("Look");
        if (!look) return std::nullopt;
        return Kestro::DrawnModels(*look, Require(Camera::Main()), look->Find("Figure/Back/Stack"));
    }

    /// Walks the player over the ground behind and around `place`, where the mark over it would be drawn on the
    /// figure; at each stop, the mark, while it shows, covers neither the figure nor any part of the HUD, and stands
    /// no farther from where it would unmoved than a short move. Gives how often it showed.
    int WalkAbout(Vec3 place, const Transform& mark, std::vector<std::string>& wrong) {
        // Pixels at 960 high, and one for rounding.
        const float reach = 41 * Runtime::Current().ScreenSize().y / 960;
        const Kestro::KeepsOffThePlayer* keeper = KeeperOf(mark);
        const auto* bubble = mark.GetObject().GetComponent<Kestro::OnScreenBubble>();
        int shown = 0;
        for (float x = -1.5f; x <= 1.5f; x += 0.5f) {
            for (float z = 0.5f; z <= 3.5f; z += 0.5f) {
                StandAt(place + Vec3(x, 0, z));
                Frames(20);
                auto drawn = Kestro::DrawnMark(mark);
                if (!drawn) continue;
                // A bubble with the tail that hangs below its paper.
                if (const auto* tail = bubble ? AsRect(mark.Find("Paper/Tail")) : nullptr) {
                    if (const auto hangs = Kestro::DrawnArea(*tail, Require(Camera::Main())))
                        drawn = Rect{glm::min(drawn->min, hangs->min), glm::max(drawn->max, hangs->max)};
                }
                ++shown;
                const std::string where = fmt::format("with the player at {:.1f},{:.1f} of it", x, z);
                const float moved = keeper ? glm::length(keeper->Moved()) : bubble ? bubble->KeptOff() : 0;
                if (moved > reach)
                    wrong.push_back(fmt::format("{} stands {:.0f} px from its place {}", Describe(*drawn),
                                                moved * 960 / Runtime::Current().ScreenSize().y, where));
                if (const auto figure = Figure(); figure && Kestro::Overlap(*drawn, *figure))
                    wrong.push_back(
                        fmt::format("{} covers the player {} {}", Describe(*drawn), Describe(*figure), where));
                for (const Rect& cover : Resolve<Kestro::IScreenLayout>().Covered()) {
                    if (Kestro::Overlap(*drawn, cover))
                        wrong.push_back(
                            fmt::format("{} is under the HUD {} {}", Describe(*drawn), Describe(cover), where));
                }
            }
        }
        return shown;
    }
};

/// The player walks behind each mark, where it would be drawn on the figure: it moves off it, over the head or aside,
/// or hides for the moment, and never shows under the HUD.
TEST_P(MarksKeepClearTest, TheMarksOverThingsKeepOffThePlayer) {
    QuietListener listener;
    const std::vector<Case> cases{
        {"the stand's coin",
         [] {
             const Transform& stand = Object("Stand").GetTransform();
             return std::pair{stand.Position() + Vec3(0, 0, 0.8f), FindBelow(stand, "Coin")};
         }},
        {"the dial of a tree that grows back",
         [&] {
             const Vec3 tree = PositionOf("NearTree");
             Kestro::StartVisibleJob(Resolve<Zandor::ITimedJobsSystem>(), 600, listener, tree + Vec3(0, 1.1f, 0),
                                     Kestro::KestroFarmingSpotBehaviourEventsProcessor::kCooldownTimeJobVisual);
             Frames(2);
             const Transform* face = nullptr;
             for (const auto* view : GetScenes().FindComponents<Kestro::KestroTimedJobView>()) {
                 if (view->GetObject().IsActiveInHierarchy()) face = view->GetTransform().Find("Face");
             }
             return std::pair{tree, face};
         }},
        {"the customer's \"!\"",
         [this] {
             Transform& overhead = Require(Object("MainCustomer").GetTransform().Find("Overhead"));
             const Transform* mark =
                 MarkOf(Resolve<Kestro::AlertsUseCases>().ShowAlert(overhead, "EXCLAMATION", "EXCLAMATION", "TEST"));
             Frames(2);
             return std::pair{Object("MainCustomer").GetTransform().Position(), mark};
         }},
        {"a machine's upgrade button",
         [] {
             const Transform& alert = Object("MillUpgrades").GetTransform();
             return std::pair{alert.Position(), FindBelow(alert, "Sign")};
         }},
        {"the visitor's offer of a video",
         [this] {
             auto& area = Require(GetScenes().FindComponent<Zandor::VipAreaBehaviour>());
             area.Enable();
             area.ShowInstantly();
             Frames(2);
             const Transform* tail = FindBelow(area.GetTransform(), "Tail");
             const Transform* paper = tail ? tail->Parent() : nullptr;
             return std::pair{area.GetTransform().Position(), paper ? paper->Parent() : nullptr};
         }},
        {"a machine's \"FULL\"",
         [this] {
             const Transform& alert = Require(Object("Sawmill").GetTransform().Find("Built/FullAlert"));
             alert.GetObject().RequireComponent<Kestro::DepositFullAlertView>().Show();
             Frames(20);
             return std::pair{alert.Position(), FindBelow(alert, "Sign")};
         }},
        {"the offer of a video",
         [] {
             const auto& ad = Require(GetScenes().FindComponent<Kestro::ProductAdWidget>());
             const Transform& offer = Require(ad.GetTransform().Parent());
             return std::pair{offer.Position(), &ad.GetTransform()};
         }},
    };
    for (const Case& made : cases) {
        SCOPED_TRACE(made.what);
        StandAt(PositionOf("PA_HOUSE_1_FLOOR_LVL1") + Vec3(-6, 0, -6));
        Run(1);
        const auto [place, mark] = made.show();
        ASSERT_NE(mark, nullptr) << made.what << " is not there";
        std::vector<std::string> wrong;
        EXPECT_GT(WalkAbout(place, *mark, wrong), 0) << made.what << " never showed";
        for (const std::string& fault : wrong) ADD_FAILURE() << made.what << " " << fault;
    }
}

/// The customer's "!" stands where it would be drawn under the shop's button: it moves off it or hides.
TEST_P(MarksKeepClearTest, TheCustomersExclamationKeepsOffTheHud) {
    StandAt(PositionOf("PA_HOUSE_1_FLOOR_LVL1") + Vec3(-6, 0, -6));
    Run(1);
    const Camera& camera = Require(Camera::Main());
    const Rect button =
        Kestro::DrawnCover(Require(AsRect(&Require(FindVisibleObject("TopButtons/ShopButton")).GetTransform())));
    const float depth =
        camera.WorldToScreenPoint(Player().GetTransform(Zandor::ICharacterPositions::CENTER).Position()).z;
    SceneObject& speaker = SceneObject::Create("Speaker");
    speaker.GetTransform().SetPosition(camera.ScreenToWorldPoint({button.Center() - Vec2(0, 30), depth}));
    const Transform* mark = MarkOf(
        Resolve<Kestro::AlertsUseCases>().ShowAlert(speaker.GetTransform(), "EXCLAMATION", "EXCLAMATION", "SPEAKER"));
    Run(1);
    ASSERT_NE(mark, nullptr);
    const auto drawn = Kestro::DrawnMark(*mark);
    if (!drawn) return;
    for (const Rect& cover : Resolve<Kestro::IScreenLayout>().Covered())
        EXPECT_FALSE(Kestro::Overlap(*drawn, cover))
            << "the \"!\" " << Describe(*drawn) << " under " << Describe(cover);
}

/// An arrow comes to stand just beside a machine's upgrade button, where it would read as pointing at it: the button
/// moves off, keeping a clear gap, or hides for the moment.
TEST_P(MarksKeepClearTest, AnUpgradeButtonKeepsClearOfAnArrowBesideIt) {
    const Transform& alert = Object("MillUpgrades").GetTransform();
    StandAt(alert.Position() + Vec3(0, 0, -1.5f));
    Run(2);
    const Transform* sign = FindBelow(alert, "Sign");
    ASSERT_NE(sign, nullptr);
    const auto home = Kestro::DrawnMark(*sign);
    ASSERT_TRUE(home) << "the upgrade button does not show";
    const Camera& camera = Require(Camera::Main());
    const float scale = Runtime::Current().ScreenSize().y / 960;
    const float depth = camera.WorldToScreenPoint(sign->Position()).z;
    // The arrow's tip a few pixels right of the button, at its height.
    const Transform& arrow =
        ArrowOver(camera.ScreenToWorldPoint({Vec2(home->max.x + 30 * scale, home->Center().y - 20 * scale), depth}));
    Run(1);
    const Rect drawn = Require(Kestro::DrawnModels(arrow, camera));
    ASSERT_LT(drawn.min.x - home->max.x, 20 * scale)
        << "the arrow " << Describe(drawn) << " is not beside the button " << Describe(*home);
    const auto button = Kestro::DrawnMark(*sign);
    if (!button) return;
    const Rect spaced = drawn.Grown(16 * scale);
    EXPECT_FALSE(Kestro::Overlap(*button, spaced))
        << "the button " << Describe(*button) << " stands beside the arrow " << Describe(drawn);
}

/// A bubble over the player's head says what to bring, as the way's hint does, wherever the player stands: neither its
/// paper nor the tail that hangs below it, pointing down at the player, covers the figure.
TEST_P(MarksKeepClearTest, ABubbleOverThePlayersHeadKeepsItsTailOffTheFigure) {
    Transform& body = Player().GetTransform(Zandor::ICharacterPositions::CENTER);
    const Camera& camera = Require(Camera::Main());
    std::vector<std::string> wrong;
    int shown = 0;
    for (const Vec3& at : {Vec3(-6, 0, -6), Vec3(0, 0, 4), Vec3(-9, 0, 4), Vec3(8, 0, 0)}) {
        StandAt(at);
        Run(1);
        Zandor::IAlertController* alert =
            Resolve<Kestro::AlertsUseCases>().ShowAlert(body, "BUBBLE", "Bring some planks here", "HINT");
        ASSERT_NE(alert, nullptr);
        Kestro::PlaceAlert(*alert, body, Vec3(0, 2.6f, 0));
        Frames(30);
        const auto* bubble = alert->View().GetSceneObject().GetComponentInChildren<Kestro::OnScreenBubble>();
        ASSERT_NE(bubble, nullptr);
        const Transform& root = bubble->GetTransform();
        const auto* tail = AsRect(root.Find("Paper/Tail"));
        ASSERT_NE(tail, nullptr);
        const auto paper = Kestro::DrawnMark(root);
        const auto hangs = Kestro::DrawnArea(*tail, camera);
        const auto figure = Figure();
        if (paper && hangs && figure && VisibleScreenPoint(root.GetObject())) {
            ++shown;
            const Rect whole{glm::min(paper->min, hangs->min), glm::max(paper->max, hangs->max)};
            if (Kestro::Overlap(whole, *figure))
                wrong.push_back(fmt::format("the bubble {} with its tail {} covers the player {} at {:.0f},{:.0f}",
                                            Describe(*paper), Describe(*hangs), Describe(*figure), at.x, at.z));
        }
        Resolve<Zandor::IAlertsSystem>().RemoveAllOwnerAlerts("HINT");
        Frames(2);
    }
    EXPECT_GT(shown, 0) << "the bubble never showed";
    for (const std::string& fault : wrong) ADD_FAILURE() << fault;
}

/// The object that an arrow of the tutorial's kind was raised over, from the arrow as it is drawn.
Transform& PlaceOf(const Transform& arrow) {
    for (const Transform* at = &arrow; at; at = at->Parent()) {
        if (at->GetObject().Name() == "Place") return const_cast<Transform&>(*at);
    }
    throw std::runtime_error("the arrow stands over no place of its own");
}

/// An arrow of the way comes to stand right where each mark that stands over something of its own is drawn, clear of
/// the player: the arrow stays where it is and shows, and the mark moves off it or hides for the moment.
TEST_P(MarksKeepClearTest, TheMarksGiveWayToAnArrowOverThem) {
    const std::vector<Case> cases{
        {"the stand's coin",
         [] {
             const Transform& stand = Object("Stand").GetTransform();
             return std::pair{stand.Position(), FindBelow(stand, "Coin")};
         }},
        {"a machine's upgrade button",
         [] {
             const Transform& alert = Object("MillUpgrades").GetTransform();
             return std::pair{alert.Position(), FindBelow(alert, "Sign")};
         }},
        {"a machine's \"FULL\"",
         [] {
             const Transform& alert = Require(Object("Sawmill").GetTransform().Find("Built/FullAlert"));
             alert.GetObject().RequireComponent<Kestro::DepositFullAlertView>().Show();
             return std::pair{alert.Position(), FindBelow(alert, "Sign")};
         }},
    };
    // The arrow raised here is the only way shown: the guidance would take it for the tutorial's and keep it waiting
    // while it points at what to fetch first.
    Require(GetScenes().FindComponent<Kestro::NextGoalPointer>()).SetEnabled(false);
    const Camera& camera = Require(Camera::Main());
    for (const Case& made : cases) {
        SCOPED_TRACE(made.what);
        const auto [place, mark] = made.show();
        ASSERT_NE(mark, nullptr) << made.what << " is not there";
        // Before it, toward the camera, near enough for an upgrade button to show, and off where it is drawn.
        StandAt(place + Vec3(2.5f, 0, -1.5f));
        Run(2);
        const auto home = Kestro::DrawnMark(*mark);
        ASSERT_TRUE(home) << made.what << " does not show";
        const float depth = camera.WorldToScreenPoint(mark->Position()).z;
        const Transform& arrow = ArrowOver(camera.ScreenToWorldPoint({home->Center(), depth}));
        Frames(2);
        // Its middle on the mark's, wherever its model stands over its place.
        Transform& over = PlaceOf(arrow);
        const Rect first = Require(Kestro::DrawnModels(arrow, camera));
        over.SetPosition(Kestro::MovedOnScreen(camera, over.Position(), home->Center() - first.Center()));
        Run(1);
        const auto drawn = Kestro::DrawnModels(arrow, camera);
        ASSERT_TRUE(Kestro::ShowsAModel(arrow) && drawn && drawn->Size().x >= 1)
            << "the arrow over " << made.what << " does not show";
        ASSERT_TRUE(Kestro::Overlap(*drawn, *home))
            << "the arrow " << Describe(*drawn) << " does not stand over " << made.what << " " << Describe(*home);
        if (const auto now = Kestro::DrawnMark(*mark))
            EXPECT_FALSE(Kestro::Overlap(*now, *drawn))
                << made.what << " " << Describe(*now) << " covers the arrow " << Describe(*drawn);
        GetScenes().Active().GetContainer().Resolve<Kestro::TutorialArrowAlertUseCases>().HideAndRemoveAlert(
            "TEST_ARROW");
        Run(1);
    }
}

/// The player carries a full stack, and a customer's "!" stands where it is drawn over the stack: the "!" keeps off
/// what the player carries as it keeps off the figure, and the layout counts the stack beside the figure.
TEST_P(MarksKeepClearTest, MarksKeepOffWhatThePlayerCarries) {
    StandAt(PositionOf("PA_HOUSE_1_FLOOR_LVL1") + Vec3(-6, 0, -6));
    Run(1);
    const Camera& camera = Require(Camera::Main());
    const Transform& center = Player().GetTransform(Zandor::ICharacterPositions::CENTER);
    const Transform* look = center.Find("Look");
    if (!look && center.Parent()) look = center.Parent()->Find("Look");
    ASSERT_NE(look, nullptr);
    const Transform& carried = Require(look->Find("Figure/Back/Stack"));
    Kestro::IKestroDepositController& stack =
        Require(Kestro::FindKestroDeposit(Resolve<Zandor::IDepositsSystem>(), "character_deposit_MAIN_CHARACTER"));
    // As tall as an upgraded backpack carries it, over the head.
    stack.SetMaxAmount(18);
    for (int left = 200; left > 0 && !stack.IsFull(); --left) stack.AddAmount("PLANK", 1);
    ASSERT_TRUE(stack.IsFull());
    Frames(20);
    const Rect load = Require(Kestro::DrawnModels(carried, camera));
    const Rect figure = Require(Figure());
    ASSERT_GT(load.max.y, figure.max.y + 10)
        << "the stack " << Describe(load) << " stands no higher than the head " << Describe(figure);
    const std::vector<Rect>& figures = Resolve<Kestro::IScreenLayout>().Figures();
    EXPECT_TRUE(std::ranges::any_of(figures, [&](const Rect& one) { return Kestro::Overlap(one, load); }))
        << "the layout does not count the stack " << Describe(load);
    // The "!" drawn over the top of the stack, above the head.
    const Vec2 top{load.Center().x, std::max(load.max.y - 20, figure.max.y + 10)};
    const float depth = camera.WorldToScreenPoint(carried.Position()).z;
    SceneObject& speaker = SceneObject::Create("Speaker");
    speaker.GetTransform().SetPosition(camera.ScreenToWorldPoint({top, depth}));
    const Transform* mark = MarkOf(
        Resolve<Kestro::AlertsUseCases>().ShowAlert(speaker.GetTransform(), "EXCLAMATION", "EXCLAMATION", "SPEAKER"));
    ASSERT_NE(mark, nullptr);
    Run(1);
    // Where it would stand: moved so that its middle is drawn on the stack.
    if (const auto drawn = Kestro::DrawnMark(*mark); drawn && Require(KeeperOf(*mark)).Moved() == Vec2(0)) {
        speaker.GetTransform().SetPosition(
            Kestro::MovedOnScreen(camera, speaker.GetTransform().Position(), top - drawn->Center()));
        Frames(10);
    }
    const auto drawn = Kestro::DrawnMark(*mark);
    if (!drawn) return;
    const Vec2 moved = Require(KeeperOf(*mark)).Moved();
    const Rect home = drawn->Moved(-moved);
    ASSERT_TRUE(Kestro::Overlap(home, load)) << "the \"!\" " << Describe(home) << " would not stand on the stack";
    EXPECT_FALSE(Kestro::Overlap(*drawn, load))
        << "the \"!\" " << Describe(*drawn) << " covers the stack " << Describe(load);
    EXPECT_FALSE(Kestro::Overlap(*drawn, figure))
        << "the \"!\" " << Describe(*drawn) << " covers the player " << Describe(figure);
}

INSTANTIATE_TEST_SUITE_P(Screens, MarksKeepClearTest, testing::Values(Vec2(540, 960), Vec2(1200, 1600)),
                         [](const testing::TestParamInfo<Vec2>& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

}  // namespace
}  // namespace Norvane::Testing
