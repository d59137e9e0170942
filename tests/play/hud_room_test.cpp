// Over a walk through the first city, the HUD's buttons, counters and cards stay on the screen and large enough to
// tap, and their names readable.
#include "drive/bot.h"
#include "drive/game_view.h"
#include "game/contracts/world_signs.h"
#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "support/first_minutes.h"
#include "support/rects.h"
#include "support/screen_test.h"
#include "ui_framework/buttons/buttons.h"

#include <functional>
#include <set>
#include <string_view>

namespace Norvane::Testing {
namespace {

using namespace Drive;
using Kestro::Overlap;

class HudRoomTest : public ScreenTest {};

/// The stick, which is no fixed part: it comes up under the thumb wherever that lands, and waits faint at rest.
bool IsStick(std::string_view part) {
    return part == "Ring" || part == "MoveHint";
}

/// The bot plays the first city to its end, and `look` is called every two seconds that the player is free; fails the
/// test unless the next city was reached.
void LookThroughTheFirstCity(Runtime& runtime, const std::function<void(const GameView&, double)>& look) {
    constexpr double kEvery = 2;
    Player player(runtime);
    ASSERT_TRUE(player.GetReady(60));
    double nextLook = 0;
    const Connection watching = player.framePassed.Connect([&] {
        const auto game = GameView::Current();
        if (!game || !game->IsPlaying() || game->City() != 0 || player.Now() < nextLook || !IsPlayerFree(*game)) return;
        nextLook = player.Now() + kEvery;
        look(*game, player.Now());
    });
    ASSERT_TRUE(Bot(player).Play(3600, Bot::Goal::City));
}

/// Where the rectangle of the screen's canvas is drawn, in pixels from the bottom left.
Rect OnTheScreen(const RectTransform& rect) {
    Rect bounds{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vec3& corner : rect.WorldCorners())
        bounds = {glm::min(bounds.min, Vec2(corner)), glm::max(bounds.max, Vec2(corner))};
    return bounds;
}

/// Whether the part and all above it on its canvas stand at their own size, not caught growing in or shrinking away.
bool IsAtRest(const Transform& part) {
    for (const Transform* at = &part; at && !at->GetObject().GetComponent<Canvas>(); at = at->Parent()) {
        const Vec3& scale = at->LocalScale();
        if (std::abs(scale.x - 1) > 0.01f || std::abs(scale.y - 1) > 0.01f) return false;
    }
    return true;
}

/// What is wrong with the HUD as it is drawn now: a part cut at the edge of the screen, a button smaller than a
/// fingertip, a button's name shrunk past reading or too long for it. Gives how many parts it judged.
int WhatIsHardToTap(const Kestro::IScreenLayout& layout, std::set<std::string>& wrong) {
    constexpr float kFingertip = 44, kSmallestName = 13;
    const Rect screen{Vec2(-0.5f), Runtime::Current().ScreenSize() + Vec2(0.5f)};
    const std::vector<Rect>& covers = layout.Covered();
    const std::vector<Ref<Transform>>& parts = layout.CoverParts();
    int judged = 0;
    for (std::size_t i = 0; i < std::min(covers.size(), parts.size()); ++i) {
        if (!parts[i]) continue;
        const SceneObject& part = parts[i]->GetObject();
        if (IsStick(part.Name()) || !IsAtRest(part.GetTransform())) continue;
        ++judged;
        if (!Inside(covers[i], screen))
            wrong.insert(fmt::format("{} {} is cut at the edge", part.Path(), Describe(covers[i])));
        for (const auto* button : part.GetComponentsInChildren<UI::BaseButton>()) {
            const auto* rect = dynamic_cast<const RectTransform*>(&button->GetTransform());
            const Vec2 size = rect ? OnTheScreen(*rect).Size() : Vec2(0);
            if (std::min(size.x, size.y) < kFingertip)
                wrong.insert(fmt::format("{} is {:.0f} by {:.0f} px, under a fingertip", button->GetObject().Name(),
                                         size.x, size.y));
            for (const auto* label : button->GetObject().GetComponentsInChildren<Label>()) {
                if (label->Overflows() || label->FittedFontSize() < kSmallestName)
                    wrong.insert(fmt::format("the words of {} are shrunk to {:.1f} or overflow",
                                             label->GetObject().Path(), label->FittedFontSize()));
            }
        }
    }
    return judged;
}

TEST_P(HudRoomTest, TheHudStaysOnTheScreenAndLargeEnoughToTapThroughTheFirstCity) {
    Boot();
    std::set<std::string> wrong;
    int looks = 0, judged = 0;
    LookThroughTheFirstCity(*runtime, [&](const GameView& game, double) {
        if (const auto* layout = game.TryGet<Kestro::IScreenLayout>()) {
            ++looks;
            judged += WhatIsHardToTap(*layout, wrong);
        }
    });
    EXPECT_GT(looks, 100);
    // The header's counters and the buttons at the least, at every look.
    EXPECT_GT(judged, 8 * looks);
    for (const std::string& what : wrong) ADD_FAILURE() << what;
}

INSTANTIATE_TEST_SUITE_P(Screens, HudRoomTest, testing::Values(Screen{"en", {540, 960}}, Screen{"es", {1200, 1600}}),
                         ScreenName);

}  // namespace
}  // namespace Norvane::Testing
