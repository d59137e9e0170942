// Covered is covered: a goal whose pad or sign lies even in part under the HUD is led to by the arrow at the player's
// feet, and every part of the HUD tells the guidance what it covers as drawn.
#include "framework/world/deposits/deposits.h"
#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "game/progression/guidance/foot_arrow.h"
#include "game/progression/guidance/next_goal_pointer.h"
#include "game/ui/game/on_screen_sign.h"
#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/render/model.h"
#include "platform/render/model_renderer.h"
#include "support/guided_city_test.h"
#include "support/rects.h"
#include "support/touch.h"

namespace Norvane::Testing {
namespace {

constexpr std::string_view kGoal = "PA_HOUSE_1_FLOOR_LVL1";

/// Where the graphic is drawn on a screen canvas, in pixels from the bottom left.
Rect DrawnOnScreen(const Graphic& graphic) {
    const Rect local = graphic.Area();
    const auto& rect = RectOf(graphic);
    Rect area{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vec2& corner : {local.min, local.max, Vec2(local.min.x, local.max.y), Vec2(local.max.x, local.min.y)}) {
        const Vec2 point(rect.TransformPoint(Vec3(corner, 0)));
        area = {glm::min(area.min, point), glm::max(area.max, point)};
    }
    return area;
}

class CoveredGoalTest : public GuidedCityTest {
protected:
    void SetUp() override {
        Play();
        // A player who has walked, so that the hint over the stick has gone.
        const Vec2 screen = Runtime::Current().ScreenSize();
        TouchDown(screen * Vec2(0.5f, 0.3f));
        TouchMove(screen * Vec2(0.5f, 0.2f));
        Run(0.8);
        TouchUp(screen * Vec2(0.5f, 0.2f));
        Run(1);
        Give("money", 100);
        Resolve<Zandor::IDepositsSystem>().Find("character_deposit_MAIN_CHARACTER")->AddAmount("LOG", 5);
        GoTo(PositionOf(kGoal) + Vec3(0, 0, -2.5f));
    }

    static const Kestro::NextGoalPointer& Pointer() {
        return Require(GetScenes().FindComponent<Kestro::NextGoalPointer>());
    }
    static const Kestro::IScreenLayout& Layout() { return Resolve<Kestro::IScreenLayout>(); }
    static const Camera& View() { return Require(Camera::Main()); }
    static Rect Pad() {
        const Transform& mark = Require(Object(kGoal).GetTransform().Find("Pad/Content/Mark"));
        return Require(Kestro::DrawnModels(mark, View()));
    }
    static Vec3 PadCentre() { return Require(Object(kGoal).GetTransform().Find("Pad")).Position(); }
    static const Kestro::IPadSign& Sign() { return Require(Pointer().PadSign()); }
    /// The point on the ground drawn at that pixel.
    static Vec3 Ground(Vec2 pixel) {
        const Ray ray = View().ScreenPointToRay(pixel);
        return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
    }
    void GoTo(Vec3 feet) {
        _feet = feet;
        StandAt(feet);
        Run(2.5);
    }
    /// Walks the player so that the goal's pad is drawn `by` pixels from where it is drawn now, once the camera has
    /// caught up.
    void ShiftPad(Vec2 by) {
        const Vec2 now(View().WorldToScreenPoint(PadCentre()));
        GoTo(_feet + Ground(now) - Ground(now + by));
    }
    static Rect CoverOf(std::string_view path) {
        return Kestro::DrawnCover(Require(AsRect(&Require(FindVisibleObject(path)).GetTransform())));
    }

    Vec3 _feet{0};
};

/// The pad is drawn overlapping a part of the HUD by a few pixels, from each side and corner in turn; wherever its sign
/// still shows whole and clear, and the pad's middle too, the goal counts as hidden all the same, and the arrow at the
/// player's feet shows, turned toward the pad.
class PartlyCoveredGoalTest : public CoveredGoalTest, public testing::WithParamInterface<std::string> {};

TEST_P(PartlyCoveredGoalTest, IsLedToFromThePlayersFeet) {
    ASSERT_NE(Pointer().PadSign(), nullptr) << "the pointer leads elsewhere: " << Pointer().GoalId();
    ASSERT_FALSE(Pointer().IsOutOfView()) << "the pad is not in view to begin with";
    ASSERT_NE(Pointer().Foot(), nullptr);
    // Recipes, which shows once the city has a machine.
    Object("FormulaButton").SetActive(true);
    Run(0.5);
    const Rect cover = CoverOf(GetParam());
    int tried = 0;
    for (const Vec2& side :
         {Vec2(0, 1), Vec2(-1, 0), Vec2(1, 0), Vec2(0, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(-1, -1), Vec2(1, -1)}) {
        const Rect pad = Pad();
        // The pad's edge this many pixels inside the cover, on that side of it.
        constexpr float kInside = 14;
        const Vec2 wanted = cover.Center() + side * (0.5f * (cover.Size() + pad.Size()) - kInside);
        // Twice, for the camera's perspective moves the pad's size and place a little.
        ShiftPad(wanted - pad.Center());
        ShiftPad(wanted - Pad().Center());
        const Rect now = Pad();
        const Vec2 middle(View().WorldToScreenPoint(PadCentre()));
        if (!Kestro::Overlap(now, cover) || !Layout().IsClear({middle, middle + Vec2(1)}) || !Sign().IsOnScreen() ||
            !Layout().IsClear(Sign().Area(false)))
            continue;
        ++tried;
        SCOPED_TRACE(fmt::format("the pad {} beside {} {}", Describe(now), GetParam(), Describe(cover)));
        EXPECT_TRUE(Pointer().IsOutOfView());
        Run(0.3);
        const Kestro::FootArrow& foot = *Pointer().Foot();
        EXPECT_TRUE(foot.IsShown());
        const Vec3 feet = Require(Resolve<Zandor::ICharactersSystem>().Find("MAIN_CHARACTER"))
                              .GetPosition(Zandor::ICharacterPositions::CENTER);
        ASSERT_NE(Pointer().Target(), nullptr);
        const float bearing = Kestro::FootArrow::Bearing(feet, Pointer().Target()->Position());
        EXPECT_LT(std::abs(std::remainder(foot.Angle() - bearing, 360.0f)), 10)
            << "the foot arrow points at " << foot.Angle() << "°, the pad lies at " << bearing << "°";
        GoTo(PositionOf(kGoal) + Vec3(0, 0, -2.5f));
    }
    EXPECT_GT(tried, 0) << "nowhere did the pad lie in part under " << GetParam() << " with its sign clear";
}

INSTANTIATE_TEST_SUITE_P(Hud, PartlyCoveredGoalTest, testing::Values("Joystick/Ring", "BottomButtons/FormulaButton"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param.substr(info.param.find('/') + 1);
                         });

/// Empty-handed and penniless, the way leads to a tree, with the pointer's arrow free over it. A part of the HUD
/// brought beside the tree, to either side, touching it without covering it or the arrow: the arrow then reads as
/// pointing at the button, and the tree counts as covered, led to from the feet.
TEST_F(CoveredGoalTest, APlaceThatTouchesAPartOfTheHudCountsAsCovered) {
    Player().Deposit()->SubstractProduct("LOG", Player().Deposit()->GetProductAmount("LOG"));
    Give("money", -Amount("money"));
    GoTo(PositionOf("FARMING_SPOT_TREE_5") + Vec3(3, 0, -1));
    ASSERT_TRUE(RunUntil([] { return Pointer().FetchingFrom() == "FARMING_SPOT_TREE_5"; }, 2))
        << Pointer().FetchingFrom();
    Run(1);
    const Transform& tree = Object("FARMING_SPOT_TREE_5").GetTransform();
    const Transform* carrier = Pointer().PadArrow();
    while (carrier && carrier->Parent() != &tree) carrier = carrier->Parent();
    ASSERT_NE(carrier, nullptr) << "the arrow does not stand over the tree";
    ASSERT_FALSE(Pointer().IsOutOfView())
        << "the tree " << Describe(Require(Kestro::DrawnModels(tree, View(), carrier)))
        << " is not in view to begin with, under its arrow "
        << Describe(Require(Kestro::DrawnModels(*Pointer().PadArrow(), View())));
    auto& shop = Require(AsRect(&Require(FindVisibleObject("TopButtons/ShopButton")).GetTransform()));
    const Vec2 home = shop.AnchoredPosition();
    // How far the button is drawn for a move of its anchored position.
    shop.SetAnchoredPosition(home + Vec2(10));
    Frames(1);
    const Rect moved = CoverOf("TopButtons/ShopButton");
    shop.SetAnchoredPosition(home);
    Frames(1);
    const Vec2 perUnit = (moved.min - CoverOf("TopButtons/ShopButton").min) / 10.0f;
    ASSERT_GT(perUnit.x, 0);
    int tried = 0;
    for (const float side : {-1.0f, 1.0f}) {
        const Rect place = Require(Kestro::DrawnModels(tree, View(), carrier));
        const Rect cover = CoverOf("TopButtons/ShopButton");
        // Its edge a pixel off the tree's, on that side, and its middle level with the tree's.
        const Vec2 wanted = place.Center() + Vec2(side * (0.5f * (place.Size().x + cover.Size().x) + 1.0f), 0);
        shop.SetAnchoredPosition(shop.AnchoredPosition() + (wanted - cover.Center()) / perUnit);
        Frames(3);
        const Rect now = CoverOf("TopButtons/ShopButton");
        const Rect placeNow = Require(Kestro::DrawnModels(tree, View(), carrier));
        const auto arrow = Kestro::DrawnModels(*Pointer().PadArrow(), View());
        const float gap = std::max(now.min.x - placeNow.max.x, placeNow.min.x - now.max.x);
        const bool isOutOfView = Pointer().IsOutOfView();
        shop.SetAnchoredPosition(home);
        Frames(3);
        if (gap < 0 || gap > 1.5f || !arrow || Kestro::Overlap(arrow->Grown(8.0f), now)) continue;
        ++tried;
        EXPECT_TRUE(isOutOfView) << "the tree " << Describe(placeNow) << " touches the button " << Describe(now) << ", "
                                 << gap << " px off";
    }
    EXPECT_GT(tried, 0) << "the button never stood touching the tree";
}

/// Whatever of the HUD is drawn over the world, the stick at rest and the words under the buttons among it, lies
/// inside what the guidance counts as covered.
TEST_F(CoveredGoalTest, EveryPartOfTheHudCountsAsDrawn) {
    Object("FormulaButton").SetActive(true);
    Run(1);
    const std::vector<Rect> covered = Layout().Covered();
    int seen = 0;
    for (const std::string_view root : {"Menus/MainMenu", "Header", "Joystick"}) {
        const Transform& part = Require(Object("GameUI").GetTransform().Find(fmt::format("Container/{}", root)));
        for (const Graphic* graphic : part.GetObject().GetComponentsInChildren<Graphic>()) {
            const SceneObject& object = graphic->GetObject();
            if (dynamic_cast<const TouchArea*>(graphic) || object.Name() == "Shade" || !VisibleScreenPoint(object))
                continue;
            ++seen;
            const Rect drawn = DrawnOnScreen(*graphic);
            EXPECT_TRUE(std::ranges::any_of(covered, [&](const Rect& cover) { return Inside(drawn, cover); }))
                << object.Path() << " " << Describe(drawn) << " lies outside what the HUD counts as covered";
        }
    }
    EXPECT_GT(seen, 20);
}

/// Where a model is drawn is the box round its renderers' corners as the camera draws them, at any field of view: the
/// player, who has many pieces, and the goal's pad.
TEST_F(CoveredGoalTest, AModelIsDrawnWhereTheCameraDrawsItsCorners) {
    Camera& camera = Require(Camera::Main());
    const float fieldOfView = camera.FieldOfView();
    const Transform& player = Player().GetTransform(Zandor::ICharacterPositions::CENTER);
    const Transform& pad = Require(Object(kGoal).GetTransform().Find("Pad/Content/Mark"));
    for (const float degrees : {fieldOfView, 20.0f, 75.0f}) {
        camera.SetFieldOfView(degrees);
        for (const Transform* model : {&player, &pad}) {
            std::optional<Rect> expected;
            int renderers = 0;
            for (const ModelRenderer* renderer : model->GetObject().GetComponentsInChildren<ModelRenderer>()) {
                const Bounds box = renderer->GetModel() ? renderer->GetModel()->GetBounds() : Bounds{};
                if (box.IsEmpty()) continue;
                ++renderers;
                for (int corner = 0; corner < 8; ++corner) {
                    const Vec3 local =
                        glm::mix(box.min, box.max, Vec3(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1));
                    const Vec2 point(camera.WorldToScreenPoint(renderer->GetTransform().TransformPoint(local)));
                    expected = expected ? Rect{glm::min(expected->min, point), glm::max(expected->max, point)}
                                        : Rect{point, point};
                }
            }
            ASSERT_GT(renderers, 0) << model->GetObject().Path();
            const auto drawn = Kestro::DrawnModels(*model, camera);
            ASSERT_TRUE(drawn) << model->GetObject().Path();
            constexpr float kRounding = 0.01f;
            EXPECT_TRUE(Inside(*drawn, expected->Grown(-kRounding)) && Inside(*expected, drawn->Grown(-kRounding)))
                << model->GetObject().Path() << " at " << degrees << " degrees: " << Describe(*drawn) << " for "
                << Describe(*expected);
        }
    }
    camera.SetFieldOfView(fieldOfView);
}

/// What the HUD covers, measured afresh from every part that shows, in one order.
std::vector<Rect> CoveredAfresh() {
    std::vector<Rect> covered;
    for (const Kestro::ScreenCover* cover : GetScenes().FindComponents<Kestro::ScreenCover>()) {
        const auto* rect = AsRect(&cover->GetTransform());
        if (rect && cover->IsActiveAndEnabled() && VisibleScreenPoint(cover->GetObject()))
            covered.push_back(Kestro::DrawnCover(*rect));
    }
    return covered;
}

std::vector<Rect> Sorted(std::vector<Rect> rects) {
    std::ranges::sort(rects, [](const Rect& a, const Rect& b) {
        return std::tie(a.min.x, a.min.y, a.max.x, a.max.y) < std::tie(b.min.x, b.min.y, b.max.x, b.max.y);
    });
    return rects;
}

bool Holds(const std::vector<Rect>& rects, const Rect& wanted) {
    return std::ranges::any_of(rects, [&](const Rect& rect) {
        return glm::all(glm::lessThan(glm::abs(rect.min - wanted.min), Vec2(0.5f))) &&
               glm::all(glm::lessThan(glm::abs(rect.max - wanted.max), Vec2(0.5f)));
    });
}

/// Once measured, what the HUD covers follows it in the next frame: a part that moves, hides and shows again, a word
/// under it that fades, and the whole HUD laid out again for another screen.
TEST_F(CoveredGoalTest, WhatTheHudCoversFollowsItOnceMeasured) {
    const auto same = [&](std::string_view when) {
        EXPECT_EQ(Sorted(Layout().Covered()), Sorted(CoveredAfresh())) << when;
    };
    same("at first");
    auto& shop = Require(AsRect(&Require(FindVisibleObject("TopButtons/ShopButton")).GetTransform()));
    const Rect before = CoverOf("TopButtons/ShopButton");
    ASSERT_TRUE(Holds(Layout().Covered(), before));

    shop.SetAnchoredPosition(shop.AnchoredPosition() + Vec2(-30, -50));
    Frames(1);
    const Rect moved = Kestro::DrawnCover(shop);
    EXPECT_TRUE(Holds(Layout().Covered(), moved)) << "the moved button " << Describe(moved);
    EXPECT_FALSE(Holds(Layout().Covered(), before)) << "where it stood " << Describe(before);
    same("moved");

    shop.GetObject().SetActive(false);
    Frames(1);
    EXPECT_FALSE(Holds(Layout().Covered(), moved)) << "the hidden button";
    same("hidden");
    shop.GetObject().SetActive(true);
    Frames(1);
    // Where its row lays it out again.
    const Rect shown = Kestro::DrawnCover(shop);
    EXPECT_TRUE(Holds(Layout().Covered(), shown)) << "the button shown again " << Describe(shown);
    same("shown again");

    // The button's name under it, faded out, no longer counts.
    Graphic* name = nullptr;
    for (Graphic* graphic : shop.GetObject().GetComponentsInChildren<Graphic>()) {
        if (&graphic->GetObject() != &shop.GetObject() && !dynamic_cast<TouchArea*>(graphic) && graphic->Alpha() > 0 &&
            !Inside(DrawnOnScreen(*graphic), {shop.WorldCorners()[0], shop.WorldCorners()[2]}))
            name = graphic;
    }
    ASSERT_NE(name, nullptr) << "nothing of the button is drawn beyond its rectangle";
    const float alpha = name->Alpha();
    name->SetAlpha(0);
    Frames(1);
    EXPECT_FALSE(Holds(Layout().Covered(), shown)) << "with its name faded, the button covers less";
    same("its name faded");
    name->SetAlpha(alpha);

    const Vec2 screen = Runtime::Current().ScreenSize();
    const std::vector<Rect> narrow = Sorted(Layout().Covered());
    runtime->SetScreenSize({screen.y * 1.25f, screen.y});
    Run(0.5);
    EXPECT_NE(Sorted(Layout().Covered()), narrow) << "the HUD stands elsewhere on a wider screen";
    same("on a wider screen");
    runtime->SetScreenSize(screen);
    Run(0.5);
    same("on the first screen again");
}

/// What the HUD covers follows what comes and goes below a part of it, as well as it follows the part: a badge shown,
/// a piece added beyond the button, then a picture on it, a piece under a plain transform, and each switched off,
/// taken away, moved elsewhere and destroyed.
TEST_F(CoveredGoalTest, WhatTheHudCoversFollowsWhatComesAndGoesBelowAPart) {
    auto& shop = Require(AsRect(&Require(FindVisibleObject("TopButtons/ShopButton")).GetTransform()));
    Rect last = Kestro::DrawnCover(shop);
    // Each step changes what the button draws, and what the HUD counts follows it in the next frame; or, for what is
    // destroyed, which goes at the end of a frame, in the one after.
    const auto step = [&](std::string_view when, bool grows, int frames = 1) {
        Frames(frames);
        const Rect now = Kestro::DrawnCover(shop);
        EXPECT_EQ(grows, now.max.x > last.max.x + 1 || now.min.y < last.min.y - 1)
            << when << ": " << Describe(last) << " to " << Describe(now);
        EXPECT_TRUE(Holds(Layout().Covered(), now)) << when << " " << Describe(now);
        EXPECT_EQ(Sorted(Layout().Covered()), Sorted(CoveredAfresh())) << when;
        last = now;
    };
    Frames(1);
    ASSERT_TRUE(Holds(Layout().Covered(), last));

    const Rect own = shop.LocalRect();
    const auto beyond = [&](SceneObject& object, Vec2 at) {
        auto& rect = RectOf(object);
        rect.SetSizeDelta(Vec2(20));
        rect.SetAnchoredPosition(at);
    };
    SceneObject& piece = SceneObject::Create<RectTransform>("Piece", &shop);
    beyond(piece, {own.max.x + 60, 0});
    step("a piece that draws nothing", false);
    Image& picture = piece.AddComponent<Image>();
    step("a picture on it", true);
    piece.SetActive(false);
    step("the piece switched off", false);
    piece.SetActive(true);
    step("the piece switched on again", true);
    DestroyComponent(&picture);
    step("its picture taken away", false, 2);

    SceneObject& plain = SceneObject::Create("Plain", &shop);
    SceneObject& under = SceneObject::Create<RectTransform>("UnderPlain", &plain.GetTransform());
    beyond(under, {0, own.min.y - 80});
    step("a piece under a plain transform, drawing nothing", false);
    under.AddComponent<Image>();
    step("a picture on the piece under a plain transform", true);
    Destroy(&plain);
    step("the plain transform destroyed", false, 2);

    SceneObject& badge = SceneObject::Create<RectTransform>("Badge", &piece.GetTransform());
    beyond(badge, {0, -60});
    badge.AddComponent<Image>();
    step("a picture below the piece", true);
    badge.GetTransform().SetParent(shop.Parent(), false);
    step("that picture moved out from under the button", false);
    Destroy(&badge);
    Destroy(&piece);
    step("the pieces destroyed", false, 2);
}

}  // namespace
}  // namespace Norvane::Testing
