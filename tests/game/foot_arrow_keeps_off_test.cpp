// The arrow at the player's feet keeps off what the player reads or looks at beside them, a ring on the ground, a
// customer or a pallet: it stands elsewhere along or beside its way, or fades where nothing near clears it, and points
// the way all the while.
#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "game/progression/guidance/foot_arrow.h"
#include "game/progression/guidance/next_goal_pointer.h"
#include "game/ui/game/screen_parts.h"
#include "platform/camera/camera.h"
#include "platform/render/model_renderer.h"
#include "support/guided_city_test.h"
#include "support/rects.h"

namespace Norvane::Testing {
namespace {

/// The way it is led, across the screen to the right, where the arrow lies beside the figure on the open ground.
constexpr Vec3 kWay{1, 0, 0};

class FootArrowKeepsOffTest : public GuidedCityTest {
protected:
    void SetUp() override {
        // Led here by the test alone, on the open ground before the house.
        PlayUnguided();
        StandAt(PositionOf("PA_HOUSE_1_FLOOR_LVL1") + Vec3(-6, 0, -6));
        Run(1);
        _foot = &Require(GetScenes().FindComponent<Kestro::FootArrow>(Inactive::Include));
        _arrow = &Require(_foot->GetTransform().Find("Turn"));
    }

    static const Camera& View() { return Require(Camera::Main()); }

    void Lead(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            const Vec3 feet = Player().GetPosition(Zandor::ICharacterPositions::CENTER);
            _foot->Lead(feet, feet + 8.0f * kWay, true, nullptr);
            Frames(1);
        }
    }
    std::optional<Rect> Drawn() const { return Kestro::DrawnModels(*_arrow, View()); }
    /// How much of the arrow is drawn, as its models are coloured.
    float DrawnAlpha() const {
        float least = 1;
        for (const auto* model : _arrow->GetObject().GetComponentsInChildren<ModelRenderer>())
            least = std::min(least, model->GetColor().a);
        return least;
    }
    /// The point on the ground drawn at that pixel.
    static Vec3 Ground(Vec2 pixel) {
        const Ray ray = View().ScreenPointToRay(pixel);
        return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
    }
    /// Stands `what` on the ground where it is drawn with its middle on `pixel`: twice, for the camera's perspective
    /// moves where it is drawn a little.
    void BringTo(Transform& what, Vec2 pixel) {
        for (int again = 0; again < 2; ++again) {
            const Vec2 place(View().WorldToScreenPoint(what.Position()));
            const Vec2 drawnAt = Require(Kestro::DrawnModels(what, View())).Center();
            what.SetPosition(Ground(pixel - (drawnAt - place)));
            Lead(10);
        }
    }

    Kestro::FootArrow* _foot = nullptr;
    Transform* _arrow = nullptr;
};

struct KeptOffCase {
    std::string name;
    /// The thing brought under the arrow.
    std::function<Transform*()> find;
    /// What of it is drawn that the arrow keeps off: of a ring, what lies inside its ellipse.
    bool isRing = false;
};

Transform* FirstPallet() {
    for (auto* sight : GetScenes().FindComponents<Kestro::InSight>()) {
        if (sight->GetObject().Name() == "Boards" && sight->GetObject().IsActiveInHierarchy() &&
            sight->GetTransform().Parent())
            return sight->GetTransform().Parent();
    }
    return nullptr;
}

TEST_F(FootArrowKeepsOffTest, OffARingACustomerOrAPalletItStandsAsideOrFadesAndStillPointsTheWay) {
    Lead(30);
    ASSERT_TRUE(_foot->IsShown());
    const std::optional<Rect> home = Drawn();
    ASSERT_TRUE(home);
    ASSERT_GE(DrawnAlpha(), 0.99f) << "on the open ground it is drawn whole";
    const std::vector<KeptOffCase> cases = {
        {"the stand's sell ring", [] { return Object("SellingRing").GetTransform().Find("Ring"); }, true},
        {"the grandma", [] { return Object("MainCustomer").GetTransform().Find("Model"); }},
        {"a pallet", FirstPallet},
    };
    int tried = 0;
    for (const KeptOffCase& test : cases) {
        SCOPED_TRACE(test.name);
        Transform* what = test.find();
        if (!what) continue;
        ++tried;
        const Vec3 was = what->Position();
        BringTo(*what, home->Center());
        Lead(30);
        Rect area = Require(Kestro::DrawnModels(*what, View()));
        if (test.isRing) {
            const Vec2 half = area.Size() * (Kestro::IScreenLayout::kRingInside / 2);
            area = {area.Center() - half, area.Center() + half};
        }
        ASSERT_TRUE(Kestro::Overlap(area, *home)) << "it was not brought under the arrow " << Describe(*home);
        EXPECT_TRUE(_foot->IsShown()) << "it no longer shows the way";
        EXPECT_NEAR(std::remainder(_foot->Angle() - Kestro::FootArrow::Bearing(Vec3(0), kWay), 360.0f), 0, 1)
            << "it turned off its way";
        const std::optional<Rect> drawn = Drawn();
        ASSERT_TRUE(drawn);
        if (Kestro::Overlap(*drawn, area))
            EXPECT_LT(DrawnAlpha(), 0.5f) << "the arrow " << Describe(*drawn) << " lies whole on " << Describe(area);
        what->SetPosition(was);
        Lead(30);
        EXPECT_GE(DrawnAlpha(), 0.99f) << "it is not drawn whole again once clear";
        const std::optional<Rect> back = Drawn();
        EXPECT_TRUE(back && glm::distance(back->Center(), home->Center()) < 2) << "it does not come back to its place";
    }
    EXPECT_EQ(tried, std::ssize(cases)) << "not all were found";
}

}  // namespace
}  // namespace Norvane::Testing
