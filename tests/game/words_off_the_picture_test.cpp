// The words over the player's stack, "MAX" and "+N", keep off the picture on a pad near the player, which tells what
// the pad takes.
#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "game/shell/production/deposits.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "support/guided_city_test.h"
#include "support/rects.h"
#include "support/stack_words.h"

namespace Norvane::Testing {
namespace {

class WordsOffThePictureTest : public StackWordsFixture {};

/// Where the picture on the pad is drawn: the square of its sprite, which lies flat on the pad.
std::optional<Rect> PictureOf(const Transform& pad) {
    const auto* sprite = pad.GetObject().GetComponentInChildren<SpriteRenderer>();
    if (!sprite || !sprite->GetObject().IsActiveInHierarchy() || !sprite->GetSprite()) return std::nullopt;
    const Camera& camera = Require(Camera::Main());
    const Transform& at = sprite->GetTransform();
    const Rect square = sprite->Area();
    Rect drawn{Vec2(1e9f), Vec2(-1e9f)};
    for (const float x : {square.min.x, square.max.x}) {
        for (const float y : {square.min.y, square.max.y}) {
            const Vec2 seen(camera.WorldToScreenPoint(at.TransformPoint({x, y, 0})));
            drawn = {glm::min(drawn.min, seen), glm::max(drawn.max, seen)};
        }
    }
    return drawn;
}

/// With a full stack, the player stands all around and on a pad that still asks for planks, where a tall stack
/// reaches over the pad's picture: wherever "MAX" would stand unmoved on the picture, it moves aside or hides, and
/// neither it nor "+1" is ever drawn over the picture.
TEST_F(WordsOffThePictureTest, MaxAndTheCountKeepOffThePictureOnAPad) {
    Kestro::IKestroDepositController& stack = Stack();
    FillStack();
    ASSERT_TRUE(stack.IsFull());
    const Label& max = Word("Max");
    const Label& count = Word("Amount");
    const Transform& pad = Object("PA_HOUSE_1_FLOOR_LVL1").GetTransform();
    const Camera& camera = Require(Camera::Main());
    int crossings = 0, shown = 0;
    std::vector<std::string> wrong;
    for (float x = -2.5f; x <= 2.5f; x += 0.5f) {
        for (float z = -3.5f; z <= 1.5f; z += 0.5f) {
            StandAt(pad.Position() + Vec3(x, 0, z));
            // A plank off and on again: "MAX" shows anew, and "+1" beside it.
            stack.SubstractAmount("PLANK", 1);
            stack.AddAmount("PLANK", 1);
            Frames(20);
            const std::optional<Rect> picture = PictureOf(pad);
            if (!picture || !max.GetObject().IsActiveInHierarchy()) continue;
            const std::string where = fmt::format("at {:.1f},{:.1f} of the pad", x, z);
            crossings +=
                Kestro::Overlap(Kestro::WordsArea(max, Require(AsRect(max.GetTransform().Parent())), camera), *picture);
            if (VisibleScreenPoint(max.GetObject())) {
                ++shown;
                if (Kestro::Overlap(WordsNow(max), *picture))
                    wrong.push_back(fmt::format("MAX {} lies on the pad's picture {} {}", Describe(WordsNow(max)),
                                                Describe(*picture), where));
            }
            if (VisibleScreenPoint(count.GetObject()) && Kestro::Overlap(WordsNow(count), *picture))
                wrong.push_back(fmt::format("+N {} lies on the pad's picture {} {}", Describe(WordsNow(count)),
                                            Describe(*picture), where));
        }
    }
    EXPECT_GT(crossings, 3) << "MAX never stood where the pad's picture is";
    EXPECT_GT(shown, 0) << "MAX never showed";
    for (const std::string& what : wrong) ADD_FAILURE() << what;
}

}  // namespace
}  // namespace Norvane::Testing
