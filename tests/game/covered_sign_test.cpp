// A pad's sign that the player's figure, or the stack it carries, covers where the sign stands is read as the count of
// the pad stood on is, over the pad's front edge or beside the figure: as when the player stops a step short of the pad
// with the body over its edge. It never fades or shrinks behind them, nor leaves its pad to do so.
#include "framework/world/deposits/deposits.h"
#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "game/progression/alerts/on_screen_bubble.h"
#include "game/shell/production/deposits.h"
#include "game/ui/game/on_screen_sign.h"
#include "platform/canvas/canvas.h"
#include "support/guided_city_test.h"
#include "support/rects.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;

class CoveredSignTest : public GuidedCityTest {
protected:
    void SetUp() override {
        GuidedCityTest::SetUp();
        PlayWithNoCoins();
    }
    static const IScreenLayout& Layout() { return Resolve<IScreenLayout>(); }
};

/// The player walks all round the pad of the house with a full stack, and stops at each step: wherever the figure or
/// its stack covers the pad's sign where it stands, the sign shows at full strength, at its own size, and off them.
TEST_F(CoveredSignTest, ASignThatTheFigureCoversIsReadWholeOffIt) {
    const Transform& pad = Object("PA_HOUSE_1_FLOOR_LVL1").GetTransform();
    const Vec3 middle = PositionOf("PA_HOUSE_1_FLOOR_LVL1/Pad");
    const OnScreenSign& sign = Require(pad.GetObject().GetComponentInChildren<OnScreenSign>());
    auto& stack = Require(FindKestroDeposit(Resolve<Zandor::IDepositsSystem>(), "character_deposit_MAIN_CHARACTER"));
    stack.SetMaxAmount(18);
    for (int left = 200; left > 0 && !stack.IsFull(); --left) stack.AddAmount("PLANK", 1);
    // Its own width, seen from far enough off that nothing moves it.
    StandAt(middle + Vec3(0, 0, -6));
    Run(1);
    const float width = sign.Area(false).Size().x;
    ASSERT_GT(width, 0);
    const auto* group = sign.GetObject().GetComponent<CanvasGroup>();
    int covered = 0;
    for (float x = -1.6f; x <= 1.7f; x += 0.4f) {
        for (float z = -2.4f; z <= 2.5f; z += 0.4f) {
            StandAt(middle + Vec3(x, 0, z));
            Run(1);
            const std::vector<Rect>& figures = Layout().Figures();
            const Rect home = sign.HomeArea();
            if (std::ranges::none_of(figures, [&](const Rect& figure) { return Overlap(home, figure); })) continue;
            const std::string at =
                fmt::format("standing at {:.1f},{:.1f} of the pad, over the sign {}", x, z, Describe(home));
            const Rect drawn = sign.Area(false);
            if (!sign.GetObject().IsActiveInHierarchy() || (group && group->Alpha() < 0.99f)) {
                ADD_FAILURE() << at << ": the sign fades behind the figure";
                continue;
            }
            ++covered;
            EXPECT_GE(drawn.Size().x / width, 0.99f) << at << ": the sign shrinks behind the figure";
            for (const Rect& figure : figures) {
                EXPECT_FALSE(Overlap(drawn.Grown(-0.5f), figure))
                    << at << ": the sign " << Describe(drawn) << " lies under the figure " << Describe(figure);
            }
        }
    }
    EXPECT_GT(covered, 3) << "the figure seldom covered the sign";
}

/// Read off the figure, the count stays by its pad: wherever the player stands on the pad or a step short of it with a
/// full stack, the sign still meets the pad's square as drawn, never lies below the feet of a figure that stands before
/// the pad, and never over another pad or its picture, where it would read as that pad's: the roof's pad stands a few
/// steps behind the house's, on screen above it.
TEST_F(CoveredSignTest, ACountReadOffTheFigureStaysByItsPad) {
    auto& stack = Require(FindKestroDeposit(Resolve<Zandor::IDepositsSystem>(), "character_deposit_MAIN_CHARACTER"));
    stack.SetMaxAmount(18);
    for (int left = 200; left > 0 && !stack.IsFull(); --left) stack.AddAmount("PLANK", 1);
    const Camera& camera = Require(Camera::Main());
    const std::array<const char*, 2> pads = {"PA_HOUSE_1_FLOOR_LVL1", "PA_ROOF"};
    const auto squareOf = [&](const char* name) {
        return DrawnModels(Require(Object(name).GetTransform().Find("Pad")), camera);
    };
    int read = 0, before = 0;
    for (const char* name : pads) {
        const Vec3 middle = PositionOf(std::string(name) + "/Pad");
        const OnScreenSign& sign = Require(Object(name).GetComponentInChildren<OnScreenSign>());
        for (float x = -1.6f; x <= 1.7f; x += 0.4f) {
            for (float z = -2.4f; z <= 1.7f; z += 0.2f) {
                StandAt(middle + Vec3(x, 0, z));
                Run(1);
                if (!sign.IsStoodOn() || !sign.IsOnScreen()) continue;
                ++read;
                const Rect drawn = sign.Area(false);
                const Rect square = Require(squareOf(name));
                const std::string at =
                    fmt::format("standing at {:.1f},{:.1f} of {}, the sign {}", x, z, name, Describe(drawn));
                // Within the few pixels that a sign keeps from what it moves off.
                EXPECT_TRUE(Overlap(drawn, square.Grown(4))) << at << " has left its pad " << Describe(square);
                const std::vector<Rect>& figures = Layout().Figures();
                ASSERT_FALSE(figures.empty());
                const Rect& figure = figures.front();
                if (figure.min.y < square.min.y) {
                    ++before;
                    EXPECT_GT(drawn.max.y, figure.min.y)
                        << at << " lies below the feet of the figure " << Describe(figure) << ", away from its pad";
                }
                for (const char* other : pads) {
                    const std::optional<Rect> there = other != name ? squareOf(other) : std::nullopt;
                    if (there)
                        EXPECT_FALSE(Overlap(drawn, *there)) << at << " lies over " << other << " " << Describe(*there);
                }
                for (const IPadSign* other : Layout().Signs()) {
                    const std::optional<Rect> picture = other != &sign ? other->PictureArea() : std::nullopt;
                    if (picture && other->SignObject().IsActiveInHierarchy()) {
                        EXPECT_FALSE(Overlap(drawn, *picture))
                            << at << " lies over the picture " << Describe(*picture) << " of another pad";
                    }
                }
            }
        }
    }
    EXPECT_GT(read, 20) << "the signs were seldom read as the count";
    EXPECT_GT(before, 6) << "the figure seldom stood before a pad";
}

/// The same round the sawmill's pallets, whose counts the player reads as they load them: wherever the figure or its
/// stack is drawn over the middle of where a count stands, the count shows beside them, off them.
TEST_F(CoveredSignTest, APalletsCountThatTheFigureCoversIsReadBesideIt) {
    auto& stack = Require(FindKestroDeposit(Resolve<Zandor::IDepositsSystem>(), "character_deposit_MAIN_CHARACTER"));
    stack.SetMaxAmount(18);
    for (int left = 200; left > 0 && !stack.IsFull(); --left) stack.AddAmount("PLANK", 1);
    int covered = 0;
    for (const char* pallet : {"Sawmill/Built/LOG", "Sawmill/Built/PLANK"}) {
        const Transform& widget =
            Require(Object("Sawmill").GetTransform().Find(std::string(pallet).substr(8) + "/Widget"));
        const auto& count = Require(widget.GetObject().GetComponent<OnScreenBubble>());
        const auto* group = widget.GetObject().GetComponent<CanvasGroup>();
        const Vec3 middle = PositionOf(pallet);
        for (float x = -1.6f; x <= 1.7f; x += 0.4f) {
            for (float z = -2.8f; z <= 0.5f; z += 0.4f) {
                StandAt(middle + Vec3(x, 0, z));
                Run(0.5);
                const std::optional<Rect>& unmoved = count.Unmoved();
                if (!unmoved || !widget.GetObject().IsActiveInHierarchy()) continue;
                const Vec2 at = unmoved->Center();
                const std::vector<Rect>& figures = Layout().Figures();
                const bool over = std::ranges::any_of(figures, [&](const Rect& figure) {
                    return at.x > figure.min.x && at.x < figure.max.x && at.y > figure.min.y && at.y < figure.max.y;
                });
                if (!over) continue;
                const std::string where =
                    fmt::format("{}, standing at {:.1f},{:.1f} of it, over {}", pallet, x, z, Describe(*unmoved));
                if (group && group->Alpha() < 0.99f) {
                    ADD_FAILURE() << where << ": the count hides behind the figure";
                    continue;
                }
                ++covered;
                const Rect drawn = Require(DrawnArea(Require(AsRect(&widget)), Require(Camera::Main())));
                for (const Rect& figure : figures) {
                    EXPECT_FALSE(Overlap(drawn.Grown(-0.5f), figure))
                        << where << ": the count " << Describe(drawn) << " lies under the figure " << Describe(figure);
                }
            }
        }
    }
    EXPECT_GT(covered, 3) << "the figure seldom covered a pallet's count";
}

}  // namespace
}  // namespace Norvane::Testing
