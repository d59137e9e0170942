// The parts of the HUD over a ring on the ground, where the player sells, upgrades or hands in: faded while the ring
// lies under them, so that it shows through.
#include "game/contracts/screen_space.h"
#include "game/ui/game/hud_fade.h"
#include "game/ui/game/screen_layout.h"
#include "platform/camera/camera.h"
#include "platform/canvas/graphic.h"
#include "support/drawn_alpha.h"
#include "support/ground_rings.h"
#include "support/guided_city_test.h"
#include "support/rects.h"

#include <fmt/ranges.h>

#include <map>

namespace Norvane::Testing {
namespace {

using namespace Kestro;

class HudOverTheRingsTest : public GuidedCityTest {
protected:
    static const ScreenLayout& Layout() { return dynamic_cast<const ScreenLayout&>(Resolve<IScreenLayout>()); }
    /// The main menu's screen, which holds the HUD's buttons and counters; the stick, which fades by itself, is not.
    static const Transform& Hud() { return dynamic_cast<Component&>(Require(Ui().MainMenu())).GetTransform(); }
    /// The stand's sell ring, where it is drawn now: what reads as it, the rectangle inside the ellipse it is drawn as.
    static Rect SellRingNow() { return RingInsideNow(Require(Object("SellingRing").GetTransform().Find("Ring"))); }
};

/// The player stands further and further off the sell ring, so that it is drawn toward the edges of the screen, under
/// the HUD's columns; wherever it lies under a part of the HUD, that part is faded.
TEST_F(HudOverTheRingsTest, APartOverARingIsFaded) {
    Play();
    const Vec3 ring = PositionOf("SellingRing/Ring");
    int under = 0;
    std::vector<std::string> wrong;
    for (float x = -9; x <= 9; x += 3) {
        for (float z = -12; z <= 10; z += 2.5f) {
            StandAt(ring + Vec3(x, 0, z));
            Run(0.5);
            const Rect drawn = SellRingNow();
            const auto& parts = Layout().CoverParts();
            const std::vector<Rect> covered = Layout().Covered();
            for (std::size_t i = 0; i < std::min(parts.size(), covered.size()); ++i) {
                if (!parts[i] || !parts[i]->IsUnder(Hud()) || !Overlap(covered[i], drawn)) continue;
                ++under;
                const float alpha = DrawnAlpha(parts[i]->GetObject());
                if (alpha > HudFade::kOverTheWorldAlpha + 0.05f)
                    wrong.push_back(fmt::format("{} over the sell ring {} is drawn at {:.2f}, standing {},{} off it",
                                                parts[i]->GetObject().Name(), Describe(drawn), alpha, x, z));
            }
        }
    }
    EXPECT_GT(under, 3) << "the sell ring seldom lay under a part of the HUD";
    for (const std::string& what : wrong) ADD_FAILURE() << what;
}

/// How opaque the part of the HUD over something is drawn; of the stick, whose own group shows it faint at rest, how
/// opaque its ring is drawn within that group.
float FadedBy(const Transform& part) {
    if (part.GetObject().Name() == "Ring") {
        const auto* ring = part.GetComponent<Graphic>();
        return ring ? ring->GetColor().a : 1;
    }
    return DrawnAlpha(part.GetObject());
}

/// The player stands about the customer by the stall and the sell ring, so that each is drawn under every part of
/// the HUD in turn, the stick among them: wherever one lies under a part, that part is faded.
TEST_F(HudOverTheRingsTest, APartOverTheCustomerOrTheRingFadesTheStickToo) {
    Play();
    const Vec3 middle = PositionOf("SellingRing/Ring");
    const Transform& customer = Require(Object("MainCustomer").GetTransform().Find("Model"));
    const Transform& ring = Require(Object("SellingRing").GetTransform().Find("Ring"));
    std::map<std::string, int> under;
    std::vector<std::string> wrong;
    for (float x = -10; x <= 10; x += 2.5f) {
        for (float z = -14; z <= 12; z += 2) {
            StandAt(middle + Vec3(x, 0, z));
            Run(0.5);
            const auto& parts = Layout().CoverParts();
            const std::vector<Rect> covered = Layout().Covered();
            for (const auto& [name, thing] :
                 {std::pair{"the customer", &customer}, std::pair{"the sell ring", &ring}}) {
                const std::optional<Rect> drawn = DrawnModels(*thing, Require(Camera::Main()));
                if (!drawn) continue;
                const Rect inner{drawn->min + Vec2(3), drawn->max - Vec2(3)};
                for (std::size_t i = 0; i < std::min(parts.size(), covered.size()); ++i) {
                    if (!parts[i] || parts[i]->GetObject().Name() == "MoveHint" || !Overlap(covered[i], inner))
                        continue;
                    ++under[parts[i]->GetObject().Name()];
                    const float alpha = FadedBy(*parts[i]);
                    if (alpha > HudFade::kOverTheWorldAlpha + 0.05f)
                        wrong.push_back(fmt::format("{} over {} {} is drawn at {:.2f}, standing {},{} off the ring",
                                                    parts[i]->GetObject().Name(), name, Describe(*drawn), alpha, x, z));
                }
            }
        }
    }
    EXPECT_TRUE(under.contains("Ring")) << "neither lay under the stick: " << fmt::format("{}", under);
    EXPECT_GT(under.size(), 4) << "they seldom lay under the HUD: " << fmt::format("{}", under);
    for (const std::string& what : wrong) ADD_FAILURE() << what;
}

}  // namespace
}  // namespace Norvane::Testing
