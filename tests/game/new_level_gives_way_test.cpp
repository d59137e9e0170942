// The new level over the player's head gives way as the marks over things do: it keeps off the HUD, by a gap of a few
// pixels, and off a sign, moving a little or hiding for the moment.
#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "game/progression/alerts/alert_views.h"
#include "game/ui/game/on_screen_sign.h"
#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "support/guided_city_test.h"
#include "support/rects.h"

namespace Norvane::Testing {
namespace {

class NewLevelGivesWayTest : public GuidedCityTest {
protected:
    /// Where nothing of the city is drawn near the HUD's top right.
    static constexpr Vec3 kQuiet{-16, 0, -14};

    void SetUp() override {
        Play();
        _view = &Require(GetScenes().FindComponent<Kestro::PlayerLevelUpAlertView>(Inactive::Include));
        _sign = &Require(_view->GetObject().GetComponentInChildren<Kestro::KeepsOffThePlayer>(Inactive::Include))
                     .GetTransform();
        _over = _view->GetTransform().LocalPosition();
    }

    /// Shows the new level, its sign standing, unmoved, with the middle of its edge on that side (-1 left, 1 right)
    /// drawn at `at`; or, `byTop`, the top of that edge.
    void ShowWithItsEdgeAt(int side, Vec2 at, bool byTop = false) {
        Transform& root = _view->GetTransform();
        root.SetLocalPosition(_over);
        _view->Show(2);
        Run(0.5);
        const Camera& camera = Require(Camera::Main());
        EXPECT_TRUE(Kestro::DrawnMark(*_sign)) << "the new level hides over the player's head";
        // Measured with its keeping off let go for the moment, which puts it back unmoved and whole: over the head it
        // may have moved aside, or be hidden where nothing clears it.
        auto& keeps = Require(_sign->GetObject().GetComponent<Kestro::KeepsOffThePlayer>());
        keeps.SetEnabled(false);
        const Rect home = Require(Kestro::DrawnArea(Require(AsRect(_sign)), camera));
        keeps.SetEnabled(true);
        const Vec2 edge(side < 0 ? home.min.x : home.max.x, byTop ? home.max.y : home.Center().y);
        root.SetPosition(Kestro::MovedOnScreen(camera, root.Position(), at - edge));
        Frames(2);
    }

    /// Over the next second, frame by frame: where the sign shows, it stands clear of everything of the HUD by the gap
    /// at least, and of the rectangle `clearOf`. Gives how many frames it showed, and in `wrong` the first frame at
    /// which it did not stand clear, and how many did not.
    int CheckAwhile(const Rect& clearOf, std::vector<std::string>& wrong) {
        const float gap = 4 * Runtime::Current().ScreenSize().y / 960 - 0.5f;
        int shown = 0, faults = 0;
        for (int frame = 0; frame < 60; ++frame) {
            Frames(1);
            const auto drawn = Kestro::DrawnMark(*_sign);
            if (!drawn) continue;
            ++shown;
            std::string fault;
            for (const Rect& cover : Resolve<Kestro::IScreenLayout>().Covered()) {
                if (Kestro::Overlap(*drawn, cover.Grown(gap)))
                    fault = fmt::format("it stands at {}, within the gap of the HUD's {}", Describe(*drawn),
                                        Describe(cover));
            }
            if (Kestro::Overlap(*drawn, clearOf))
                fault = fmt::format("it stands at {}, over {}", Describe(*drawn), Describe(clearOf));
            if (!fault.empty() && faults++ == 0) wrong.push_back(fmt::format("at frame {} {}", frame, fault));
        }
        if (faults > 1) wrong.push_back(fmt::format("and so at {} frames in all of 60", faults));
        return shown;
    }

    Kestro::PlayerLevelUpAlertView* _view = nullptr;
    const Transform* _sign = nullptr;
    /// Where it stands over the player's head.
    Vec3 _over{0};
};

/// Drawn a little into the shop's button, beside it, or just clear of it: it moves off, keeping a gap, as a short move
/// aside clears it. The player stands where nothing else is drawn near the button.
TEST_F(NewLevelGivesWayTest, TheNewLevelKeepsAGapFromTheHud) {
    StandAt(kQuiet);
    Run(1);
    const Rect button =
        Kestro::DrawnCover(Require(AsRect(&Require(FindVisibleObject("TopButtons/ShopButton")).GetTransform())));
    const float scale = Runtime::Current().ScreenSize().y / 960;
    for (const float into : {12.0f, 4.0f, -1.0f, -3.0f}) {
        SCOPED_TRACE(fmt::format("its right edge {} px into the shop's button {}", into, Describe(button)));
        ShowWithItsEdgeAt(1, {button.min.x + into * scale, button.Center().y});
        std::vector<std::string> wrong;
        EXPECT_GT(CheckAwhile({}, wrong), 0) << "it never showed";
        for (const std::string& fault : wrong) ADD_FAILURE() << fault;
    }
}

/// Drawn a little into the side of the goal's sign: it moves off the sign, and the sign stays where it stands.
TEST_F(NewLevelGivesWayTest, TheNewLevelKeepsOffASign) {
    StandAt(PositionOf("PA_HOUSE_1_FLOOR_LVL1") + Vec3(3, 0, -7));
    Run(1);
    const Kestro::IPadSign* goal = nullptr;
    for (const Kestro::IPadSign* sign : Resolve<Kestro::IScreenLayout>().Signs()) {
        if (sign->SignObject().IsActiveInHierarchy() && sign->IsOnScreen()) goal = sign;
    }
    ASSERT_NE(goal, nullptr) << "no sign shows";
    const Rect sign = goal->Area(true);
    const Vec2 home = goal->Tip();
    const float scale = Runtime::Current().ScreenSize().y / 960;
    // On the side of it with more room on the screen, hanging below it, clear of the HUD over it.
    const bool roomOnTheLeft = sign.min.x > Runtime::Current().ScreenSize().x - sign.max.x;
    ShowWithItsEdgeAt(roomOnTheLeft ? 1 : -1,
                      {roomOnTheLeft ? sign.min.x + 10 * scale : sign.max.x - 10 * scale, sign.min.y + 20 * scale},
                      true);
    std::vector<std::string> wrong;
    EXPECT_GT(CheckAwhile(goal->Area(true), wrong), 0) << "it never showed";
    for (const std::string& fault : wrong) ADD_FAILURE() << fault;
    EXPECT_LT(glm::distance(goal->Tip(), home), 2.0f) << "the sign moved off the new level";
}

}  // namespace
}  // namespace Norvane::Testing
