// What stands over the world keeps off the rings drawn on the ground where the player sells, upgrades or hands in:
// "MAX" over the player's stack, a bubble such as the video offer's, and the disc of the foot arrow.
#include <map>

#include "game/contracts/screen_space.h"
#include "game/progression/alerts/alert_views.h"
#include "game/progression/alerts/alerts.h"
#include "game/progression/alerts/on_screen_bubble.h"
#include "game/progression/guidance/foot_arrow.h"
#include "game/shell/production/stack_words.h"
#include "game/ui/game/screen_layout.h"
#include "game/ui/game/screen_parts.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "support/ground_rings.h"
#include "support/guided_city_test.h"
#include "support/people_about.h"
#include "support/rects.h"
#include "support/stack_words.h"

namespace Norvane::Testing {
namespace {

/// Pixels, at 960 high, of a move short enough that anything placed over the world makes it to keep off a ring.
constexpr float kShortMove = 28;

/// The least move, up or to a side (or down as well, with `down`), that takes `what` off `ring`.
float LeastMoveOff(const Rect& what, const Rect& ring, bool down) {
    float least = std::min({ring.max.y - what.min.y, what.max.x - ring.min.x, ring.max.x - what.min.x});
    return down ? std::min(least, what.max.y - ring.min.y) : least;
}

class OffTheRingsTest : public StackWordsFixture {
protected:
    /// The stand's sell ring; and where it is drawn now: it lies flat, drawn as an ellipse within the box of its model,
    /// and what reads as the ring is its middle, with the picture there, the rectangle inside that ellipse.
    static const Transform& SellRing() { return Require(Object("SellingRing").GetTransform().Find("Ring")); }
    static Rect SellRingNow() { return RingInsideNow(SellRing()); }
};

/// The layout measures each ring from the four corners of the flat box of its models: wherever the player stands about
/// the sell ring, and so wherever the rings are drawn on screen, what it counts as each ring lies within a pixel of the
/// rectangle inside the ellipse that the box of the ring's models bounds.
TEST_F(OffTheRingsTest, ARingIsMeasuredAsItsBoxBoundsIt) {
    const auto& layout = dynamic_cast<const Kestro::ScreenLayout&>(Resolve<Kestro::IScreenLayout>());
    const Camera& camera = Require(Camera::Main());
    const Rect screen{Vec2(0), camera.PixelSize()};
    const Vec3 ring = SellRing().Position();
    int compared = 0;
    std::vector<std::string> wrong;
    for (float x = -9; x <= 9; x += 3) {
        for (float z = -12; z <= 8; z += 2) {
            StandAt(ring + Vec3(x, 0, z));
            Frames(3);
            const std::vector<Rect>& measured = layout.Ground();
            for (const Kestro::GroundMark* mark : GetScenes().FindComponents<Kestro::GroundMark>()) {
                if (!mark->GetObject().IsActiveInHierarchy()) continue;
                const Rect boxed = RingInsideNow(mark->GetTransform());
                if (!Kestro::Overlap(boxed, screen)) continue;
                ++compared;
                const auto nearest = std::ranges::min_element(
                    measured, {}, [&](const Rect& drawn) { return glm::length(drawn.Center() - boxed.Center()); });
                const bool near = nearest != measured.end() &&
                                  glm::all(glm::lessThanEqual(glm::abs(nearest->min - boxed.min), Vec2(1))) &&
                                  glm::all(glm::lessThanEqual(glm::abs(nearest->max - boxed.max), Vec2(1)));
                if (!near)
                    wrong.push_back(
                        fmt::format("{} is counted as {}, its box bounds {}, from {:.0f},{:.0f} of the "
                                    "sell ring",
                                    mark->GetObject().Name(),
                                    nearest != measured.end() ? Describe(*nearest) : "nothing", Describe(boxed), x, z));
            }
        }
    }
    EXPECT_GT(compared, 30) << "the rings were seldom on screen";
    for (const std::string& what : wrong) ADD_FAILURE() << what;
}

/// With a full stack, the player stands all round the sell ring and the sawmill, where the stack reaches over a ring
/// on screen. "MAX" is never drawn over a ring: where a short move does not take it off, as with the ring straight
/// behind the stack, it stands beside the stack's top, clear of the ring, or gives way and shows again once clear.
TEST_F(OffTheRingsTest, MaxNeverLiesOnARing) {
    const auto& layout = dynamic_cast<const Kestro::ScreenLayout&>(Resolve<Kestro::IScreenLayout>());
    Kestro::IKestroDepositController& stack = Stack();
    const Label& max = Word("Max");
    const Camera& camera = Require(Camera::Main());
    const Transform& ownStack = Require(max.GetTransform().Parent()->Parent()->Parent());
    struct Around {
        const char* name;
        Vec3 at;
        Vec2 from, to;
    };
    const Around places[] = {
        {"the sell ring", SellRing().Position(), {-2.5f, -4.5f}, {2.5f, -1.0f}},
        {"the sawmill", PositionOf("Sawmill"), {-4.0f, -6.0f}, {4.0f, -1.0f}},
    };
    std::map<std::string, int> crossings;
    int shown = 0, gaveWay = 0;
    std::vector<std::string> wrong;
    for (const Around& place : places) {
        for (float x = place.from.x; x <= place.to.x; x += 0.5f) {
            for (float z = place.from.y; z <= place.to.y; z += 0.5f) {
                StandAt(place.at + Vec3(x, 0, z));
                // Refilled anew, as the ring may have taken some: "MAX" shows afresh.
                stack.SubstractAmount("PLANK", 1);
                FillStack();
                Frames(20);
                if (!stack.IsFull() || !max.GetObject().IsActiveInHierarchy()) continue;
                const Rect unmoved = Kestro::WordsArea(max, Require(AsRect(max.GetTransform().Parent())), camera);
                // The rings on the ground, and the marks, such as the arrow and the upgrade button over the
                // sawmill, but the stack's own words.
                std::vector<Rect> keptOff = layout.Ground();
                std::ranges::copy(layout.Marks(&ownStack), std::back_inserter(keptOff));
                const auto meets = [&](const Rect& area) {
                    return std::ranges::find_if(keptOff,
                                                [&](const Rect& other) { return Kestro::Overlap(area, other); });
                };
                if (meets(unmoved) == keptOff.end()) continue;
                ++crossings[place.name];
                if (!VisibleScreenPoint(max.GetObject())) {
                    ++gaveWay;
                    continue;
                }
                ++shown;
                const Rect now = WordsNow(max);
                if (const auto other = meets(now); other != keptOff.end())
                    wrong.push_back(
                        fmt::format("MAX {} lies on {} {} at {:.1f},{:.1f} of {}", Describe(now),
                                    other - keptOff.begin() < std::ssize(layout.Ground()) ? "a ring" : "a mark",
                                    Describe(*other), x, z, place.name));
            }
        }
    }
    for (const Around& place : places) EXPECT_GT(crossings[place.name], 5) << "MAX seldom stood on " << place.name;
    const int all = crossings["the sell ring"] + crossings["the sawmill"];
    EXPECT_GT(shown, all / 2) << "MAX gave way " << gaveWay << " times of " << all
                              << " rather than stand beside its stack";
    for (const std::string& what : wrong) ADD_FAILURE() << what;
}

/// The people who stand in the city without being characters of the game, such as the stall's keeper and the owner of
/// the house, each with where it is drawn now.
std::vector<std::pair<const Transform*, Rect>> StandingFiguresNow(const Camera& camera) {
    const Transform& player = Require(GetScenes().FindObjectWithTag("Player")).GetTransform();
    std::vector<std::pair<const Transform*, Rect>> figures;
    for (const Transform* figure : PeopleAbout()) {
        if (figure->IsUnder(player)) continue;
        if (const auto drawn = Kestro::DrawnModels(*figure, camera)) figures.emplace_back(figure, *drawn);
    }
    return figures;
}

/// With a full stack, the player stands all round each person who stands in the city, where "MAX" would stand over
/// the person; and a speaker's bubble is set down over the person: neither is drawn over anyone. Each moves off, as
/// far as takes it past the person, or gives way.
TEST_F(OffTheRingsTest, MaxAndBubblesKeepOffThePeopleStandingAbout) {
    Kestro::IKestroDepositController& stack = Stack();
    const Label& max = Word("Max");
    const Camera& camera = Require(Camera::Main());
    const auto people = StandingFiguresNow(camera);
    ASSERT_GE(people.size(), 2u) << "the stall's keeper and the house's owner";
    int crossings = 0, shown = 0, bubbles = 0;
    std::vector<std::string> wrong;
    const auto covered = [&](const Rect& area) -> std::optional<std::string> {
        for (const auto& [figure, drawn] : StandingFiguresNow(camera)) {
            if (Kestro::Overlap(area, drawn)) return figure->GetObject().Path() + " " + Describe(drawn);
        }
        return std::nullopt;
    };
    for (const auto& [person, unused] : people) {
        const Vec3 at = person->Position();
        for (float x = -1.5f; x <= 1.5f; x += 0.5f) {
            for (float z = -2.5f; z <= -0.5f; z += 0.5f) {
                StandAt(at + Vec3(x, 0, z));
                stack.SubstractAmount("PLANK", 1);
                FillStack();
                Frames(20);
                const std::string where = fmt::format("at {:.1f},{:.1f} of {}", x, z, person->GetObject().Path());
                if (stack.IsFull() && max.GetObject().IsActiveInHierarchy()) {
                    const Rect unmoved = Kestro::WordsArea(max, Require(AsRect(max.GetTransform().Parent())), camera);
                    if (covered(unmoved)) {
                        ++crossings;
                        if (VisibleScreenPoint(max.GetObject())) {
                            ++shown;
                            if (const auto on = covered(WordsNow(max)))
                                wrong.push_back(
                                    fmt::format("MAX {} covers {} {}", Describe(WordsNow(max)), *on, where));
                        }
                    }
                }
            }
        }
        // A bubble said over the person's middle, the player a few steps off.
        StandAt(at + Vec3(-3, 0, -4));
        Frames(5);
        const std::string name = "Speaker" + std::to_string(bubbles + 1);
        SceneObject& speaker = SceneObject::Create(name);
        speaker.GetTransform().SetPosition(at + Vec3(0, 0.4f, 0));
        ASSERT_TRUE(Resolve<Kestro::AlertsUseCases>().ShowAlert(speaker.GetTransform(), "BUBBLE", "Bring logs!", name))
            << "over " << person->GetObject().Path();
        Frames(20);
        const auto* view = speaker.GetComponentInChildren<Kestro::BubbleAlertView>();
        const auto* bubble = view ? view->GetObject().GetComponentInChildren<Kestro::OnScreenBubble>() : nullptr;
        ++bubbles;
        if (bubble && VisibleScreenPoint(bubble->GetObject())) {
            const Rect now = Require(Kestro::DrawnArea(Require(AsRect(&bubble->GetTransform())), camera));
            if (const auto on = covered(now))
                wrong.push_back(
                    fmt::format("the bubble {} over {} covers {}", Describe(now), person->GetObject().Path(), *on));
        }
        speaker.SetActive(false);
        Frames(2);
    }
    EXPECT_GT(crossings, 5) << "MAX seldom stood over anyone";
    EXPECT_GT(shown, 0) << "MAX gave way all " << crossings << " times rather than stand beside its stack";

    for (const std::string& what : wrong) ADD_FAILURE() << what;
}

/// The video offer's bubble is set down all about the sell ring, the player a few steps off. It is never drawn over the
/// ring, nor hides for it: where no short move takes it off, it moves as far as takes it past the ring, by its speaker
/// still.
TEST_F(OffTheRingsTest, ABubbleKeepsOffARing) {
    const auto& bubble = Get<Kestro::OnScreenBubble>("ProductAdWidget");
    Transform& offer = Require(bubble.GetTransform().Parent());
    const Vec3 ring = SellRing().Position();
    StandAt(ring + Vec3(-1.5f, 0, -2.5f));
    const Camera& camera = Require(Camera::Main());
    int crossings = 0, cleared = 0;
    std::vector<std::string> wrong;
    for (float x = -2.0f; x <= 1.0f; x += 0.5f) {
        for (float z = -2.5f; z <= 0.0f; z += 0.5f) {
            offer.SetPosition(ring + Vec3(x, 0, z));
            Frames(5);
            const Rect drawn = SellRingNow();
            const std::optional<Rect> unmoved = bubble.Unmoved();
            if (!bubble.GetObject().IsActiveInHierarchy() || !unmoved || !Kestro::Overlap(*unmoved, drawn)) continue;
            ++crossings;
            const std::string where = fmt::format("at {:.1f},{:.1f} of it", x, z);
            const bool aside =
                LeastMoveOff(*unmoved, drawn, true) <= Kestro::AtScreenHeight(kShortMove, camera.PixelSize().y);
            cleared += aside;
            if (!VisibleScreenPoint(bubble.GetObject())) {
                wrong.push_back(fmt::format("the bubble hides over the sell ring {} {}", Describe(drawn), where));
                continue;
            }
            const Rect now = Require(Kestro::DrawnArea(Require(AsRect(&bubble.GetTransform())), camera));
            if (Kestro::Overlap(now, drawn))
                wrong.push_back(
                    fmt::format("the bubble {} lies on the sell ring {} {}", Describe(now), Describe(drawn), where));
        }
    }
    EXPECT_GT(crossings, 10) << "the bubble seldom stood where the ring is";
    EXPECT_GT(cleared, 5) << "a short move seldom took the bubble off the ring";
    for (const std::string& what : wrong) ADD_FAILURE() << what;
}

/// The player stands all round the sell ring, the foot arrow leading every way with the icon of what to fetch: the
/// disc, where it shows, is never drawn over the ring.
TEST_F(OffTheRingsTest, TheFootArrowsDiscKeepsOffARing) {
    Require(GetScenes().FindComponent<Kestro::NextGoalPointer>()).SetEnabled(false);
    auto& foot = Require(GetScenes().FindComponent<Kestro::FootArrow>(Inactive::Include));
    const std::shared_ptr<Sprite> icon =
        Require(Object("PA_HOUSE_1_FLOOR_LVL1").GetComponentInChildren<SpriteRenderer>()).GetSprite();
    ASSERT_TRUE(icon);
    const Vec3 ring = SellRing().Position();
    const Camera& camera = Require(Camera::Main());
    int shown = 0;
    std::vector<std::string> wrong;
    for (int turn = 0; turn < 8; ++turn) {
        const float angle = glm::radians(45.0f * static_cast<float>(turn));
        const Vec3 way(std::cos(angle), 0, std::sin(angle));
        for (float x = -3.0f; x <= 3.0f; x += 1.0f) {
            for (float z = -4.0f; z <= 2.0f; z += 1.0f) {
                StandAt(ring + Vec3(x, 0, z));
                for (int frame = 0; frame < 10; ++frame) {
                    const Vec3 feet = Player().GetPosition(Zandor::ICharacterPositions::CENTER);
                    foot.Lead(feet, feet + 8.0f * way, true, icon);
                    Frames(1);
                }
                const std::optional<Rect> disc = foot.IconArea(camera);
                if (!disc) continue;
                ++shown;
                if (Kestro::Overlap(*disc, SellRingNow()))
                    wrong.push_back(
                        fmt::format("the disc {} lies on the sell ring {} at {:.1f},{:.1f} of it, leading "
                                    "{:.0f} degrees",
                                    Describe(*disc), Describe(SellRingNow()), x, z, 45.0f * turn));
            }
        }
    }
    EXPECT_GT(shown, 50) << "the disc hardly showed";
    for (const std::string& what : wrong) ADD_FAILURE() << what;
}

}  // namespace
}  // namespace Norvane::Testing
