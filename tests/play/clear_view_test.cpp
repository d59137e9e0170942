#include "framework/core/price_areas/price_area_behaviour.h"
#include "game/progression/guidance/pointers.h"
#include "game/ui/game/on_screen_sign.h"
#include "game/ui/game/world_widgets.h"
#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_transform.h"
#include "platform/render/model.h"
#include "platform/render/model_renderer.h"
#include "support/first_minutes.h"
#include "support/game_test.h"

namespace Norvane::Testing {
namespace {

using namespace Drive;

struct Screen {
    std::string language;
    Vec2 size;
};

class ClearViewTest : public GameTest, public testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        Restart([](RuntimeOptions& options) {
            options.language = GetParam().language;
            options.screenSize = GetParam().size;
        });
    }
};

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

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

std::string Describe(const Rect& rect) {
    return fmt::format("[{:.0f},{:.0f} .. {:.0f},{:.0f}]", rect.min.x, rect.min.y, rect.max.x, rect.max.y);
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
/// neither the cost nor anything over the world. The edge arrow stays off the cost too.
void WhatHidesTheGoalArrow(const std::vector<Drawn>& covers, std::vector<std::string>& wrong) {
    const auto* pointer = GetScenes().FindComponent<Kestro::NextGoalPointer>();
    const Transform* arrow = pointer ? pointer->PadArrow() : nullptr;
    const Kestro::OnScreenSign* sign = pointer ? pointer->PadSign() : nullptr;
    if (!arrow || !sign || !sign->GetObject().IsActiveInHierarchy() || !VisibleScreenPoint(sign->GetObject())) return;
    const Camera& camera = Require(Camera::Main());
    const Vec3 place = camera.WorldToViewportPoint(pointer->Target()->Position());
    if (place.z <= 0 || place.x < 0 || place.y < 0 || place.x > 1 || place.y > 1) return;
    const Rect cost = Bounds(dynamic_cast<const RectTransform&>(sign->GetTransform()));
    const Rect screen{Vec2(0), Runtime::Current().ScreenSize()};
    const Transform* area = pointer->Target()->Parent();
    const std::string name = area ? area->GetObject().Name() : pointer->Target()->GetObject().Name();
    if (const auto* edge = dynamic_cast<const RectTransform*>(pointer->GetTransform().Find("PointerCanvas/GoalArrow"));
        edge && pointer->IsPointingFromEdge() && Overlap(Bounds(*edge), cost))
        wrong.push_back(
            fmt::format("the edge arrow {} covers the cost of {} {}", Describe(Bounds(*edge)), name, Describe(cost)));
    // Popping up or shrinking away, the arrow or the pad may stand anywhere.
    const Transform* content = arrow->Find("Content");
    if (!content || !content->GetObject().IsActiveInHierarchy() || content->LocalScale().y < 0.99f) return;
    const Transform& signPlace = sign->GetTransform();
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

/// Everything that is wrong with the signs and words of the world at this moment.
std::vector<std::string> WhatIsHidden() {
    std::vector<std::string> wrong;
    const Camera& camera = Require(Camera::Main());
    const Rect screen{Vec2(0), Runtime::Current().ScreenSize()};
    const std::vector<Drawn> covers = WhatCoversTheWorld();
    std::vector<Drawn> costs;
    // Every open pad that is on screen has its cost in full view.
    for (const auto* area : GetScenes().FindComponents<Zandor::PriceAreaBehaviour>()) {
        const auto* sign = area->GetObject().GetTransform().Find("Pad/Content/PriceWidget");
        if (!sign || !sign->GetObject().IsActiveInHierarchy() || !VisibleScreenPoint(sign->GetObject())) continue;
        const Vec3 place = camera.WorldToViewportPoint(area->GetTransform().Position());
        if (place.z <= 0 || place.x < 0 || place.y < 0 || place.x > 1 || place.y > 1) continue;
        const Rect cost = Bounds(dynamic_cast<const RectTransform&>(*sign));
        costs.push_back({area->GetObject().Name(), cost});
        if (!Inside(cost, screen))
            wrong.push_back(
                fmt::format("the cost of {} is cut at the edge: {}", area->GetObject().Name(), Describe(cost)));
        for (const Drawn& cover : covers) {
            if (Overlap(cost, cover.area))
                wrong.push_back(fmt::format("the cost of {} {} is under {} {}", area->GetObject().Name(),
                                            Describe(cost), cover.name, Describe(cover.area)));
        }
    }
    WhatHidesTheGoalArrow(covers, wrong);
    // An empty deposit shows what it takes beside its count.
    for (const auto* input : GetScenes().FindComponents<Kestro::DepositInputWidget>()) {
        if (!VisibleScreenPoint(input->GetObject()) || !input->Model() || input->Model()->CurrentAmount() > 0) continue;
        const auto* products = input->GetTransform().Find("Capacity/Products");
        if (!products || !products->GetObject().IsActiveInHierarchy())
            wrong.push_back(fmt::format("{} shows an empty count without its product", input->GetObject().Path()));
    }
    // The words over the player's stack stand clear of each other and of the screen's edges.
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
    // "MAX" says why nothing more is picked up, and reads whole beside the cost that the player walks to.
    for (const Drawn& word : maxWords) {
        for (const Drawn& cost : costs) {
            if (Overlap(word.area, cost.area))
                wrong.push_back(fmt::format("the words of {} {} overlap the cost of {} {}", word.name,
                                            Describe(word.area), cost.name, Describe(cost.area)));
        }
    }
    return wrong;
}

TEST_P(ClearViewTest, NothingOnScreenHidesWhatThePlayerMustReachThroughTheFirstMinutesOfEveryCity) {
    constexpr double kWatchedSeconds = 240, kEvery = 2;
    Boot();
    std::vector<std::string> seen;
    const int looks =
        LookThroughTheFirstMinutesOfEveryCity(*runtime, kWatchedSeconds, kEvery, [&](int city, double second) {
            for (const std::string& what : WhatIsHidden())
                if (seen.size() < 40) seen.push_back(fmt::format("city {} at {:.0f} s: {}", city, second, what));
        });
    EXPECT_GT(looks, 4 * 40);
    for (const std::string& what : seen) ADD_FAILURE() << what;
}

INSTANTIATE_TEST_SUITE_P(Screens, ClearViewTest,
                         testing::Values(Screen{"en", {540, 960}}, Screen{"es", {540, 960}}, Screen{"en", {1200, 1600}},
                                         Screen{"es", {1200, 1600}}),
                         [](const testing::TestParamInfo<Screen>& info) {
                             return fmt::format("{}_{}x{}", info.param.language, info.param.size.x, info.param.size.y);
                         });

}  // namespace
}  // namespace Norvane::Testing
