// What is written over the world reads whole: a bubble at the screen's edge, and the words over the player's stack
// beside a pad's sign.
#include "framework/core/employees/employees.h"
#include "game/contracts/menu_constants.h"
#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "game/progression/alerts/alert_views.h"
#include "game/progression/alerts/alerts.h"
#include "game/shell/production/deposits.h"
#include "game/ui/game/on_screen_sign.h"
#include "game/ui/game/world_widgets.h"
#include "platform/animation/animator.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/text/localization.h"
#include "support/free_arrow.h"
#include "support/guided_city_test.h"
#include "support/rects.h"
#include "support/stack_words.h"
#include "support/touch.h"

#include <functional>
#include <stdexcept>

namespace Norvane::Testing {
namespace {

Rect Drawn(const RectTransform& rect) {
    return Require(Kestro::DrawnArea(rect, Require(Camera::Main())));
}

Rect ScreenRect() {
    return {Vec2(0), Runtime::Current().ScreenSize()};
}

bool IsUnder(const Transform& transform, const Transform& root) {
    for (const Transform* at = &transform; at; at = at->Parent()) {
        if (at == &root) return true;
    }
    return false;
}
/// What the sign of the pad, and the arrow over it, cover on screen.
std::vector<Rect> SignOf(const Transform& area) {
    for (const Kestro::IPadSign* sign : GetScenes().Active().GetContainer().Resolve<Kestro::IScreenLayout>().Signs()) {
        if (!IsUnder(sign->SignObject().GetTransform(), area)) continue;
        // One faded out for the moment is not drawn.
        const auto* group = sign->SignObject().GetComponent<CanvasGroup>();
        if (group && group->Alpha() <= 0) return {};
        std::vector<Rect> covered{sign->Area()};
        if (const Transform* topper = sign->Topper()) {
            if (const auto arrow = Kestro::DrawnModels(*topper, Require(Camera::Main()))) covered.push_back(*arrow);
        }
        return covered;
    }
    return {};
}

/// The words of the bubble over the speaker; null when it has none.
const Label* WordsOf(const SceneObject& speaker) {
    const auto* view = speaker.GetComponentInChildren<Kestro::BubbleAlertView>();
    if (!view) return nullptr;
    for (const Label* label : view->GetObject().GetComponentsInChildren<Label>()) {
        if (label->GetObject().Name() == "Text") return label;
    }
    return nullptr;
}

struct Screen {
    std::string language;
    Vec2 size;
    /// Where the speaker stands, as a fraction of the screen.
    Vec2 speaker;
    bool Sees() const { return speaker.x >= 0 && speaker.x <= 1; }
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << fmt::format("{} at {}x{}, speaking from {:.2f},{:.2f}", screen.language, screen.size.x, screen.size.y,
                        screen.speaker.x, screen.speaker.y);
}

class BubbleAtTheEdgeTest : public GuidedCityTest, public testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        Restart([](RuntimeOptions& options) {
            options.language = GetParam().language;
            options.screenSize = GetParam().size;
        });
        Play();
    }
};

/// A speaker at the edge of the screen says the longest of the customer's opening lines: the bubble shifts in and
/// shows whole, every word of it on lines of its own, and its tail still leans toward the speaker. A speaker just off
/// the screen says it unseen, rather than in a bubble that the edge cuts.
TEST_P(BubbleAtTheEdgeTest, ShiftsInWholeWithAllItsWordsAndItsTailTowardTheSpeaker) {
    const Camera& camera = Require(Camera::Main());
    const Vec2 screen = Runtime::Current().ScreenSize();
    const Vec3 player = Require(GetScenes().FindObjectWithTag("Player")).GetTransform().Position();
    const Vec2 at = GetParam().speaker * screen;
    SceneObject& speaker = SceneObject::Create("Speaker");
    speaker.GetTransform().SetPosition(camera.ScreenToWorldPoint({at, camera.WorldToScreenPoint(player).z}));
    std::string text;
    for (int line = 1; line <= 4; ++line) {
        const std::string said =
            Localize(fmt::format("UI_INITIAL_CUSTOMER_MESSAGE_{:02}", line), Kestro::LanguageConstants::SHEET_UI);
        if (said.size() > text.size()) text = said;
    }
    ASSERT_TRUE(Resolve<Kestro::AlertsUseCases>().ShowAlert(speaker.GetTransform(), "BUBBLE", text, "SPEAKER"));
    Run(1);

    const Label* said = WordsOf(speaker);
    ASSERT_NE(said, nullptr);
    const Label& label = *said;
    const Rect bubble = Drawn(Require(AsRect(label.GetTransform().Parent())));
    if (!GetParam().Sees()) {
        EXPECT_FALSE(VisibleScreenPoint(label.GetObject())) << "the bubble " << Describe(bubble) << " shows";
        return;
    }
    ASSERT_TRUE(VisibleScreenPoint(label.GetObject()));
    EXPECT_TRUE(Inside(bubble, ScreenRect())) << "the bubble " << Describe(bubble) << " is cut at the edge";
    EXPECT_EQ(label.Text(), text);
    EXPECT_FALSE(label.Overflows()) << text;
    EXPECT_GE(label.LineCount(), 2) << text;

    const Rect tail = Drawn(Require(AsRect(label.GetTransform().Parent()->Find("Paper/Tail"))));
    EXPECT_GE(tail.min.x, bubble.min.x) << Describe(tail) << " in " << Describe(bubble);
    EXPECT_LE(tail.max.x, bubble.max.x) << Describe(tail) << " in " << Describe(bubble);
    const Vec2 from(camera.WorldToScreenPoint(speaker.GetTransform().Position()));
    EXPECT_LT(std::abs(tail.Center().x - from.x), std::abs(bubble.Center().x - from.x) - 1)
        << "the tail " << Describe(tail) << " leans no nearer to the speaker at " << from.x;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BubbleAtTheEdgeTest,
    testing::Values(Screen{"en", {540, 960}, {0.98f, 0.6f}}, Screen{"es", {540, 960}, {0.02f, 0.6f}},
                    Screen{"en", {1200, 1600}, {0.01f, 0.55f}}, Screen{"es", {1200, 1600}, {0.99f, 0.55f}},
                    Screen{"en", {540, 960}, {1.04f, 0.6f}}),
    [](const testing::TestParamInfo<Screen>& info) {
        return fmt::format("{}_{}x{}_{}", info.param.language, info.param.size.x, info.param.size.y,
                           !info.param.Sees()            ? "beyond"
                           : info.param.speaker.x < 0.5f ? "left"
                                                         : "right");
    });

class BubbleBesideASignTest : public GuidedCityTest {
protected:
    void SetUp() override { Play(); }

    /// The player stands in front of the pad, so that its sign stands where it belongs rather than over his head, and
    /// the sign over it.
    Kestro::IPadSign& StandBeforeThePad(const Transform& pad) {
        StandAt(pad.Position() + Vec3(0, 0, -1.5f));
        Run(1);
        for (Kestro::IPadSign* one : Resolve<Kestro::IScreenLayout>().Signs()) {
            if (IsUnder(one->SignObject().GetTransform(), pad)) return *one;
        }
        throw std::runtime_error("the pad shows no sign");
    }
};

/// A speaker stands beside a pad's sign, low enough for its bubble to cover the sign: the bubble moves up or aside,
/// off the sign, and its tail still leans toward the speaker.
TEST_F(BubbleBesideASignTest, KeepsOffTheSign) {
    const Transform& pad = Object("PA_HOUSE_1_FLOOR_LVL1").GetTransform();
    // The camera follows the player to the pad; in front of it, so that the sign stands where it belongs rather than
    // over the player's head.
    StandAt(pad.Position() + Vec3(0, 0, -1.5f));
    Run(1);
    const Camera& camera = Require(Camera::Main());
    const std::vector<Rect> sign = SignOf(pad);
    ASSERT_FALSE(sign.empty());
    const float depth = camera.WorldToScreenPoint(Require(pad.Find("Pad/Content/PriceWidget")).Position()).z;
    SceneObject& speaker = SceneObject::Create("Speaker");
    const Vec2 under{sign[0].max.x + sign[0].Size().x / 3, sign[0].min.y + sign[0].Size().y / 6};
    speaker.GetTransform().SetPosition(camera.ScreenToWorldPoint({under, depth}));
    ASSERT_TRUE(
        Resolve<Kestro::AlertsUseCases>().ShowAlert(speaker.GetTransform(), "BUBBLE", "Bring me logs!", "SPEAKER"));
    Run(1);

    const Label* said = WordsOf(speaker);
    ASSERT_NE(said, nullptr);
    const RectTransform& bubble = Require(AsRect(said->GetTransform().Parent()));
    // Where no short move clears the sign, the bubble hides for the moment.
    if (!VisibleScreenPoint(bubble.GetObject())) return;
    const auto& placed = Require(bubble.GetObject().GetComponent<Kestro::OnScreenBubble>());
    EXPECT_LE(placed.KeptOff(), 41 * Runtime::Current().ScreenSize().y / 960);
    const Rect drawn = Drawn(bubble);
    EXPECT_TRUE(Inside(drawn, ScreenRect())) << Describe(drawn);
    for (const Rect& part : sign)
        EXPECT_FALSE(Kestro::Overlap(drawn, part)) << Describe(drawn) << " covers " << Describe(part);
    const Rect tail = Drawn(Require(AsRect(bubble.Find("Paper/Tail"))));
    EXPECT_LE(std::abs(tail.Center().x - under.x), std::abs(drawn.Center().x - under.x) + 0.5f)
        << "the tail " << Describe(tail) << " leans away from the speaker at " << under.x;
}

/// A pad's sign, with an arrow over it as the way stands one over its goal's, stands just under the shop's button: it
/// keeps farther from the button than from anything else, so that the arrow does not read as "press Shop", or fades
/// out for the moment.
TEST_F(BubbleBesideASignTest, AnArrowOverASignKeepsClearOfAButtonOverIt) {
    const Transform& pad = Object("PA_HOUSE_1_FLOOR_LVL1").GetTransform();
    Kestro::IPadSign* sign = &StandBeforeThePad(pad);
    // Out of the pad's trigger, where its sign stands over the pad's front edge instead.
    StandAt(pad.Position() + Vec3(0, 0, -2.6f));
    Run(1);
    ASSERT_FALSE(sign->IsStoodOn());
    const Camera& camera = Require(Camera::Main());
    const Transform& sign3d = sign->SignObject().GetTransform();
    Transform& arrow = const_cast<Transform&>(ArrowOver(sign3d.Position()));
    // As the way carries its arrow over its goal's sign.
    sign->Carry(&arrow, {1.6f, 1.8f}, 0.25f, 0.5f);
    Run(1);
    const float scale = Runtime::Current().ScreenSize().y / 960;
    const Rect button =
        Kestro::DrawnCover(Require(AsRect(&Require(FindVisibleObject("TopButtons/ShopButton")).GetTransform())));
    // Its size unmoved and unshrunk, about its place, as it stands clear before the pad.
    const Rect own = sign->Area(true).Moved(-sign->Tip());
    const float tall = own.max.y - (sign->Area(false).min.y - sign->Tip().y);
    const float half = own.Size().x / 2;
    // The player walks until the sign, unmoved, would stand with the arrow's top a few pixels under the button.
    for (int step = 0; step < 4; ++step) {
        // Whole on the screen, as far under the button as that leaves it.
        const Vec2 wanted{std::min(button.Center().x, Runtime::Current().ScreenSize().x - 8 * scale - half),
                          button.min.y - 8 * scale - tall};
        const float depth = camera.WorldToScreenPoint(sign3d.Position()).z;
        const Vec3 now = camera.ScreenToWorldPoint({sign->HomeTip(), depth});
        const Vec3 there = camera.ScreenToWorldPoint({wanted, depth});
        StandAt(Player().GetPosition(Zandor::ICharacterPositions::CENTER) * Vec3(1, 0, 1) +
                (now - there) * Vec3(1, 0, 1));
        Run(1);
    }
    const Vec2 moved = sign->Tip() - sign->HomeTip();
    const Rect area = sign->Area(true);
    const Rect home{sign->HomeTip() + own.min, sign->HomeTip() + own.max};

    ASSERT_LT(std::abs(button.min.y - 8 * scale - home.max.y), 8 * scale)
        << "the sign " << Describe(home) << " would not stand just under the button " << Describe(button);
    ASSERT_TRUE(Kestro::Overlap(home, {button.min - Vec2(0, 20 * scale), button.max}))
        << "the sign " << Describe(home) << " would not stand just under the button " << Describe(button);
    const auto* group = sign->SignObject().GetComponent<CanvasGroup>();
    if (group && group->Alpha() <= 0) return;
    const Rect spaced = button.Grown(23 * scale);
    EXPECT_FALSE(Kestro::Overlap(area, spaced))
        << "the sign with its arrow " << Describe(area) << " stands just under the button " << Describe(button);
    EXPECT_LE(glm::length(moved), (41 + 24) * scale) << "the sign moved " << glm::length(moved) / scale << " px";
}

/// The player walks all around a pad whose sign carries an arrow, as the way carries one over its goal's, and with a
/// full stack: wherever the sign shows, the arrow stands just over it and points down at it, moving with the sign
/// rather than on its own off the player.
TEST_F(BubbleBesideASignTest, TheArrowOverASignStaysOnItWhereverThePlayerStands) {
    const Transform& pad = Object("PA_HOUSE_1_FLOOR_LVL1").GetTransform();
    Kestro::IPadSign* sign = &StandBeforeThePad(pad);
    Transform& arrow = const_cast<Transform&>(ArrowOver(sign->SignObject().GetTransform().Position()));
    sign->Carry(&arrow, {1.6f, 1.8f}, 0.25f, 0.5f);
    auto& stack =
        Require(Kestro::FindKestroDeposit(Resolve<Zandor::IDepositsSystem>(), "character_deposit_MAIN_CHARACTER"));
    stack.SetMaxAmount(18);
    for (int left = 200; left > 0 && !stack.IsFull(); --left) stack.AddAmount("PLANK", 1);
    const Camera& camera = Require(Camera::Main());
    const auto* group = sign->SignObject().GetComponent<CanvasGroup>();
    int shown = 0;
    std::vector<std::string> wrong;
    for (float x = -1.5f; x <= 1.5f; x += 0.5f) {
        for (float z = -1.0f; z <= 2.5f; z += 0.5f) {
            StandAt(pad.Position() + Vec3(x, 0, z));
            Frames(20);
            if (group && group->Alpha() < 1) continue;
            const Rect cost = sign->Area(false);
            const auto drawn = Kestro::DrawnModels(arrow, camera);
            if (!drawn) continue;
            ++shown;
            const float over = drawn->min.y - cost.max.y, middle = drawn->Center().x;
            if (over < 0 || over > cost.Size().y || middle < cost.min.x || middle > cost.max.x)
                wrong.push_back(
                    fmt::format("the arrow {} stands {:.0f} px over the sign {} with the player at {:.1f},{:.1f}",
                                Describe(*drawn), over, Describe(cost), x, z));
        }
    }
    EXPECT_GT(shown, 0) << "the sign never showed";
    for (const std::string& fault : wrong) ADD_FAILURE() << fault;
}

/// The arrow over one pad's sign is taken on by another's, as the way moves on while the first still lets it go: it
/// stands over the second alone, at its own size, and the first no longer places it.
TEST_F(BubbleBesideASignTest, AnArrowTakenOnByAnotherSignStandsOverItAlone) {
    const Transform& pad = Object("PA_HOUSE_1_FLOOR_LVL1").GetTransform();
    StandAt(pad.Position() + Vec3(0, 0, -1.5f));
    Run(1);
    Kestro::IPadSign *first = nullptr, *second = nullptr;
    for (Kestro::IPadSign* one : Resolve<Kestro::IScreenLayout>().Signs()) {
        if (IsUnder(one->SignObject().GetTransform(), pad))
            first = one;
        else if (!one->Topper() && one->SignObject().IsActiveInHierarchy())
            second = one;
    }
    ASSERT_NE(first, nullptr) << "the pad shows no sign";
    ASSERT_NE(second, nullptr) << "no other pad shows a sign";
    Transform& arrow = const_cast<Transform&>(ArrowOver(first->SignObject().GetTransform().Position()));
    const Vec3 own = arrow.LocalScale();
    first->Carry(&arrow, {1.6f, 1.8f}, 0.25f, 0.5f);
    Run(1);
    second->Carry(&arrow, {1.6f, 1.8f}, 0.25f, 0.5f);
    // In front of the second pad, with the first still in sight or not.
    StandAt(second->SignObject().GetTransform().Position() * Vec3(1, 0, 1) + Vec3(0, 0, -1.5f));
    Run(1);
    ASSERT_TRUE(second->IsOnScreen()) << "the second sign does not show";
    EXPECT_EQ(first->Topper(), nullptr) << "the first sign still carries the arrow";
    const Rect cost = second->Area(false);
    const Rect drawn = Require(Kestro::DrawnModels(arrow, Require(Camera::Main())));
    const float over = drawn.min.y - cost.max.y;
    EXPECT_TRUE(over >= 0 && over <= cost.Size().y && drawn.Center().x >= cost.min.x && drawn.Center().x <= cost.max.x)
        << "the arrow " << Describe(drawn) << " does not stand over the sign " << Describe(cost);
    // Let go, it comes back to its own scale.
    second->Carry(nullptr, Vec2(0), 0);
    EXPECT_EQ(arrow.LocalScale(), own) << "the arrow keeps the scale that a sign gave it";
}

class StackWordsTest : public StackWordsFixture {};

/// With a full stack, the player stands all around a pad: wherever "MAX", standing over the stack, would cover the
/// pad's sign (or an arrow over it), it moves aside or hides; neither it nor the "+N" beside it covers the sign, they
/// do not cover each other, and "MAX" is not cut at the screen's edge. At most of those places it stays in sight.
TEST_F(StackWordsTest, MaxAndTheCountStandClearOfAPadsSign) {
    constexpr std::string_view kArea = "PA_HOUSE_1_FLOOR_LVL1";
    Kestro::IKestroDepositController& stack = Stack();
    FillStack();
    ASSERT_TRUE(stack.IsFull());
    const Label& max = Word("Max");
    const Label& count = Word("Amount");
    const Transform& pad = Object(kArea).GetTransform();
    const Camera& camera = Require(Camera::Main());
    int crossings = 0, shown = 0;
    std::vector<std::string> wrong;
    for (float x = -2.5f; x <= 2.5f; x += 0.5f) {
        for (float z = -1.5f; z <= 3.5f; z += 0.5f) {
            StandAt(pad.Position() + Vec3(x, 0, z));
            // A plank off and on again: "MAX" shows anew, and "+1" beside it.
            stack.SubstractAmount("PLANK", 1);
            stack.AddAmount("PLANK", 1);
            Frames(20);
            if (!max.GetObject().IsActiveInHierarchy()) continue;
            // A sign hidden for the moment, as over the head of a player who stands on its pad, covers nothing.
            const std::vector<Rect> sign = SignOf(pad);
            if (sign.empty()) continue;
            const auto onSign = [&](const Rect& area) {
                return std::ranges::any_of(sign, [&](const Rect& part) { return Kestro::Overlap(area, part); });
            };
            // Where "MAX" would stand unmoved: the middle of its own canvas.
            const bool crosses = onSign(Kestro::WordsArea(max, Require(AsRect(max.GetTransform().Parent())), camera));
            crossings += crosses;
            if (!VisibleScreenPoint(max.GetObject())) continue;
            shown += crosses;
            const auto& place = dynamic_cast<const RectTransform&>(max.GetTransform());
            const Rect box = Drawn(place), words = Kestro::WordsArea(max, place, camera);
            const std::string where = fmt::format("at {:.1f},{:.1f} of the pad", x, z);
            if (!Inside(box, ScreenRect())) wrong.push_back(fmt::format("MAX {} is cut {}", Describe(box), where));
            if (onSign(words)) wrong.push_back(fmt::format("MAX {} covers the sign {}", Describe(words), where));
            if (!VisibleScreenPoint(count.GetObject())) continue;
            const auto& counted = dynamic_cast<const RectTransform&>(count.GetTransform());
            if (onSign(Kestro::WordsArea(count, counted, camera)))
                wrong.push_back(fmt::format("+N {} covers the sign {}",
                                            Describe(Kestro::WordsArea(count, counted, camera)), where));
            if (Kestro::Overlap(Drawn(counted), box))
                wrong.push_back(fmt::format("+N {} covers MAX {} {}", Describe(Drawn(counted)), Describe(box), where));
        }
    }
    EXPECT_GT(crossings, 3) << "MAX never stood where the sign is";
    // It moves aside only a little, and hides where that is not enough.
    EXPECT_GT(shown, 0) << "MAX never moved aside";
    for (const std::string& what : wrong) ADD_FAILURE() << what;
}

/// With a full stack, the player stands all around a pad, where "MAX" must often move off its sign, and a plank goes
/// off and on again: "MAX" and "+1" grow in anew, each from a speck, and at no frame of it do the two cover each other.
TEST_F(StackWordsTest, TheCountAndMaxKeepApartAsTheyGrowIn) {
    Kestro::IKestroDepositController& stack = Stack();
    FillStack();
    ASSERT_TRUE(stack.IsFull());
    const Label& max = Word("Max");
    const Label& count = Word("Amount");
    const Transform& pad = Object("PA_HOUSE_1_FLOOR_LVL1").GetTransform();
    int both = 0;
    std::vector<std::string> wrong;
    for (float x = -2.5f; x <= 2.5f; x += 1) {
        for (float z = -1.5f; z <= 3.5f; z += 1) {
            StandAt(pad.Position() + Vec3(x, 0, z));
            Frames(30);
            stack.SubstractAmount("PLANK", 1);
            Frames(2);
            stack.AddAmount("PLANK", 1);
            for (int frame = 0; frame < 20; ++frame) {
                Frames(1);
                if (!VisibleScreenPoint(max.GetObject()) || !VisibleScreenPoint(count.GetObject())) continue;
                ++both;
                const Rect atMax = WordsNow(max), atCount = WordsNow(count);
                if (Kestro::Overlap(atMax, atCount))
                    wrong.push_back(fmt::format("+1 {} covers MAX {} at {:.1f},{:.1f} of the pad, {} frames in",
                                                Describe(atCount), Describe(atMax), x, z, frame + 1));
            }
        }
    }
    EXPECT_GT(both, 0) << "MAX and +1 never showed together";
    for (const std::string& what : wrong) ADD_FAILURE() << what;
}

class StackedWordsTest : public StackWordsTest {
protected:
    void Fill() {
        Kestro::IKestroDepositController& stack = Stack();
        FillStack();
        ASSERT_TRUE(stack.IsFull());
        Frames(20);
        ASSERT_TRUE(VisibleScreenPoint(Word("Max").GetObject()));
    }
    /// The point in the world, at the depth of the player, that is drawn where "MAX" would stand unmoved.
    static Vec3 UnderMax(Vec2 by = Vec2(0)) {
        const Camera& camera = Require(Camera::Main());
        const Label& max = Word("Max");
        const Rect home = Kestro::WordsArea(max, Require(AsRect(max.GetTransform().Parent())), camera);
        const float depth = camera.WorldToScreenPoint(max.GetTransform().Position()).z;
        return camera.ScreenToWorldPoint({home.Center() + by, depth});
    }
};

/// An arrow that stands free over the world where "MAX" would stand: "MAX" moves off it, or hides, but never covers it.
TEST_F(StackedWordsTest, MaxKeepsOffAnArrow) {
    StandAt(PositionOf("PA_HOUSE_1_FLOOR_LVL1") + Vec3(-6, 0, -6));
    Run(2);
    Fill();
    const Transform& arrow = ArrowOver(UnderMax(Vec2(0, -20)));
    Run(1);
    const Rect drawn = Require(Kestro::DrawnModels(arrow, Require(Camera::Main())));
    const Label& max = Word("Max");
    if (!VisibleScreenPoint(max.GetObject())) return;
    EXPECT_FALSE(Kestro::Overlap(WordsNow(max), drawn))
        << "MAX " << Describe(WordsNow(max)) << " covers the arrow " << Describe(drawn);
}

/// The new level pops up over the player's head as they pick up, whatever they carry: "+N" and "MAX" keep off it, or
/// hide.
TEST_F(StackedWordsTest, TheWordsOverTheStackKeepOffTheNewLevel) {
    StandAt(PositionOf("PA_HOUSE_1_FLOOR_LVL1") + Vec3(-6, 0, -6));
    Run(2);
    SceneObject& player = Require(GetScenes().FindObjectWithTag("Player"));
    auto& levelUp = Require(player.GetComponentInChildren<Kestro::PlayerLevelUpAlertView>());
    const auto* sign = AsRect(levelUp.GetTransform().Find("Content/Sign"));
    ASSERT_TRUE(sign);
    Kestro::IKestroDepositController& stack = Stack();
    for (const int carried : {1, 3, 6, 10, 20}) {
        while (stack.GetTotalAmount() < carried && !stack.IsFull()) stack.AddAmount("PLANK", 1);
        levelUp.Show(carried);
        Frames(20);
        // One more, as the level shows: "+1" pops up over the stack.
        stack.SubstractAmount("PLANK", 1);
        stack.AddAmount("PLANK", 1);
        Frames(20);
        ASSERT_TRUE(VisibleScreenPoint(sign->GetObject())) << "the new level does not show";
        const Rect level = Drawn(*sign);
        for (const char* path : {"Max", "Amount"}) {
            const Label& word = Word(path);
            if (!VisibleScreenPoint(word.GetObject())) continue;
            EXPECT_FALSE(Kestro::Overlap(WordsNow(word), level))
                << path << " " << Describe(WordsNow(word)) << " covers the new level " << Describe(level) << " with "
                << carried << " carried";
        }
        Frames(150);
    }
}

/// Another character walks behind the player, where "MAX" would stand: "MAX" keeps off it.
TEST_F(StackedWordsTest, MaxKeepsOffAnotherCharacter) {
    StandAt(PositionOf("PA_HOUSE_1_FLOOR_LVL1") + Vec3(-6, 0, -6));
    Run(2);
    Resolve<Zandor::IEmployeesSystem>().HireEmployee("COLLECTOR");
    Run(1);
    Fill();
    // Where "MAX" stands with nothing but the player about, whose figure it keeps off too.
    const Label& max = Word("Max");
    const Rect before = WordsNow(max);
    const auto others = Resolve<Zandor::ICharactersSystem>().Find(
        [](Zandor::ICharacterController& character) { return character.GetTag() != "PLAYER"; });
    ASSERT_FALSE(others.empty()) << "no other character in the city";
    Zandor::ICharacterController& other = *others.front();
    const Camera& camera = Require(Camera::Main());
    const Transform& look = other.GetTransform(Zandor::ICharacterPositions::CENTER);
    // Its body where the middle of "MAX" would be: on the ground a little below that on screen.
    const Label& word = Word("Max");
    const Rect wordHome = Kestro::WordsArea(word, Require(AsRect(word.GetTransform().Parent())), camera);
    const Ray ray = camera.ScreenPointToRay(wordHome.Center() - Vec2(0, 40 * Runtime::Current().ScreenSize().y / 960));
    other.Navigator()->PlaceAt(ray.origin + ray.direction * (-ray.origin.y / ray.direction.y), Quat(1, 0, 0, 0));
    Frames(5);
    const auto drawn = Kestro::DrawnModels(look, camera);
    ASSERT_TRUE(drawn);
    const Rect home = Kestro::WordsArea(max, Require(AsRect(max.GetTransform().Parent())), camera);
    ASSERT_TRUE(Kestro::Overlap(home, *drawn))
        << "the character " << Describe(*drawn) << " is not where MAX " << Describe(home) << " would stand";
    Frames(20);
    if (!VisibleScreenPoint(max.GetObject())) return;
    EXPECT_FALSE(Kestro::Overlap(WordsNow(max), *Kestro::DrawnModels(look, camera)))
        << "MAX " << Describe(WordsNow(max)) << " covers the character " << Describe(*drawn);
    // Once the character is switched off, nothing stands there: "MAX" comes back to its place.
    Transform* figure = look.Find("Look");
    if (!figure && look.Parent()) figure = look.Parent()->Find("Look");
    ASSERT_TRUE(figure);
    figure->GetObject().SetActive(false);
    Frames(20);
    ASSERT_TRUE(VisibleScreenPoint(max.GetObject()));
    EXPECT_LT(glm::distance(WordsNow(max).Center(), before.Center()), 1.0f)
        << "MAX " << Describe(WordsNow(max)) << " still keeps off a hidden character, away from " << Describe(before);
}

/// A hint stands over a speaker where another character walks: the bubble keeps off the character's figure, head and
/// all, or hides, but is never drawn over it; and once the character walks on, it stands where it stood before.
TEST_F(StackedWordsTest, ABubbleKeepsOffAnotherCharacter) {
    StandAt(PositionOf("PA_HOUSE_1_FLOOR_LVL1") + Vec3(-6, 0, -6));
    Run(2);
    Resolve<Zandor::IEmployeesSystem>().HireEmployee("COLLECTOR");
    Run(1);
    const Camera& camera = Require(Camera::Main());
    const auto others = Resolve<Zandor::ICharactersSystem>().Find(
        [](Zandor::ICharacterController& character) { return character.GetTag() != "PLAYER"; });
    ASSERT_FALSE(others.empty()) << "no other character in the city";
    Zandor::ICharacterController& other = *others.front();
    const Transform& look = other.GetTransform(Zandor::ICharacterPositions::CENTER);
    // The speaker a little left of the player, its bubble over the grass.
    SceneObject& speaker = SceneObject::Create("Speaker");
    const Vec3 player = Require(GetScenes().FindObjectWithTag("Player")).GetTransform().Position();
    speaker.GetTransform().SetPosition(player + Vec3(-2.5f, 2.5f, 0));
    ASSERT_TRUE(Resolve<Kestro::AlertsUseCases>().ShowAlert(speaker.GetTransform(), "BUBBLE", "Bring logs!", "HINT"));
    Run(1);
    const auto bubble = [&] { return Drawn(Require(AsRect(Require(WordsOf(speaker)).GetTransform().Parent()))); };
    const Rect alone = bubble();
    // The character's body where the middle of the bubble stands, and then beside it, half in its way: on the ground a
    // little below that on screen.
    const float scale = Runtime::Current().ScreenSize().y / 960;
    for (const float aside : {0.0f, 0.5f}) {
        const Vec2 at = alone.Center() + Vec2(aside * alone.Size().x, -40 * scale);
        const Ray ray = camera.ScreenPointToRay(at);
        other.Navigator()->PlaceAt(ray.origin + ray.direction * (-ray.origin.y / ray.direction.y), Quat(1, 0, 0, 0));
        Frames(5);
        const Rect figure = Require(Kestro::DrawnModels(look, camera));
        ASSERT_TRUE(Kestro::Overlap(alone, figure))
            << "the character " << Describe(figure) << " is not where the bubble " << Describe(alone) << " stood";
        Frames(20);
        if (!VisibleScreenPoint(Require(Require(WordsOf(speaker)).GetTransform().Parent()).GetObject())) continue;
        const Rect now = bubble();
        EXPECT_FALSE(Kestro::Overlap(now, Require(Kestro::DrawnModels(look, camera))))
            << "the bubble " << Describe(now) << " covers the character " << Describe(figure) << " set " << aside
            << " of the bubble's width aside";
    }
    // Far off, the character is nothing in its way: the bubble is back where it stood alone.
    other.Navigator()->PlaceAt(player + Vec3(12, 0, -12), Quat(1, 0, 0, 0));
    Frames(20);
    ASSERT_TRUE(VisibleScreenPoint(Require(Require(WordsOf(speaker)).GetTransform().Parent()).GetObject()));
    EXPECT_LT(glm::distance(bubble().Center(), alone.Center()), 1.0f)
        << "the bubble " << Describe(bubble()) << " still keeps off a character gone away, off " << Describe(alone);
}

/// The bubble over the player, with "MAX" showing: it keeps off "MAX"; and a speaker whose bubble would stand under a
/// button: the bubble keeps off the HUD.
TEST_F(StackedWordsTest, ABubbleKeepsOffMaxAndTheHud) {
    StandAt(PositionOf("PA_HOUSE_1_FLOOR_LVL1") + Vec3(-6, 0, -6));
    Run(2);
    Fill();
    const Camera& camera = Require(Camera::Main());
    SceneObject& atMax = SceneObject::Create("AtMax");
    atMax.GetTransform().SetPosition(UnderMax(Vec2(0, -30)));
    ASSERT_TRUE(Resolve<Kestro::AlertsUseCases>().ShowAlert(atMax.GetTransform(), "BUBBLE", "Bring logs!", "AT_MAX"));
    const Vec2 screen = Runtime::Current().ScreenSize();
    const Rect button =
        Kestro::DrawnCover(Require(AsRect(&Require(FindVisibleObject("TopButtons/ShopButton")).GetTransform())));
    SceneObject& atButton = SceneObject::Create("AtButton");
    const float depth = camera.WorldToScreenPoint(atMax.GetTransform().Position()).z;
    atButton.GetTransform().SetPosition(camera.ScreenToWorldPoint({button.Center() - Vec2(0, 40), depth}));
    ASSERT_TRUE(
        Resolve<Kestro::AlertsUseCases>().ShowAlert(atButton.GetTransform(), "BUBBLE", "Bring logs!", "AT_BUTTON"));
    Run(1);
    const auto bubbleOf = [](const SceneObject& speaker) {
        return Drawn(Require(AsRect(Require(WordsOf(speaker)).GetTransform().Parent())));
    };
    const Rect overMax = bubbleOf(atMax), overButton = bubbleOf(atButton);
    const Label& max = Word("Max");
    const bool overMaxShows =
        VisibleScreenPoint(Require(Require(WordsOf(atMax)).GetTransform().Parent()).GetObject()).has_value();
    if (VisibleScreenPoint(max.GetObject()) && overMaxShows)
        EXPECT_FALSE(Kestro::Overlap(overMax, WordsNow(max)))
            << Describe(overMax) << " covers MAX " << Describe(WordsNow(max));
    EXPECT_TRUE(Inside(overButton, {Vec2(0), screen})) << Describe(overButton);
    for (const Rect& cover : Resolve<Kestro::IScreenLayout>().Covered()) {
        if (overMaxShows)
            EXPECT_FALSE(Kestro::Overlap(overMax, cover)) << Describe(overMax) << " under " << Describe(cover);
        EXPECT_FALSE(Kestro::Overlap(overButton, cover)) << Describe(overButton) << " under " << Describe(cover);
    }
}

/// Two speakers side by side, as a machine's two labels stand: each bubble keeps off the other, so that their words do
/// not run together. A speaker just under the header, whose bubble has no room over it: the bubble moves down, clear
/// of the header, or hides where what stands below leaves it no room either. A speaker in the bottom corner, under the
/// buttons, where nothing within reach is clear of the HUD: its bubble hides rather than show under them.
TEST_F(StackedWordsTest, BubblesKeepOffEachOtherAndNeverShowUnderTheHud) {
    StandAt(PositionOf("PA_HOUSE_1_FLOOR_LVL1") + Vec3(-6, 0, -6));
    Run(2);
    const Camera& camera = Require(Camera::Main());
    const Vec2 screen = Runtime::Current().ScreenSize();
    const float depth =
        camera.WorldToScreenPoint(Require(GetScenes().FindObjectWithTag("Player")).GetTransform().Position()).z;
    const auto speak = [&](std::string_view name, Vec2 at) -> SceneObject& {
        SceneObject& speaker = SceneObject::Create(std::string(name));
        speaker.GetTransform().SetPosition(camera.ScreenToWorldPoint({at, depth}));
        EXPECT_TRUE(Resolve<Kestro::AlertsUseCases>().ShowAlert(speaker.GetTransform(), "BUBBLE", "Bring logs!",
                                                                std::string(name)));
        return speaker;
    };
    const auto bubbleOf = [](const SceneObject& speaker) -> const RectTransform& {
        return Require(AsRect(Require(WordsOf(speaker)).GetTransform().Parent()));
    };
    const float left = screen.x * 0.35f, low = screen.y * 0.3f;
    const SceneObject& first = speak("First", {left, low});
    const SceneObject& second = speak("Second", {left + 20 * screen.y / 960, low});
    const Rect money =
        Kestro::DrawnCover(Require(AsRect(&Require(FindVisibleObject("Header/SafeArea/Money")).GetTransform())));
    const SceneObject& underTheHeader = speak("UnderTheHeader", {money.Center().x, money.min.y - 10});
    const Rect compass =
        Kestro::DrawnCover(Require(AsRect(&Require(FindVisibleObject("BottomButtons/CompassButton")).GetTransform())));
    const SceneObject& inTheCorner = speak("InTheCorner", {compass.Center().x, compass.min.y});
    Run(1);

    // Where a short move does not part them, the one placed second hides for the moment.
    ASSERT_TRUE(VisibleScreenPoint(bubbleOf(first).GetObject()));
    const Rect one = Drawn(bubbleOf(first)), other = Drawn(bubbleOf(second));
    if (VisibleScreenPoint(bubbleOf(second).GetObject()))
        EXPECT_FALSE(Kestro::Overlap(one, other)) << Describe(one) << " runs into " << Describe(other);
    if (VisibleScreenPoint(bubbleOf(underTheHeader).GetObject())) {
        const Rect below = Drawn(bubbleOf(underTheHeader));
        EXPECT_TRUE(Inside(below, ScreenRect())) << Describe(below);
        for (const Rect& cover : Resolve<Kestro::IScreenLayout>().Covered())
            EXPECT_FALSE(Kestro::Overlap(below, cover)) << Describe(below) << " under " << Describe(cover);
    }
    EXPECT_FALSE(VisibleScreenPoint(bubbleOf(inTheCorner).GetObject()))
        << "the bubble " << Describe(Drawn(bubbleOf(inTheCorner))) << " shows under the buttons";
}

/// While the player and the camera stand still, an arrow comes to stand where a bubble is, and then where a pad's sign
/// is, and goes away again: the bubble, and then the sign, move off the arrow while it is there, and come back home
/// once it has gone, though nothing but the arrow has moved.
TEST_F(StackedWordsTest, ABubbleAndASignMakeWayForWhatComesWhileTheCameraStandsStill) {
    const Transform& pad = Object("PA_HOUSE_1_FLOOR_LVL1").GetTransform();
    // Beside the pad, clear of its sign, which stands where it would unmoved. The way is not looked at here: the arrow
    // at the player's feet, which the sign would keep off too, is put away.
    StandAt(pad.Position() + Vec3(2.5f, 0, 3));
    Object("FootArrow").SetActive(false);
    Run(2);
    const Camera& camera = Require(Camera::Main());
    const float depth = camera.WorldToScreenPoint(pad.Position()).z;
    const Vec2 screen = Runtime::Current().ScreenSize();
    // The bubble a little below the figure and the pad's sign, clear of both and of the HUD's lower buttons.
    SceneObject& speaker = SceneObject::Create("Speaker");
    speaker.GetTransform().SetPosition(camera.ScreenToWorldPoint({screen * Vec2(0.3f, 0.35f), depth}));
    ASSERT_TRUE(Resolve<Kestro::AlertsUseCases>().ShowAlert(speaker.GetTransform(), "BUBBLE", "Bring logs!", "S"));
    // An arrow of its own, which the guidance does not lead by, and so never hides.
    SceneObject& place = Instantiate(Require(GetContent().FindTemplate("game/alerts/arrow")), nullptr,
                                     &GetScenes().Active().GetContainer());
    place.GetTransform().SetPosition(camera.ScreenToWorldPoint({screen * Vec2(0.9f, 0.1f), depth}));
    const Transform& arrow = place.GetTransform();
    Require(place.GetComponentInChildren<Zandor::AnimatorAlertView>()).Show();
    Run(1);
    ASSERT_TRUE(Kestro::DrawnMark(arrow)) << "the arrow does not show";
    // The bubble at rest, as a machine's counter stands: it no longer bobs, so that it counts as placed already, where
    // it keeps its place until something that it was placed from changes.
    for (Animator* bob : speaker.GetComponentsInChildren<Animator>()) bob->SetEnabled(false);
    Run(0.5);
    const RectTransform& bubble = Require(AsRect(Require(WordsOf(speaker)).GetTransform().Parent()));
    ASSERT_TRUE(VisibleScreenPoint(bubble.GetObject())) << "the bubble does not show at rest";
    const auto still = camera.GetTransform().Version();
    const auto arrowNow = [&] { return Require(Kestro::DrawnModels(arrow, camera)); };
    // The arrow's place, moved so that the middle of the arrow is drawn at `at`.
    const auto bringArrowTo = [&](Vec2 at) {
        const Vec2 by = at - arrowNow().Center();
        place.GetTransform().SetPosition(Kestro::MovedOnScreen(camera, place.GetTransform().Position(), by));
        Run(1);
    };
    struct Case {
        const char* what;
        std::function<Rect()> drawn;
    };
    const std::vector<Case> cases{{"the bubble", [&] { return Drawn(bubble); }},
                                  {"the sign", [&] {
                                       const std::vector<Rect> sign = SignOf(pad);
                                       return sign.empty() ? Rect{} : sign.front();
                                   }}};
    for (const Case& made : cases) {
        SCOPED_TRACE(made.what);
        const Rect home = made.drawn();
        // Over its left end, a little, away from the player: a short move clears it.
        const float overlap = 24 * screen.y / 960;
        bringArrowTo({home.min.x - arrowNow().Size().x / 2 + overlap, home.Center().y});
        const Rect there = arrowNow(), moved = made.drawn();
        EXPECT_EQ(camera.GetTransform().Version(), still) << "the camera moved";
        EXPECT_TRUE(Kestro::Overlap(there, home)) << "the arrow " << Describe(there) << " is not where it stood";
        EXPECT_FALSE(Kestro::Overlap(there, moved)) << made.what << " " << Describe(moved) << " stays under the arrow "
                                                    << Describe(there) << " from " << Describe(home);
        bringArrowTo(screen * Vec2(0.9f, 0.1f));
        const Rect back = made.drawn();
        EXPECT_LT(glm::distance(back.Center(), home.Center()), 2.0f)
            << made.what << " " << Describe(back) << " did not come back to " << Describe(home);
    }
}

/// A machine's deposit at the left edge of the screen: its label shifts in whole, "/8" and all.
TEST_F(StackWordsTest, ADepositsLabelAtTheEdgeShiftsInWhole) {
    const SceneObject& widget =
        Require(Object("Sawmill").GetComponentInChildren<Kestro::DepositOutputWidget>()).GetObject();
    const Camera& camera = Require(Camera::Main());
    const Vec2 screen = Runtime::Current().ScreenSize();
    int tried = 0;
    for (const float x : {0.0f, 0.02f, 0.04f}) {
        // The player walks right until the label's middle stands that far in from the left edge.
        StandAt(PositionOf("Sawmill") + Vec3(0, 0, -4));
        Run(2);
        for (int step = 0; step < 3; ++step) {
            const Rect home = Drawn(Require(AsRect(&widget.GetTransform())));
            const Vec3 seen = camera.WorldToScreenPoint(widget.GetTransform().Position());
            const Vec3 wanted = camera.ScreenToWorldPoint({Vec2(x * screen.x + home.Size().x * 0.25f, seen.y), seen.z});
            const Vec3 now = camera.ScreenToWorldPoint(seen);
            StandAt(Player().GetPosition(Zandor::ICharacterPositions::CENTER) * Vec3(1, 0, 1) +
                    (now - wanted) * Vec3(1, 0, 1));
            Run(2);
        }
        if (!VisibleScreenPoint(widget)) continue;
        ++tried;
        const Rect drawn = Drawn(Require(AsRect(&widget.GetTransform())));
        EXPECT_TRUE(Inside(drawn, {Vec2(0), screen})) << "the label " << Describe(drawn) << " is cut at the edge";
    }
    EXPECT_GT(tried, 0) << "the label never showed at the edge";
}

}  // namespace
}  // namespace Norvane::Testing
