#include "drive/game_view.h"
#include "framework/core/price_areas/price_area_behaviour.h"
#include "framework/world/sensors/sensors.h"
#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "game/progression/alerts/alert_views.h"
#include "game/progression/alerts/alerts.h"
#include "game/progression/alerts/keeps_off_the_player.h"
#include "game/progression/guidance/foot_arrow.h"
#include "game/progression/guidance/next_goal_pointer.h"
#include "game/progression/guidance/pointer_rules.h"
#include "game/ui/game/on_screen_sign.h"
#include "game/ui/game/screen_parts.h"
#include "game/ui/game/world_widgets.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/input/input_actions.h"
#include "platform/physics/shape.h"
#include "platform/render/model.h"
#include "platform/render/model_renderer.h"
#include "support/drive_process.h"
#include "support/first_minutes.h"
#include "support/game_test.h"
#include "support/rects.h"
#include "support/screen_test.h"
#include "support/wandering.h"
#include "ui_framework/joystick/joystick.h"

#include <fmt/ranges.h>

#include <deque>

namespace Norvane::Testing {
namespace {

using namespace Drive;
using Kestro::Overlap;

class ClearViewTest : public ScreenTest {};

/// What is drawn there, in pixels from the bottom left: a thing of the screen's canvases or a sign in the world.
struct Drawn {
    std::string name;
    Rect area;
};

Rect Bounds(const RectTransform& rect) {
    const Camera* camera = CanvasOf(rect.GetObject())->Space() == CanvasSpace::World ? Camera::Main() : nullptr;
    Rect bounds{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vec3& corner : rect.WorldCorners()) {
        const Vec2 point = camera ? Vec2(camera->WorldToScreenPoint(corner)) : Vec2(corner);
        bounds = {glm::min(bounds.min, point), glm::max(bounds.max, point)};
    }
    return bounds;
}

/// The buttons, counters and cards over the world, and the stick, as they are drawn now.
std::vector<Drawn> WhatCoversTheWorld() {
    static const std::set<std::string, std::less<>> covers{
        "CityName", "LevelBar",  "LevelBadge",       "Money",         "Gems",         "SettingsButton", "ShopButton",
        "Ring",     "OrderCard", "NoAdsOfferButton", "FormulaButton", "CompassButton"};
    std::vector<Drawn> drawn;
    GetScenes().Visit(Inactive::Skip, [&](SceneObject& object) {
        const auto* rect = dynamic_cast<const RectTransform*>(&object.GetTransform());
        const Canvas* canvas = rect ? CanvasOf(object) : nullptr;
        if (!canvas || canvas->Space() != CanvasSpace::Screen) return true;
        const Transform* parent = object.GetTransform().Parent();
        const bool isRow =
            parent && (parent->GetObject().Name() == "Rows" || parent->GetObject().Name() == "TimedBonuses");
        if ((covers.contains(object.Name()) || isRow) && VisibleScreenPoint(object))
            drawn.push_back({object.Path(), Bounds(*rect)});
        return true;
    });
    return drawn;
}

/// What covers the world as above, and whatever else takes its place among what the HUD covers.
std::vector<Drawn> WhatCoversTheWorldAsDrawn() {
    std::vector<Drawn> drawn = WhatCoversTheWorld();
    for (const auto* cover : GetScenes().FindComponents<Kestro::ScreenCover>()) {
        const auto* rect = dynamic_cast<const RectTransform*>(&cover->GetTransform());
        const std::string path = cover->GetObject().Path();
        if (!rect || !VisibleScreenPoint(cover->GetObject()) ||
            std::ranges::any_of(drawn, [&](const Drawn& known) { return known.name == path; }))
            continue;
        drawn.push_back({path, Bounds(*rect)});
    }
    return drawn;
}

/// Where the label's words are drawn, in the middle of its rectangle, in pixels from the bottom left.
Rect TextBounds(const Label& label) {
    const auto& rect = dynamic_cast<const RectTransform&>(label.GetTransform());
    const Vec2 middle = rect.LocalRect().Center(),
               half = 0.5f * glm::min(label.PreferredSize(), rect.LocalRect().Size());
    const Camera& camera = Require(Camera::Main());
    const Vec2 low(camera.WorldToScreenPoint(rect.TransformPoint(Vec3(middle - half, 0))));
    const Vec2 high(camera.WorldToScreenPoint(rect.TransformPoint(Vec3(middle + half, 0))));
    return {glm::min(low, high), glm::max(low, high)};
}

/// Where the models under the object are drawn, in pixels from the bottom left; empty when none is.
std::optional<Rect> ModelBounds(const SceneObject& object, const Camera& camera) {
    std::optional<Rect> bounds;
    for (const auto* renderer : object.GetComponentsInChildren<ModelRenderer>()) {
        const Model* model = renderer->GetModel();
        if (!model || model->GetBounds().IsEmpty()) continue;
        const Engine::Bounds box = model->GetBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 local{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                             corner & 4 ? box.max.z : box.min.z};
            const Vec2 point(camera.WorldToScreenPoint(renderer->GetTransform().TransformPoint(local)));
            bounds = bounds ? Rect{glm::min(bounds->min, point), glm::max(bounds->max, point)} : Rect{point, point};
        }
    }
    return bounds;
}

/// What is wrong with the arrow over the next pad: it stands just over the pad's cost, points down at it and covers
/// neither the cost nor anything over the world.
void WhatHidesTheGoalArrow(const std::vector<Drawn>& covers, std::vector<std::string>& wrong) {
    const auto* pointer = GetScenes().FindComponent<Kestro::NextGoalPointer>();
    const Transform* arrow = pointer ? pointer->PadArrow() : nullptr;
    const Kestro::IPadSign* sign = pointer ? pointer->PadSign() : nullptr;
    if (!arrow || !sign || !sign->SignObject().IsActiveInHierarchy() || !VisibleScreenPoint(sign->SignObject())) return;
    const Camera& camera = Require(Camera::Main());
    const Vec3 place = camera.WorldToViewportPoint(pointer->Target()->Position());
    if (place.z <= 0 || place.x < 0 || place.y < 0 || place.x > 1 || place.y > 1) return;
    const Rect cost = Bounds(dynamic_cast<const RectTransform&>(sign->SignObject().GetTransform()));
    const Rect screen{Vec2(0), Runtime::Current().ScreenSize()};
    const Transform* area = pointer->Target()->Parent();
    const std::string name = area ? area->GetObject().Name() : pointer->Target()->GetObject().Name();
    // While the foot arrow shows the way, the arrow over the sign has shrunk away.
    if (pointer->IsOutOfView()) return;
    // Popping up or shrinking away, the arrow or the pad may stand anywhere.
    const Transform* content = arrow->Find("Content");
    if (!content || !content->GetObject().IsActiveInHierarchy() || content->LocalScale().y < 0.99f) return;
    const Transform& signPlace = sign->SignObject().GetTransform();
    if (signPlace.Scale().y < 0.99f * signPlace.LocalScale().y * pointer->Target()->Scale().y) return;
    const std::optional<Rect> drawn = ModelBounds(arrow->GetObject(), camera);
    if (!drawn) return wrong.push_back(fmt::format("the arrow over {} is not drawn", name));
    const float middle = drawn->Center().x, over = drawn->min.y - cost.max.y;
    if (Overlap(*drawn, cost) || middle < cost.min.x || middle > cost.max.x || over < 0 || over > cost.Size().y)
        wrong.push_back(fmt::format("the arrow {} does not point down at the cost of {} {} from just over it",
                                    Describe(*drawn), name, Describe(cost)));
    if (!Inside(*drawn, screen))
        wrong.push_back(fmt::format("the arrow over {} is cut at the edge: {}", name, Describe(*drawn)));
    for (const Drawn& cover : covers) {
        if (Overlap(*drawn, cover.area))
            wrong.push_back(fmt::format("the arrow over {} {} is under {} {}", name, Describe(*drawn), cover.name,
                                        Describe(cover.area)));
    }
}

Vec2 PointOf(const Json& point) {
    const auto& xy = point.Items();
    return {static_cast<float>(xy[0].AsNumber()),
            Runtime::Current().ScreenSize().y - static_cast<float>(xy[1].AsNumber())};
}

/// `[x0, y0, x1, y1]` in window pixels from the top left, as a rectangle from the bottom left.
Rect BoxOf(const Json& box) {
    const Vec2 low = PointOf(Json::Array{box.Items()[0], box.Items()[3]});
    const Vec2 high = PointOf(Json::Array{box.Items()[2], box.Items()[1]});
    return {low, high};
}

float Alpha(const SceneObject& object) {
    const auto* group = object.GetComponent<CanvasGroup>();
    return group ? group->Alpha() : 1;
}

/// What is wrong with the way to the next goal: the goal, its pad or its sign is out of sight with no foot arrow, and
/// the player is not at it; the arrow over it shows while the foot arrow leads; the goal asks for what the player
/// cannot bring, and nothing leads to where it comes from.
void WhatHidesTheWay(const std::vector<Drawn>& covers, bool mustPoint, std::vector<std::string>& wrong) {
    const Json pointer = DescribePointer();
    const auto* goal = GetScenes().FindComponent<Kestro::NextGoalPointer>();
    if (pointer.IsNull() || !goal || !goal->Target()) {
        if (mustPoint && !IsBetweenPads(*GameView::Current())) wrong.push_back("nothing points the way");
        return;
    }
    const Camera& camera = Require(Camera::Main());
    const Rect screen{Vec2(0), Runtime::Current().ScreenSize()};
    const auto isHidden = [&](const Rect& area) {
        return !Inside(area, screen) ||
               std::ranges::any_of(covers, [&](const Drawn& cover) { return Overlap(area, cover.area); });
    };
    const Vec3 seen = camera.WorldToScreenPoint(goal->Target()->Position());
    bool hidden = seen.z <= 0 || isHidden({Vec2(seen), Vec2(seen) + Vec2(1)});
    const Transform* signPlace = goal->Target()->Find("Content/PriceWidget");
    if (const Kestro::IPadSign* sign = goal->PadSign();
        sign && signPlace && signPlace->GetObject().IsActiveInHierarchy())
        hidden = hidden || Alpha(sign->SignObject()) < 0.99f || isHidden(sign->Area(true));
    const std::string name = pointer["area"].AsString();
    const bool foot = pointer["foot"].AsBool();
    // On the pad, or beside the tree, the player is where the way leads, and no arrow need lead there.
    constexpr float kAtTheStep = 2;
    const auto game = GameView::Current();
    const std::optional<Vec3> feet = game ? game->PlayerPosition() : std::nullopt;
    const Vec3 step = goal->Target()->Position();
    const bool isAtTheStep = feet && glm::length(Vec2(step.x - feet->x, step.z - feet->z)) <= kAtTheStep;
    if (hidden && !foot && !isAtTheStep)
        wrong.push_back(
            fmt::format("{} is out of sight at {:.0f},{:.0f} and no foot arrow leads to it", name, seen.x, seen.y));
    // What the pointer tells of itself is where the player sees it.
    if (const Vec2 at = PointOf(pointer["at"]); !Inside({at, at}, screen))
        wrong.push_back(fmt::format("the pointer to {} is told to stand at {:.0f},{:.0f}, off screen{}", name, at.x,
                                    at.y, foot ? "" : ", while no foot arrow shows"));
    // One pointer at a time: an arrow that stands free over its place, as over a tree or a machine, hides while the
    // foot arrow leads.
    const Kestro::IPadSign* sign = goal->PadSign();
    const Transform* freeArrow = !sign || !sign->SignObject().IsActiveInHierarchy() ? goal->PadArrow() : nullptr;
    const Transform* freeContent = freeArrow ? freeArrow->Find("Content") : nullptr;
    if (foot && goal->IsOutOfView() && freeContent && freeContent->GetObject().IsActiveInHierarchy() &&
        freeContent->LocalScale().y > 0.01f) {
        const auto renderers = freeArrow->GetObject().GetComponentsInChildren<ModelRenderer>();
        if (std::ranges::any_of(renderers, [](const ModelRenderer* renderer) { return renderer->IsEnabled(); }))
            wrong.push_back(fmt::format("the arrow over {} shows while the foot arrow leads to it", name));
    }
    // A pad that asks for products that the player does not carry sends the player to where they come from.
    for (const auto& price : game ? game->PriceAreas() : Zandor::PriceAreaList()) {
        if (price->ID() != name) continue;
        const auto carried = game->Carried();
        bool asksForWhatIsCarried = false, asksForProducts = false;
        for (const auto& requirement : price->Model()->StaticModel()->Requirements()) {
            if (requirement.ProductID == "MONEY" || price->Model()->GetRemainigAmount(requirement.ProductID) <= 0)
                continue;
            asksForProducts = true;
            asksForWhatIsCarried = asksForWhatIsCarried || carried.Contains(requirement.ProductID);
        }
        if (asksForProducts && !asksForWhatIsCarried && !pointer.Find("fetch"))
            wrong.push_back(fmt::format("{} asks for what the player does not carry, and nothing leads to it", name));
    }
}

/// Every cost sign stands over its pad, whole on screen: shifted in at the edge, and moved off what else is drawn there
/// within a short reach, or farther only to clear the player's figure or the stack it carries, over them or beside. A
/// sign that shows stands clear of every other. Gives where the costs are drawn.
std::vector<Drawn> WhereTheCostsStand(const Rect& screen, std::vector<std::string>& wrong) {
    // The signs' short reach, but for the pixel over that it holds for rounding, and half a pixel.
    const auto* anySign = GetScenes().FindComponent<Kestro::OnScreenSign>();
    const float allowed = ((anySign ? anySign->ShortReach() : 1) - 1) * screen.max.y / 960 + 0.5f;
    const Json signs = DescribeSigns();
    const Json state = DescribeState();
    const Json& player = state["player"];
    // The arrow over the goal's sign, as it is drawn: it stands on the sign and moves with it.
    std::vector<Rect> arrows;
    for (const Json& label : state["labels"].Items()) {
        if (label["kind"].AsString() == "arrow") arrows.push_back(BoxOf(label["box"]));
    }
    const float spare = Kestro::kArrowSpare * screen.max.y / 960 + 0.5f;
    // The figure and the stack it carries, which a sign clears as it clears the figure.
    const auto game = GameView::Current();
    const auto* layout = game ? game->TryGet<Kestro::IScreenLayout>() : nullptr;
    const std::vector<Rect> figures = layout ? layout->Figures() : std::vector<Rect>{};
    for (const Json& sign : signs.Items()) {
        if (!sign["onScreen"].AsBool()) continue;
        const Vec2 by = PointOf(sign["at"]) - PointOf(sign["home"]);
        const float moved = glm::length(by);
        // Where it would stand unmoved, with the room under it down to its pad, the arrow that stands on it, and the
        // few pixels kept round that arrow.
        Rect box = BoxOf(sign["box"]);
        box.max.y += box.Size().y;
        for (const Rect& arrow : arrows) {
            if (arrow.max.x >= box.min.x && arrow.min.x <= box.max.x && arrow.max.y >= box.min.y - 4 * spare &&
                arrow.min.y <= box.max.y)
                box = {glm::min(box.min, arrow.min - spare), glm::max(box.max, arrow.max + spare)};
        }
        const Rect home = box.Moved(-by);
        const bool overThePlayer =
            (player.IsArray() && Kestro::Overlap(home, BoxOf(player))) ||
            std::ranges::any_of(figures, [&](const Rect& figure) { return Kestro::Overlap(home, figure); });
        if (moved > allowed && !overThePlayer)
            wrong.push_back(
                fmt::format("the sign of {} stands {:.0f} px from its pad", sign["area"].AsString(), moved));
    }
    std::vector<Drawn> costs;
    for (const auto* area : GetScenes().FindComponents<Zandor::PriceAreaBehaviour>()) {
        const auto* sign = area->GetObject().GetTransform().Find("Pad/Content/PriceWidget");
        if (!sign || !sign->GetObject().IsActiveInHierarchy() || !VisibleScreenPoint(sign->GetObject())) continue;
        const Rect cost = Bounds(dynamic_cast<const RectTransform&>(*sign));
        for (const Drawn& other : costs) {
            if (Overlap(cost, other.area))
                wrong.push_back(fmt::format("the cost of {} {} overlaps the cost of {} {}", area->GetObject().Name(),
                                            Describe(cost), other.name, Describe(other.area)));
        }
        costs.push_back({"the cost of " + area->GetObject().Name(), cost});
        if (Alpha(sign->GetObject()) >= 0.99f && !Inside(cost, screen))
            wrong.push_back(
                fmt::format("the cost of {} is cut at the edge: {}", area->GetObject().Name(), Describe(cost)));
    }
    return costs;
}

/// A customer's words show whole, inside the screen.
void WhatCutsTheBubbles(const Rect& screen, std::vector<std::string>& wrong) {
    for (const auto* bubble : GetScenes().FindComponents<Kestro::BubbleAlertView>()) {
        const auto labels = bubble->GetObject().GetComponentsInChildren<Label>();
        const auto found =
            std::ranges::find_if(labels, [](const Label* label) { return label->GetObject().Name() == "Text"; });
        const Label* text = found != labels.end() ? *found : nullptr;
        if (!text || !VisibleScreenPoint(text->GetObject())) continue;
        const Transform* paper = text->GetTransform().Parent();
        const Rect drawn = Bounds(dynamic_cast<const RectTransform&>(*paper));
        if (!Inside(drawn, screen))
            wrong.push_back(
                fmt::format("the bubble {} is cut at the edge: {}", bubble->GetObject().Path(), Describe(drawn)));
        if (text->Overflows() || text->Text().find("…") != std::string::npos)
            wrong.push_back(
                fmt::format("the bubble {} does not say all of \"{}\"", bubble->GetObject().Path(), text->Text()));
    }
}

/// The words over the player's stack stand clear of each other and of the screen's edges, and "MAX", which says why
/// nothing more is picked up, reads whole beside the cost that the player walks to.
void WhatCrowdsTheStacksWords(const Rect& screen, const std::vector<Drawn>& costs, std::vector<std::string>& wrong) {
    std::vector<Drawn> words, maxWords;
    for (const char* path : {"Max/Text/Label", "Amount/Text/Label"}) {
        GetScenes().Visit(Inactive::Skip, [&](SceneObject& object) {
            if (!("/" + object.Path()).ends_with(std::string("Stack/") + path)) return true;
            const auto* label = object.GetComponent<Label>();
            if (label && label->IsEnabled() && VisibleScreenPoint(object))
                words.push_back({object.Path(), Bounds(dynamic_cast<const RectTransform&>(object.GetTransform()))});
            if (label && label->IsEnabled() && VisibleScreenPoint(object) && path == std::string_view("Max/Text/Label"))
                maxWords.push_back({object.Path(), TextBounds(*label)});
            return true;
        });
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!Inside(words[i].area, screen)) wrong.push_back(fmt::format("{} is cut at the edge", words[i].name));
        for (std::size_t j = i + 1; j < words.size(); ++j) {
            if (Overlap(words[i].area, words[j].area))
                wrong.push_back(fmt::format("{} {} overlaps {} {}", words[i].name, Describe(words[i].area),
                                            words[j].name, Describe(words[j].area)));
        }
    }
    for (const Drawn& word : maxWords) {
        for (const Drawn& cost : costs) {
            if (Overlap(word.area, cost.area))
                wrong.push_back(fmt::format("the words of {} {} overlap the cost of {} {}", word.name,
                                            Describe(word.area), cost.name, Describe(cost.area)));
        }
    }
}

/// Everything that is wrong with the signs and words of the world at this moment.
std::vector<std::string> WhatIsHidden(bool mustPoint, const std::vector<Drawn>& covers) {
    std::vector<std::string> wrong;
    const Rect screen{Vec2(0), Runtime::Current().ScreenSize()};
    const std::vector<Drawn> costs = WhereTheCostsStand(screen, wrong);
    WhatHidesTheWay(covers, mustPoint, wrong);
    WhatCutsTheBubbles(screen, wrong);
    WhatHidesTheGoalArrow(covers, wrong);
    // An empty deposit shows what it takes beside its count.
    for (const auto* input : GetScenes().FindComponents<Kestro::DepositInputWidget>()) {
        if (!VisibleScreenPoint(input->GetObject()) || !input->Model() || input->Model()->CurrentAmount() > 0) continue;
        const auto* products = input->GetTransform().Find("Capacity/Products");
        if (!products || !products->GetObject().IsActiveInHierarchy())
            wrong.push_back(fmt::format("{} shows an empty count without its product", input->GetObject().Path()));
    }
    WhatCrowdsTheStacksWords(screen, costs, wrong);
    return wrong;
}

/// Through the whole of the first city and the first minutes of each later one, each sign stands over its pad, the way
/// to the next goal shows, and nothing that the player must read is hidden, cut or overlapped.
TEST_P(ClearViewTest, NothingOnScreenHidesWhatThePlayerMustReachThroughTheFirstMinutesOfEveryCity) {
    constexpr double kWatchedSeconds = 240, kEvery = 2, kWholeCity = 1e9;
    Boot();
    std::vector<std::string> seen;
    const int looks = LookThroughTheFirstMinutesOfEveryCity(
        *runtime, kWatchedSeconds, kEvery,
        [&](int city, double second) {
            for (const std::string& what : WhatIsHidden(true, WhatCoversTheWorld()))
                if (seen.size() < 60) seen.push_back(fmt::format("city {} at {:.0f} s: {}", city, second, what));
        },
        kWholeCity);
    EXPECT_GT(looks, 4 * 40 + 100);
    for (const std::string& what : seen) ADD_FAILURE() << what;
}

/// What misleads a player about the way on: a goal that asks only for what they have none of, coins included, to which
/// the way leads instead of to where that comes from. The products alone, with no coins asked, are judged above.
void WhatMisleads(std::vector<std::string>& wrong) {
    const auto* pointer = GetScenes().FindComponent<Kestro::NextGoalPointer>();
    const auto game = GameView::Current();
    if (!pointer || !pointer->Target() || !game) return;
    for (const auto& price : game->PriceAreas()) {
        if (price->ID() != pointer->GoalId() ||
            price->Model()->CurrentStatus() != Zandor::EPriceAreaStatus::UNCOMPLETED)
            continue;
        std::vector<std::string> asked;
        bool hasSome = false;
        for (const auto& requirement : price->Model()->StaticModel()->Requirements()) {
            const std::string& product = requirement.ProductID;
            if (price->Model()->GetRemainigAmount(product) <= 0) continue;
            asked.push_back(product);
            hasSome =
                hasSome || (product == "MONEY" ? game->Currency("money") >= 1 : game->Carried().Contains(product));
        }
        if (!hasSome && std::ranges::count(asked, "MONEY") > 0 && pointer->Fetching().empty())
            wrong.push_back(
                fmt::format("{} asks only for {}, of which the player has none, and the way leads to it "
                            "instead of to where that comes from",
                            price->ID(), fmt::join(asked, " and ")));
    }
}

/// The signs shown of pads near the player, and how many of them lie in part under the HUD.
struct NearSigns {
    int shown = 0, covered = 0;
    /// How many signs each part of the HUD covers, by the name of the part.
    std::map<std::string, int> by;
};

NearSigns SignsNearThePlayer(const std::vector<Drawn>& covers, float reach) {
    const auto game = GameView::Current();
    const auto* layout = game ? game->TryGet<Kestro::IScreenLayout>() : nullptr;
    const std::optional<Vec3> player = game ? game->PlayerPosition() : std::nullopt;
    NearSigns near;
    for (const Kestro::IPadSign* sign : layout&& player ? layout->Signs() : std::vector<Kestro::IPadSign*>()) {
        const SceneObject& object = sign->SignObject();
        const Vec3 pad = object.GetTransform().Position();
        if (!object.IsActiveInHierarchy() || !VisibleScreenPoint(object) ||
            glm::length(Vec2(pad.x - player->x, pad.z - player->z)) > reach)
            continue;
        ++near.shown;
        const Rect drawn = sign->Area(false);
        bool covered = false;
        for (const Drawn& cover : covers) {
            if (!Overlap(drawn, cover.area)) continue;
            covered = true;
            ++near.by[cover.name.substr(cover.name.find_last_of('/') + 1)];
        }
        near.covered += covered;
    }
    return near;
}

/// A fault as a kind, for counting: figures, ids and paths left out.
std::string KindOf(const std::string& fault) {
    static const std::regex place("^city N at N s: "), id("\\b[A-Z][A-Z0-9_]{2,}\\b"), path("[^ ]+/[^ ]+");
    return std::regex_replace(std::regex_replace(std::regex_replace(KindOfFault(fault), place, ""), path, "PATH"), id,
                              "ID");
}

/// Wherever a new player stands, as they hold the stick, stop anywhere, pay a pad in part and walk off empty-handed,
/// the way on shows, leads somewhere, and stays clear of the HUD: through the whole of the first city and the first
/// minutes of every other. It tells how often a sign of a pad near the player lies under the HUD.
TEST_P(ClearViewTest, AWanderingPlayerIsShownTheWayWhereverTheyStand) {
    constexpr double kWanderSeconds = 150, kWatchedSeconds = 280, kEvery = 2, kWholeCity = 1e9;
    constexpr float kNear = 6;
    constexpr std::uint64_t kSeed = 29;
    Boot();
    int looksNearSigns = 0, looksWithCoveredSigns = 0, nearSigns = 0, coveredSigns = 0;
    std::map<std::string, int> coveredBy;
    const WanderingRun run = WanderThroughTheFirstMinutesOfEveryCity(
        *runtime, kSeed, kWanderSeconds, kWatchedSeconds, kEvery,
        [&](int, double, bool again) {
            const std::vector<Drawn> covers = WhatCoversTheWorldAsDrawn();
            if (!again) {
                const NearSigns near = SignsNearThePlayer(covers, kNear);
                looksNearSigns += near.shown > 0;
                looksWithCoveredSigns += near.covered > 0;
                nearSigns += near.shown;
                coveredSigns += near.covered;
                for (const auto& [cover, count] : near.by) coveredBy[cover] += count;
            }
            std::vector<std::string> wrong = WhatIsHidden(true, covers);
            WhatMisleads(wrong);
            return wrong;
        },
        kWholeCity);
    EXPECT_GT(run.looks, 4 * 40 + 100);
    const std::string figure = fmt::format(
        "a sign within {} units of the player lay under the HUD at {} of {} looks ({:.1f}%; {} had such a sign near), "
        "{} of {} such signs ({:.1f}%); under {}",
        kNear, looksWithCoveredSigns, run.looks, 100.0 * looksWithCoveredSigns / std::max(run.looks, 1), looksNearSigns,
        coveredSigns, nearSigns, 100.0 * coveredSigns / std::max(nearSigns, 1), coveredBy);
    RecordProperty("nearSignsUnderTheHud", figure);
    std::printf("[ figure   ] %s_%.0fx%.0f: %s\n", GetParam().language.c_str(), GetParam().size.x, GetParam().size.y,
                figure.c_str());
    std::map<std::string, int> kinds;
    for (const std::string& fault : run.faults) ++kinds[KindOf(fault)];
    constexpr std::size_t kMostTold = 60;
    for (std::size_t i = 0; i < std::min(run.faults.size(), kMostTold); ++i) ADD_FAILURE() << run.faults[i];
    if (!kinds.empty()) {
        std::string counts;
        for (const auto& [kind, count] : kinds) counts += fmt::format("\n  {:4} x {}", count, kind);
        ADD_FAILURE() << run.faults.size() << " faults in " << run.looks << " looks, by kind:" << counts;
    }
}

/// Where the models under the object that are switched on are drawn, in pixels from the bottom left; empty when none
/// is.
std::optional<Rect> ShownModelBounds(const SceneObject& object, const Camera& camera) {
    std::optional<Rect> bounds;
    for (const auto* renderer : object.GetComponentsInChildren<ModelRenderer>()) {
        if (!renderer->IsEnabled()) continue;
        if (const auto drawn = ModelBounds(renderer->GetObject(), camera))
            bounds = bounds ? Rect{glm::min(bounds->min, drawn->min), glm::max(bounds->max, drawn->max)} : *drawn;
    }
    return bounds;
}

constexpr float kFootArrowLeeway = 10;

/// The way on foot from the player to the step, as the foot arrow should point, watched every frame while the foot
/// arrow shows: where two ways round something are nearly as long, a step to one side changes which is the shorter,
/// and the arrow, which turns at its own pace, is judged only once it has had the time to turn to the way as it is now.
class WayOnFootWatch {
public:
    WayOnFootWatch() : _everyFrame(Runtime::Current().EveryFrame(FramePhase::EndOfFrame, [this] { Watch(); })) {}

    /// The bearing of the way on foot now, and whether, for as long as the arrow takes to turn half round, it has
    /// turned only as a walk turns it, a few degrees a frame, and never jumped; none while the foot arrow does not
    /// show. Shown afresh, the arrow points the way at once.
    std::optional<std::pair<float, bool>> Way() const {
        if (_seen.empty() || _seen.back().at != GetClock().Time()) return std::nullopt;
        constexpr float kJump = 5;
        bool held = true;
        for (std::size_t i = 1; i < _seen.size(); ++i)
            held = held && std::abs(std::remainder(_seen[i].bearing - _seen[i - 1].bearing, 360.0f)) <= kJump;
        return std::pair{_seen.back().bearing, held};
    }

private:
    struct Seen {
        double at;
        float bearing;
    };

    void Watch() {
        // Looked for again only once it is gone or hidden, not each frame: a search of the whole scene costs more
        // than the rest of the watch.
        if (!_pointer || !_pointer->GetObject().IsActiveInHierarchy())
            _pointer = Ref<const Kestro::NextGoalPointer>(GetScenes().FindComponent<Kestro::NextGoalPointer>());
        const Kestro::NextGoalPointer* pointer = _pointer.Get();
        const auto game = GameView::Current();
        const std::optional<Vec3> feet = game ? game->PlayerPosition() : std::nullopt;
        const Kestro::FootArrow* foot = pointer ? pointer->Foot() : nullptr;
        // The way as the pointer reckoned it this frame, keeping the way round taken before: reckoned here again, its
        // history would be this watch's, not the pointer's, and of two ways round nearly as long it might keep the
        // other.
        const std::optional<Vec3> way = pointer ? pointer->WayOnFoot() : std::nullopt;
        if (!feet || !foot || !way || !foot->IsShown()) return _seen.clear();
        const double now = GetClock().Time();
        // Half round, and a frame or two more.
        _turnSeconds = 180 / std::max(foot->TurnSpeed(), 1.0f) + 0.05;
        _seen.push_back({now, Kestro::FootArrow::Bearing(*feet, *way)});
        while (_seen.size() > 1 && _seen[1].at <= now - _turnSeconds) _seen.pop_front();
    }

    std::deque<Seen> _seen;
    Ref<const Kestro::NextGoalPointer> _pointer;
    double _turnSeconds = 0.3;
    Connection _everyFrame;
};

/// What is wrong with the way on while the player is to be shown it: nothing shows it, though there is a goal, for the
/// arrow over the goal or the step is not drawn whole on screen clear of the HUD, and no foot arrow shows; or the foot
/// arrow turns away from the way on foot to the step (straight at it, or round by a bridge over water) by more than 10°
/// once it has had the time to turn to it, tells of another, or shows what to fetch on the player's figure.
std::vector<std::string> WhatLeavesThePlayerLost(const std::vector<Drawn>& covers, const WayOnFootWatch& way) {
    const auto* pointer = GetScenes().FindComponent<Kestro::NextGoalPointer>();
    const auto game = GameView::Current();
    if (!pointer || !game || !pointer->IsWayWanted()) return {};
    const Transform* target = pointer->Target();
    // Between a pad paid in full and those it opens there is nothing to point at for a moment.
    if (!target)
        return IsBetweenPads(*game) ? std::vector<std::string>()
                                    : std::vector<std::string>{"nothing shows the way, though it is wanted"};
    const Camera& camera = Require(Camera::Main());
    const Rect screen{Vec2(0), Runtime::Current().ScreenSize()};
    // A tutorial's arrow is the target itself; else the pointer's own arrow stands over it.
    const Transform* arrow = pointer->PadArrow() ? pointer->PadArrow() : target;
    const std::optional<Rect> drawn = ShownModelBounds(arrow->GetObject(), camera);
    const bool isArrowClear = drawn && Inside(*drawn, screen) && std::ranges::none_of(covers, [&](const Drawn& cover) {
                                  return Overlap(*drawn, cover.area);
                              });
    const Json foot = DescribeFootArrow();
    const std::string to = pointer->LeadsTo();
    const std::optional<Vec3> feet = game->PlayerPosition();
    const Vec3 step = target->Position();
    const float apart = feet ? glm::length(Vec2(step.x - feet->x, step.z - feet->z)) : 1e9f;
    // Beside the step, as at the tree that they chop, the player is where the way leads, and its arrow may hide.
    constexpr float kAtTheStep = 2;
    if (!isArrowClear && foot.IsNull() && apart > kAtTheStep) {
        const Transform* content = arrow->Find("Content");
        const auto renderers = arrow->GetObject().GetComponentsInChildren<ModelRenderer>(Inactive::Include);
        const auto enabled = std::ranges::count_if(renderers, [](const ModelRenderer* model) {
            return model->IsEnabled() && model->GetObject().IsActiveInHierarchy();
        });
        return {
            fmt::format("the way to {} does not show: its arrow is {} ({} of {} models shown, grown {:.2f}), and "
                        "no foot arrow shows; the player stands {:.1f} from it",
                        to, drawn ? Describe(*drawn) : std::string("not drawn"), enabled, renderers.size(),
                        content ? content->LocalScale().y : -1.0f, apart)};
    }
    if (foot.IsNull()) return {};
    std::vector<std::string> wrong;
    // What to fetch, on the disc beside the arrow, shows beside the figure, never on it.
    const SceneObject* figure = GetScenes().FindObjectWithTag("Player");
    const Transform* look = figure ? figure->GetTransform().Find("Look") : nullptr;
    const auto player = look ? Kestro::DrawnModels(*look, camera, look->Find("Figure/Back/Stack")) : std::nullopt;
    const auto icon = pointer->Foot() ? pointer->Foot()->IconArea(camera) : std::nullopt;
    if (icon && player) {
        if (Overlap(icon->Grown(-0.5f), *player))
            wrong.push_back(
                fmt::format("the foot arrow's icon {} is drawn on the player {}", Describe(*icon), Describe(*player)));
    }
    // The arrow and the disc show through what stands before them, as a bench; what to fetch is drawn over it whole,
    // or the disc reads as a blank oval there.
    const Transform* iconAt = icon ? pointer->Foot()->GetTransform().Find("Icon") : nullptr;
    if (auto* sprite = iconAt ? iconAt->GetComponent<SpriteRenderer>() : nullptr;
        sprite && *FieldList::Of(*sprite).Find<bool>("depthTested"))
        wrong.push_back(
            fmt::format("the foot arrow's icon {} is hidden by whatever stands before its disc, which "
                        "shows through",
                        Describe(*icon)));
    if (foot["to"].AsString() != to)
        wrong.push_back(fmt::format("the foot arrow tells of {} while the way leads to {}", foot["to"].AsString(), to));
    // Next to the step, every way is the way to it.
    const auto onFoot = way.Way();
    if (feet && apart > 1.5f && onFoot && onFoot->second) {
        const float off =
            std::abs(std::remainder(static_cast<float>(foot["angle"].AsNumber()) - onFoot->first, 360.0f));
        if (off > kFootArrowLeeway)
            wrong.push_back(fmt::format("the foot arrow to {} points {:.0f}° off the way to it", to, off));
    }
    return wrong;
}

/// Over the wandering player, through the first city and the first ten minutes of each later one, outside shots and
/// menus over the world: whenever the way is wanted, the arrow over the goal or the step shows in the clear view, or
/// the foot arrow does, turned toward the step.
TEST_P(ClearViewTest, TheWayShowsAtTheFeetWheneverItIsWantedAndTheArrowOverTheGoalDoesNot) {
    constexpr double kWanderSeconds = 150, kWatchedSeconds = 600, kEvery = 2, kWholeCity = 1e9;
    constexpr std::uint64_t kSeed = 41;
    Boot();
    int wanted = 0, atTheFeet = 0, wayHeld = 0;
    const WayOnFootWatch way;
    const WanderingRun run = WanderThroughTheFirstMinutesOfEveryCity(
        *runtime, kSeed, kWanderSeconds, kWatchedSeconds, kEvery,
        [&](int, double, bool again) {
            const auto* pointer = GetScenes().FindComponent<Kestro::NextGoalPointer>();
            if (!again && pointer && pointer->IsWayWanted()) {
                ++wanted;
                atTheFeet += pointer->Foot() && pointer->Foot()->IsShown();
                const auto onFoot = way.Way();
                wayHeld += onFoot && onFoot->second;
            }
            return WhatLeavesThePlayerLost(WhatCoversTheWorldAsDrawn(), way);
        },
        kWholeCity);
    EXPECT_GT(run.looks, 4 * 100);
    std::printf(
        "[ figure   ] %s_%.0fx%.0f: the way was wanted at %d of %d looks, shown at the feet at %d, on a way "
        "on foot that had held while the arrow turned at %d\n",
        GetParam().language.c_str(), GetParam().size.x, GetParam().size.y, wanted, run.looks, atTheFeet, wayHeld);
    EXPECT_GT(atTheFeet, 0);
    // The turn is judged at most looks: the way on foot changes under the arrow only now and then.
    EXPECT_GT(wayHeld, atTheFeet * 3 / 4);
    constexpr std::size_t kMostTold = 40;
    for (std::size_t i = 0; i < std::min(run.faults.size(), kMostTold); ++i) ADD_FAILURE() << run.faults[i];
    EXPECT_EQ(run.faults.size(), 0u) << "faults in " << run.looks << " looks";
}

/// Whether the player stands where the step takes them: in the trigger of its own, which answers a player standing on
/// what is drawn (on it, or else the first under it, or else, as a pad's beside the pad's look, the first beside it: a
/// pallet's second, much wider one only shows its counts); or, at a tree or a rock, with it in the reach of the
/// player's tool.
bool StandsAtTheStep(const Transform& step) {
    const SceneObject* figure = GetScenes().FindObjectWithTag("Player");
    if (!figure) return false;
    const auto holdsThePlayer = [&](const Zandor::SensorBehaviour* trigger) {
        if (!trigger || !trigger->Sensor() || !trigger->GetObject().IsActiveInHierarchy()) return false;
        return std::ranges::any_of(trigger->Sensor()->DetectablesInside(), [&](Zandor::ISensorDetectable* inside) {
            return inside && inside->GetSceneObject().GetTransform().IsUnder(figure->GetTransform());
        });
    };
    const auto firstTrigger = [](const Transform* owner) -> const Zandor::SensorBehaviour* {
        for (const Transform* child : owner ? owner->Children() : std::vector<Transform*>()) {
            if (const auto* trigger = child->GetObject().GetComponent<Zandor::SensorBehaviour>()) return trigger;
        }
        return nullptr;
    };
    const Zandor::SensorBehaviour* own = step.GetObject().GetComponent<Zandor::SensorBehaviour>();
    if (!own) own = firstTrigger(&step);
    if (holdsThePlayer(own ? own : firstTrigger(step.Parent()))) return true;
    const Transform* reach = figure->GetTransform().Find("FarmingSensor");
    const auto* tool = reach ? reach->GetObject().GetComponent<Zandor::SensorBehaviour>() : nullptr;
    return tool && tool->Sensor() &&
           std::ranges::any_of(tool->Sensor()->DetectablesInside(), [&](Zandor::ISensorDetectable* inside) {
               return inside && inside->GetSceneObject().GetTransform().IsUnder(step);
           });
}

/// What the pointer's own arrow, drawn at `drawn` and not going, lies on that it gives way to: the count of a pad or
/// pallet but the one it stands on, a ring on the ground but the step's own (under the step, or within 2 m of it), a
/// figure but the player's and the step's own. With `feet`, where the player's feet are drawn, it is the foot arrow:
/// it may lie on what the feet stand on, and keeps off the pads and pallets as well, but the step's own.
std::vector<std::string> WhatTheArrowOverTheGoalLiesOn(const Kestro::NextGoalPointer& pointer, const Rect& drawn,
                                                       const Camera& camera, std::optional<Vec2> feet = std::nullopt) {
    std::vector<std::string> wrong;
    const auto game = GameView::Current();
    const auto* layout = game ? game->TryGet<Kestro::IScreenLayout>() : nullptr;
    const Transform* step = pointer.Target();
    if (!layout || !step) return wrong;
    const std::string arrow = (feet ? "the foot arrow to " : "the arrow over ") + pointer.LeadsTo();
    const auto lies = [&](const std::string& what, const Rect& area) {
        if (Overlap(drawn.Grown(-0.5f), area) && !(feet && area.Contains(*feet)))
            wrong.push_back(fmt::format("{} {} lies on {} {}", arrow, Describe(drawn), what, Describe(area)));
    };
    const auto isTheSteps = [&](const Transform& at) {
        return at.IsUnder(*step) || glm::distance(OnGround(at.Position()), OnGround(step->Position())) < 2;
    };
    for (const Kestro::IPadSign* sign : layout->Signs()) {
        if (sign != pointer.PadSign() && sign->IsOnScreen())
            lies(fmt::format("the count {}", sign->SignObject().Path()), sign->Area(false));
    }
    for (const auto* ring : GetScenes().FindComponents<Kestro::GroundMark>()) {
        const Transform& at = ring->GetTransform();
        if (!ring->GetObject().IsActiveInHierarchy() || isTheSteps(at)) continue;
        if (const auto area = Kestro::DrawnModels(at, camera)) {
            const Vec2 half = area->Size() / (2 * std::sqrt(2.0f));
            lies(fmt::format("the ring {}", at.GetObject().Path()), {area->Center() - half, area->Center() + half});
        }
    }
    const SceneObject* player = GetScenes().FindObjectWithTag("Player");
    const Transform* look = player ? player->GetTransform().Find("Look") : nullptr;
    for (const auto* animator : GetScenes().FindComponents<Animator>()) {
        const Transform& figure = animator->GetTransform();
        if (&figure == look || !figure.Find("Figure") || !figure.GetObject().IsActiveInHierarchy() ||
            !figure.Parent() || step->IsUnder(*figure.Parent()))
            continue;
        if (const auto area = Kestro::DrawnModels(figure, camera))
            lies(fmt::format("the figure {}", figure.GetObject().Path()), *area);
    }
    for (const auto* sight : feet ? GetScenes().FindComponents<Kestro::InSight>() : std::vector<Kestro::InSight*>()) {
        const Transform& at = sight->GetTransform();
        // A building, which the arrow shows through, is no place it covers.
        if (at.Find("Figure") || sight->IsBuilding() || !sight->GetObject().IsActiveInHierarchy() || isTheSteps(at))
            continue;
        if (const auto area = Kestro::DrawnModels(at, camera))
            lies(fmt::format("the pad or pallet {}", at.GetObject().Path()), *area);
    }
    return wrong;
}

/// Why the foot arrow shows while the step that it leads to lies in plain view beside the player; empty where it has
/// reason to show. The player stands on the step; or it lies a short walk off in a straight line, and the arrow over it
/// would be drawn whole in the clear view, off the player's figure (a pad's sign with it, and the pad's middle), as
/// the pointer judges it: with a few pixels to spare round an arrow that stands free, as it bobs, and, the pointer's
/// own, well clear of the figure.
std::string WhyTheFootArrowShowsNear() {
    const auto* pointer = GetScenes().FindComponent<Kestro::NextGoalPointer>();
    const auto game = GameView::Current();
    const Kestro::FootArrow* foot = pointer ? pointer->Foot() : nullptr;
    if (!foot || !foot->IsShown() || !pointer->Target() || !game || !game->PlayerPosition()) return {};
    const Transform& target = *pointer->Target();
    const Vec3 feet = *game->PlayerPosition(), step = target.Position();
    const float apart = glm::length(Vec2(step.x - feet.x, step.z - feet.z));
    const std::string to = pointer->LeadsTo();
    if (StandsAtTheStep(target))
        return fmt::format("the foot arrow leads to {} while the player stands at it, {:.1f} from its middle", to,
                           apart);
    if (apart > Kestro::kShortWalk || glm::distance(OnGround(Kestro::NextOnFoot(feet, step)), OnGround(step)) > 0.01f)
        return {};
    const Camera& camera = Require(Camera::Main());
    const Rect screen{Vec2(0), Runtime::Current().ScreenSize()};
    const auto* layout = game->TryGet<Kestro::IScreenLayout>();
    if (!layout) return {};
    const auto isOnTheFigure = [&](const Rect& area) {
        return std::ranges::any_of(layout->Figures(), [&](const Rect& figure) { return Overlap(area, figure); });
    };
    // The pointer's own arrow near what it gives way to, a count, a ring or a figure, hides, and the foot arrow leads.
    const auto givesWay = [&](const Rect& arrow) {
        return !WhatTheArrowOverTheGoalLiesOn(*pointer, arrow.Grown(Kestro::kClearOfTheFigure * screen.max.y / 960),
                                              camera)
                    .empty();
    };
    // Judged by the pointer's own rule, from what is drawn now, as it would judge an arrow that comes into view: with
    // the pixels to spare round one that stands free.
    Kestro::ViewInputs seen{.screen = screen, .covers = layout->Covered(), .seen = camera.WorldToScreenPoint(step)};
    std::string why;
    const Kestro::IPadSign* sign = pointer->PadSign();
    if (sign && sign->SignObject().IsActiveInHierarchy()) {
        // A sign gone farther than its short reach off its pad, as over the head of a player before it, carries no
        // arrow: the arrow would point at the player.
        const float shortMove = sign->ShortReach() * screen.max.y / 960;
        seen.kind = Kestro::ViewInputs::Kind::Sign;
        seen.isSignOnScreen = sign->IsOnScreen();
        seen.signArea = sign->Area(true);
        seen.playerApart = apart;
        const Transform* mark = target.Find("Content/Mark");
        seen.padDrawn = mark ? Kestro::DrawnModels(*mark, camera) : std::nullopt;
        if (Alpha(sign->SignObject()) < 0.99f || isOnTheFigure(sign->Area(true)) ||
            glm::distance(sign->Tip(), sign->HomeTip()) > shortMove || !Kestro::IsInView(seen) ||
            givesWay(Kestro::TopperRoom(sign->Area(true), sign->Area(false))))
            return {};
        why = fmt::format("its sign and the arrow over it {} show whole", Describe(sign->Area(true)));
        if (seen.padDrawn && !layout->IsUncovered(*seen.padDrawn))
            why += fmt::format(", the pad {} in part under the HUD", Describe(*seen.padDrawn));
    } else {
        const Transform* arrow = pointer->PadArrow() ? pointer->PadArrow() : &target;
        const Transform* content = arrow->Find("Content");
        if (content && content->LocalScale().y < 0.99f) return {};
        // The pointer's own arrow over the place that it stands over, which may not touch the HUD either, and comes
        // into view only well clear of the figure; or the tutorial's arrow that is the way.
        const Transform* carrier = pointer->PadArrow();
        while (carrier && carrier->Parent() != &target) carrier = carrier->Parent();
        const std::optional<Rect> drawn = ModelBounds(arrow->GetObject(), camera);
        if (!drawn || Kestro::IsOnTheFigure(*drawn, layout->Figures(), screen.max.y, !carrier) ||
            (carrier && givesWay(*drawn)))
            return {};
        seen.kind = carrier ? Kestro::ViewInputs::Kind::FreeArrow : Kestro::ViewInputs::Kind::TutorialArrow;
        seen.showsAModel = true;
        // Risen over the player's head, the pointer's own points at the player, and the foot arrow leads.
        const auto* lift = carrier && arrow->Parent()
                               ? arrow->Parent()->GetObject().GetComponent<Kestro::KeepsOffThePlayer>()
                               : nullptr;
        seen.arrow = {.isPoppedUp = true, .drawn = drawn, .hasRisen = lift && lift->Moved() != Vec2(0)};
        seen.placeDrawn = carrier ? Kestro::DrawnModels(target, camera, carrier) : std::nullopt;
        if (!Kestro::IsInView(seen)) return {};
        why = fmt::format("the arrow over it {} would show whole", Describe(*drawn));
    }
    return fmt::format("the foot arrow leads to {}, {:.1f} off in a straight line, while {}", to, apart, why);
}

/// Over the wandering player, outside shots and menus over the world: the foot arrow does not show while the player
/// stands at the step it leads to, or while that step lies a short straight walk off with its sign or its arrow drawn
/// whole in the clear view, where it points at what the player sees already.
TEST_P(ClearViewTest, TheFootArrowGoesWhileTheStepItLeadsToIsInPlainViewNearThePlayer) {
    constexpr double kWanderSeconds = 150, kWatchedSeconds = 600, kEvery = 1, kWholeCity = 1e9;
    constexpr std::uint64_t kSeed = 7;
    Boot();
    int shown = 0;
    const WanderingRun run = WanderThroughTheFirstMinutesOfEveryCity(
        *runtime, kSeed, kWanderSeconds, kWatchedSeconds, kEvery,
        [&](int, double, bool again) {
            const auto* pointer = GetScenes().FindComponent<Kestro::NextGoalPointer>();
            if (!again && pointer && pointer->Foot() && pointer->Foot()->IsShown()) ++shown;
            std::string why = WhyTheFootArrowShowsNear();
            return why.empty() ? std::vector<std::string>() : std::vector<std::string>{why};
        },
        kWholeCity);
    std::printf(
        "[ figure   ] %s_%.0fx%.0f: the foot arrow showed at %d of %d looks, near what is in plain view at %zu\n",
        GetParam().language.c_str(), GetParam().size.x, GetParam().size.y, shown, run.looks, run.faults.size());
    std::map<std::string, int> kinds;
    for (const std::string& fault : run.faults) ++kinds[KindOf(fault)];
    for (const std::string& fault : run.faults) ADD_FAILURE() << fault;
    if (!kinds.empty()) {
        std::string counts;
        for (const auto& [kind, count] : kinds) counts += fmt::format("\n  {:4} x {}", count, kind);
        ADD_FAILURE() << run.faults.size() << " in " << run.looks << " looks, by kind:" << counts;
    }
}

/// An arrow that shows the way, as it is drawn now: the place it shows the way to, and what it stands over.
struct WayArrow {
    enum class Kind { Pointers, Tutorials, Foot };
    Kind kind;
    std::string name;
    const Transform* to = nullptr;
    Rect drawn;
};

/// Whether the arrow is drawn at all: switched on, and not shrunk away to nothing.
std::optional<Rect> DrawnArrow(const Transform& arrow, const Camera& camera) {
    if (!arrow.GetObject().IsActiveInHierarchy()) return std::nullopt;
    const std::optional<Rect> drawn = ShownModelBounds(arrow.GetObject(), camera);
    const float least = 8 * Runtime::Current().ScreenSize().y / 960;
    return drawn && drawn->Size().y >= least ? drawn : std::nullopt;
}

/// The arrows that show the way now: the pointer's own, over a pad's sign or free over its place, the tutorials' that
/// show, and the foot arrow.
std::vector<WayArrow> ArrowsShowingTheWay(const Camera& camera) {
    std::vector<WayArrow> arrows;
    const auto* pointer = GetScenes().FindComponent<Kestro::NextGoalPointer>();
    const auto game = GameView::Current();
    if (!pointer || !game) return arrows;
    const Transform* own = pointer->PadArrow();
    if (const auto drawn = own && pointer->Target() ? DrawnArrow(*own, camera) : std::nullopt)
        arrows.push_back({WayArrow::Kind::Pointers, "the arrow over " + pointer->LeadsTo(), pointer->Target(), *drawn});
    if (const auto* tutorials = game->TryGet<Kestro::TutorialArrowAlertUseCases>()) {
        for (const Transform* arrow : tutorials->ShownArrowsBut("NEXT_GOAL:")) {
            if (const auto drawn = DrawnArrow(*arrow, camera))
                arrows.push_back(
                    {WayArrow::Kind::Tutorials, "the tutorial's arrow " + tutorials->KeyOf(*arrow), arrow, *drawn});
        }
    }
    const Kestro::FootArrow* foot = pointer->Foot();
    if (foot && foot->Alpha() >= 0.99f && pointer->Target()) {
        const Vec2 tip(camera.WorldToScreenPoint(foot->Tip()));
        arrows.push_back(
            {WayArrow::Kind::Foot, "the foot arrow to " + pointer->LeadsTo(), pointer->Target(), {tip, tip}});
    }
    return arrows;
}

/// What the foot arrow, as it leads, is drawn over: the stack the player carries, which it shows through; and, drawn
/// whole, anything that the player reads or looks at beside the feet, which it lets read through it where it is faint.
void WhatTheFootArrowCovers(const Kestro::NextGoalPointer& pointer, const Camera& camera, const Transform* look,
                            std::vector<std::string>& wrong) {
    const Transform* stack = look ? look->Find("Figure/Back/Stack") : nullptr;
    const Kestro::FootArrow* foot = pointer.Foot();
    const Transform* footTurn = foot ? foot->GetTransform().Find("Turn") : nullptr;
    if (!footTurn) return;
    const auto drawnFoot = ShownModelBounds(footTurn->GetObject(), camera);
    const auto carried = stack ? ShownModelBounds(stack->GetObject(), camera) : std::nullopt;
    if (drawnFoot && carried && Overlap(drawnFoot->Grown(-0.5f), *carried))
        wrong.push_back(fmt::format("the foot arrow to {} {} is drawn over the stack the player carries {}",
                                    pointer.LeadsTo(), Describe(*drawnFoot), Describe(*carried)));
    const auto* model = footTurn->GetObject().GetComponentInChildren<ModelRenderer>();
    const auto game = GameView::Current();
    const std::optional<Vec3> feet = game ? game->PlayerPosition() : std::nullopt;
    if (drawnFoot && feet && model && model->GetColor().a >= 0.99f)
        std::ranges::move(
            WhatTheArrowOverTheGoalLiesOn(pointer, *drawnFoot, camera, Vec2(camera.WorldToScreenPoint(*feet))),
            std::back_inserter(wrong));
}

/// What misleads a player about the way on, as the arrows that show it are drawn: an arrow over the player's figure,
/// head to shoes, or over the step the player stands at unless it has risen above the head; the foot arrow, which
/// shows through what hides it, drawn over the stack that the figure carries; an arrow over the step that shows in
/// part off the screen while the foot arrow leads, two arrows where one is out of the clear view; an arrow on a pad's
/// sign that has moved far from its pad, over the player's head; an arrow that points at a thing under or touching a
/// part of the HUD, which reads as pointing at the button; the pointer's own arrow over another count, a ring or a
/// figure, which it gives way to; and two arrows at once that show the way to different steps.
std::vector<std::string> WhatMisleadsAboutTheWay(const std::vector<Drawn>& covers) {
    const auto* pointer = GetScenes().FindComponent<Kestro::NextGoalPointer>();
    const Camera* camera = Camera::Main();
    if (!pointer || !camera) return {};
    const float scale = Runtime::Current().ScreenSize().y / 960;
    const std::vector<WayArrow> arrows = ArrowsShowingTheWay(*camera);
    std::vector<std::string> wrong;
    const SceneObject* figure = GetScenes().FindObjectWithTag("Player");
    const Transform* look = figure ? figure->GetTransform().Find("Look") : nullptr;
    const auto player = look ? Kestro::DrawnModels(*look, *camera, look->Find("Figure/Back/Stack")) : std::nullopt;
    const auto crosses = [](const Rect& a, const Rect& b) { return Overlap(a.Grown(-0.5f), b); };
    const auto touchesTheHud = [&](const Rect& area) -> const Drawn* {
        const Rect near = area.Grown(Kestro::kTouching * scale);
        const auto found = std::ranges::find_if(covers, [&](const Drawn& cover) { return Overlap(near, cover.area); });
        return found != covers.end() ? &*found : nullptr;
    };
    const bool footLeads =
        std::ranges::any_of(arrows, [](const WayArrow& arrow) { return arrow.kind == WayArrow::Kind::Foot; });
    if (footLeads) WhatTheFootArrowCovers(*pointer, *camera, look, wrong);
    const Rect screen{Vec2(0), Runtime::Current().ScreenSize()};
    for (const WayArrow& arrow : arrows) {
        if (arrow.kind == WayArrow::Kind::Foot) continue;
        if (footLeads && !Inside(arrow.drawn, screen))
            wrong.push_back(fmt::format("{} {} is drawn off the screen, whole or in part, while the foot arrow leads",
                                        arrow.name, Describe(arrow.drawn)));
        if (player && crosses(arrow.drawn, *player))
            wrong.push_back(fmt::format("{} {} is drawn over the player {}{}", arrow.name, Describe(arrow.drawn),
                                        Describe(*player), StandsAtTheStep(*arrow.to) ? ", who stands at it" : ""));
        // The pointer's own arrow, out of the clear view, is shrinking away where it stood as its sign hides.
        const bool goes = arrow.kind == WayArrow::Kind::Pointers && pointer->IsOutOfView();
        if (const Drawn* cover = goes ? nullptr : touchesTheHud(arrow.drawn))
            wrong.push_back(fmt::format("{} {} is under or touching {} {}", arrow.name, Describe(arrow.drawn),
                                        cover->name, Describe(cover->area)));
    }
    // What the pointer's own arrow stands over: the sign of a pad, or the place it stands free over.
    const Transform* own = pointer->PadArrow();
    // One out of the clear view is shrinking away where it stood, as above, whatever it pointed at.
    const bool ownShows = !pointer->IsOutOfView() && std::ranges::any_of(arrows, [](const WayArrow& arrow) {
        return arrow.kind == WayArrow::Kind::Pointers;
    });
    for (const WayArrow& arrow : arrows) {
        if (arrow.kind == WayArrow::Kind::Pointers && !pointer->IsOutOfView())
            std::ranges::move(WhatTheArrowOverTheGoalLiesOn(*pointer, arrow.drawn, *camera), std::back_inserter(wrong));
    }
    const Kestro::IPadSign* sign = pointer->PadSign();
    if (own && ownShows && sign && sign->SignObject().IsActiveInHierarchy() && sign->Topper() == own) {
        const float moved = glm::length(sign->Tip() - sign->HomeTip()) / scale;
        if (moved > sign->ShortReach())
            wrong.push_back(
                fmt::format("the arrow over {} stands on its sign {:.0f} px from the pad", pointer->LeadsTo(), moved));
        if (const Drawn* cover = touchesTheHud(sign->Area(false)))
            wrong.push_back(fmt::format("the arrow over {} points at its sign {}, under or touching {} {}",
                                        pointer->LeadsTo(), Describe(sign->Area(false)), cover->name,
                                        Describe(cover->area)));
    } else if (own && ownShows && pointer->Target()) {
        const Transform* rootOfArrow = own;
        while (rootOfArrow->Parent() && rootOfArrow->Parent() != pointer->Target()) rootOfArrow = rootOfArrow->Parent();
        const auto place = Kestro::DrawnModels(*pointer->Target(), *camera, rootOfArrow);
        if (const Drawn* cover = place ? touchesTheHud(*place) : nullptr)
            wrong.push_back(fmt::format("the arrow over {} points at it {}, under or touching {} {}",
                                        pointer->LeadsTo(), Describe(*place), cover->name, Describe(cover->area)));
    }
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        for (std::size_t j = i + 1; j < arrows.size(); ++j) {
            const Vec3 one = arrows[i].to->Position(), other = arrows[j].to->Position();
            if (arrows[i].to != arrows[j].to && glm::distance(OnGround(one), OnGround(other)) > 2)
                wrong.push_back(fmt::format("{} {} and {} {} show the way to different steps at once", arrows[i].name,
                                            Describe(arrows[i].drawn), arrows[j].name, Describe(arrows[j].drawn)));
        }
    }
    return wrong;
}

/// Over the wandering player, through the first city and the first minutes of each later one, outside shots and menus
/// over the world: no arrow that shows the way is drawn over the player, nor reads as pointing at a button or at the
/// player's head, the arrow over the goal lies on no other count, ring or figure, and the arrows that show at once all
/// show the way to one step.
TEST_P(ClearViewTest, NoArrowThatShowsTheWayCoversThePlayerOrPointsElsewhere) {
    constexpr double kWanderSeconds = 150, kWatchedSeconds = 300, kEvery = 1, kWholeCity = 1e9;
    constexpr std::uint64_t kSeed = 53;
    Boot();
    int arrowsSeen = 0, faint = 0;
    const WanderingRun run = WanderThroughTheFirstMinutesOfEveryCity(
        *runtime, kSeed, kWanderSeconds, kWatchedSeconds, kEvery,
        [&](int, double, bool again) {
            if (!again && Camera::Main()) arrowsSeen += !ArrowsShowingTheWay(*Camera::Main()).empty();
            const auto* pointer = GetScenes().FindComponent<Kestro::NextGoalPointer>();
            if (!again && pointer && pointer->Foot() && pointer->Foot()->IsShown()) faint += pointer->Foot()->IsFaint();
            return WhatMisleadsAboutTheWay(WhatCoversTheWorldAsDrawn());
        },
        kWholeCity);
    std::printf(
        "[ figure   ] %s_%.0fx%.0f: an arrow showed the way at %d of %d looks, misleading at %zu; the foot arrow was "
        "faint at %d\n",
        GetParam().language.c_str(), GetParam().size.x, GetParam().size.y, arrowsSeen, run.looks, run.faults.size(),
        faint);
    EXPECT_GT(arrowsSeen, run.looks / 2);
    std::map<std::string, int> kinds;
    for (const std::string& fault : run.faults) ++kinds[KindOf(fault)];
    constexpr std::size_t kMostTold = 40;
    for (std::size_t i = 0; i < std::min(run.faults.size(), kMostTold); ++i) ADD_FAILURE() << run.faults[i];
    if (!kinds.empty()) {
        std::string counts;
        for (const auto& [kind, count] : kinds) counts += fmt::format("\n  {:4} x {}", count, kind);
        ADD_FAILURE() << run.faults.size() << " in " << run.looks << " looks, by kind:" << counts;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ClearViewTest,
                         testing::Values(Screen{"en", {540, 960}}, Screen{"es", {540, 960}}, Screen{"en", {1200, 1600}},
                                         Screen{"es", {1200, 1600}}),
                         ScreenName);

class WandererTest : public GameTest {};

/// The wanderer walks with a thumb on the on-screen stick, which shows under it, and does what a new player does.
TEST_F(WandererTest, HoldsTheStickOnScreenWhileItWalksAndPaysInPartAndWalksAboutEmptyHanded) {
    constexpr double kSeconds = 150;
    Boot();
    Player player(*runtime);
    ASSERT_TRUE(player.GetReady(60));
    int walking = 0, underAThumb = 0;
    const Connection watching = player.framePassed.Connect([&] {
        const auto game = GameView::Current();
        const std::optional<Vec3> at = game && game->IsPlaying() ? game->PlayerPosition() : std::nullopt;
        const auto* stick = GetScenes().FindComponent<UI::JoystickPositionBehaviour>();
        const auto* knob = stick ? stick->GetObject().GetComponentInChildren<UI::JoystickHandle>() : nullptr;
        const Transform* ring = knob ? knob->GetTransform().Parent() : nullptr;
        const auto* shown = ring ? ring->GetObject().GetComponent<CanvasGroup>() : nullptr;
        if (at && GetModule<InputActions>().Move() != Vec2(0) && IsPlayerFree(*game)) {
            ++walking;
            // Pressed, the stick shows under the thumb.
            underAThumb +=
                stick && shown && stick->IsPointerDown() && VisibleScreenPoint(ring->GetObject()) && shown->Alpha() > 0;
        }
    });
    Wanderer wanderer(player, 5);
    wanderer.Wander(kSeconds);
    EXPECT_GT(walking, 60 * 20);
    EXPECT_GT(underAThumb, walking * 9 / 10) << "of " << walking << " frames of walking";
    const Json done = wanderer.Done();
    for (const char* what : {"stops", "partPayments", "emptyHanded", "followed"})
        EXPECT_GT(done[what].AsNumber(), 0) << what;
    EXPECT_LT(done["botSeconds"].AsNumber(), kSeconds / 2);
}

TEST(WandererDriveTest, OneSeedGivesOneWalk) {
    const auto wander = [] {
        const TempFolder folder;
        DriveProcess game(folder.Path(), {"--seed", "3", "--now", "1800000000"});
        game.Do("ready");
        const std::string done = game.Do("wander 90")["did"].Dump();
        return done + game.Do("state").Dump();
    };
    EXPECT_EQ(wander(), wander());
}

}  // namespace
}  // namespace Norvane::Testing
