// The disc of the foot arrow, with the icon of what to fetch, and a pad's sign that comes into sight where the disc
// lies: the sign shows, and the disc moves off it.
#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "game/progression/guidance/foot_arrow.h"
#include "game/ui/game/on_screen_sign.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "support/guided_city_test.h"
#include "support/rects.h"

namespace Norvane::Testing {
namespace {

constexpr std::string_view kPad = "PA_HOUSE_1_FLOOR_LVL1";

class DiscOverASignTest : public GuidedCityTest {
protected:
    void SetUp() override {
        // Led here by the test alone, with the pad's own picture for an icon.
        PlayUnguided();
        _foot = &Require(GetScenes().FindComponent<Kestro::FootArrow>(Inactive::Include));
        const Transform& pad = Object(kPad).GetTransform();
        _sign = &Require(pad.GetObject().GetComponentInChildren<Kestro::OnScreenSign>());
        _icon = Require(pad.GetObject().GetComponentInChildren<SpriteRenderer>()).GetSprite();
        ASSERT_TRUE(_icon);
    }

    void Lead(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            const Vec3 feet = Player().GetPosition(Zandor::ICharacterPositions::CENTER);
            _foot->Lead(feet, feet + 8.0f * _way, true, _icon);
            Frames(1);
        }
    }
    CanvasGroup& Group() const { return _sign->GetObject().RequireComponent<CanvasGroup>(); }
    std::optional<Rect> Disc() const { return _foot->IconArea(Require(Camera::Main())); }

    /// The player stands at `at`, with the sign out of sight while the disc, led along `way`, or none without `icon`,
    /// comes there; the sign is back then, hidden for the moment, as one that comes in from the edge of the screen,
    /// and the arrow leads on for 30 frames. Whether the disc lay over where the sign stands unmoved, as it came.
    bool ComesIntoSight(Vec3 at, Vec3 way, bool icon) {
        _way = way;
        const std::shared_ptr<Sprite> shown = std::exchange(_icon, icon ? _icon : nullptr);
        _sign->GetObject().SetActive(false);
        StandAt(at);
        Lead(10);
        const std::optional<Rect> disc = Disc();
        _sign->GetObject().SetActive(true);
        Group().SetAlpha(0);
        Frames(1);
        const bool met = disc && Kestro::Overlap(*disc, _sign->HomeArea());
        Lead(30);
        _icon = shown;
        return met;
    }

    Kestro::FootArrow* _foot = nullptr;
    Kestro::OnScreenSign* _sign = nullptr;
    std::shared_ptr<Sprite> _icon;
    /// The way the foot arrow leads, on the ground.
    Vec3 _way{0, 0, 1};
};

/// The player stands all round the pad, the arrow at the feet leading every way, and the pad's sign comes into sight
/// while the disc lies where it would stand. Where the sign shows without the disc, it shows with it too, and the disc
/// is then not drawn on it.
TEST_F(DiscOverASignTest, ASignThatComesIntoSightUnderTheDiscShowsAndTheDiscMovesOff) {
    const Vec3 pad = PositionOf(kPad);
    int met = 0;
    std::vector<std::string> wrong;
    for (int turn = 0; turn < 8; ++turn) {
        const float angle = glm::radians(45.0f * static_cast<float>(turn));
        const Vec3 way(std::cos(angle), 0, std::sin(angle));
        for (float z = -3; z <= 4; z += 0.5f) {
            for (float x = -3; x <= 3; x += 0.5f) {
                const Vec3 at = pad + Vec3(x, 0, z);
                if (!ComesIntoSight(at, way, true)) continue;
                ++met;
                const std::string where =
                    fmt::format("at {:.1f},{:.1f} of the pad, the arrow leading {:.0f} degrees", x, z, 45.0f * turn);
                const std::optional<Rect> disc = Disc();
                if (Group().Alpha() > 0) {
                    if (disc && Kestro::Overlap(*disc, _sign->Area(false)))
                        wrong.push_back(fmt::format("the disc {} lies on the sign {} {}", Describe(*disc),
                                                    Describe(_sign->Area(false)), where));
                    continue;
                }
                const std::string under = disc ? Describe(*disc) : std::string("(hidden now)");
                ComesIntoSight(at, way, false);
                if (Group().Alpha() > 0)
                    wrong.push_back(fmt::format("the sign {} stays hidden under the disc {} {}",
                                                Describe(_sign->HomeArea()), under, where));
            }
        }
    }
    EXPECT_GT(met, 3) << "the disc never lay where the sign stands";
    for (const std::string& what : wrong) ADD_FAILURE() << what;
}

}  // namespace
}  // namespace Norvane::Testing
