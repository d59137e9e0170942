// The HUD keeps to the edges of the screen: over a walk through the first city, what the player walks onto near them,
// a pad or a ring on the ground, does not lie under its buttons, counters and cards, and these stay on the screen and
// large enough to tap.
#include "drive/bot.h"
#include "drive/game_view.h"
#include "game/contracts/world_signs.h"
#include "game/progression/guidance/particle_animations.h"
#include "game/ui/game/reward_flight.h"
#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/particles/particle_system.h"
#include "platform/render/model.h"
#include "platform/render/model_renderer.h"
#include "support/drawn_alpha.h"
#include "support/first_minutes.h"
#include "support/rects.h"
#include "support/screen_test.h"
#include "ui_framework/buttons/buttons.h"
#include "ui_framework/joystick/joystick.h"

#include <fmt/ranges.h>

#include <functional>
#include <map>
#include <set>
#include <string_view>

namespace Norvane::Testing {
namespace {

using namespace Drive;
using Kestro::Overlap;

class HudRoomTest : public ScreenTest {};

/// Where the model is drawn, in pixels from the bottom left; none while it is not.
std::optional<Rect> DrawnModel(const ModelRenderer& renderer, const Camera& camera) {
    const Model* model = renderer.GetModel();
    if (!model || model->GetBounds().IsEmpty()) return std::nullopt;
    const Engine::Bounds box = model->GetBounds();
    std::optional<Rect> bounds;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                         corner & 4 ? box.max.z : box.min.z};
        const Vec3 point = camera.WorldToScreenPoint(renderer.GetTransform().TransformPoint(local));
        if (point.z <= 0) return std::nullopt;
        bounds = bounds ? Rect{glm::min(bounds->min, Vec2(point)), glm::max(bounds->max, Vec2(point))}
                        : Rect{Vec2(point), Vec2(point)};
    }
    return bounds;
}

/// What the player walks onto: the dashed pads of the price areas and the rings where they sell, upgrade, hand in and
/// where customers wait.
bool IsWalkedOnto(const ModelRenderer& renderer) {
    return renderer.ModelName() == "props/mark" || renderer.ModelName() == "props/ring";
}

/// The stick, which is no fixed part: it comes up under the thumb wherever that lands, and waits faint at rest.
bool IsStick(std::string_view part) {
    return part == "Ring" || part == "MoveHint";
}

/// How often a pad or a ring near the player lay under a part of the HUD, by part.
struct Underneath {
    int looks = 0, near = 0, covered = 0;
    std::map<std::string, int> by;
    std::vector<std::string> seen;
};

/// Counts the pads and rings within `reach` metres of the player that show, and those of them under a fixed part of
/// the HUD.
void LookUnder(const GameView& game, float reach, double second, Underneath& under) {
    const auto* layout = game.TryGet<Kestro::IScreenLayout>();
    const std::optional<Vec3> player = game.PlayerPosition();
    const Camera* camera = Camera::Main();
    if (!layout || !player || !camera) return;
    ++under.looks;
    const std::vector<Rect>& covers = layout->Covered();
    const std::vector<Ref<Transform>>& parts = layout->CoverParts();
    const Rect screen{Vec2(0), Runtime::Current().ScreenSize()};
    for (const auto* renderer : GetScenes().FindComponents<ModelRenderer>()) {
        if (!IsWalkedOnto(*renderer) || !renderer->IsEnabled() || !renderer->GetObject().IsActiveInHierarchy())
            continue;
        const Vec3 at = renderer->GetTransform().Position();
        if (glm::length(Vec2(at.x - player->x, at.z - player->z)) > reach) continue;
        const std::optional<Rect> drawn = DrawnModel(*renderer, *camera);
        if (!drawn || !Overlap(*drawn, screen)) continue;
        ++under.near;
        bool covered = false;
        for (std::size_t i = 0; i < covers.size(); ++i) {
            const std::string part = i < parts.size() && parts[i] ? parts[i]->GetObject().Name() : "?";
            if (IsStick(part) || !Overlap(*drawn, covers[i])) continue;
            ++under.by[part];
            if (!covered && under.seen.size() < 30)
                under.seen.push_back(fmt::format("at {:.0f} s the {} {} {} is under {} {}", second,
                                                 renderer->ModelName(), renderer->GetObject().Path(), Describe(*drawn),
                                                 part, Describe(covers[i])));
            covered = true;
        }
        under.covered += covered;
    }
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

TEST_P(HudRoomTest, NoPadOrRingNearThePlayerLiesUnderTheHudThroughTheFirstCity) {
    constexpr float kNear = 6;
    Boot();
    Underneath under;
    LookThroughTheFirstCity(*runtime, [&](const GameView& game, double now) { LookUnder(game, kNear, now, under); });
    std::printf(
        "[ figure   ] %s_%.0fx%.0f: %d of %d pads and rings within %.0f m lay under the HUD in %d looks; by %s\n",
        GetParam().language.c_str(), GetParam().size.x, GetParam().size.y, under.covered, under.near, kNear,
        under.looks, fmt::format("{}", under.by).c_str());
    EXPECT_GT(under.looks, 100);
    EXPECT_GT(under.near, under.looks / 2);
    for (const std::string& what : under.seen) ADD_FAILURE() << what;
}

/// What the player builds and works at: a machine, a bench, a store, the stall, the van, a plot marked out, and each
/// piece of a house as it rises; not the arrow over a bench.
bool IsBuilding(std::string_view model) {
    constexpr std::string_view kBuilt[] = {"props/van",           "props/storage",     "props/stand",
                                           "props/building_site", "props/bench_tools", "props/bench_player"};
    constexpr std::string_view kHomes[] = {"/house/", "/villa/", "/barn/", "/lodge/"};
    return model.starts_with("machines/") || std::ranges::find(kBuilt, model) != std::end(kBuilt) ||
           std::ranges::any_of(kHomes, [&](std::string_view home) { return model.find(home) != model.npos; });
}

/// What the player looks for in the world, wherever it is drawn: the pads, the rings, the pallets, the buildings, and
/// the people but the player, who are drawn by the model at the top of their figure.
bool IsLookedFor(const ModelRenderer& renderer) {
    const std::string_view model = renderer.ModelName();
    return IsWalkedOnto(renderer) || model == "props/pallet" || IsBuilding(model) ||
           (model.starts_with("characters/") && model != "characters/player");
}

/// How opaque the part of the HUD is drawn against what holds it; of the stick, whose own group shows it faint at rest
/// and whole under the finger, how opaque its ring is drawn within that group.
float OwnAlpha(const SceneObject& part) {
    if (part.GetComponent<CanvasGroup>() && part.GetTransform().Parent() &&
        part.GetTransform().Parent()->GetComponent<UI::JoystickPositionBehaviour>()) {
        const auto* ring = part.GetComponent<Graphic>();
        return ring ? ring->GetColor().a : 1;
    }
    const Transform* parent = part.GetTransform().Parent();
    const float held = parent ? DrawnAlpha(parent->GetObject()) : 1;
    return held > 0 ? DrawnAlpha(part) / held : 1;
}

/// A thing looked for under a part of the HUD: the part, and where each is drawn.
struct Covering {
    Ref<Transform> part;
    std::string what;
};
using Coverings = std::map<std::pair<std::string, std::string>, Covering>;

/// Each thing looked for that lies under a part of the HUD, by the part's path and the thing's.
Coverings LookedForUnderTheHud(const Kestro::IScreenLayout& layout) {
    // What only a hair of lies under a part is taken as beside it, as a fingertip's width of the thing shows: 3 pixels
    // at 960 high.
    const float hair = 3 * Runtime::Current().ScreenSize().y / 960;
    Coverings under;
    const Camera* camera = Camera::Main();
    if (!camera) return under;
    const std::vector<Rect>& covers = layout.Covered();
    const std::vector<Ref<Transform>>& parts = layout.CoverParts();
    const Rect screen{Vec2(0), Runtime::Current().ScreenSize()};
    for (const auto* renderer : GetScenes().FindComponents<ModelRenderer>()) {
        if (!IsLookedFor(*renderer) || !renderer->IsEnabled() || !renderer->GetObject().IsActiveInHierarchy()) continue;
        const std::optional<Rect> drawn = DrawnModel(*renderer, *camera);
        if (!drawn || !Overlap(*drawn, screen)) continue;
        const Rect inner{drawn->min + Vec2(hair), drawn->max - Vec2(hair)};
        for (std::size_t i = 0; i < std::min(covers.size(), parts.size()); ++i) {
            // The hint of how to walk is a lesson over the whole screen at the very start, not a part of the HUD.
            if (!parts[i] || parts[i]->GetObject().Name() == "MoveHint" || !Overlap(inner, covers[i])) continue;
            const SceneObject& part = parts[i]->GetObject();
            under[{part.Path(), renderer->GetObject().Path()}] = {
                parts[i],
                fmt::format("the {} {} {} lies under {} {}", renderer->ModelName(), renderer->GetObject().Path(),
                            Describe(*drawn), part.Path(), Describe(covers[i]))};
        }
    }
    return under;
}

/// Whether the player is free, or stands where a menu of the world opens, as a bench's upgrades, which leaves the world
/// and the HUD in sight under it.
bool SeesTheWorld(const GameView& game) {
    const auto menus = game.Menus();
    const std::vector<std::string> ofTheWorld = Kestro::MenuConstants::GetWorldMenus();
    return IsPlayerFree(game) || (!game.Get<Kestro::ICameraPointsSystem>().AnyCameraTransitioning() && !menus.empty() &&
                                  std::ranges::find(ofTheWorld, menus.back()) != ofTheWorld.end());
}

/// Over a walk through the first city, anything the player looks for that has lain under the same part of the HUD
/// for half a second, wherever it stands, reads through it: the part is drawn at half its opacity or less, and the
/// stick below its faint rest; so too under a menu of the world, as a bench's upgrades, which leaves the world in
/// sight, where the buttons sleep and the counters go on fading. Each look is taken twice, so that what has just come
/// under a part, or the part that has just come over it, has had the time to fade.
TEST_P(HudRoomTest, WhatThePlayerLooksForReadsThroughTheHudThroughTheFirstCity) {
    constexpr double kEvery = 2, kSettle = 0.5;
    constexpr float kFaded = 0.5f;
    Boot();
    Player player(*runtime);
    ASSERT_TRUE(player.GetReady(60));
    double nextLook = 0, settled = -1;
    Coverings first;
    int looks = 0, under = 0;
    std::map<std::string, int> byPart;
    std::vector<std::string> unfaded;
    const Connection watching = player.framePassed.Connect([&] {
        const auto game = GameView::Current();
        const auto* layout = game ? game->TryGet<Kestro::IScreenLayout>() : nullptr;
        // The two looks are taken while the world is in sight all the while, as the HUD fades only then.
        if (!layout || !game->IsPlaying() || game->City() != 0 || !SeesTheWorld(*game)) {
            settled = -1;
            return;
        }
        if (settled < 0 && player.Now() >= nextLook) {
            first = LookedForUnderTheHud(*layout);
            settled = player.Now() + kSettle;
            return;
        }
        if (settled < 0 || player.Now() < settled) return;
        ++looks;
        nextLook = player.Now() + kEvery;
        settled = -1;
        for (const auto& [key, covering] : LookedForUnderTheHud(*layout)) {
            if (!first.contains(key) || !covering.part) continue;
            ++under;
            const SceneObject& part = covering.part->GetObject();
            const float alpha = OwnAlpha(part);
            if (alpha <= kFaded) continue;
            ++byPart[part.Name()];
            if (unfaded.size() < 40)
                unfaded.push_back(fmt::format("at {:.0f} s {}, drawn at {:.2f} under {}", player.Now(), covering.what,
                                              alpha, game->Menus().back()));
        }
    });
    ASSERT_TRUE(Bot(player).Play(3600, Bot::Goal::City));
    std::printf(
        "[ figure   ] %s_%.0fx%.0f: in %d looks, %d times something looked for lay under the HUD; unfaded: %s\n",
        GetParam().language.c_str(), GetParam().size.x, GetParam().size.y, looks, under,
        fmt::format("{}", byPart).c_str());
    EXPECT_GT(looks, 100);
    EXPECT_GT(under, 0) << "nothing looked for came under the HUD: the walk shows nothing";
    for (const std::string& what : unfaded) ADD_FAILURE() << what;
}

/// Where each piece of a reward in flight to the header, out of the burst it was thrown out in, is drawn over a part of
/// the HUD other than the counter it flies to and the parts that meet that one, as the level's bar beside its badge, or
/// over the count of a pad near where it was thrown out: the part's name, or "a pad's sign", and what passes over it.
std::vector<std::pair<std::string, std::string>> RewardsOverTheHud(const Kestro::IScreenLayout& layout) {
    // What only a hair of lies over a part is taken as beside it.
    constexpr float kHair = 3;
    std::vector<std::pair<std::string, std::string>> over;
    const std::vector<Rect>& covers = layout.Covered();
    const std::vector<Ref<Transform>>& parts = layout.CoverParts();
    for (const auto* attractor : GetScenes().FindComponents<ParticleAttractor>()) {
        const SceneObject* burst =
            attractor->GetObject().GetTransform().Parent() ? &attractor->GetTransform().Parent()->GetObject() : nullptr;
        const auto* pieces = burst ? burst->GetTransform().Find("Burst") : nullptr;
        const auto* system = pieces ? pieces->GetComponent<ParticleSystem>() : nullptr;
        if (!attractor->IsActiveAndEnabled() || !system) continue;
        const Vec2 target(attractor->GetTransform().Position()), thrownAt(burst->GetTransform().Position());
        const float burstReach =
            Kestro::KestroParticleAnimationPointsService::kBurstReach * Runtime::Current().ScreenSize().y / 960;
        std::vector<Rect> own;
        for (const Rect& cover : covers) {
            if (cover.Contains(target)) own.push_back(cover);
        }
        const Rect start = Rect{thrownAt, thrownAt}.Grown(
            Vec2(Kestro::RewardFlightWay::kNearTheStart * Runtime::Current().ScreenSize().y / 960));
        std::vector<Rect> signs;
        for (const Kestro::IPadSign* sign : layout.Signs()) {
            const Rect area = sign->Area(true);
            if (sign->SignObject().IsActiveInHierarchy() && sign->IsOnScreen() && Overlap(area, start) &&
                !area.Contains(thrownAt))
                signs.push_back(area);
        }
        for (const ParticleSystem::Look& look : system->Looks()) {
            if (glm::length(Vec2(look.position) - thrownAt) < burstReach) continue;
            const Rect piece = Rect{Vec2(look.position), Vec2(look.position)}.Grown(look.size / 2 - kHair);
            for (std::size_t i = 0; i < std::min(covers.size(), parts.size()); ++i) {
                if (!parts[i] || !Overlap(piece, covers[i]) ||
                    std::ranges::any_of(own, [&](const Rect& part) { return Overlap(part, covers[i]); }))
                    continue;
                over.emplace_back(parts[i]->GetObject().Name(),
                                  fmt::format("a piece of {} {} flying to {:.0f},{:.0f} passes over {} {}",
                                              burst->Name(), Describe(piece), target.x, target.y,
                                              parts[i]->GetObject().Path(), Describe(covers[i])));
            }
            for (const Rect& sign : signs) {
                if (Overlap(piece, sign))
                    over.emplace_back("a pad's sign",
                                      fmt::format("a piece of {} {} flying to {:.0f},{:.0f} passes "
                                                  "over a pad's sign {}",
                                                  burst->Name(), Describe(piece), target.x, target.y, Describe(sign)));
            }
        }
    }
    return over;
}

/// Over a walk through the first city, the coins, gems and experience that fly to the header go round the rest of the
/// HUD, so that none passes over a card, a row of what is carried or a counter on its way to its own.
TEST_P(HudRoomTest, RewardsFlyToTheHeaderRoundTheRestOfTheHudThroughTheFirstCity) {
    Boot();
    Player player(*runtime);
    ASSERT_TRUE(player.GetReady(60));
    int frames = 0;
    std::vector<std::string> over;
    std::map<std::string, int> byPart;
    const Connection watching = player.framePassed.Connect([&] {
        const auto game = GameView::Current();
        if (!game || !game->IsPlaying() || game->City() != 0) return;
        const auto* layout = game->TryGet<Kestro::IScreenLayout>();
        if (!layout) return;
        const auto now = RewardsOverTheHud(*layout);
        frames += !now.empty();
        for (const auto& [part, what] : now) {
            ++byPart[part];
            if (over.size() < 30) over.push_back(fmt::format("at {:.1f} s {}", player.Now(), what));
        }
    });
    std::size_t flown = 0;
    const Connection counting = player.framePassed.Connect([&] {
        for (const auto* attractor : GetScenes().FindComponents<ParticleAttractor>())
            flown += attractor->IsActiveAndEnabled();
    });
    ASSERT_TRUE(Bot(player).Play(3600, Bot::Goal::City));
    std::printf("[ figure   ] %s_%.0fx%.0f: rewards flew over the HUD in %d frames; by %s\n",
                GetParam().language.c_str(), GetParam().size.x, GetParam().size.y, frames,
                fmt::format("{}", byPart).c_str());
    EXPECT_GT(flown, 100U) << "hardly a reward flew to the header";
    for (const std::string& what : over) ADD_FAILURE() << what;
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
