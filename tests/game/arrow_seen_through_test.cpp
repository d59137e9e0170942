// The bouncing arrow over a place shows through the building that stands between it and the camera, as the one over
// a pad before the house it raises, which its chimney or its walls would cut.
#include "game/contracts/screen_space.h"
#include "game/progression/alerts/alert_views.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/render/model_renderer.h"
#include "platform/render/window.h"
#include "support/guided_city_test.h"
#include "support/rects.h"

namespace Norvane::Testing {
namespace {

class ArrowSeenThroughTest : public GuidedCityTest {
protected:
    /// The picture with the models drawn, or not.
    Bitmap Picture(std::span<ModelRenderer* const> models, bool drawn) {
        for (ModelRenderer* model : models) model->SetEnabled(drawn);
        Frames(2);
        return window.Capture();
    }

    /// How many pixels inside `area` (from the bottom left) the two pictures show differently.
    static int Differing(const Bitmap& one, const Bitmap& other, const Rect& area) {
        int count = 0;
        for (int y = std::max(static_cast<int>(one.height - area.max.y), 0);
             y < std::min(static_cast<int>(one.height - area.min.y), one.height); ++y) {
            for (int x = std::max(static_cast<int>(area.min.x), 0);
                 x < std::min(static_cast<int>(area.max.x), one.width); ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * one.width + x) * 4;
                bool differs = false;
                for (std::size_t channel = at; channel < at + 3; ++channel)
                    differs = differs || std::abs(one.pixels[channel] - other.pixels[channel]) > 24;
                count += differs;
            }
        }
        return count;
    }

    Window window{*runtime, {.visible = false}};
};

TEST_F(ArrowSeenThroughTest, AnArrowBehindABuildingShowsThroughIt) {
    Play();
    // Inside the sawmill, behind its front wall as the camera sees it, with the player before it.
    StandAt(PositionOf("Sawmill") - Vec3(0, 0, 4));
    Run(2);
    SceneObject& place = Instantiate(Require(GetContent().FindTemplate("game/alerts/arrow")), nullptr,
                                     &GetScenes().Active().GetContainer());
    place.GetTransform().SetPosition(PositionOf("Sawmill") + Vec3(0, 0.1f, 0.6f));
    Require(place.GetComponentInChildren<Zandor::AnimatorAlertView>()).Show();
    Run(1.5);
    const std::vector<ModelRenderer*> models = place.GetComponentsInChildren<ModelRenderer>();
    ASSERT_FALSE(models.empty());
    // Still, so that both pictures find it where it stands.
    for (Animator* bob : place.GetComponentsInChildren<Animator>()) bob->SetEnabled(false);
    const std::optional<Rect> drawn = Kestro::DrawnModels(place.GetTransform(), Require(Camera::Main()));
    ASSERT_TRUE(drawn);
    const auto seen = [&] {
        const Bitmap shown = Picture(models, true);
        return Differing(shown, Picture(models, false), *drawn);
    };
    const int asBuilt = seen();
    for (ModelRenderer* model : models) model->SetSeenThrough(false);
    const int hidden = seen();
    const int whole = static_cast<int>(drawn->Size().x * drawn->Size().y);
    EXPECT_GT(asBuilt, whole / 4) << "of " << whole << " pixels round the arrow " << Describe(*drawn);
    EXPECT_GT(asBuilt, hidden + whole / 8) << "hidden by the sawmill, it shows " << hidden;
}

}  // namespace
}  // namespace Norvane::Testing
