// The player is never lost from sight behind what stands between it and the camera.
#include "platform/camera/camera.h"
#include "platform/render/model_renderer.h"
#include "platform/render/window.h"
#include "support/guided_city_test.h"

namespace Norvane::Testing {
namespace {

class SeenThroughTest : public GuidedCityTest {
protected:
    static ModelRenderer& Figure() {
        return Require(GetScenes().FindObjectWithTag("Player"))
            .GetTransform()
            .Find("Look")
            ->GetObject()
            .RequireComponent<ModelRenderer>();
    }
    /// Pixels of the player's blue trousers (characters/body) around where the player stands on screen.
    int TrousersSeen() {
        Frames(2);
        const Bitmap picture = window.Capture();
        // Screen points count from the bottom, the picture's rows from the top.
        Vec3 feet = Camera::Main()->WorldToScreenPoint(Figure().GetTransform().Position() + Vec3(0, 0.3f, 0));
        feet.y = static_cast<float>(picture.height) - 1 - feet.y;
        int count = 0;
        for (int y = static_cast<int>(feet.y) - 60; y < feet.y + 60; ++y) {
            for (int x = static_cast<int>(feet.x) - 60; x < feet.x + 60; ++x) {
                if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
                const std::uint8_t* pixel = &picture.pixels.at((y * picture.width + x) * 4);
                count += pixel[2] > pixel[0] + 60 && pixel[2] > pixel[1] + 30;
            }
        }
        return count;
    }

    Window window{*runtime, {.visible = false}};
};

TEST_F(SeenThroughTest, ThePlayerShowsBehindATreeAndBehindABuilding) {
    Play();
    // Behind each, as the camera sees it.
    for (const Vec3& behind : {PositionOf("FarTree") + Vec3(0, 0, 1), PositionOf("Sawmill") + Vec3(0, 0, 1.6f)}) {
        StandAt(behind);
        Run(2);
        Figure().SetSeenThrough(false);
        const int hidden = TrousersSeen();
        Figure().SetSeenThrough(true);
        const int shown = TrousersSeen();
        EXPECT_GT(shown, 150) << behind.x << ", " << behind.z;
        EXPECT_GT(shown, hidden + 100) << behind.x << ", " << behind.z;
    }
}

}  // namespace
}  // namespace Norvane::Testing
