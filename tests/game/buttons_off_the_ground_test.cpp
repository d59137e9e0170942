// A machine's or a store's upgrade button, which shows while the player is near, is never drawn over a ring on the
// ground where the player sells, upgrades or hands in: a button over a ring reads as the ring's.
#include "game/contracts/screen_space.h"
#include "game/progression/alerts/alert_views.h"
#include "game/ui/game/screen_layout.h"
#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "support/built_city.h"
#include "support/rects.h"

namespace Norvane::Testing {
namespace {

/// The descendant of that name, however deep; null where there is none.
const Transform* Descendant(const Transform& root, std::string_view name) {
    for (const Transform* child : root.Children()) {
        if (child->GetObject().Name() == name) return child;
        if (const Transform* found = Descendant(*child, name)) return found;
    }
    return nullptr;
}

class ButtonsOffTheGroundTest : public BuiltCityTest, public testing::WithParamInterface<int> {};

/// In each city, all of it built, the player stands all about before each machine and store, where its upgrade button
/// shows: wherever the button is drawn, it lies on no ring.
TEST_P(ButtonsOffTheGroundTest, AnUpgradeButtonLiesOnNoRing) {
    ASSERT_NO_FATAL_FAILURE(InCity(GetParam()));
    const auto& layout = dynamic_cast<const Kestro::ScreenLayout&>(Resolve<Kestro::IScreenLayout>());
    int shown = 0;
    std::vector<std::string> wrong;
    for (const auto* view : GetScenes().FindComponents<Kestro::UpgradeAlertView>(Inactive::Include)) {
        const Transform* button = Descendant(view->GetTransform(), "UpgradeButton");
        const Transform* alert = view->GetTransform().Parent();
        while (alert && alert->GetObject().Name() != "UpgradeAlert") alert = alert->Parent();
        if (!button || !alert || !alert->GetObject().IsActiveInHierarchy()) continue;
        const Transform* owner = alert->Parent();
        while (owner && owner->Parent() && owner->GetObject().Name() == "Built") owner = owner->Parent();
        const std::string name = owner ? owner->GetObject().Name() : "?";
        const Vec3 at = alert->Position();
        for (float x = -2.0f; x <= 2.0f; x += 1.0f) {
            for (float z = -3.0f; z <= -1.0f; z += 1.0f) {
                StandAt(at + Vec3(x, 0, z));
                Frames(40);
                if (!VisibleScreenPoint(button->GetObject())) continue;
                const auto drawn = Kestro::DrawnArea(Require(AsRect(button)), Require(Camera::Main()));
                if (!drawn) continue;
                ++shown;
                for (const Rect& ring : layout.Ground()) {
                    if (Kestro::Overlap(*drawn, ring))
                        wrong.push_back(
                            fmt::format("the button of {} {} lies on a ring {} with the player at "
                                        "{:.0f},{:.0f} of it",
                                        name, Describe(*drawn), Describe(ring), x, z));
                }
            }
        }
    }
    EXPECT_GT(shown, 10) << "the upgrade buttons seldom showed";
    for (const std::string& what : wrong) ADD_FAILURE() << what;
}

INSTANTIATE_TEST_SUITE_P(Cities, ButtonsOffTheGroundTest, testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return fmt::format("city{}", info.param); });

}  // namespace
}  // namespace Norvane::Testing
