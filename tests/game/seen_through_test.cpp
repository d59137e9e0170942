// The player is never lost from sight behind what stands between it and the camera, nor under a sign.
#include "game/contracts/screen_space.h"
#include "game/ui/game/on_screen_sign.h"
#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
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

    /// The tree must still stand when the picture is taken, and not lie felled under the dial of its regrowth.
    static void KeepFromFelling() {
        Require(Require(GetScenes().FindObjectWithTag("Player")).GetTransform().Find("FarmingSensor"))
            .GetObject()
            .SetActive(false);
    }
    Bitmap Picture() {
        Frames(2);
        return window.Capture();
    }
    /// Where the words of a sign are drawn, as `[x0, y0, x1, y1]` rows and columns of the picture.
    static std::vector<glm::ivec4> WordsOf(const SceneObject& sign, int pictureHeight) {
        std::vector<glm::ivec4> boxes;
        for (const Label* label : sign.GetComponentsInChildren<Label>()) {
            if (label->Text().empty()) continue;
            Vec2 low(1e9f), high(-1e9f);
            for (const Vec3& corner : AsRect(&label->GetTransform())->WorldCorners()) {
                const Vec2 point(Camera::Main()->WorldToScreenPoint(corner));
                low = glm::min(low, point), high = glm::max(high, point);
            }
            boxes.emplace_back(low.x, pictureHeight - high.y, high.x, pictureHeight - low.y);
        }
        return boxes;
    }
    /// Visits each pixel inside the boxes, with its offset into the pixels of a picture of that width and height.
    template <class Visit>
    static void EachPixel(const std::vector<glm::ivec4>& boxes, int width, int height, Visit visit) {
        for (const glm::ivec4& box : boxes) {
            for (int y = std::max(box.y, 0); y < std::min(box.w, height); ++y) {
                for (int x = std::max(box.x, 0); x < std::min(box.z, width); ++x)
                    visit((static_cast<std::size_t>(y) * width + x) * 4);
            }
        }
    }
    /// Beyond what the smoothing of a letter's edge makes of what lies behind it.
    static bool Differ(const Bitmap& one, const Bitmap& other, std::size_t at) {
        for (std::size_t channel = at; channel < at + 3; ++channel) {
            if (std::abs(one.pixels[channel] - other.pixels[channel]) > 24) return true;
        }
        return false;
    }
    /// How many pixels inside the boxes differ between the pictures.
    static int Differing(const Bitmap& one, const Bitmap& other, const std::vector<glm::ivec4>& boxes) {
        int count = 0;
        EachPixel(boxes, one.width, one.height, [&](std::size_t at) { count += Differ(one, other, at); });
        return count;
    }
    /// The white of the letters inside the boxes, as `plain` draws them, and how many of those pixels `seen` draws
    /// otherwise.
    static std::pair<int, int> LettersChanged(const Bitmap& plain, const Bitmap& seen,
                                              const std::vector<glm::ivec4>& boxes) {
        std::pair<int, int> counts;
        EachPixel(boxes, plain.width, plain.height, [&](std::size_t at) {
            if (std::min({plain.pixels[at], plain.pixels[at + 1], plain.pixels[at + 2]}) < 250) return;
            ++counts.first;
            counts.second += Differ(plain, seen, at);
        });
        return counts;
    }

    Window window{*runtime, {.visible = false}};
};

TEST_F(SeenThroughTest, ThePlayerShowsBehindATreeAndBehindABuilding) {
    Play();
    KeepFromFelling();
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

/// The player stands under a pad's sign, in the open and behind a tree: the sign moves off the player's figure, so
/// that its words show whole and the figure, seen through the tree or not, is never under them; or, where no short
/// move clears it, it hides for the moment.
TEST_F(SeenThroughTest, ASignOverThePlayerMovesOffItsFigure) {
    Play();
    KeepFromFelling();
    SceneObject& sign = Object("PA_HOUSE_1_FLOOR_LVL1").GetTransform().Find("Pad/Content/PriceWidget")->GetObject();
    const Vec3 under = sign.GetTransform().Position() * Vec3(1, 0, 1);
    struct Place {
        const char* where;
        Vec3 player;
        /// Where a tree stands between the camera and the player, if one does.
        std::optional<Vec3> tree;
    };
    for (const Place& place :
         {Place{"under the sign", under + Vec3(0.4f, 0, 0.3f), std::nullopt},
          Place{"behind a tree before the sign", under + Vec3(-0.4f, 0, 0.4f), under + Vec3(-0.4f, 0, -0.5f)}}) {
        if (place.tree) Object("NearTree").GetTransform().SetPosition(*place.tree);
        StandAt(place.player);
        Run(1);
        const int height = window.Capture().height;
        const std::vector<glm::ivec4> words = WordsOf(sign, height);
        ASSERT_FALSE(words.empty());
        const auto* group =
            Require(sign.GetComponentInParents<Kestro::OnScreenSign>()).GetObject().GetComponent<CanvasGroup>();
        if (group && group->Alpha() <= 0) continue;
        const Rect drawn = Require(Kestro::DrawnModels(Figure().GetTransform(), Require(Camera::Main())));
        const glm::ivec4 figure(drawn.min.x, height - drawn.max.y, drawn.max.x, height - drawn.min.y);
        for (const glm::ivec4& box : words) {
            EXPECT_TRUE(box.z <= figure.x || figure.z <= box.x || box.w <= figure.y || figure.w <= box.y)
                << place.where << ": the words at " << box.x << "," << box.y << " .. " << box.z << "," << box.w
                << " lie on the player at " << figure.x << "," << figure.y << " .. " << figure.z << "," << figure.w;
        }
        const Bitmap picture = Picture();
        const int letters = LettersChanged(picture, picture, words).first;
        EXPECT_GT(letters, 40) << place.where << ": the words do not show";
    }
}

}  // namespace
}  // namespace Norvane::Testing
