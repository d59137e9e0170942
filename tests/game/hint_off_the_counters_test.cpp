// The hint over the player, which says what to bring, and the counters of a machine or the count of a pad beside the
// player: the hint keeps off them, and they stay where they are read.
#include "framework/world/alerts/alerts.h"
#include "game/contracts/screen_space.h"
#include "game/progression/alerts/alerts.h"
#include "game/progression/alerts/on_screen_bubble.h"
#include "game/ui/game/on_screen_sign.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_transform.h"
#include "support/drawn_over.h"
#include "support/guided_city_test.h"
#include "support/rects.h"

namespace Norvane::Testing {
namespace {

constexpr std::string_view kOwner = "TEST_HINT";

class HintOffTheCountersTest : public GuidedCityTest {
protected:
    void SetUp() override {
        // Said here by the test alone.
        PlayUnguided();
    }

    /// The bubbles of the machine's counters.
    static std::vector<const Kestro::OnScreenBubble*> Counters() {
        std::vector<const Kestro::OnScreenBubble*> counters;
        for (const auto* bubble : Object("Sawmill").GetComponentsInChildren<Kestro::OnScreenBubble>())
            counters.push_back(bubble);
        return counters;
    }
    /// Says the hint over the player, as the guidance does, and gives its bubble.
    static const Kestro::OnScreenBubble* SayHint() {
        Transform& body = Player().GetTransform(Zandor::ICharacterPositions::CENTER);
        auto* alert =
            Resolve<Kestro::AlertsUseCases>().ShowAlert(body, Kestro::AlertTypes::kBubble, "Go and get logs", kOwner);
        if (!alert) return nullptr;
        Kestro::PlaceAlert(*alert, body, {0, 2.6f, 0});
        return alert->View().GetSceneObject().GetComponentInChildren<Kestro::OnScreenBubble>();
    }
};

/// The player stands all round the sawmill with the hint over their head, said before the counters show, as where the
/// machine comes into sight, or after. Each counter that shows without the hint shows with it, where it stood, and the
/// hint is never drawn over one.
TEST_F(HintOffTheCountersTest, TheHintKeepsOffAMachinesCountersWhicheverShowsFirst) {
    const Vec3 mill = PositionOf("Sawmill");
    ASSERT_FALSE(Counters().empty());
    int met = 0;
    std::vector<std::string> wrong;
    for (const bool countersFirst : {true, false}) {
        for (float z = -5; z <= 1; z += 1) {
            for (float x = -4; x <= 4; x += 1) {
                const std::string where =
                    fmt::format("at {:.0f},{:.0f} of the sawmill, {}", x, z,
                                countersFirst ? "the counters showing first" : "the hint said first");
                Resolve<Zandor::IAlertsSystem>().RemoveAllOwnerAlerts(kOwner);
                StandAt(mill + Vec3(x, 0, z));
                // Until the camera has come to rest over the player.
                Frames(90);
                std::vector<std::pair<const Kestro::OnScreenBubble*, Rect>> alone;
                for (const auto* counter : Counters()) {
                    if (const auto drawn = Drawn(*counter); drawn && ShowsAtAll(counter->GetObject()))
                        alone.emplace_back(counter, *drawn);
                }
                if (!countersFirst) {
                    for (const auto& [counter, drawn] : alone) counter->GetObject().SetActive(false);
                }
                const Kestro::OnScreenBubble* hint = SayHint();
                ASSERT_NE(hint, nullptr);
                Frames(2);
                if (!countersFirst) {
                    for (const auto& [counter, drawn] : alone) counter->GetObject().SetActive(true);
                }
                Frames(10);
                const std::optional<Rect> said = Drawn(*hint);
                if (!said || !ShowsAtAll(hint->GetObject())) continue;
                for (const auto& [counter, drawn] : alone) {
                    const std::optional<Rect> now = Drawn(*counter);
                    met += hint->Unmoved() && Kestro::Overlap(*hint->Unmoved(), drawn);
                    if (!now || !ShowsAtAll(counter->GetObject()))
                        wrong.push_back(fmt::format("the counter {} hides under the hint {} {}", Describe(drawn),
                                                    Describe(*said), where));
                    else if (glm::length(now->Center() - drawn.Center()) > 10)
                        wrong.push_back(fmt::format("the counter {} moves to {} off the hint {} {}", Describe(drawn),
                                                    Describe(*now), Describe(*said), where));
                    else if (Kestro::Overlap(*now, *said))
                        wrong.push_back(fmt::format("the hint {} lies over the counter {} {}", Describe(*said),
                                                    Describe(*now), where));
                }
            }
        }
    }
    EXPECT_GT(met, 3) << "the hint never stood where a counter is";
    for (const std::string& what : wrong) ADD_FAILURE() << what;
}

/// The player stands on and around a pad that still asks for something, with the hint over their head: where the
/// pad's count shows, the hint is never drawn over it.
TEST_F(HintOffTheCountersTest, TheHintKeepsOffTheCountOfAPadNearThePlayer) {
    const Transform& pad = Object("PA_HOUSE_1_FLOOR_LVL1").GetTransform();
    const auto& sign = Require(pad.GetObject().GetComponentInChildren<Kestro::OnScreenSign>());
    const auto& group = sign.GetObject().RequireComponent<CanvasGroup>();
    int stoodOn = 0;
    std::vector<std::string> wrong;
    for (float z = -2; z <= 1; z += 0.5f) {
        for (float x = -1.5f; x <= 1.5f; x += 0.5f) {
            Resolve<Zandor::IAlertsSystem>().RemoveAllOwnerAlerts(kOwner);
            StandAt(pad.Position() + Vec3(x, 0, z));
            const Kestro::OnScreenBubble* hint = SayHint();
            ASSERT_NE(hint, nullptr);
            Frames(30);
            stoodOn += sign.IsStoodOn();
            const std::optional<Rect> said = Drawn(*hint);
            if (!said || !ShowsAtAll(hint->GetObject()) || group.Alpha() <= 0) continue;
            if (Kestro::Overlap(*said, sign.Area(false)))
                wrong.push_back(fmt::format("the hint {} lies over the count {} at {:.1f},{:.1f} of the pad",
                                            Describe(*said), Describe(sign.Area(false)), x, z));
        }
    }
    EXPECT_GT(stoodOn, 3) << "the player never stood on the pad";
    for (const std::string& what : wrong) ADD_FAILURE() << what;
}

}  // namespace
}  // namespace Norvane::Testing
