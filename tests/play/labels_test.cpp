// What `state` lists as drawn over the world: each thing once, and only while it shows on the screen.
#include "drive/game_view.h"
#include "framework/world/alerts/alerts.h"
#include "framework/world/deposits/deposits.h"
#include "game/contracts/screen_space.h"
#include "game/ui/game/on_screen_sign.h"
#include "platform/camera/camera.h"
#include "platform/render/model_renderer.h"
#include "support/guided_city_test.h"
#include "support/rects.h"

namespace Norvane::Testing {
namespace {

constexpr std::string_view kGoal = "PA_HOUSE_1_FLOOR_LVL1";

struct Label {
    std::string kind;
    /// In window pixels from the top left, as `state` gives it.
    Rect box;
};

/// Within the pixel that rounding may take.
bool IsAt(const Rect& a, const Rect& b) {
    return glm::all(glm::lessThanEqual(glm::abs(a.min - b.min), Vec2(1))) &&
           glm::all(glm::lessThanEqual(glm::abs(a.max - b.max), Vec2(1)));
}

class LabelsTest : public GuidedCityTest {
protected:
    void SetUp() override {
        Play();
        // What the pad asks for, so that the way leads to it, with the arrow over its sign.
        Give("money", 100);
        Resolve<Zandor::IDepositsSystem>().Find("character_deposit_MAIN_CHARACTER")->AddAmount("LOG", 5);
        StandAt(PositionOf(kGoal) + Vec3(0, 0, -2.5f));
        Run(2.5);
    }

    static std::vector<Label> Labels() {
        std::vector<Label> labels;
        const Json state = Drive::DescribeState();
        for (const Json& label : state["labels"].Items()) {
            const auto& box = label["box"].Items();
            const auto at = [&](std::size_t i) { return static_cast<float>(box.at(i).AsNumber()); };
            labels.push_back({label["kind"].AsString(), {{at(0), at(1)}, {at(2), at(3)}}});
        }
        return labels;
    }
    /// The area, drawn in pixels from the bottom left, in window pixels from the top left.
    static Rect InTheWindow(const Rect& drawn) {
        const float height = Runtime::Current().ScreenSize().y;
        return {{drawn.min.x, height - drawn.max.y}, {drawn.max.x, height - drawn.min.y}};
    }
    static std::string Listed(const std::vector<Label>& labels) {
        std::string listed;
        for (const Label& label : labels) listed += fmt::format(" {} {}", label.kind, Describe(label.box));
        return listed;
    }
};

TEST_F(LabelsTest, TheArrowOverTheGoalsSignIsListedOnceAsItsArrow) {
    const std::vector<Label> labels = Labels();
    std::vector<Label> arrows;
    std::ranges::copy_if(labels, std::back_inserter(arrows), [](const Label& label) { return label.kind == "arrow"; });
    ASSERT_EQ(arrows.size(), 1u) << Listed(labels);
    for (const Label& label : labels) {
        if (label.kind != "arrow")
            EXPECT_FALSE(IsAt(label.box, arrows.front().box))
                << "the arrow is listed again as a " << label.kind << ":" << Listed(labels);
    }
}

/// An arrow over a place of its own, which the guidance does not lead by: listed while it shows, and not once it lies
/// just beyond the screen's edge, where what keeps off the marks still counts it, nor once it has faded or shrunk away.
TEST_F(LabelsTest, AMarkIsListedOnlyWhileItShows) {
    const Camera& camera = Require(Camera::Main());
    const Vec2 screen = Runtime::Current().ScreenSize();
    const float depth = camera.WorldToScreenPoint(PositionOf(kGoal)).z;
    SceneObject& place = Instantiate(Require(GetContent().FindTemplate("game/alerts/arrow")), nullptr,
                                     &GetScenes().Active().GetContainer());
    place.GetTransform().SetPosition(camera.ScreenToWorldPoint({screen * Vec2(0.85f, 0.8f), depth}));
    auto& view = Require(place.GetComponentInChildren<Zandor::AnimatorAlertView>());
    view.Show();
    Run(1);
    const Transform& arrow = place.GetTransform();
    const auto listings = [&] {
        const std::vector<Label> labels = Labels();
        const std::optional<Rect> drawn = Kestro::DrawnModels(arrow, camera);
        const auto count = drawn ? std::ranges::count_if(
                                       labels, [&](const Label& label) { return IsAt(label.box, InTheWindow(*drawn)); })
                                 : 0;
        for (const Label& label : labels) {
            const bool meetsTheScreen =
                label.box.max.x > 0 && label.box.min.x < screen.x && label.box.max.y > 0 && label.box.min.y < screen.y;
            EXPECT_TRUE(meetsTheScreen) << label.kind << " " << Describe(label.box) << " lies off the screen";
        }
        return count;
    };
    EXPECT_EQ(listings(), 1) << "in view:" << Listed(Labels());

    // Wholly beyond the right edge, by less than its own width.
    const Rect drawn = Require(Kestro::DrawnModels(arrow, camera));
    place.GetTransform().SetPosition(
        Kestro::MovedOnScreen(camera, place.GetTransform().Position(), {screen.x + 10 - drawn.min.x, 0}));
    Frames(1);
    ASSERT_TRUE(Kestro::DrawnModels(arrow, camera));
    EXPECT_EQ(listings(), 0) << "beyond the edge";

    place.GetTransform().SetPosition(camera.ScreenToWorldPoint({screen * Vec2(0.85f, 0.8f), depth}));
    Frames(1);
    ASSERT_EQ(listings(), 1) << "back in view";
    // Faded out, as the arrow at the feet fades, by its colour.
    for (ModelRenderer* model : place.GetComponentsInChildren<ModelRenderer>()) {
        Color color = model->GetColor();
        color.a = 0;
        model->SetColor(color);
    }
    Frames(1);
    EXPECT_EQ(listings(), 0) << "faded out";
    EXPECT_TRUE(Kestro::DrawnMark(arrow)) << "what keeps off the marks no longer counts it";
}

}  // namespace
}  // namespace Norvane::Testing
